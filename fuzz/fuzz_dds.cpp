// Fuzzing the DDS reader: parseDds (the bytes in memory) and readDds (the same bytes as an
// open file, as the font loader reads it) must agree, and every level they keep must be a
// whole level of its size, inside the file, following the one before, halving down.
#include "FuzzCheck.h"
#include "platform/RegularFile.h"
#include "render/DdsImage.h"
#include "render/Gl.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <sys/mman.h>
#include <unistd.h>

namespace {

// llvmpipe's GL_MAX_TEXTURE_SIZE: the limit the game passes on this machine.
constexpr unsigned maxSide = 16384;

std::uint32_t headerU32(const std::uint8_t* data, std::size_t offset) {
    std::uint32_t value = 0;
    std::memcpy(&value, data + offset, 4);
    return value; // little-endian like the file, on this machine
}

unsigned blockBytes(unsigned format) {
    return format == GL_COMPRESSED_RGBA_S3TC_DXT1_EXT ? 8 : 16;
}

void checkImage(const render::DdsImage& image, render::DdsError error, const std::uint8_t* data,
                std::size_t size) {
    if (error != render::DdsError::None) {
        FUZZ_CHECK(image.levels.empty());
        FUZZ_CHECK(image.data.empty());
        return;
    }
    FUZZ_CHECK(size >= render::ddsHeaderSize);
    FUZZ_CHECK(image.format == GL_COMPRESSED_RGBA_S3TC_DXT1_EXT ||
               image.format == GL_COMPRESSED_RGBA_S3TC_DXT3_EXT ||
               image.format == GL_COMPRESSED_RGBA_S3TC_DXT5_EXT);
    FUZZ_CHECK(!image.levels.empty());
    const std::uint32_t mipCount = headerU32(data, 28);
    const std::uint64_t linearSize = headerU32(data, 20);
    FUZZ_CHECK(image.levels.size() <= mipCount);
    FUZZ_CHECK(image.levels.size() <= 33); // 32-bit sides halve to 1 in 32 steps
    FUZZ_CHECK(image.levels[0].width == headerU32(data, 16));
    FUZZ_CHECK(image.levels[0].height == headerU32(data, 12));
    FUZZ_CHECK(image.levels[0].width <= maxSide && image.levels[0].height <= maxSide);
    std::size_t offset = 0;
    for (std::size_t i = 0; i < image.levels.size(); ++i) {
        const render::DdsLevel& level = image.levels[i];
        FUZZ_CHECK(level.width >= 1 && level.height >= 1);
        if (i > 0) {
            FUZZ_CHECK(level.width == std::max(image.levels[i - 1].width / 2, 1u));
            FUZZ_CHECK(level.height == std::max(image.levels[i - 1].height / 2, 1u));
        }
        FUZZ_CHECK(level.offset == offset);
        FUZZ_CHECK(level.size == std::size_t((level.width + 3ull) / 4) *
                                     ((level.height + 3ull) / 4) * blockBytes(image.format));
        offset += level.size;
    }
    // Only the kept levels' bytes, all of them from the file, none beyond what it promised.
    FUZZ_CHECK(image.data.size() == offset);
    FUZZ_CHECK(offset <= size - render::ddsHeaderSize);
    FUZZ_CHECK(offset <= (mipCount > 1 ? 2 * linearSize : linearSize));
    FUZZ_CHECK(std::memcmp(image.data.data(), data + render::ddsHeaderSize, offset) == 0);
    FUZZ_CHECK(image.width == std::max(image.levels.back().width / 2, 1u));
    FUZZ_CHECK(image.height == std::max(image.levels.back().height / 2, 1u));
}

// The input as a file in memory, opened as the font loader opens its file.
int inputFile = -1;

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    silenceConsole();
    inputFile = ::memfd_create("fuzz_dds", MFD_CLOEXEC);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    render::DdsImage image;
    const render::DdsError error = render::parseDds(data, size, image, maxSide);
    checkImage(image, error, data, size);

    if (inputFile < 0 || ::ftruncate(inputFile, 0) != 0 ||
        ::pwrite(inputFile, data, size, 0) != static_cast<ssize_t>(size)) {
        return 0;
    }
    platform::RegularFile file = platform::RegularFile::open(
        "/proc/self/fd/" + std::to_string(inputFile), render::ddsFileCap);
    FUZZ_CHECK(file.isOpen() && file.size() == size);
    render::DdsImage read;
    FUZZ_CHECK(render::readDds(file, read, maxSide) == error);
    FUZZ_CHECK(read.levels.size() == image.levels.size());
    FUZZ_CHECK(read.data == image.data);
    FUZZ_CHECK(read.width == image.width && read.height == image.height);
    return 0;
}
