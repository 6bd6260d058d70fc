// Bullets: straight flight, the arena bound and the three-second lifetime.
#include "Game2DFixture.h"

namespace {

using test::Game2DTest;

// Checks bullets with a clock moved by hand: the tests place bullets through the fixture, call
// update() and read the position and the alive flag. An update moves a bullet 0.05 along its angle
// and clears alive past the arena's edge or at the end of its life. Removal is a separate step:
// world.move() leaves a dead bullet listed, and world.render() takes it out.
constexpr double pi = 3.14159265358979323846;

TEST_F(Game2DTest, BulletFliesAFixedStepAlongItsAngle) {
    auto right = addBullet(0.0f, 0.0f, 1, 0.0f);
    auto up = addBullet(0.0f, 0.0f, 1, static_cast<float>(pi / 2));
    auto diagonal = addBullet(0.5f, 0.5f, 1, static_cast<float>(-3 * pi / 4));
    // Ten steps of 0.05 make 0.5; the diagonal splits that over both axes, 0.5 / sqrt(2) = 0.354
    // each.
    for (int i = 0; i < 10; ++i) {
        right->update();
        up->update();
        diagonal->update();
    }
    EXPECT_NEAR(right->x, 0.5f, 1e-5);
    EXPECT_NEAR(right->y, 0.0f, 1e-5);
    EXPECT_NEAR(up->x, 0.0f, 1e-5);
    EXPECT_NEAR(up->y, 0.5f, 1e-5);
    EXPECT_NEAR(diagonal->x, 0.5f - 0.5f / std::sqrt(2.0f), 1e-5);
    EXPECT_NEAR(diagonal->y, 0.5f - 0.5f / std::sqrt(2.0f), 1e-5);
    EXPECT_TRUE(right->alive && up->alive && diagonal->alive);
}

struct BoundCase {
    float x;
    float y;
    bool alive;
};

class BulletBound : public Game2DTest, public ::testing::WithParamInterface<BoundCase> {};

TEST_P(BulletBound, EndsOnlyBeyondTheArenaEdge) {
    auto bullet = addBullet(GetParam().x, GetParam().y);
    bullet->speed = 0.0f; // judge the position as placed
    bullet->update();
    EXPECT_EQ(bullet->alive, GetParam().alive);
}

// A coordinate of exactly 2.0 still counts as inside; 2.0001 is out.
INSTANTIATE_TEST_SUITE_P(Positions, BulletBound,
                         ::testing::Values(BoundCase{2.0f, 0, true}, BoundCase{2.0001f, 0, false},
                                           BoundCase{-2.0f, -2.0f, true},
                                           BoundCase{-2.0001f, 0, false},
                                           BoundCase{0, 2.0001f, false},
                                           BoundCase{0, -2.0001f, false}));

TEST_F(Game2DTest, BulletStepsOntoTheEdgeAliveAndPastItDead) {
    auto bullet = addBullet(1.95f, 0.0f);
    bullet->update();
    EXPECT_FLOAT_EQ(bullet->x, 2.0f);
    EXPECT_TRUE(bullet->alive);
    bullet->update();
    EXPECT_FALSE(bullet->alive);
}

TEST_F(Game2DTest, BulletLivesThreeWholeSeconds) {
    auto bullet = addBullet(0.0f, 0.0f);
    bullet->speed = 0.0f;
    // An age of 2999 ms still lives and 3000 ms ends it, so the limit itself is already too old.
    clock.advance(2999);
    bullet->update();
    EXPECT_TRUE(bullet->alive);
    clock.advance(1);
    bullet->update();
    EXPECT_FALSE(bullet->alive);
}

TEST_F(Game2DTest, WorldDropsSpentBulletsAfterTheirLastDraw) {
    // One step takes it to 2.04, past the edge at 2, while the other bullet stays well inside.
    auto leaving = addBullet(1.99f, 0.0f);
    auto staying = addBullet(0.0f, -1.0f);
    world.move();
    EXPECT_EQ(world.bullets.size(), 2u) << "still listed until the render pass";
    world.render();
    ASSERT_EQ(world.bullets.size(), 1u);
    EXPECT_EQ(world.bullets[0], staying);
    EXPECT_EQ(world.kills, 0);
}

} // namespace
