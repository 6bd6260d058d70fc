// DXT5-compressed DDS files with a full mip chain, the format of the game's glyph atlas.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace assetgen {

// Straight-alpha RGBA pixels, rows top first.
struct RgbaImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;
};

// The image followed by its halvings down to 1 x 1 (each side halves and stops at 1; an odd
// side drops its last texel). Colours are averaged weighted by alpha so transparent texels
// do not bleed into edges.
std::vector<RgbaImage> buildMipChain(const RgbaImage& image);

// Bytes of level `width` x `height` in DXT5: 16 per 4 x 4 block, partial blocks counted whole.
std::uint32_t dxt5LevelSize(int width, int height);

// A whole DDS file: "DDS ", the 124-byte header (linear size = bytes of level 0, mip count
// = levels.size()) and every level compressed in order, largest first. Blocks that overhang
// a small level repeat its edge texels.
std::vector<std::uint8_t> encodeDxt5Dds(const std::vector<RgbaImage>& levels);

// encodeDxt5Dds written to `path`; prints the path and returns false on failure.
bool writeDxt5Dds(const std::string& path, const std::vector<RgbaImage>& levels);

} // namespace assetgen
