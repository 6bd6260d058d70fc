// The hit test's shortcut must answer exactly as the full distance test it replaces, most
// of all where the two could part: pairs whose distance is within a few units in the last
// place of the reach, and pairs whose gap along one axis is about the reach.
#include "game3d/Steering.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

namespace {

using game3d::withinReach;

bool fullTest(glm::vec3 a, glm::vec3 b, float reach) {
    return glm::distance(a, b) < reach;
}

TEST(WithinReach, AgreesWithTheDistanceAtTheEdgesThatMatter) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        glm::vec3 a, b;
        float reach;
        bool expected;
    };
    const Case cases[] = {
        {{0, 0, 0}, {0.5f, 0, 0}, 0.5f, false},       // on the reach along one axis
        {{0, 0, 0}, {0.4999999f, 0, 0}, 0.5f, true},  // just inside it
        {{0, 0, 0}, {0.3f, 0.3f, 0.3f}, 0.5f, false}, // each axis inside, the diagonal out
        {{0, 0, 0}, {0.28f, 0.28f, 0.28f}, 0.5f, true},
        {{1, 2, 3}, {1, 2, 3}, 0.0f, false}, // no reach: not even the same point
        {{1, 2, 3}, {1, 2, 3}, 0.1f, true},
        {{0, 0, 0}, {inf, 0, 0}, 1.0f, false},
        {{0, 0, 0}, {nan, 0, 0}, 1.0f, false}, // a NaN position never hits
        {{0, 0, 0}, {0.1f, nan, 0}, 1.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.a.x << "," << c.a.y << "," << c.a.z << " / " << c.b.x
                                          << "," << c.b.y << "," << c.b.z << " reach " << c.reach);
        EXPECT_EQ(fullTest(c.a, c.b, c.reach), c.expected);
        EXPECT_EQ(withinReach(c.a, c.b, c.reach), c.expected);
    }
}

TEST(WithinReach, AgreesWithTheDistanceForReachesAroundEveryPairsDistanceAndGap) {
    std::mt19937 rng(20261217u);
    std::uniform_real_distribution<float> coordinate(-40.0f, 40.0f);
    std::uniform_real_distribution<float> offset(-3.0f, 3.0f);
    int disagreements = 0;
    int hits = 0;
    int misses = 0;
    for (int i = 0; i < 200000; ++i) {
        const glm::vec3 a(coordinate(rng), coordinate(rng), coordinate(rng));
        glm::vec3 b = a + glm::vec3(offset(rng), offset(rng), offset(rng));
        if (i % 3 == 0) {
            b.y = a.y; // bullets and skulls often share a height
        }
        const float distance = glm::distance(a, b);
        const float gap = std::abs(b.x - a.x);
        // Reaches a few units in the last place around the distance and around the gap
        // along x, and around the shortcut's own margin above that gap.
        for (float centre : {distance, gap, gap / 1.001f}) {
            float reach = centre;
            for (int step = 0; step < 4; ++step) {
                reach = std::nextafter(reach, 0.0f);
            }
            for (int step = 0; step < 9; ++step) {
                const bool expected = fullTest(a, b, reach);
                (expected ? hits : misses) += 1;
                if (withinReach(a, b, reach) != expected) {
                    ++disagreements;
                }
                reach = std::nextafter(reach, std::numeric_limits<float>::infinity());
            }
        }
    }
    EXPECT_EQ(disagreements, 0);
    // Both answers are well represented, so agreement is not agreement on "no" alone.
    EXPECT_GT(hits, 100000);
    EXPECT_GT(misses, 100000);
}

} // namespace
