// The dagger spawner: the three quickening timers, their console lines, the border
// points and the stop when the player dies.
#include "Game2DFixture.h"

#include <algorithm>
#include <gmock/gmock.h>
#include <set>
#include <sstream>
#include <tuple>

namespace {

using test::Game2DTest;

// One level's timetable: when its first dagger is due after startTimers(), and the gap at which
// the shrinking stops.
struct Schedule {
    int level;
    double firstSeconds;
    double shortestGap;
};

class DaggerSchedule : public Game2DTest, public ::testing::WithParamInterface<Schedule> {};

TEST_P(DaggerSchedule, FirstDaggerThenGapsShrinkingByAQuarterSecond) {
    game2d::GeneradorDagas spawner(&world);
    spawner.startTimers();
    // The manual clock stands still between calls, so this is the same instant at which the timers
    // started.
    platform::Ticks start = clock.now();
    const int level = GetParam().level;
    const platform::Ticks runMs = 450000;

    std::vector<platform::Ticks> spawnMs;
    testing::internal::CaptureStdout();
    // Every due time is a multiple of 10 ms, so stepping by 10 ms meets each one exactly. The 450
    // s leave room for the slowest case: level 3 starts at 244 s and its gap is down to 6.5 s by
    // 361.25 s.
    for (platform::Ticks t = 0; t <= runMs; t += 10) {
        clock.set(start + t);
        size_t before = world.daggers.size();
        spawner.update();
        // One update can add daggers of several levels, so each new entry is looked at and only
        // the level under test is timed.
        for (size_t i = before; i < world.daggers.size(); ++i) {
            if (world.daggers[i]->level == level) {
                spawnMs.push_back(t);
            }
        }
        // Keep the world small: the schedule does not depend on the daggers' gems.
        world.gemList.clear();
    }
    std::vector<std::string> lines;
    std::istringstream text(testing::internal::GetCapturedStdout());
    for (std::string line; std::getline(text, line);) {
        // Searching backwards from position 0 can match only at the start of the line, so this
        // keeps just the spawner's interval lines.
        if (line.rfind("Genera cada: ", 0) == 0) {
            lines.push_back(line);
        }
    }

    // The expected schedule: 10 s after the first dagger, then a quarter second less
    // each time down to the level's shortest gap.
    std::vector<platform::Ticks> expected = {
        static_cast<platform::Ticks>(GetParam().firstSeconds * 1000 + 0.5)};
    // For level 1 this gives 3.8, 13.8, 23.55 and 33.05 s and so on. The gap shrinks after each
    // dagger that follows the first, so 10 s is used once.
    double at = GetParam().firstSeconds + 10.0;
    double gap = 10.0;
    while (at * 1000 <= runMs) {
        expected.push_back(static_cast<platform::Ticks>(at * 1000 + 0.5));
        // Quarters are exact in binary, so the gap lands on the shortest value itself and never
        // slips below it.
        if (gap > GetParam().shortestGap) {
            gap -= 0.25;
        }
        at += gap;
    }
    EXPECT_EQ(spawnMs, expected);
    ASSERT_GE(spawnMs.size(), 2u);
    EXPECT_EQ(spawnMs[1] - spawnMs[0], 10000);

    // One console line per dagger of any level.
    EXPECT_EQ(lines.size(), world.daggers.size());
    std::ostringstream shortest;
    shortest << "Genera cada: " << GetParam().shortestGap;
    EXPECT_THAT(lines, ::testing::Contains("Genera cada: 10"));
    EXPECT_THAT(lines, ::testing::Contains("Genera cada: 9.75"));
    EXPECT_THAT(lines, ::testing::Contains(shortest.str()));
    EXPECT_FLOAT_EQ(spawner.intervals[level - 1], static_cast<float>(GetParam().shortestGap));
}

INSTANTIATE_TEST_SUITE_P(Levels, DaggerSchedule,
                         ::testing::Values(Schedule{1, 3.8, 5.0}, Schedule{2, 39.0, 6.5},
                                           Schedule{3, 244.0, 6.5}));

// The clock jumps straight to the level 1 due times. Each line tells the gap that follows its
// dagger: 13800 + 9750 = 23550, then 23550 + 9500 = 33050. Level 2 first arrives at 39 s, so all
// four lines belong to level 1.
TEST_F(Game2DTest, SpawnerPrintsEachLevelsNextInterval) {
    game2d::GeneradorDagas spawner(&world);
    spawner.startTimers();
    platform::Ticks start = clock.now();
    testing::internal::CaptureStdout();
    for (platform::Ticks at : {3800, 13800, 23550, 33050}) {
        clock.set(start + at);
        spawner.update();
    }
    std::string printed = testing::internal::GetCapturedStdout();
    std::vector<std::string> values;
    std::istringstream text(printed);
    for (std::string line; std::getline(text, line);) {
        if (line.rfind("Genera cada: ", 0) == 0) {
            values.push_back(line);
        }
    }
    EXPECT_EQ(values, (std::vector<std::string>{"Genera cada: 10", "Genera cada: 9.75",
                                                "Genera cada: 9.5", "Genera cada: 9.25"}));
    EXPECT_EQ(world.daggers.size(), 4u);
}

TEST_F(Game2DTest, DaggersArriveOnlyAtTheTablesBorderPoints) {
    game2d::GeneradorDagas spawner(&world);
    // The fixed seed makes the 200 draws repeatable, and there are enough of them for every point
    // of the table to turn up.
    spawner.rng.seed(2024);
    spawner.startTimers();
    std::set<std::tuple<float, float, float>> seen;
    for (int i = 0; i < 200; ++i) {
        // Ten seconds cover both the first delay and the longest gap of level 1.
        clock.advance(10000);
        spawner.spawnLevel1();
        const game2d::Daga& dagger = *world.daggers.back();
        seen.insert({dagger.x, dagger.y, dagger.z});
        EXPECT_EQ(dagger.level, 1);
        EXPECT_EQ(dagger.program, program("daga"));
        EXPECT_EQ(dagger.camera, &camera);
        world.gemList.clear();
    }
    // The set folds repeated points together and compares the floats exactly, so a point slightly
    // off the border would show up as an extra entry.
    const std::set<std::tuple<float, float, float>> table = {
        {2, 2, 0}, {-2, 2, 0}, {2, -2, 0}, {-2, -2, 0}, {0, 2, 0}, {-2, 0, 0}, {0, -2, 0}};
    EXPECT_EQ(seen, table) << "seven distinct points; none at (2, 0, 0)";
}

// 1000 s is far beyond all three first arrivals, yet missed daggers are not made up for: each
// level gives one, in level order. The second update comes at the same clock time and must add
// nothing.
TEST_F(Game2DTest, AtMostOneDaggerPerLevelPerUpdate) {
    game2d::GeneradorDagas spawner(&world);
    spawner.startTimers();
    clock.advance(1000000);
    spawner.update();
    ASSERT_EQ(world.daggers.size(), 3u);
    EXPECT_EQ(world.daggers[0]->level, 1);
    EXPECT_EQ(world.daggers[1]->level, 2);
    EXPECT_EQ(world.daggers[2]->level, 3);
    spawner.update();
    EXPECT_EQ(world.daggers.size(), 3u) << "each timer restarted at the spawn";
}

TEST_F(Game2DTest, NothingArrivesOnceThePlayerIsDead) {
    game2d::GeneradorDagas spawner(&world);
    spawner.startTimers();
    player().playerAlive = false;
    // By 300 s all three levels are past their first arrival, so only the dead player holds them
    // back.
    clock.advance(300000);
    spawner.update();
    EXPECT_TRUE(world.daggers.empty());
    world.reset();
    spawner.update();
    EXPECT_TRUE(world.daggers.empty()) << "a world without a player spawns nothing either";
}

} // namespace
