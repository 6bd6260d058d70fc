// Where the bullets stand during the physics pass, while hundreds of targets each look for
// the bullets within their reach: their positions copied once into a compact array kept in
// step with the world's list, and sorted along x, so that a target looks only at the slab
// of bullets within its reach along that axis instead of every bullet in the arena.
#pragma once

#include <cstddef>
#include <utility>
#include <vector>

namespace game2d {

struct BulletSpot {
    float x;
    float y;
    float reachSquared; // the bullet's half size, squared
};

// The world's test: a target of half size `halfSize` at (x, y) takes the bullet.
inline bool reaches(const BulletSpot& spot, float x, float y, float halfSize) {
    const float dx = x - spot.x;
    const float dy = y - spot.y;
    return dx * dx + dy * dy <= halfSize * halfSize + spot.reachSquared;
}

class BulletSpotSweep {
  public:
    void build(const std::vector<BulletSpot>& spots);

    // Marks as taken every spot not taken before that the target reaches, and says how many
    // there were. Only spots within its reach along x are looked at.
    int take(float x, float y, float halfSize);

  private:
    struct Entry {
        BulletSpot spot;
        bool taken;
    };
    // The span [first, last) of entries whose x lies within the target's reach of x, widened
    // so that no rounding in the test can reach beyond it.
    std::pair<size_t, size_t> span(float x, float halfSize) const;

    std::vector<Entry> entries_;  // sorted along x
    std::vector<Entry> unplaced_; // at no finite x
    float largestReachSquared_ = 0.0f;
};

} // namespace game2d
