// Parsing the DXT-compressed DDS files the text font is stored in. Pure data work,
// no GL: the parser decides what can be uploaded and never reads outside the file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace render {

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

enum class DdsError { None, NotDds, UnknownFormat, NoImage };

// Parses a whole DDS file. Takes 2 x linear size bytes of data when the mip count is
// above 1, else the linear size, but never more than the file holds; keeps every level
// that lies completely inside that data and stops at the first one that does not. Keeps
// no more levels than the picture has (floor(log2(max(w, h))) + 1, down to 1 x 1) whatever
// the mip count claims, and only the data those levels use.
// Returns NotDds for a short file or a wrong magic, UnknownFormat for a FourCC other
// than DXT1, DXT3 or DXT5, NoImage when not one complete level remains (a mip count of
// 0, a zero width or height, a file cut inside its first level).
DdsError parseDds(const std::vector<unsigned char>& file, DdsImage& image);

} // namespace render
