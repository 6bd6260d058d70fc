// The sweep must take exactly the bullets a scan of every spot takes, target after target:
// a crowd of targets over bullets of every size, with bullets placed just within and just
// beyond a target's reach (most of them along x, where the slab's edge lies), and bullets
// or targets at no finite place.
#include "game2d/BulletSpots.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <vector>

namespace {

using game2d::BulletSpot;

struct Target {
    float x;
    float y;
    float halfSize;
};

// A bullet whose centre lies `distance` from the target along a direction at `angle`, nudged
// to the last float on either side of the target's reach.
BulletSpot onTheEdge(const Target& target, float bulletHalf, float angle, bool inside) {
    const float reach = std::sqrt(target.halfSize * target.halfSize + bulletHalf * bulletHalf);
    BulletSpot spot{target.x + reach * std::cos(angle), target.y + reach * std::sin(angle),
                    bulletHalf * bulletHalf};
    // Walk the bullet along x until it is just on the wanted side of the world's test.
    const float away = std::cos(angle) >= 0.0f ? std::numeric_limits<float>::infinity()
                                               : -std::numeric_limits<float>::infinity();
    const auto reached = [&] { return game2d::reaches(spot, target.x, target.y, target.halfSize); };
    for (int step = 0; step < 64 && reached() != inside; ++step) {
        spot.x = std::nextafter(spot.x, inside ? target.x : away);
    }
    return spot;
}

TEST(BulletSpotSweep, TakesWhatAScanOfEverySpotTakes) {
    std::mt19937 random(7);
    std::uniform_real_distribution<float> place(-2.0f, 2.0f);
    std::uniform_real_distribution<float> size(0.005f, 0.3f);
    std::uniform_real_distribution<float> turn(0.0f, 6.2831853f);

    std::vector<Target> targets;
    for (int i = 0; i < 150; ++i) {
        targets.push_back({place(random), place(random), size(random)});
    }
    // A target of no finite size or place takes what the scan says it takes.
    targets.push_back({0.5f, 0.5f, std::numeric_limits<float>::infinity()});
    targets.push_back({std::numeric_limits<float>::quiet_NaN(), 0.0f, 0.1f});

    std::vector<BulletSpot> spots;
    for (int i = 0; i < 400; ++i) {
        const float half = size(random);
        spots.push_back({place(random), place(random), half * half});
    }
    for (size_t i = 0; i < 150; i += 3) {
        // A big bullet far along x from a small target: only its own size brings it in reach.
        const float angle = i % 2 == 0 ? 0.0f : turn(random);
        spots.push_back(onTheEdge(targets[i], 0.45f, angle, true));
        spots.push_back(onTheEdge(targets[i], size(random), angle + 3.1415927f, false));
    }
    spots.push_back({std::numeric_limits<float>::quiet_NaN(), 0.0f, 0.01f});
    spots.push_back({std::numeric_limits<float>::infinity(), 0.0f, 0.01f});

    game2d::BulletSpotSweep sweep;
    sweep.build(spots);
    std::vector<bool> taken(spots.size(), false);
    int takenInAll = 0;
    for (size_t t = 0; t < targets.size(); ++t) {
        const Target& target = targets[t];
        int scanned = 0;
        for (size_t i = 0; i < spots.size(); ++i) {
            if (!taken[i] && game2d::reaches(spots[i], target.x, target.y, target.halfSize)) {
                taken[i] = true;
                ++scanned;
            }
        }
        ASSERT_EQ(sweep.take(target.x, target.y, target.halfSize), scanned) << "target " << t;
        takenInAll += scanned;
    }
    // The crowd is a real test: many bullets taken, and the infinite target took the rest.
    EXPECT_GT(takenInAll, 300);
    EXPECT_EQ(sweep.take(0.0f, 0.0f, std::numeric_limits<float>::infinity()), 0);
}

} // namespace
