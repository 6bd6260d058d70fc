// The smaller levels of a picture, made on the CPU: a texture's mipmaps can then be built away
// from the GL thread, and the upload costs no driver work beyond copying the levels in.
#pragma once

#include <vector>

namespace render {

struct MipLevel {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> pixels; // rows top first, `channels` bytes per texel
};

// Levels 1 and below of a `width` x `height` picture with `channels` bytes per texel, down
// to 1 x 1, each half the size of the one above (rounded down, at least 1), as GL numbers
// them. Each texel is the rounded mean of the 2 x 2 texels above it; at an odd size the
// last row or column is averaged with its neighbour instead. Empty for a 1 x 1 picture.
std::vector<MipLevel> mipChain(const unsigned char* pixels, int width, int height, int channels);

} // namespace render
