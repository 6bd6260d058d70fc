// Gems: homing, holding still while the player fires, expiry, pick-up and the ring gems
// the player cannot collect.
#include "Game2DFixture.h"

#include <GLFW/glfw3.h>
#include <gmock/gmock.h>

namespace {

using test::Game2DTest;

// A free gem turns by pi / 30, or 6 degrees, per update, so sixty updates make a full turn.
constexpr double pi = 3.14159265358979323846;

// The gem starts one unit straight above the player, so one update lowers y by its whole step of
// 0.075, to 0.925, and leaves x alone.
TEST_F(Game2DTest, FreeGemSpinsAndFliesToThePlayer) {
    auto gem = addFreeGem(0.0f, 1.0f);
    float startAngle = gem->angle;
    gem->update();
    EXPECT_FLOAT_EQ(gem->y, 1.0f - 0.075f);
    EXPECT_FLOAT_EQ(gem->x, 0.0f);
    EXPECT_FLOAT_EQ(gem->angle, startAngle + static_cast<float>(pi / 30));
    EXPECT_TRUE(gem->alive);
}

TEST_F(Game2DTest, FreeGemHoldsStillButSpinsWhileThePlayerFires) {
    auto gem = addFreeGem(0.5f, 0.5f);
    player().firing = true;
    float startAngle = gem->angle;
    gem->update();
    EXPECT_EQ(gem->x, 0.5f);
    EXPECT_EQ(gem->y, 0.5f);
    EXPECT_GT(gem->angle, startAngle);
}

// The gems move before the player within one world.move(), so a press or a release reaches them
// one pass late. The four passes give x = 0.925, 0.925, 0.925 and 0.85.
TEST_F(Game2DTest, GemsSeeTheFiringFlagOfThePlayersPreviousUpdate) {
    auto gem = addFreeGem(1.0f, 0.0f);
    input.pressButton(GLFW_MOUSE_BUTTON_LEFT);
    world.move(); // gem moves (flag still clear), then the player sets it
    EXPECT_FLOAT_EQ(gem->x, 1.0f - 0.075f);
    world.move(); // gem holds
    EXPECT_FLOAT_EQ(gem->x, 1.0f - 0.075f);
    input.releaseButton(GLFW_MOUSE_BUTTON_LEFT);
    world.move(); // still holds: the player clears the flag after the gems moved
    EXPECT_FLOAT_EQ(gem->x, 1.0f - 0.075f);
    world.move();
    EXPECT_FLOAT_EQ(gem->x, 1.0f - 0.15f);
}

TEST_F(Game2DTest, UncollectedGemDisappearsTenSecondsAfterRelease) {
    auto gem = addFreeGem(1.5f, 1.5f);
    // Firing keeps the gem in its corner. Otherwise it would fly towards the player while the test
    // is about its age.
    player().firing = true;
    clock.advance(9999);
    gem->update();
    EXPECT_TRUE(gem->alive);
    clock.advance(1);
    gem->update();
    EXPECT_FALSE(gem->alive);
    // update() only clears the alive flag; the list lets go of the gem in the render pass.
    world.render();
    EXPECT_TRUE(world.gemList.empty());
}

// The minute is six times the life of a free gem, counted here from the dagger's creation.
TEST_F(Game2DTest, AttachedGemsNeverExpire) {
    auto dagger = addDagger(1.0f, 1.0f, 1);
    clock.advance(60000);
    dagger->ring[0]->update();
    EXPECT_TRUE(dagger->ring[0]->alive);
}

struct PickUpCase {
    float distance;
    bool picked;
};

class GemPickUp : public Game2DTest, public ::testing::WithParamInterface<PickUpCase> {};

TEST_P(GemPickUp, ThePlayersHalfSizeAloneIsTheReach) {
    auto gem = addFreeGem(GetParam().distance, 0.0f);
    player().firing = true; // keep the gem where it is
    testing::internal::CaptureStdout();
    gem->update();
    std::string printed = testing::internal::GetCapturedStdout();
    // A new player already owns one gem, so a pick-up makes two.
    EXPECT_EQ(player().gems, GetParam().picked ? 2u : 1u);
    EXPECT_EQ(gem->alive, !GetParam().picked);
    EXPECT_EQ(gem->uncollected, !GetParam().picked);
    EXPECT_EQ(printed, GetParam().picked ? "El personaje tiene: 2 gemas.\n" : "");
}

// The reach includes its limit: 0.1 still collects and 0.1001 does not.
INSTANTIATE_TEST_SUITE_P(Distances, GemPickUp,
                         ::testing::Values(PickUpCase{0.0f, true}, PickUpCase{0.0999f, true},
                                           PickUpCase{0.1f, true}, PickUpCase{0.1001f, false}));

// With both centres on one point the direction to the player has no length, and dividing by that
// length would give NaN.
TEST_F(Game2DTest, GemOnThePlayersCentreIsCollectedWithoutNaN) {
    auto gem = addFreeGem(0.0f, 0.0f);
    gem->update();
    EXPECT_FALSE(gem->alive);
    EXPECT_TRUE(test::finite(*gem));
}

TEST_F(Game2DTest, TouchingAnAttachedGemDoesNothing) {
    auto dagger = addDagger(0.0f, 0.0f, 1);
    auto gem = dagger->ring[0];
    gem->x = 0.0f;
    gem->y = 0.0f;
    gem->update();
    EXPECT_TRUE(gem->alive);
    EXPECT_EQ(player().gems, 1u);
    EXPECT_EQ(gem->x, 0.0f) << "only its dagger moves an attached gem";
}

// The order matters: the tenth gem must be collected before the skull and the dagger are made,
// because they take their hit points from the player's level at that moment. The second kind of
// skull has 25 at level 1 and 50 here.
TEST_F(Game2DTest, TheTenthGemRaisesBulletsAndNewEnemies) {
    player().gems = 9;
    auto gem = addFreeGem(0.05f, 0.0f);
    gem->update();
    EXPECT_EQ(player().gems, 10u);
    EXPECT_EQ(player().level(), 2);
    EXPECT_EQ(addSkullII(1.0f, 1.0f)->hitPoints, 50);
    EXPECT_EQ(addDagger(-1.0f, -1.0f, 1)->ring[0]->hitPoints, 50);
}

} // namespace
