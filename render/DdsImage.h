// Parsing the DXT-compressed DDS files the text font is stored in. Pure data work,
// no GL: the parser decides what can be uploaded and never reads outside the file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace platform {
class RegularFile;
}

namespace render {

// The largest DDS file opened: a full 4096 x 4096 DXT5 chain is about 22 MB.
constexpr std::uint64_t ddsFileCap = 256u << 20;

// "DDS " and the 124-byte header: everything the level walk needs to know.
constexpr size_t ddsHeaderSize = 128;

struct DdsLevel {
    unsigned width;
    unsigned height;
    size_t offset; // into DdsImage::data
    size_t size;
};

struct DdsImage {
    unsigned format = 0; // GL_COMPRESSED_RGBA_S3TC_DXT1/3/5_EXT
    // Width and height as left by the level walk: halved once per level (never below 1).
    unsigned width = 0;
    unsigned height = 0;
    std::vector<DdsLevel> levels;
    std::vector<unsigned char> data; // the compressed levels, largest first
};

enum class DdsError { None, NotDds, UnknownFormat, NoImage, TooLarge };

// Plans the levels from the header alone (`header` holds the file's first `headerBytes`
// bytes) for a file of `fileSize` bytes, without the data: takes 2 x linear size bytes of
// data when the mip count is above 1, else the linear size, but never more than the file
// holds; keeps every level that lies completely inside that data and stops at the first
// one that does not. Keeps no more levels than the picture has (floor(log2(max(w, h))) + 1,
// down to 1 x 1) whatever the mip count claims. image.data stays empty: the kept levels
// need exactly dataSize(image) bytes, starting at ddsHeaderSize.
// Returns NotDds for a file shorter than its header or a wrong magic, UnknownFormat for a
// FourCC other than DXT1, DXT3 or DXT5, NoImage when not one complete level remains (a mip
// count of 0, a zero width or height, a file cut inside its first level), TooLarge (and no
// levels) when the first kept level is wider or taller than `maxSide` pixels.
DdsError planDds(const unsigned char* header, size_t headerBytes, std::uint64_t fileSize,
                 DdsImage& image, unsigned maxSide = ~0u);

// The bytes the planned levels take.
size_t dataSize(const DdsImage& image);

// Parses a whole DDS file in memory: planDds, then a copy of only the kept levels' bytes.
DdsError parseDds(const unsigned char* file, size_t size, DdsImage& image, unsigned maxSide = ~0u);
DdsError parseDds(const std::vector<unsigned char>& file, DdsImage& image, unsigned maxSide = ~0u);

// Parses an open DDS file: reads its header, plans the levels for the file's size, then
// reads only the bytes those levels need (none when planDds refuses). A file that shrank
// meanwhile is planned again for what could be read. Never reads past the header's promise
// or the file's size.
DdsError readDds(const platform::RegularFile& file, DdsImage& image, unsigned maxSide = ~0u);

} // namespace render
