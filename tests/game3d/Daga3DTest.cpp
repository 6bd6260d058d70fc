// The 3D daggers and gems: where a dagger drifts, its ring, its waves, sinking and contact;
// a gem's hits, fall, shrinking, homing and expiry.
#include "game3d/Game3DFixture.h"

#include <cmath>

namespace {

using test::Game3DTest;

// Where a dagger is made and the range its target must fall in on each axis: the lower end belongs
// to the range, the upper does not.
struct RangeCase {
    const char* name;
    glm::vec3 spawn;
    float xMin, xMax, zMin, zMax;
};

class DaggerTarget : public Game3DTest, public ::testing::WithParamInterface<RangeCase> {};

TEST_P(DaggerTarget, DriftsToAPointOnItsOwnSideOfTheCentre) {
    const RangeCase& c = GetParam();
    auto dagger = addDagger(c.spawn, 1);
    // The starting extremes lie far outside the ranges on the wrong side, so the first draw
    // replaces all four.
    float xLow = 100.0f, xHigh = -100.0f, zLow = 100.0f, zHigh = -100.0f;
    for (int draw = 0; draw < 400; ++draw) {
        // Draws from the dagger's own distributions and generator, which checks the ranges without
        // making hundreds of daggers.
        const float x = dagger->targetXDistribution(dagger->rng);
        const float z = dagger->targetZDistribution(dagger->rng);
        xLow = std::min(xLow, x), xHigh = std::max(xHigh, x);
        zLow = std::min(zLow, z), zHigh = std::max(zHigh, z);
    }
    EXPECT_GE(xLow, c.xMin);
    EXPECT_LT(xHigh, c.xMax);
    EXPECT_GE(zLow, c.zMin);
    EXPECT_LT(zHigh, c.zMax);
    // The draws spread over most of each range, so a wrong range cannot hide inside it.
    EXPECT_LT(xLow, c.xMin + 0.2f * (c.xMax - c.xMin));
    // For a range of 2.5 to 5 the lowest x must come below 3.0 and the highest z above 4.5.
    EXPECT_GT(zHigh, c.zMax - 0.2f * (c.zMax - c.zMin));
    player().position = glm::vec3(-9.0f, 0.5f, -9.0f); // out of the dagger's way
    dagger->update();
    EXPECT_TRUE(dagger->targetChosen);
    EXPECT_FLOAT_EQ(dagger->target.y, 2.0f);
}

// A spawn at zero on an axis gets a range that crosses the centre. The names become part of the
// test names, so each must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Sides, DaggerTarget,
    ::testing::Values(RangeCase{"plusPlus", {15, 5, 15}, 2.5f, 5.0f, 2.5f, 5.0f},
                      RangeCase{"minusMinus", {-15, 5, -15}, -5.0f, -2.5f, -5.0f, -2.5f},
                      RangeCase{"xZero", {0, 5, 15}, -2.5f, 2.5f, 2.5f, 5.0f},
                      RangeCase{"zZero", {-15, 5, 0}, -5.0f, -2.5f, -2.5f, 5.0f}),
    [](const ::testing::TestParamInfo<RangeCase>& info) { return info.param.name; });

TEST_F(Game3DTest, ADaggerIsTallYellowToMagentaAndFacesXWhenGivenNoFacing) {
    const glm::vec3 colours[] = {{1, 1, 0}, {0, 1, 1}, {1, 0, 1}};
    for (int level = 1; level <= 3; ++level) {
        auto dagger = addDagger({15.0f, 5.0f, 15.0f}, level);
        EXPECT_EQ(dagger->colour, colours[level - 1]);
        EXPECT_EQ(dagger->stretch, glm::vec3(1.0f, 2.0f, 1.0f));
        EXPECT_EQ(dagger->direction, glm::vec3(1.0f, 0.0f, 0.0f));
        EXPECT_EQ(dagger->ring.size(), static_cast<size_t>(level));
    }
    // Levels 1, 2 and 3 bring 1 + 2 + 3 gems: the gems on a ring are in the world's list as well.
    EXPECT_EQ(world.gemList.size(), 6u);
}

TEST_F(Game3DTest, ShootingOneGemOffLeavesTheOthersOnTheirPlaces120DegreesApart) {
    player().position = glm::vec3(-9.0f, 0.5f, -9.0f);
    auto dagger = addDagger({3.0f, 2.0f, 3.0f}, 3);
    // Angles of the ring gems about the point two units above the dagger, as it stands now.
    auto angleOf = [&](const game3d::Gema3D& gem) {
        const glm::vec3 centre = dagger->position + glm::vec3(0.0f, 2.0f, 0.0f);
        EXPECT_NEAR(glm::distance(gem.position, centre), 1.0f, 1e-4f);
        return std::atan2(gem.position.z - centre.z, gem.position.x - centre.x);
    };
    // Wraps the difference into -pi to pi, so two angles on either side of the atan2 jump still
    // compare correctly.
    auto apart = [](float a, float b) { return std::remainder(a - b, 6.2831853f); };
    dagger->update();
    // Taken before the shot, to be compared with the same two gems after the ring has closed up to
    // two entries.
    const float second = angleOf(*dagger->ring[1]);
    const float third = angleOf(*dagger->ring[2]);
    EXPECT_NEAR(apart(second, angleOf(*dagger->ring[0])), -2.0943951f, 1e-3f);
    EXPECT_FLOAT_EQ(dagger->ring[0]->scale, 0.35f);

    // The copied pointer keeps the gem readable after it has left the ring.
    auto first = dagger->ring[0];
    // One bullet does 5 damage, so this single hit frees the gem.
    first->hitPoints = 5;
    addBullet(first->position, {0.0f, 0.0f, 0.0f});
    testing::internal::CaptureStdout();
    dagger->checkHits();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "colision \n");
    ASSERT_EQ(dagger->ring.size(), 2u);
    EXPECT_EQ(first->releaseTime, platform::gameClock());
    dagger->update();
    // Each remaining gem turned with the dagger's spin and kept its own slot.
    const float turn = dagger->spinPerUpdate * 0.017453292f;
    // The old second gem is now entry 0. Had the slots been dealt out again by index, it would
    // have jumped by a third or half of a circle instead of turning by one update's spin.
    EXPECT_NEAR(apart(angleOf(*dagger->ring[0]), second), -turn, 1e-3f);
    EXPECT_NEAR(apart(angleOf(*dagger->ring[1]), third), -turn, 1e-3f);
    EXPECT_NEAR(apart(angleOf(*dagger->ring[1]), angleOf(*dagger->ring[0])), -2.0943951f, 1e-3f);
}

TEST_F(Game3DTest, BulletsThatTouchADaggerAreSwallowedWithoutHarm) {
    auto dagger = addDagger({3.0f, 2.0f, 3.0f}, 1);
    // The bullets are 2.05 and 2.15 from the dagger. The reach, twice the dagger's scale plus the
    // bullet's own, ends between them.
    auto touching = addBullet({3.0f, 2.0f, 5.05f});
    auto missing = addBullet({3.0f, 2.0f, 5.15f});
    dagger->checkHits();
    ASSERT_EQ(world.bullets.size(), 1u);
    EXPECT_EQ(world.bullets[0], missing);
    EXPECT_EQ(dagger->ring.size(), 1u);
}

TEST_F(Game3DTest, AWaveComesAtOnceTwoUnitsAboveTheDaggerAndThenEveryFifteenSeconds) {
    player().position = glm::vec3(-9.0f, 0.5f, -9.0f);
    auto dagger = addDagger({15.0f, 5.0f, 15.0f}, 3);
    dagger->update();
    ASSERT_EQ(world.skulls.size(), 10u);
    // Indexed by kind, which runs from 1 to 3; entry 0 stays unused.
    int kinds[4] = {0, 0, 0, 0};
    for (const auto& skull : world.skulls) {
        ++kinds[skull->kind];
        EXPECT_NEAR(skull->position.y, dagger->position.y + 2.0f, 1e-5f);
    }
    EXPECT_EQ(kinds[1], 8);
    EXPECT_EQ(kinds[2], 1);
    EXPECT_EQ(kinds[3], 1);
    EXPECT_LT(dagger->position.y, 5.0f) << "the dagger kept its raised height";
    // The schedule counts from a millisecond after the dagger was made.
    clock.advance(15000);
    // By that schedule only 14999 ms have passed here; the next millisecond completes the fifteen
    // seconds.
    dagger->update();
    EXPECT_EQ(world.skulls.size(), 10u);
    clock.advance(1);
    dagger->update();
    EXPECT_EQ(world.skulls.size(), 20u);
    // A second update at the same instant must not send the wave again.
    dagger->update();
    EXPECT_EQ(world.skulls.size(), 20u);
}

TEST_F(Game3DTest, AnEmptyRingSinksTheDaggerThroughTheFloorAndThenItIsGone) {
    auto dagger = addDagger({3.0f, 20.0f, 3.0f}, 1);
    dagger->ring.clear();
    int frames = 0;
    // The frame limit ends the loop if the dagger never sinks out of sight; the check on frames
    // below then fails.
    while (dagger->visible && frames < 1000) {
        dagger->update();
        ++frames;
    }
    EXPECT_LE(dagger->position.y, -3.0f);
    // The dagger disappears on the first update that ends at -3 or lower, so it can be past that
    // by no more than its last step.
    EXPECT_GT(dagger->position.y, -3.1f);
    // Both grow by 0.2 a frame while below their caps.
    EXPECT_GE(dagger->speed, 8.0f);
    // Growth stops once the cap is reached, so the last increment may pass it by up to 0.2. The
    // extra 0.001 allows for float sums.
    EXPECT_LT(dagger->speed, 8.2f + 1e-3f);
    EXPECT_GE(dagger->spinPerUpdate, 15.0f);
    EXPECT_LT(dagger->spinPerUpdate, 15.2f + 1e-3f);
    EXPECT_LT(frames, 1000);
    // Rendering is what takes the invisible dagger out of the world's list.
    world.render();
    EXPECT_TRUE(world.daggers.empty());
}

TEST_F(Game3DTest, ADaggerWithGemsKillsThePlayerWithinTwoUnits) {
    player().update();
    auto dagger = addDagger({2.0f, 0.5f, 0.0f}, 1);
    // With a target already chosen, and set to where the dagger stands, update neither draws a new
    // one nor drifts away from the player.
    dagger->targetChosen = true;
    dagger->target = dagger->position;
    testing::internal::CaptureStdout();
    dagger->update();
    EXPECT_NE(testing::internal::GetCapturedStdout().find("muerto\n"), std::string::npos);
    EXPECT_FALSE(player().playerAlive);
}

TEST_F(Game3DTest, GemHitPointsGrowWithThePlayersLevel) {
    const int cases[][2] = {{9, 25}, {10, 50}, {99, 50}, {100, 100}};
    for (const auto& c : cases) {
        // Must come before addDagger: the gems get their hit points when the ring is made.
        player().gems = c[0];
        auto dagger = addDagger({15.0f, 5.0f, 15.0f}, 1);
        EXPECT_EQ(dagger->ring[0]->hitPoints, c[1]) << c[0] << " gems";
    }
}

TEST_F(Game3DTest, AFreeGemFallsShrinksAndHomesUnlessThePlayerFires) {
    player().update();
    auto gem = addFreeGem({5.0f, 3.0f, 0.0f});
    gem->scale = 0.35f;
    player().firing = true;
    gem->update();
    // One update drops the gem by 0.07 and shrinks it by 0.005.
    EXPECT_FLOAT_EQ(gem->position.y, 3.0f - 0.07f);
    EXPECT_FLOAT_EQ(gem->position.x, 5.0f) << "homed in while the player fired";
    EXPECT_NEAR(gem->scale, 0.345f, 1e-6f);
    player().firing = false;
    gem->update();
    EXPECT_LT(gem->position.x, 5.0f);
    // At 0.005 an update the gem needs about 50 updates to shrink to 0.1, so 200 also show that it
    // stops there. The last step may end just under 0.1, but by no more than one step.
    for (int i = 0; i < 200; ++i) {
        gem->update();
    }
    EXPECT_LE(gem->scale, 0.1f + 1e-6f);
    EXPECT_GE(gem->scale, 0.095f);
}

TEST_F(Game3DTest, AFreeGemIsCollectedOnContactUntilTenSecondsAfterItsRelease) {
    player().update();
    auto gem = addFreeGem({0.5f, 0.5f, 0.0f});
    // Still 100 ms short of expiry, so the gem must be collected and not just vanish; the count
    // rising to 2 tells the two apart.
    clock.advance(9900);
    testing::internal::CaptureStdout();
    gem->update();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "El personaje tiene: 2 gemas.\n");
    EXPECT_FALSE(gem->visible);
    EXPECT_EQ(player().gems, 2);

    // Released at the present clock and too far off to be touched, so only its age can remove it.
    // Exactly 10000 ms is already too old.
    auto late = addFreeGem({9.0f, 0.5f, 0.0f});
    clock.advance(10000);
    late->update();
    EXPECT_FALSE(late->visible) << "an uncollected free gem outlived its ten seconds";
    auto ringGem = addDagger({15.0f, 5.0f, 15.0f}, 1)->ring[0];
    // Twice the life of a free gem: the countdown starts at release, which has not happened to a
    // gem still on its ring.
    clock.advance(20000);
    ringGem->update();
    EXPECT_TRUE(ringGem->visible) << "a gem on its ring expired";
}

} // namespace
