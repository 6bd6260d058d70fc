// The short generator must give std::mt19937's numbers for every seed, through the opening it
// works out alone and on into the numbers a whole generator gives (past the first twist too):
// a burst piece's direction, and so every taped run's pictures, depend on them.
#include "platform/TwisterStart.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>

namespace {

TEST(TwisterStart, GivesTheNumbersOfAWholeGeneratorForEverySeed) {
    std::mt19937 seeds(20261218u);
    const std::uint32_t edgeSeeds[] = {0u, 1u, 5489u, 0x7fffffffu, 0x80000000u, 0xffffffffu};
    for (int trial = 0; trial < 200; ++trial) {
        const auto seed = trial < 6 ? edgeSeeds[trial] : static_cast<std::uint32_t>(seeds());
        SCOPED_TRACE("seed " + std::to_string(seed));
        platform::TwisterStart start(seed);
        std::mt19937 whole(seed);
        // A few hundred seeds are read far past the opening, the first ones past a twist.
        const int count = trial < 6 ? 1300 : trial < 40 ? 40 : 12;
        for (int i = 0; i < count; ++i) {
            ASSERT_EQ(start(), static_cast<std::uint32_t>(whole())) << "number " << i;
        }
    }
}

TEST(TwisterStart, DistributionsDrawTheSameValues) {
    // As a burst piece draws its direction, and an integer picker that may draw twice.
    for (std::uint32_t seed : {3u, 77u, 123456789u}) {
        platform::TwisterStart start(seed);
        std::mt19937 whole(seed);
        std::uniform_real_distribution<float> unitStart(-1.0f, 1.0f);
        std::uniform_real_distribution<float> unitWhole(-1.0f, 1.0f);
        std::uniform_int_distribution<int> pickStart(0, 1000000007);
        std::uniform_int_distribution<int> pickWhole(0, 1000000007);
        for (int i = 0; i < 20; ++i) {
            ASSERT_EQ(unitStart(start), unitWhole(whole)) << "seed " << seed << ", draw " << i;
            ASSERT_EQ(pickStart(start), pickWhole(whole)) << "seed " << seed << ", draw " << i;
        }
    }
}

} // namespace
