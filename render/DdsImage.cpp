// DDS header reading, the mip level walk, and reading only the levels kept.
#include "render/DdsImage.h"

#include "platform/RegularFile.h"
#include "render/Gl.h"

#include <algorithm>
#include <cstring>

namespace render {

namespace {

uint32_t readU32(const unsigned char* bytes, size_t offset) {
    return static_cast<uint32_t>(bytes[offset]) | static_cast<uint32_t>(bytes[offset + 1]) << 8 |
           static_cast<uint32_t>(bytes[offset + 2]) << 16 |
           static_cast<uint32_t>(bytes[offset + 3]) << 24;
}

} // namespace

DdsError planDds(const unsigned char* header, size_t headerBytes, std::uint64_t fileSize,
                 DdsImage& image, unsigned maxSide) {
    image = DdsImage{};
    if (headerBytes < ddsHeaderSize || fileSize < ddsHeaderSize ||
        std::memcmp(header, "DDS ", 4) != 0) {
        return DdsError::NotDds;
    }
    unsigned height = readU32(header, 12);
    unsigned width = readU32(header, 16);
    uint64_t linearSize = readU32(header, 20);
    uint32_t mipCount = readU32(header, 28);
    uint32_t fourCC = readU32(header, 84);

    unsigned blockSize = 0;
    switch (fourCC) {
    case 0x31545844: // "DXT1"
        image.format = GL_COMPRESSED_RGBA_S3TC_DXT1_EXT;
        blockSize = 8;
        break;
    case 0x33545844: // "DXT3"
        image.format = GL_COMPRESSED_RGBA_S3TC_DXT3_EXT;
        blockSize = 16;
        break;
    case 0x35545844: // "DXT5"
        image.format = GL_COMPRESSED_RGBA_S3TC_DXT5_EXT;
        blockSize = 16;
        break;
    default:
        return DdsError::UnknownFormat;
    }

    uint64_t wanted = mipCount > 1 ? 2 * linearSize : linearSize;
    uint64_t available = std::min<uint64_t>(wanted, fileSize - ddsHeaderSize);

    // Past 1 x 1 a picture has no more levels; a header claiming more would turn every block
    // of a large file into one more level to keep and upload.
    uint32_t levelsInPicture = 0;
    for (unsigned side = std::max(width, height); side > 0; side /= 2) {
        ++levelsInPicture;
    }
    uint32_t levelCount = std::min(mipCount, levelsInPicture);

    uint64_t offset = 0;
    for (uint32_t level = 0; level < levelCount; ++level) {
        if (width == 0 || height == 0) {
            break; // a level without pixels is no image
        }
        uint64_t size = ((uint64_t(width) + 3) / 4) * ((uint64_t(height) + 3) / 4) * blockSize;
        if (offset + size > available) {
            break; // the file ends inside this level: keep the complete ones
        }
        image.levels.push_back(
            DdsLevel{width, height, static_cast<size_t>(offset), static_cast<size_t>(size)});
        offset += size;
        width = std::max(width / 2, 1u);
        height = std::max(height / 2, 1u);
    }
    image.width = width;
    image.height = height;
    if (image.levels.empty()) {
        return DdsError::NoImage;
    }
    if (image.levels[0].width > maxSide || image.levels[0].height > maxSide) {
        image.levels.clear();
        return DdsError::TooLarge;
    }
    return DdsError::None;
}

size_t dataSize(const DdsImage& image) {
    return image.levels.empty() ? 0 : image.levels.back().offset + image.levels.back().size;
}

DdsError parseDds(const unsigned char* file, size_t size, DdsImage& image, unsigned maxSide) {
    DdsError error = planDds(file, size, size, image, maxSide);
    if (error == DdsError::None) {
        // Only the kept levels' bytes: whatever else the file holds is of no use.
        image.data.assign(file + ddsHeaderSize, file + ddsHeaderSize + dataSize(image));
    }
    return error;
}

DdsError parseDds(const std::vector<unsigned char>& file, DdsImage& image, unsigned maxSide) {
    return parseDds(file.data(), file.size(), image, maxSide);
}

DdsError readDds(const platform::RegularFile& file, DdsImage& image, unsigned maxSide) {
    unsigned char header[ddsHeaderSize] = {};
    std::optional<size_t> got = file.readAt(0, header, sizeof header);
    DdsError error = planDds(header, got.value_or(0), file.size(), image, maxSide);
    if (error != DdsError::None) {
        return error;
    }
    std::vector<unsigned char> data(dataSize(image));
    got = file.readAt(ddsHeaderSize, data.data(), data.size());
    if (got.value_or(0) < data.size()) {
        // Cut since it was opened: keep the levels that were read whole.
        error = planDds(header, sizeof header, ddsHeaderSize + got.value_or(0), image, maxSide);
        data.resize(dataSize(image));
    }
    image.data = std::move(data);
    return error;
}

} // namespace render
