// The 3D skulls: hit points by kind and gems, steering per kind (the network's turn, the
// look from within 20 degrees, a NaN answer), bullets, the burst and the kill.
#include "game3d/Game3DFixture.h"

#include <cmath>
#include <limits>

namespace {

using test::Game3DTest;

struct HitPointCase {
    int kind;
    int gems;
    int hitPoints;
};

class SkullHitPoints : public Game3DTest, public ::testing::WithParamInterface<HitPointCase> {};

TEST_P(SkullHitPoints, RedHaveTwentyFiveOthersGrowWithThePlayersGems) {
    const HitPointCase& c = GetParam();
    player().gems = c.gems;
    EXPECT_EQ(addSkull({5.0f, 1.0f, 5.0f}, c.kind)->hitPoints, c.hitPoints);
}

INSTANTIATE_TEST_SUITE_P(Kinds, SkullHitPoints,
                         ::testing::Values(HitPointCase{1, 100, 25}, HitPointCase{2, 1, 1},
                                           HitPointCase{2, 2, 16}, HitPointCase{3, 10, 51},
                                           HitPointCase{3, 100, 101}));

TEST_F(Game3DTest, ANewSkullHeadsUpwardAndWearsTheColourOfItsKind) {
    const glm::vec3 colours[] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    for (int kind = 1; kind <= 3; ++kind) {
        auto skull = addSkull({5.0f, 1.0f, 5.0f}, kind);
        EXPECT_EQ(skull->colour, colours[kind - 1]);
        EXPECT_GE(skull->direction.y, 0.0f);
        EXPECT_NEAR(glm::length(skull->direction), 1.0f, 1e-5f);
        EXPECT_GE(skull->speed, 3.5f);
        EXPECT_LE(skull->speed, 4.5f);
    }
}

TEST_F(Game3DTest, GreenFliesStraightAtThePlayer) {
    player().update(); // the body at half a unit
    auto skull = addSkull({3.0f, 0.5f, 4.0f}, 2);
    skull->move();
    const glm::vec3 heading = glm::normalize(glm::vec3(-3.0f, 0.0f, -4.0f));
    EXPECT_NEAR(skull->direction.x, heading.x, 1e-5f);
    EXPECT_NEAR(skull->direction.z, heading.z, 1e-5f);
    EXPECT_NEAR(glm::distance(skull->position, glm::vec3(3.0f, 0.5f, 4.0f)), skull->speed * 0.01f,
                1e-5f);
}

TEST_F(Game3DTest, RedKeepsMostOfItsHeadingAndNeverDivesBelowHalfAUnit) {
    player().update();
    auto skull = addSkull({5.0f, 0.4f, 0.0f}, 1);
    skull->direction = glm::normalize(glm::vec3(0.0f, -1.0f, 1.0f));
    const glm::vec3 old = skull->direction;
    skull->move();
    EXPECT_GE(skull->direction.y, 0.0f) << "dived below half a unit";
    const glm::vec3 toPlayer = glm::normalize(glm::vec3(-5.0f, 0.1f, 0.0f));
    const float keep = skull->turnInertia + 0.9f;
    glm::vec3 expected = toPlayer + (old - toPlayer) * keep;
    expected.y = std::abs(expected.y);
    expected = glm::normalize(expected);
    EXPECT_NEAR(skull->direction.x, expected.x, 1e-4f);
    EXPECT_NEAR(skull->direction.y, expected.y, 1e-4f);
    EXPECT_NEAR(skull->direction.z, expected.z, 1e-4f);
}

// A blue skull 5 units from the player, at a chosen angle off the player's gaze (+x), at
// the player's height so it does not sink.
class BlueSkull : public Game3DTest {
  protected:
    std::shared_ptr<game3d::CalaveraBase3D> offGaze(double degrees) {
        player().update();
        const double a = degrees * 0.017453292519943295;
        return addSkull(
            {static_cast<float>(5.0 * std::cos(a)), 0.5f, static_cast<float>(5.0 * std::sin(a))},
            3);
    }
    // The heading toward the player turned by `radians` about y.
    static glm::vec3 turned(glm::vec3 from, double radians) {
        glm::vec3 t = glm::normalize(glm::vec3(-from.x, 0.0f, -from.z));
        return glm::normalize(
            glm::vec3(static_cast<float>(std::cos(radians) * t.x - std::sin(radians) * t.z), 0.0f,
                      static_cast<float>(std::cos(radians) * t.z + std::sin(radians) * t.x)));
    }
};

TEST_F(BlueSkull, NearThePlayerItTurnsByTheNetworksAnswer) {
    trainNetwork();
    auto skull = offGaze(90.0); // at +z of the player, who looks along +x
    const glm::vec3 from = skull->position;
    // The angle between the gaze and the way to the player is 90 degrees; the side test
    // makes it -90 here, and the network answers about half of it.
    nn::Vector input(1);
    input(0) = -0.5;
    const double answer = world.network->predict(input)(0);
    skull->move();
    const glm::vec3 expected = turned(from, 3.141592653589793 * answer);
    EXPECT_NEAR(skull->direction.x, expected.x, 1e-4f);
    EXPECT_NEAR(skull->direction.z, expected.z, 1e-4f);
    EXPECT_TRUE(skull->chasing);
}

TEST_F(BlueSkull, SeenFromWithinTwentyDegreesItIsPushedAlongTheGazeWithoutTheNetwork) {
    auto skull = offGaze(10.0); // almost straight ahead of the player
    // No network: asking it would turn by 0, straight at the player.
    const glm::vec3 from = skull->position;
    skull->move();
    const glm::vec3 toPlayer = glm::normalize(glm::vec3(-from.x, 0.0f, -from.z));
    EXPECT_LT(glm::dot(skull->direction, toPlayer), -0.9f) << "it was not pushed away";
}

TEST_F(BlueSkull, ANaNAnswerTurnsByZero) {
    trainNetwork();
    world.network->biases.back()(0) = std::numeric_limits<double>::quiet_NaN();
    auto skull = offGaze(90.0);
    const glm::vec3 from = skull->position;
    skull->move();
    const glm::vec3 toPlayer = glm::normalize(glm::vec3(-from.x, 0.0f, -from.z));
    EXPECT_NEAR(skull->direction.x, toPlayer.x, 1e-5f);
    EXPECT_NEAR(skull->direction.z, toPlayer.z, 1e-5f);
    EXPECT_TRUE(std::isfinite(skull->position.x) && std::isfinite(skull->position.z));
}

TEST_F(BlueSkull, FarAwayItWandersFromTheCentreToRandomPoints) {
    auto skull = addSkull({0.0f, 1.0f, 12.0f}, 3);
    skull->move(); // first toward the initial target, the centre
    const glm::vec3 toCentre = glm::normalize(glm::vec3(0.0f, -1.0f, -12.0f));
    EXPECT_NEAR(skull->direction.y, toCentre.y, 1e-5f);
    EXPECT_NEAR(skull->direction.z, toCentre.z, 1e-5f);
    EXPECT_FALSE(skull->chasing);
    skull->chasing = true; // as after a hunt near the player
    skull->move();
    EXPECT_FALSE(skull->chasing);
    EXPECT_GE(skull->target.x, -10.0f);
    EXPECT_LT(skull->target.x, 10.0f);
    EXPECT_GE(skull->target.y, 0.5f);
    EXPECT_LT(skull->target.y, 2.0f);
}

TEST_F(Game3DTest, TwoBulletsInOneFrameAreBothSpentEvenIfTheFirstKills) {
    player().gems = 1; // a green skull of one hit point
    auto skull = addSkull({5.0f, 1.0f, 5.0f}, 2);
    addBullet({5.0f, 1.0f, 5.2f});
    addBullet({5.1f, 1.0f, 5.0f});
    auto away = addBullet({-5.0f, 1.0f, -5.0f});
    EXPECT_FALSE(skull->checkHits());
    ASSERT_EQ(world.bullets.size(), 1u);
    EXPECT_EQ(world.bullets[0], away);
    EXPECT_EQ(skull->hitPoints, -9);
    ASSERT_EQ(world.gemList.size(), 1u) << "a green skull drops a gem";
    EXPECT_EQ(world.gemList[0]->hitPoints, 0);
    EXPECT_EQ(world.gemList[0]->releaseTime, platform::gameClock());
}

TEST_F(Game3DTest, ARedSkullDropsNoGem) {
    auto skull = addSkull({5.0f, 1.0f, 5.0f}, 1);
    skull->hitPoints = 5;
    addBullet({5.0f, 1.0f, 5.0f});
    EXPECT_FALSE(skull->checkHits());
    EXPECT_TRUE(world.gemList.empty());
}

TEST_F(Game3DTest, ABurstLasts250MillisecondsAndTheKillCountsOnceAtRemoval) {
    auto skull = addSkull({6.0f, 1.0f, 6.0f}, 1);
    skull->hitPoints = 1;
    addBullet({6.0f, 1.0f, 6.0f}, {0.0f, 0.0f, 0.0f});
    frame(); // the hit: the burst begins
    ASSERT_TRUE(skull->exploding);
    ASSERT_NE(skull->explosion, nullptr);
    EXPECT_EQ(skull->explosion->pieces.size(), 20u);
    EXPECT_EQ(skull->explosion->pieces[0].colour, glm::vec3(1.0f, 0.0f, 0.0f));
    EXPECT_FLOAT_EQ(skull->scale, 0.001f);
    const glm::vec3 skullAt = skull->position;
    clock.advance(125);
    frame();
    EXPECT_NEAR(skull->explosion->pieces[0].scale, 0.05f, 1e-6f);
    EXPECT_EQ(skull->position, skullAt) << "a dying skull moved";
    clock.advance(124);
    frame();
    EXPECT_TRUE(skull->visible);
    EXPECT_EQ(world.kills, 0);
    clock.advance(1);
    frame();
    EXPECT_FALSE(skull->visible);
    EXPECT_EQ(world.kills, 0);
    frame();
    EXPECT_TRUE(world.skulls.empty());
    EXPECT_EQ(world.kills, 1);
}

TEST_F(Game3DTest, ASkullWithinTwiceItsRadiusKillsThePlayer) {
    player().update();
    auto skull = addSkull({0.33f, 0.5f, 0.0f}, 2); // one step brings it within 0.3
    testing::internal::CaptureStdout();
    skull->move();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "muerto\n");
    EXPECT_FALSE(player().playerAlive);
}

} // namespace
