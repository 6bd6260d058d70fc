// The bullets in flight during the skulls' turn, sorted along x, so that a skull tests only
// the few that lie within its reach along that axis instead of every bullet in the arena.
// Built at the start of the turn, it stays true to the world's list because, until the turn
// ends, the only change to that list is a skull taking a bullet, which the sweep is told of.
#pragma once

#include <glm/glm.hpp>
#include <memory>
#include <vector>

namespace game3d {

class Bala3D;

class BulletSweep {
  public:
    void build(const std::vector<std::shared_ptr<Bala3D>>& bullets);
    void clear();
    bool built() const { return built_; }

    // Calls `take(bullet)` for every bullet not yet taken whose centre may lie within `reach`
    // plus its own scale of `centre` (a superset: the caller makes the exact test), in order
    // along x. A bullet for which `take` returns true is gone for every later call.
    template <class Take> void forEachNear(glm::vec3 centre, float reach, Take take);

  private:
    struct Entry {
        float x;
        Bala3D* bullet;
        bool taken;
    };
    // The span [first, last) of entries whose x lies within `reach` of x, widened so that
    // no rounding in the caller's distance can reach beyond it.
    std::pair<size_t, size_t> span(float x, float reach) const;

    std::vector<Entry> entries_;
    float largestScale_ = 0.0f;
    bool built_ = false;
};

template <class Take> void BulletSweep::forEachNear(glm::vec3 centre, float reach, Take take) {
    const auto [first, last] = span(centre.x, reach);
    for (size_t i = first; i < last; ++i) {
        Entry& entry = entries_[i];
        if (!entry.taken && take(*entry.bullet)) {
            entry.taken = true;
        }
    }
}

} // namespace game3d
