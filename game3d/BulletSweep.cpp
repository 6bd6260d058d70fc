// Sorting the bullets along x once a turn, and finding the slab a skull can reach.
#include "game3d/BulletSweep.h"

#include "game3d/Bala3D.h"

#include <algorithm>
#include <cmath>

namespace game3d {

void BulletSweep::build(const std::vector<std::shared_ptr<Bala3D>>& bullets) {
    entries_.clear();
    largestScale_ = 0.0f;
    for (const std::shared_ptr<Bala3D>& bullet : bullets) {
        // A bullet at no finite x is at no finite distance: no skull's test can take it.
        if (!std::isfinite(bullet->position.x)) {
            continue;
        }
        entries_.push_back({bullet->position.x, bullet.get(), false});
        largestScale_ = std::max(largestScale_, std::abs(bullet->scale));
    }
    std::sort(entries_.begin(), entries_.end(),
              [](const Entry& a, const Entry& b) { return a.x < b.x; });
    built_ = true;
}

void BulletSweep::clear() {
    entries_.clear();
    built_ = false;
}

std::pair<size_t, size_t> BulletSweep::span(float x, float reach) const {
    // A distance is never shorter than its x part by more than a few units in the last
    // place; the slab is widened by far more than that.
    const float half = (std::abs(reach) + largestScale_) * 1.001f + 1e-3f * (1.0f + std::abs(x));
    const auto below = [](const Entry& entry, float value) { return entry.x < value; };
    const auto first = std::lower_bound(entries_.begin(), entries_.end(), x - half, below);
    const auto above = [](float value, const Entry& entry) { return value < entry.x; };
    const auto last = std::upper_bound(first, entries_.end(), x + half, above);
    return {static_cast<size_t>(first - entries_.begin()),
            static_cast<size_t>(last - entries_.begin())};
}

} // namespace game3d
