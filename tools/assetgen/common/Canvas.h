// A supersampled RGBA picture that shapes are painted on with "over" compositing.
#pragma once

#include "common/Colour.h"
#include "common/Geometry.h"
#include "common/Mask.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace assetgen {

// Logical pixels are what the written file has; each is `supersample` x `supersample`
// samples, averaged when the picture is resolved. Shaders see logical coordinates with
// the origin at the top-left corner and y growing downwards.
class Canvas {
  public:
    Canvas(int width, int height, int supersample = 1, Colour fill = {});

    int width() const { return width_; }
    int height() const { return height_; }
    int supersample() const { return supersample_; }
    int sampleWidth() const { return width_ * supersample_; }
    int sampleHeight() const { return height_ * supersample_; }
    // Size of one sample in logical pixels.
    float sampleSize() const { return 1.0f / static_cast<float>(supersample_); }

    Colour& sample(int sx, int sy) {
        return samples_[static_cast<std::size_t>(sy) * sampleWidth() + sx];
    }
    const Colour& sample(int sx, int sy) const {
        return samples_[static_cast<std::size_t>(sy) * sampleWidth() + sx];
    }

    // Composites shade(point) over every sample whose centre lies in the logical rectangle
    // [x0, x1) x [y0, y1), clipped to the canvas.
    template <class Shader> void paint(float x0, float y0, float x1, float y1, Shader shade) {
        const float s = static_cast<float>(supersample_);
        const int sx0 = std::max(0, static_cast<int>(std::floor(x0 * s)));
        const int sy0 = std::max(0, static_cast<int>(std::floor(y0 * s)));
        const int sx1 = std::min(sampleWidth(), static_cast<int>(std::ceil(x1 * s)));
        const int sy1 = std::min(sampleHeight(), static_cast<int>(std::ceil(y1 * s)));
        for (int sy = sy0; sy < sy1; ++sy) {
            const float y = (static_cast<float>(sy) + 0.5f) / s;
            for (int sx = sx0; sx < sx1; ++sx) {
                const Vec2 point{(static_cast<float>(sx) + 0.5f) / s, y};
                Colour& target = sample(sx, sy);
                target = over(target, shade(point));
            }
        }
    }

    template <class Shader> void paintAll(Shader shade) {
        paint(0.0f, 0.0f, static_cast<float>(width_), static_cast<float>(height_), shade);
    }

    // Sets every sample of each logical pixel to shade(pixel centre): for smooth fills (stone,
    // haze) that need no supersampling, at a fraction of the cost.
    template <class Shader> void fillPerPixel(Shader shade) {
        const int s = supersample_;
        for (int y = 0; y < height_; ++y) {
            for (int x = 0; x < width_; ++x) {
                const Colour c =
                    shade(Vec2{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f});
                for (int dy = 0; dy < s; ++dy) {
                    for (int dx = 0; dx < s; ++dx) {
                        sample(x * s + dx, y * s + dy) = c;
                    }
                }
            }
        }
    }

    // Composites shade(point, maskValue) wherever the mask is not empty; the mask's samples
    // match this canvas's samples and its top-left sample sits at logical (x, y).
    template <class Shader> void paintMask(const Mask& mask, float x, float y, Shader shade) {
        const float s = static_cast<float>(supersample_);
        const int ox = static_cast<int>(std::lround(x * s));
        const int oy = static_cast<int>(std::lround(y * s));
        for (int my = 0; my < mask.height; ++my) {
            const int sy = oy + my;
            if (sy < 0 || sy >= sampleHeight()) {
                continue;
            }
            for (int mx = 0; mx < mask.width; ++mx) {
                const int sx = ox + mx;
                const float value = mask.at(mx, my);
                if (value <= 0.0f || sx < 0 || sx >= sampleWidth()) {
                    continue;
                }
                const Vec2 point{(static_cast<float>(sx) + 0.5f) / s,
                                 (static_cast<float>(sy) + 0.5f) / s};
                Colour& target = sample(sx, sy);
                target = over(target, shade(point, value));
            }
        }
    }

    // Averages each logical pixel's samples: a canvas with supersample 1.
    Canvas resolved() const;

    // A same-size canvas whose pixel (x, y) is this canvas's pixel source(x, y); used to
    // turn a picture into the texel order a sprite mapping expects. Needs supersample 1.
    template <class SourceOf> Canvas remapped(SourceOf source) const {
        Canvas out(width_, height_);
        for (int y = 0; y < height_; ++y) {
            for (int x = 0; x < width_; ++x) {
                int srcX = x;
                int srcY = y;
                source(x, y, srcX, srcY);
                out.sample(x, y) = sample(srcX, srcY);
            }
        }
        return out;
    }

    // 8-bit straight-alpha RGBA, rows top first (supersample 1 only).
    std::vector<std::uint8_t> toRgba8() const;
    // 8-bit RGB over black, rows top first (supersample 1 only).
    std::vector<std::uint8_t> toRgb8() const;

  private:
    int width_;
    int height_;
    int supersample_;
    std::vector<Colour> samples_;
};

} // namespace assetgen
