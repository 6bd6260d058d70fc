// A single-channel coverage image (text, silhouettes) with the filters used for outlines,
// shadows and glows.
#pragma once

#include <cstddef>
#include <vector>

namespace assetgen {

struct Mask {
    int width = 0;
    int height = 0;
    std::vector<float> values;

    Mask() = default;
    Mask(int w, int h) : width(w), height(h), values(static_cast<std::size_t>(w) * h, 0.0f) {}

    float at(int x, int y) const { return values[static_cast<std::size_t>(y) * width + x]; }
    float& at(int x, int y) { return values[static_cast<std::size_t>(y) * width + x]; }
    // Zero outside the mask.
    float clampedAt(int x, int y) const {
        return (x < 0 || y < 0 || x >= width || y >= height) ? 0.0f : at(x, y);
    }
};

// The same mask with `border` empty samples added on every side.
Mask padded(const Mask& mask, int border);

// Grows the covered area by `radius` samples (a round brush), keeping soft edges.
Mask dilated(const Mask& mask, float radius);

// Box blur of the given radius in samples, three passes (close to a Gaussian).
Mask blurred(const Mask& mask, int radius);

} // namespace assetgen
