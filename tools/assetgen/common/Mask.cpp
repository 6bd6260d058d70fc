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
    const float norm = 1.0f / static_cast<float>(2 * radius + 1);
    for (int line = 0; line < lines; ++line) {
        auto value = [&](int i) {
            return vertical ? in.clampedAt(line, i) : in.clampedAt(i, line);
        };
        float sum = 0.0f;
        for (int i = -radius; i <= radius; ++i) {
            sum += value(i);
        }
        for (int i = 0; i < length; ++i) {
            (vertical ? out.at(line, i) : out.at(i, line)) = sum * norm;
            sum += value(i + radius + 1) - value(i - radius);
        }
    }
}

} // namespace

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
            const float weight = std::min(1.0f, std::max(0.0f, radius + 0.5f - d));
            if (weight > 0.0f) {
                brush.push_back({dx, dy, weight});
            }
        }
    }
    Mask out(mask.width, mask.height);
    for (int y = 0; y < mask.height; ++y) {
        for (int x = 0; x < mask.width; ++x) {
            float best = 0.0f;
            for (const Offset& o : brush) {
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
    for (int pass = 0; pass < 3; ++pass) {
        boxPass(a, b, radius, false);
        boxPass(b, a, radius, true);
    }
    return a;
}

} // namespace assetgen
