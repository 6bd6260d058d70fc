// Skulls: bullet hits by level, gem drops, hit points by gems, contact, the three ways
// of moving and the step onto a target.
#include "Game2DFixture.h"

#include <gmock/gmock.h>

namespace {

using test::Game2DTest;

// Drives the three kinds of skull one call at a time, with the clock and the player set by hand.
// checkCollisions() spends the overlapping bullets, lowers the hit points and, on death, plays the
// sound and may leave a gem; update() steers, steps and tests contact with the player. Overlap
// means a squared distance of at most the sum of the squared half sizes, so the reach is shorter
// than the two half sizes added. Several tests write targets, intervals or speeds straight into a
// skull so that random draws do not decide the outcome.
constexpr double pi = 3.14159265358979323846;

struct HitsCase {
    int level;
    int bulletsToKill;
};

class FirstKindHits : public Game2DTest, public ::testing::WithParamInterface<HitsCase> {};

// Level 1 takes 5 points a bullet, so 20 goes 15, 10, 5, 0 and the fourth kills; level 3 takes all
// 20 at once. Each round adds a new bullet because the last one was consumed by its hit.
TEST_P(FirstKindHits, TwentyHitPointsLastUntilTheKillingBullet) {
    auto skull = addSkullI(1.0f, 1.0f);
    for (int shot = 1; shot <= GetParam().bulletsToKill; ++shot) {
        addBullet(1.0f, 1.0f, GetParam().level);
        skull->checkCollisions();
        EXPECT_TRUE(world.bullets.empty()) << "every hitting bullet is spent";
        EXPECT_EQ(skull->alive, shot < GetParam().bulletsToKill) << "after bullet " << shot;
    }
    EXPECT_EQ(media.commands(), std::vector<std::string>{test::killSound});
    EXPECT_TRUE(world.gemList.empty()) << "the first kind carries no gem";
}

INSTANTIATE_TEST_SUITE_P(Levels, FirstKindHits,
                         ::testing::Values(HitsCase{1, 4}, HitsCase{2, 2}, HitsCase{3, 1}));

TEST_F(Game2DTest, EveryOverlappingBulletIsSpentEvenPastZeroHitPoints) {
    auto skull = addSkullI(0.5f, 0.5f);
    addBullet(0.5f, 0.5f, 3);
    // Lies 0.066 from the centre: 0.066^2 = 0.004356 is above 0.0025 + 0.000225 = 0.002725, so it
    // must stay listed.
    auto miss = addBullet(0.5f, 0.5f + 0.05f + 0.015f + 0.001f, 3);
    addBullet(0.5f + 0.05f, 0.5f, 3); // d^2 = 0.0025 <= 0.0025 + 0.000225
    skull->checkCollisions();
    // Both hits count, 20 - 20 - 20 = -20: the check does not stop at the bullet that kills.
    EXPECT_EQ(skull->hitPoints, -20);
    ASSERT_EQ(world.bullets.size(), 1u);
    EXPECT_EQ(world.bullets[0], miss);
}

TEST_F(Game2DTest, SecondAndThirdKindsDropAFreeGemWhenTheyDie) {
    auto second = addSkullII(1.0f, -1.0f);
    auto third = addSkullIII(-1.0f, 1.0f);
    // Five bullets of 5 points each use up exactly the 25 points these two kinds have while the
    // player holds few gems.
    for (int i = 0; i < 5; ++i) {
        addBullet(1.0f, -1.0f);
        addBullet(-1.0f, 1.0f);
    }
    clock.advance(500);
    second->checkCollisions();
    third->checkCollisions();
    EXPECT_FALSE(second->alive);
    EXPECT_FALSE(third->alive);
    ASSERT_EQ(world.gemList.size(), 2u);
    EXPECT_EQ(world.gemList[0]->x, 1.0f);
    EXPECT_EQ(world.gemList[0]->y, -1.0f);
    EXPECT_EQ(world.gemList[1]->x, -1.0f);
    for (const auto& gem : world.gemList) {
        EXPECT_EQ(gem->hitPoints, 0);
        EXPECT_EQ(gem->releaseTime, clock.now());
    }
    EXPECT_EQ(media.commands(), (std::vector<std::string>{test::killSound, test::killSound}));
}

TEST_F(Game2DTest, WithSoundOffSkullsDieSilentlyButStillDropTheirGem) {
    player().settings->sound = 0;
    auto skull = addSkullII(1.0f, 1.0f);
    skull->hitPoints = 1;
    addBullet(1.0f, 1.0f);
    skull->checkCollisions();
    EXPECT_FALSE(skull->alive);
    EXPECT_EQ(world.gemList.size(), 1u);
    EXPECT_TRUE(media.commands().empty());
}

struct GemsCase {
    unsigned gems;
    int hitPoints;
};

class SkullToughness : public Game2DTest, public ::testing::WithParamInterface<GemsCase> {};

TEST_P(SkullToughness, FixedAtBirthByThePlayersGems) {
    auto earlier = addSkullII(1.0f, 1.0f);
    player().gems = GetParam().gems;
    EXPECT_EQ(addSkullII(1.0f, 1.0f)->hitPoints, GetParam().hitPoints);
    EXPECT_EQ(addSkullIII(1.0f, 1.0f)->hitPoints, GetParam().hitPoints);
    EXPECT_EQ(addSkullI(1.0f, 1.0f)->hitPoints, 20);
    EXPECT_EQ(earlier->hitPoints, 25) << "skulls already out keep theirs";
}

// Values on either side of both steps: 9 gems give 25 points and 10 give 50, 99 still give 50 and
// 100 give 100, with no further rise at 5000.
INSTANTIATE_TEST_SUITE_P(Gems, SkullToughness,
                         ::testing::Values(GemsCase{9, 25}, GemsCase{10, 50}, GemsCase{99, 50},
                                           GemsCase{100, 100}, GemsCase{5000, 100}));

struct ContactCase {
    int kind;
    float distance; // between centres, after the skull's step
    bool kills;
};

class SkullContact : public Game2DTest, public ::testing::WithParamInterface<ContactCase> {};

TEST_P(SkullContact, KillsWithinTheSumOfSquaredHalfSizes) {
    float d = GetParam().distance;
    // Each branch stops its own type of skull before the shared update(); a moving skull would
    // step first and be judged at another distance.
    std::shared_ptr<render::Renderizable> skull;
    if (GetParam().kind == 1) {
        auto first = addSkullI(d, 0.0f);
        first->speed = 0.0f;
        skull = first;
    } else if (GetParam().kind == 2) {
        auto second = addSkullII(d, 0.0f);
        second->speed = 0.0f;
        skull = second;
    } else {
        auto third = addSkullIII(d, 0.0f);
        third->speed = 0.0f;
        skull = third;
    }
    skull->update();
    EXPECT_EQ(player().playerAlive, !GetParam().kills);
    EXPECT_EQ(media.commands().size(), GetParam().kills ? 1u : 0u);
}

// Kind 1 reaches sqrt(0.05^2 + 0.1^2) = 0.1118, the other two sqrt(0.1^2 + 0.1^2) = 0.14142; each
// pair of distances lies on either side of that.
INSTANTIATE_TEST_SUITE_P(
    Distances, SkullContact,
    ::testing::Values(ContactCase{1, 0.1117f, true}, ContactCase{1, 0.1119f, false},
                      ContactCase{2, 0.1414f, true}, ContactCase{2, 0.1415f, false},
                      ContactCase{3, 0.1414f, true}, ContactCase{3, 0.1415f, false}));

TEST_F(Game2DTest, SecondKindHeadsStraightForThePlayerEveryUpdate) {
    auto skull = addSkullII(1.0f, 1.0f);
    skull->update();
    // The 0.015 step towards the player at the origin is shared by both axes: 0.015 / sqrt(2) =
    // 0.0106, which leaves 0.9894.
    float along = 1.0f - 0.015f / std::sqrt(2.0f);
    EXPECT_NEAR(skull->x, along, 1e-6);
    EXPECT_NEAR(skull->y, along, 1e-6);
    EXPECT_NEAR(skull->angle, -3 * pi / 4, 1e-6);
    player().x = 1.5f;
    player().y = 0.0f + along;
    skull->update();
    EXPECT_NEAR(skull->x, along + 0.015f, 1e-6);
    EXPECT_NEAR(skull->angle, 0.0, 1e-6);
}

TEST_F(Game2DTest, FirstKindSamplesThePlayerWhenItsIntervalRunsOut) {
    auto skull = addSkullI(-1.0f, -1.0f);
    EXPECT_GE(skull->targetX, -1.0f);
    EXPECT_LT(skull->targetX, 1.0f);
    EXPECT_GE(skull->retargetInterval, 0.0);
    EXPECT_LE(skull->retargetInterval, 2.0);

    skull->targetX = -1.5f;
    skull->targetY = -1.0f;
    // In seconds, counted from the skull's birth: 499 ms is too early, 500 ms takes a new sample.
    skull->retargetInterval = 0.5;
    player().x = 0.7f;
    player().y = -1.0f;
    clock.advance(499);
    skull->update();
    EXPECT_EQ(skull->targetX, -1.5f) << "still on the old sample";
    EXPECT_LT(skull->x, -1.0f);

    clock.advance(1);
    skull->update();
    EXPECT_EQ(skull->targetX, 0.7f);
    EXPECT_EQ(skull->targetY, -1.0f);
    EXPECT_EQ(skull->retargetTime, clock.now());
    EXPECT_LE(skull->retargetInterval, 2.0);

    // The sample is kept while the player moves on...
    player().x = -0.7f;
    player().y = 1.0f;
    // Too long to run out here, so only reaching the target can cause the next sample.
    skull->retargetInterval = 100.0;
    skull->update();
    EXPECT_EQ(skull->targetX, 0.7f);
    // ...until the skull reaches it.
    skull->x = 0.7f - 0.06f;
    // Arrival takes two updates: this one sets targetReached, the next reads the player's new
    // position.
    skull->update();
    EXPECT_TRUE(skull->targetReached);
    skull->update();
    EXPECT_EQ(skull->targetX, -0.7f);
    EXPECT_EQ(skull->targetY, 1.0f);
    EXPECT_TRUE(player().playerAlive);
}

TEST_F(Game2DTest, ThirdKindWandersBetweenRandomPointsOfTheArena) {
    player().x = 10.0f; // out of its way
    auto skull = addSkullIII(1.5f, 1.5f);
    skull->rng.seed(99);
    for (int i = 0; i < 3000; ++i) {
        skull->update();
        ASSERT_GE(skull->targetX, -2.0f);
        ASSERT_LT(skull->targetX, 2.0f);
        ASSERT_GE(skull->targetY, -2.0f);
        ASSERT_LT(skull->targetY, 2.0f);
        ASSERT_TRUE(test::finite(*skull));
    }
    float firstTarget = skull->targetX;
    skull->x = skull->targetX;
    skull->y = skull->targetY;
    skull->update();
    skull->update();
    EXPECT_NE(skull->targetX, firstTarget) << "a reached point is replaced by a new draw";
}

// With skull and target on one point the direction has length 0, and dividing by it would give
// NaN. The setups differ because the second kind follows the player, while the others head for a
// stored target.
TEST_F(Game2DTest, SkullsOnTheirTargetStayPutWithoutNaN) {
    player().x = 0.5f;
    player().y = 0.5f;
    auto second = addSkullII(0.5f, 0.5f);
    // Told apart from a fresh calculation: atan2(0, 0) is 0, so an angle still at 1 shows that the
    // heading was left alone.
    second->angle = 1.0f;
    second->update();
    EXPECT_EQ(second->x, 0.5f);
    EXPECT_EQ(second->y, 0.5f);
    EXPECT_EQ(second->angle, 1.0f);

    auto first = addSkullI(-0.5f, 0.25f);
    first->targetX = -0.5f;
    first->targetY = 0.25f;
    first->retargetInterval = 100.0;
    first->update();
    EXPECT_EQ(first->x, -0.5f);
    EXPECT_TRUE(test::finite(*first));

    auto third = addSkullIII(1.0f, 1.0f);
    third->targetX = 1.0f;
    third->targetY = 1.0f;
    third->update();
    EXPECT_EQ(third->x, 1.0f);
    EXPECT_TRUE(test::finite(*third));
}

TEST_F(Game2DTest, SkullSpritesUseTheMirroredTextureMapping) {
    const float mirrored[8] = {0, 0, 1, 0, 0, 1, 1, 1};
    EXPECT_THAT(addSkullI(0, 0)->texCoords, ::testing::ElementsAreArray(mirrored));
    EXPECT_THAT(addSkullII(0, 0)->texCoords, ::testing::ElementsAreArray(mirrored));
    EXPECT_THAT(addSkullIII(0, 0)->texCoords, ::testing::ElementsAreArray(mirrored));
}

} // namespace
