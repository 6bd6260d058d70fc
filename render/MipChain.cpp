// Mipmap levels filtered the way Mesa's software driver filters them on the GPU side, so a
// texture looks the same whichever of the two made its levels.
#include "render/MipChain.h"

#include <algorithm>
#include <cmath>

namespace render {

namespace {

// Where the sample for texel `d` of a level `small` texels wide falls in the level above,
// `large` texels wide: the first texel and the 8-bit weight of the next one, as a linear blit
// from the centre of each texel finds them.
struct Tap {
    int first;
    int second;
    int weight; // of the second, in 256ths
};

std::vector<Tap> taps(int large, int small) {
    std::vector<Tap> result(static_cast<size_t>(small));
    for (int d = 0; d < small; ++d) {
        const double s = (d + 0.5) * large / small - 0.5;
        const double floor = std::floor(s);
        const int first = static_cast<int>(floor);
        const int weight = static_cast<int>(std::lround((s - floor) * 256.0));
        result[static_cast<size_t>(d)] = {std::clamp(first, 0, large - 1),
                                          std::clamp(first + 1, 0, large - 1), weight};
    }
    return result;
}

// The driver's 8-bit linear step: rounds halves up.
int lerp(int a, int b, int weight) {
    return a + (((b - a) * weight + 128) >> 8);
}

MipLevel halve(const unsigned char* above, int width, int height, int channels) {
    MipLevel level;
    level.width = std::max(1, width / 2);
    level.height = std::max(1, height / 2);
    level.pixels.resize(static_cast<size_t>(level.width) * level.height * channels);
    const std::vector<Tap> across = taps(width, level.width);
    const std::vector<Tap> down = taps(height, level.height);
    const auto at = [&](int x, int y, int c) {
        return static_cast<int>(above[(static_cast<size_t>(y) * width + x) * channels + c]);
    };
    for (int y = 0; y < level.height; ++y) {
        const Tap& row = down[static_cast<size_t>(y)];
        for (int x = 0; x < level.width; ++x) {
            const Tap& column = across[static_cast<size_t>(x)];
            unsigned char* out =
                &level.pixels[(static_cast<size_t>(y) * level.width + x) * channels];
            for (int c = 0; c < channels; ++c) {
                // Along the rows first, then between them, as the driver does.
                const int upper = lerp(at(column.first, row.first, c),
                                       at(column.second, row.first, c), column.weight);
                const int lower = lerp(at(column.first, row.second, c),
                                       at(column.second, row.second, c), column.weight);
                out[c] = static_cast<unsigned char>(lerp(upper, lower, row.weight));
            }
        }
    }
    return level;
}

} // namespace

std::vector<MipLevel> mipChain(const unsigned char* pixels, int width, int height, int channels) {
    std::vector<MipLevel> levels;
    const unsigned char* above = pixels;
    while (width > 1 || height > 1) {
        levels.push_back(halve(above, width, height, channels));
        above = levels.back().pixels.data();
        width = levels.back().width;
        height = levels.back().height;
    }
    return levels;
}

} // namespace render
