// Sorting the bullet spots along x once a pass, and finding the slab a target can reach.
#include "game2d/BulletSpots.h"

#include <algorithm>
#include <cmath>

namespace game2d {

void BulletSpotSweep::build(const std::vector<BulletSpot>& spots) {
    entries_.clear();
    unplaced_.clear();
    largestReachSquared_ = 0.0f;
    for (const BulletSpot& spot : spots) {
        // A bullet at no finite x has no place in the order (only a target of infinite
        // reach takes it): it is looked at by every target.
        if (!std::isfinite(spot.x)) {
            unplaced_.push_back({spot, false});
            continue;
        }
        entries_.push_back({spot, false});
        largestReachSquared_ = std::max(largestReachSquared_, spot.reachSquared);
    }
    std::sort(entries_.begin(), entries_.end(),
              [](const Entry& a, const Entry& b) { return a.spot.x < b.spot.x; });
}

std::pair<size_t, size_t> BulletSpotSweep::span(float x, float halfSize) const {
    // The test takes a bullet only when dx^2 <= halfSize^2 + its reach squared, give or take
    // a few units in the last place; the slab is widened by far more than that. A target of
    // no finite size or place gets every entry (NaN bounds compare false both ways).
    const float reach = std::sqrt(halfSize * halfSize + largestReachSquared_);
    const float half = reach * 1.001f + 1e-3f * (1.0f + std::abs(x));
    const auto below = [](const Entry& entry, float value) { return entry.spot.x < value; };
    const auto first = std::lower_bound(entries_.begin(), entries_.end(), x - half, below);
    const auto above = [](float value, const Entry& entry) { return value < entry.spot.x; };
    const auto last = std::upper_bound(first, entries_.end(), x + half, above);
    return {static_cast<size_t>(first - entries_.begin()),
            static_cast<size_t>(last - entries_.begin())};
}

int BulletSpotSweep::take(float x, float y, float halfSize) {
    int taken = 0;
    const auto take = [&](Entry& entry) {
        if (!entry.taken && reaches(entry.spot, x, y, halfSize)) {
            entry.taken = true;
            ++taken;
        }
    };
    const auto [first, last] = span(x, halfSize);
    for (size_t i = first; i < last; ++i) {
        take(entries_[i]);
    }
    for (Entry& entry : unplaced_) {
        take(entry);
    }
    return taken;
}

} // namespace game2d
