// Mask filters: padding, round dilation and a three-pass box blur.
#include "common/Mask.h"

#include <algorithm>
#include <cmath>

namespace assetgen {

namespace {

// One box-blur pass with a running sum, along rows or (vertical) along columns.
void boxPass(const Mask& in, Mask& out, int radius, bool vertical) {
    const int lines = vertical ? in.width : in.height;
    const int length = vertical ? in.height : in.width;
    // The divisor is the full window even at the borders, where samples outside count as zero, so
    // coverage fades towards the edge of the mask.
    const float norm = 1.0f / static_cast<float>(2 * radius + 1);
    for (int line = 0; line < lines; ++line) {
        auto value = [&](int i) {
            return vertical ? in.clampedAt(line, i) : in.clampedAt(i, line);
        };
        // The first window is summed in full; after that each step costs one addition and one
        // subtraction, whatever the radius.
        float sum = 0.0f;
        for (int i = -radius; i <= radius; ++i) {
            sum += value(i);
        }
        for (int i = 0; i < length; ++i) {
            (vertical ? out.at(line, i) : out.at(i, line)) = sum * norm;
            // Slides the window by one: with radius 1, going from sample 0 to 1 adds sample 2 and
            // drops sample -1. This reads input around samples already written, so `in` and `out`
            // must be different masks.
            sum += value(i + radius + 1) - value(i - radius);
        }
    }
}

} // namespace

// Dilation and blur return a mask of the size they were given, so room for them to spread has to
// be added here first.
Mask padded(const Mask& mask, int border) {
    Mask out(mask.width + 2 * border, mask.height + 2 * border);
    for (int y = 0; y < mask.height; ++y) {
        for (int x = 0; x < mask.width; ++x) {
            out.at(x + border, y + border) = mask.at(x, y);
        }
    }
    return out;
}

Mask dilated(const Mask& mask, float radius) {
    const int reach = static_cast<int>(std::ceil(radius));
    struct Offset {
        int dx, dy;
        float weight;
    };
    std::vector<Offset> brush;
    for (int dy = -reach; dy <= reach; ++dy) {
        for (int dx = -reach; dx <= reach; ++dx) {
            const float d = std::sqrt(static_cast<float>(dx * dx + dy * dy));
            // The weight falls from 1 to 0 over one sample around the radius. With radius 1.5, the
            // diagonal neighbour at distance 1.414 gets 0.586 and the one at distance 2 gets 0 and
            // is left out.
            const float weight = std::min(1.0f, std::max(0.0f, radius + 0.5f - d));
            if (weight > 0.0f) {
                brush.push_back({dx, dy, weight});
            }
        }
    }
    // A summed-area table of covered samples lets empty neighbourhoods and fully covered
    // samples skip the brush; only samples near an edge pay for it.
    const int w = mask.width;
    // The extra row and column of zeros let the sums below read above and to the left without a
    // border case.
    std::vector<int> covered(static_cast<std::size_t>(w + 1) * (mask.height + 1), 0);
    for (int y = 0; y < mask.height; ++y) {
        for (int x = 0; x < w; ++x) {
            covered[static_cast<std::size_t>(y + 1) * (w + 1) + x + 1] =
                (mask.at(x, y) > 0.0f ? 1 : 0) +
                covered[static_cast<std::size_t>(y) * (w + 1) + x + 1] +
                covered[static_cast<std::size_t>(y + 1) * (w + 1) + x] -
                covered[static_cast<std::size_t>(y) * (w + 1) + x];
        }
    }
    // Counts covered samples in the square around the brush with four lookups. The upper bounds
    // are exclusive, and clamping keeps them inside the table.
    auto anyCovered = [&](int x, int y) {
        const int x0 = std::max(0, x - reach);
        const int y0 = std::max(0, y - reach);
        const int x1 = std::min(w, x + reach + 1);
        const int y1 = std::min(mask.height, y + reach + 1);
        return covered[static_cast<std::size_t>(y1) * (w + 1) + x1] -
                   covered[static_cast<std::size_t>(y0) * (w + 1) + x1] -
                   covered[static_cast<std::size_t>(y1) * (w + 1) + x0] +
                   covered[static_cast<std::size_t>(y0) * (w + 1) + x0] >
               0;
    };
    Mask out(mask.width, mask.height);
    for (int y = 0; y < mask.height; ++y) {
        for (int x = 0; x < mask.width; ++x) {
            if (mask.at(x, y) >= 1.0f) {
                out.at(x, y) = 1.0f;
                continue;
            }
            // The output starts at zero, so skipping leaves the sample empty.
            if (!anyCovered(x, y)) {
                continue;
            }
            float best = 0.0f;
            for (const Offset& o : brush) {
                // The strongest neighbour wins; adding them up would make soft edges swell where
                // many overlap.
                best = std::max(best, mask.clampedAt(x + o.dx, y + o.dy) * o.weight);
                if (best >= 1.0f) {
                    break;
                }
            }
            out.at(x, y) = best;
        }
    }
    return out;
}

Mask blurred(const Mask& mask, int radius) {
    if (radius <= 0) {
        return mask;
    }
    Mask a = mask;
    Mask b(mask.width, mask.height);
    // Each round blurs rows into `b` and columns back into `a`, so the result always ends in `a`.
    for (int pass = 0; pass < 3; ++pass) {
        boxPass(a, b, radius, false);
        boxPass(b, a, radius, true);
    }
    return a;
}

} // namespace assetgen
