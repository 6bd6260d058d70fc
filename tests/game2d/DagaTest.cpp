// Daggers: the console line, the gem ring, drift, the wave timer and mix, bullets
// swallowed by the body, ring gems freed by hits and the death with the last gem.
#include "Game2DFixture.h"

#include <gmock/gmock.h>
#include <sstream>

namespace {

using test::Game2DTest;
using ::testing::HasSubstr;

// Exercises a dagger, its ring of gems and the skulls it releases, mostly by calling update() or
// checkCollisions() on the dagger alone. update() drifts and spins the body, lays the ring out
// again and releases a wave when one is due; checkCollisions() lets ring gems take bullets,
// swallows those that touch the body and tests the player. The ring shares its gems with
// world.gemList, so a gem shot free leaves the ring but stays in the world. The dagger dies with
// its last ring gem and is dropped by the next world.render().
constexpr double pi = 3.14159265358979323846;

TEST_F(Game2DTest, DaggerAnnouncesItselfAndBuildsARingOfLevelGems) {
    testing::internal::CaptureStdout();
    auto dagger = addDagger(2.0f, -2.0f, 3);
    std::string printed = testing::internal::GetCapturedStdout();
    std::ostringstream expected;
    expected << "DAGA GENERADA EN : 2, -2, 0, " << static_cast<const void*>(window()) << " "
             << static_cast<const void*>(&camera) << " " << static_cast<const void*>(&world)
             << "\n\n";
    EXPECT_THAT(printed, HasSubstr(expected.str()));

    ASSERT_EQ(dagger->ring.size(), 3u);
    ASSERT_EQ(world.gemList.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(dagger->ring[i], world.gemList[i]) << "one gem, held by ring and world";
        // Gem i of 3 starts at i * 120 degrees on a circle of radius 0.085; the dagger's own angle
        // plays no part until an update.
        double theta = static_cast<double>(i) * 2 * pi / 3;
        EXPECT_NEAR(dagger->ring[i]->x, 2.0 + 0.085 * std::cos(theta), 1e-6);
        EXPECT_NEAR(dagger->ring[i]->y, -2.0 + 0.085 * std::sin(theta), 1e-6);
        EXPECT_GT(dagger->ring[i]->hitPoints, 0) << "ring gems start attached";
    }
}

TEST_F(Game2DTest, RingFollowsTheSpinAndSharesTheCircleEvenly) {
    auto dagger = addDagger(1.0f, 1.0f, 3);
    // The two gems left must close the gap: their spacing becomes 2 pi / 2 = pi, turned by the
    // angle the dagger has after the update.
    dagger->ring.erase(dagger->ring.begin());
    dagger->update();
    ASSERT_EQ(dagger->ring.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        double theta = static_cast<double>(i) * pi + dagger->angle;
        EXPECT_NEAR(dagger->ring[i]->x, dagger->x + 0.085 * std::cos(theta), 1e-6);
        EXPECT_NEAR(dagger->ring[i]->y, dagger->y + 0.085 * std::sin(theta), 1e-6);
    }
    EXPECT_FLOAT_EQ(dagger->angle, static_cast<float>(pi / 2) + 0.005f);
}

TEST_F(Game2DTest, DaggerDriftsInwardOnItsOwnSideAndSettles) {
    auto dagger = addDagger(2.0f, 2.0f, 2);
    dagger->rng.seed(4);
    dagger->update();
    ASSERT_TRUE(dagger->targetChosen);
    EXPECT_GE(dagger->targetX, 0.0f);
    EXPECT_LE(dagger->targetX, 0.5f);
    EXPECT_GE(dagger->targetY, 0.0f);
    EXPECT_LE(dagger->targetY, 0.5f);
    float moved = std::hypot(dagger->x - 2.0f, dagger->y - 2.0f);
    EXPECT_NEAR(moved, 0.00375f, 1e-6);

    // 1500 steps of 0.00375 cover 5.6, more than the way from (2, 2) to any target in the range.
    for (int i = 0; i < 1500; ++i) {
        dagger->update();
    }
    float dx = dagger->targetX - dagger->x;
    float dy = dagger->targetY - dagger->y;
    // The drift stops once the squared distance is at most 0.034, a distance of 0.1844. The last
    // step starts outside that and covers 0.00375, so it cannot end nearer than 0.1806.
    EXPECT_LE(dx * dx + dy * dy, 0.034f);
    EXPECT_GT(std::sqrt(dx * dx + dy * dy), 0.18f);
    float x = dagger->x;
    float y = dagger->y;
    dagger->update();
    EXPECT_EQ(dagger->x, x);
    EXPECT_EQ(dagger->y, y);
}

struct WaveMix {
    int level;
    size_t first;
    size_t second;
    size_t third;
};

class DaggerWaves : public Game2DTest, public ::testing::WithParamInterface<WaveMix> {};

TEST_P(DaggerWaves, AtOnceAndInTheFirstUpdateOfEvery15thSecond) {
    player().x = 10.0f; // out of reach of the skulls' contact test
    auto dagger = addDagger(1.0f, 1.0f, GetParam().level);
    platform::Ticks born = clock.now();
    struct Tick {
        platform::Ticks atMs;
        int waves; // waves released so far
    };
    // Times count from the dagger's birth. Second 15 releases one wave at 15000 and no other at
    // 15999; the wave of the skipped second 45 is not made up later, so 60000 brings the fourth
    // wave and not the fifth.
    const Tick timeline[] = {
        {0, 1},     {999, 1},   {14999, 1}, {15000, 2}, {15999, 2},
        {30000, 3}, {44000, 3}, {46000, 3}, // second 45 passed between two updates: missed
        {60000, 4}};
    for (const Tick& tick : timeline) {
        clock.set(born + tick.atMs);
        dagger->update();
        SCOPED_TRACE(tick.atMs);
        EXPECT_EQ(world.skullsI.size(), GetParam().first * tick.waves);
        EXPECT_EQ(world.skullsII.size(), GetParam().second * tick.waves);
        EXPECT_EQ(world.skullsIII.size(), GetParam().third * tick.waves);
    }
    for (const auto& skull : world.skullsI) {
        EXPECT_EQ(skull->program, program("calavera"));
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, DaggerWaves,
                         ::testing::Values(WaveMix{1, 8, 0, 1}, WaveMix{2, 8, 1, 0},
                                           WaveMix{3, 8, 1, 1}));

TEST_F(Game2DTest, WaveSkullsStartAroundTheDagger) {
    auto dagger = addDagger(-1.0f, 0.5f, 3);
    dagger->update();
    // 0.0425 is half of the dagger's 0.085 half size, judged on each axis separately. Level 3 is
    // used because its wave holds all three kinds.
    auto near = [&](const render::Renderizable& skull) {
        return std::abs(skull.x - dagger->x) <= 0.0425f && std::abs(skull.y - dagger->y) <= 0.0425f;
    };
    for (const auto& skull : world.skullsI) {
        EXPECT_TRUE(near(*skull));
    }
    EXPECT_TRUE(near(*world.skullsII[0]));
    EXPECT_TRUE(near(*world.skullsIII[0]));
}

TEST_F(Game2DTest, BodySwallowsBulletsWithoutHarm) {
    auto dagger = addDagger(1.0f, 1.0f, 1);
    addBullet(1.0f, 1.0f, 3);
    // The body reaches sqrt(0.085^2 + 0.015^2) = 0.0863 for a bullet, so 0.086 is swallowed and
    // 0.087 is not.
    addBullet(1.0f, 1.0f + 0.086f, 3);
    auto missed = addBullet(1.0f, 1.0f + 0.087f, 3);
    dagger->checkCollisions();
    ASSERT_EQ(world.bullets.size(), 1u);
    EXPECT_EQ(world.bullets[0], missed);
    EXPECT_EQ(dagger->ring[0]->hitPoints, 25);
    EXPECT_TRUE(dagger->alive);
}

TEST_F(Game2DTest, BulletOverRingGemAndBodyHurtsTheGem) {
    auto dagger = addDagger(1.0f, 1.0f, 1); // its gem sits at (1.085, 1)
    // 0.025 from the gem and 0.06 from the body's centre, within reach of both. The gem must get
    // the hit first, or the body would swallow the bullet and leave the gem at 25.
    addBullet(1.06f, 1.0f);
    dagger->checkCollisions();
    EXPECT_TRUE(world.bullets.empty());
    EXPECT_EQ(dagger->ring[0]->hitPoints, 20);
}

TEST_F(Game2DTest, ShotFreeRingGemsLeaveTheRingAndTheLastOneKillsTheDagger) {
    auto dagger = addDagger(1.0f, 1.0f, 3);
    // A copy, since the ring shrinks as gems are freed and the loop still needs each of them.
    std::vector<std::shared_ptr<game2d::Gema>> gems = dagger->ring;
    clock.advance(1234);
    for (size_t g = 0; g < gems.size(); ++g) {
        // Four shots of 5 take the gem from 25 to 5 while it is still held; the fifth frees it.
        for (int shot = 0; shot < 4; ++shot) {
            addBullet(gems[g]->x, gems[g]->y);
        }
        dagger->checkCollisions();
        EXPECT_EQ(gems[g]->hitPoints, 5);
        EXPECT_EQ(dagger->ring.size(), 3 - g);
        addBullet(gems[g]->x, gems[g]->y);
        dagger->checkCollisions();
        EXPECT_EQ(gems[g]->hitPoints, 0);
        EXPECT_EQ(gems[g]->releaseTime, clock.now()) << "freed now";
        EXPECT_EQ(dagger->ring.size(), 2 - g);
        EXPECT_EQ(dagger->alive, g < 2);
    }
    EXPECT_EQ(world.gemList.size(), 3u) << "freed gems stay in the world";
    EXPECT_EQ(media.commands(), std::vector<std::string>{test::killSound});

    world.render();
    EXPECT_TRUE(world.daggers.empty());
    EXPECT_EQ(world.gemList.size(), 3u);
    EXPECT_EQ(world.kills, 0) << "daggers are not kills";
}

struct DaggerContact {
    float distance;
    bool kills;
};

class DaggerTouch : public Game2DTest, public ::testing::WithParamInterface<DaggerContact> {};

TEST_P(DaggerTouch, KillsThePlayerWithinItsReach) {
    auto dagger = addDagger(0.0f, GetParam().distance, 2);
    dagger->checkCollisions();
    EXPECT_EQ(player().playerAlive, !GetParam().kills);
}

// The reach, sqrt(0.1^2 + 0.085^2) = 0.1312, lies between the two distances.
INSTANTIATE_TEST_SUITE_P(Distances, DaggerTouch,
                         ::testing::Values(DaggerContact{0.131f, true},
                                           DaggerContact{0.132f, false}));

} // namespace
