// The bullets in flight during the skulls' and daggers' turns, sorted along x, so that a
// skull, dagger or ring gem tests only the few that lie within its reach along that axis
// instead of every bullet in the arena. Built at the start of the skulls' turn, it stays true
// to the world's list because, until the daggers' turn ends, the only change to that list is
// a bullet taken, which the sweep is told of.
#pragma once

#include <algorithm>
#include <cstddef>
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

    // Takes out of `bullets` (the world's list) every bullet that `hits`, calling `taken` on
    // each before it leaves the list. `hits` must be false for a bullet farther from `centre`
    // than `reach` plus the bullet's scale. While the sweep is built, only those near enough
    // are tested, in order along x; otherwise every bullet, in the list's order. Either way
    // the same bullets go, and those left keep their order.
    template <class Bullets, class Hits, class Taken>
    void take(Bullets& bullets, glm::vec3 centre, float reach, Hits hits, Taken taken);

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

template <class Bullets, class Hits, class Taken>
void BulletSweep::take(Bullets& bullets, glm::vec3 centre, float reach, Hits hits, Taken taken) {
    if (!built_) {
        for (size_t i = 0; i < bullets.size();) {
            if (hits(*bullets[i])) {
                taken(*bullets[i]);
                bullets.erase(bullets.begin() + static_cast<std::ptrdiff_t>(i));
            } else {
                ++i;
            }
        }
        return;
    }
    forEachNear(centre, reach, [&](const auto& bullet) {
        if (!hits(bullet)) {
            return false;
        }
        taken(bullet);
        const auto listed = std::find_if(bullets.begin(), bullets.end(),
                                         [&](const auto& in) { return in.get() == &bullet; });
        if (listed != bullets.end()) {
            bullets.erase(listed);
        }
        return true;
    });
}

} // namespace game3d
