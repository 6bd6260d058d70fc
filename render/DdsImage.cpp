// DDS header reading and the mip level walk.
#include "render/DdsImage.h"

#include "render/Gl.h"

#include <algorithm>

namespace render {

namespace {

constexpr size_t headerEnd = 128; // "DDS " and the 124-byte header

uint32_t readU32(const std::vector<unsigned char>& bytes, size_t offset) {
    return static_cast<uint32_t>(bytes[offset]) | static_cast<uint32_t>(bytes[offset + 1]) << 8 |
           static_cast<uint32_t>(bytes[offset + 2]) << 16 |
           static_cast<uint32_t>(bytes[offset + 3]) << 24;
}

} // namespace

DdsError parseDds(const std::vector<unsigned char>& file, DdsImage& image) {
    if (file.size() < headerEnd || !std::equal(file.begin(), file.begin() + 4, "DDS ")) {
        return DdsError::NotDds;
    }
    unsigned height = readU32(file, 12);
    unsigned width = readU32(file, 16);
    uint64_t linearSize = readU32(file, 20);
    uint32_t mipCount = readU32(file, 28);
    uint32_t fourCC = readU32(file, 84);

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
    uint64_t available = std::min<uint64_t>(wanted, file.size() - headerEnd);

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
    // Only the kept levels' bytes: whatever else the file holds is of no use.
    image.data.assign(file.begin() + headerEnd,
                      file.begin() + static_cast<std::ptrdiff_t>(headerEnd + offset));
    image.width = width;
    image.height = height;
    return image.levels.empty() ? DdsError::NoImage : DdsError::None;
}

} // namespace render
