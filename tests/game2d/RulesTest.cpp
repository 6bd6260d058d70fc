// The shared 2D rules: stepping onto a target and the levels that follow the gem count.
#include "game2d/Bala.h"
#include "game2d/Rules2D.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

// The target is 5 away (a 3-4-5 triangle), so a step of 0.5 covers a tenth of the way and lands on
// (0.3, 0.4). The result is true when a step was taken.
TEST(StepToward, MovesOneStepAlongTheLineToTheTarget) {
    float x = 0.0f;
    float y = 0.0f;
    EXPECT_TRUE(game2d::stepToward(x, y, 3.0f, 4.0f, 0.5f));
    EXPECT_FLOAT_EQ(x, 0.3f);
    EXPECT_FLOAT_EQ(y, 0.4f);
}

// With a distance of zero there is no direction to normalise, and dividing by it would give NaN.
// The function returns false and leaves both coordinates untouched, hence the exact comparison.
TEST(StepToward, StandingOnTheTargetStaysThereWithoutNaN) {
    float x = 0.25f;
    float y = -1.5f;
    EXPECT_FALSE(game2d::stepToward(x, y, 0.25f, -1.5f, 0.075f));
    EXPECT_EQ(x, 0.25f);
    EXPECT_EQ(y, -1.5f);
}

TEST(StepToward, OvershootsRatherThanStopsShortWhenCloserThanAStep) {
    // Skulls and gems keep their fixed stride; arrival is judged by the callers.
    float x = 0.0f;
    float y = 0.0f;
    // The target is only 0.01 away, so the full step of 0.015 ends 0.005 beyond it.
    game2d::stepToward(x, y, 0.01f, 0.0f, 0.015f);
    EXPECT_FLOAT_EQ(x, 0.015f);
}

struct GemLevels {
    unsigned gems;
    int bulletLevel;
    int damage;
    int newEnemyHitPoints;
};

class LevelsByGems : public ::testing::TestWithParam<GemLevels> {};

// The level is the number of decimal digits, with 0 counted as one digit. It has no upper cap here
// (12345 gives 5), while damage and hit points stop growing at level 3.
TEST_P(LevelsByGems, FollowTheDigitsOfTheGemCount) {
    const GemLevels& row = GetParam();
    int level = game2d::bulletLevel(row.gems);
    EXPECT_EQ(level, row.bulletLevel);
    EXPECT_EQ(game2d::Bala::damageForLevel(level), row.damage);
    EXPECT_EQ(game2d::hitPointsForGems(row.gems), row.newEnemyHitPoints);
}

INSTANTIATE_TEST_SUITE_P(Table, LevelsByGems,
                         ::testing::Values(GemLevels{0, 1, 5, 25}, GemLevels{1, 1, 5, 25},
                                           GemLevels{9, 1, 5, 25}, GemLevels{10, 2, 10, 50},
                                           GemLevels{99, 2, 10, 50}, GemLevels{100, 3, 20, 100},
                                           GemLevels{999, 3, 20, 100}, GemLevels{1000, 4, 20, 100},
                                           GemLevels{12345, 5, 20, 100}));

TEST(NumberedPicture, NamesTheLevelledPictureInTheAssetFolder) {
    EXPECT_EQ(game2d::numberedPicture("bala", 1), "../Skarnvale/videojuego/Codigo/bala1.png");
    EXPECT_EQ(game2d::numberedPicture("daga", 3), "../Skarnvale/videojuego/Codigo/daga3.png");
    // Equal addresses mean that the name is kept and returned by reference, not built anew on each
    // call.
    EXPECT_EQ(&game2d::numberedPicture("bala", 4), &game2d::numberedPicture("bala", 4));
}

} // namespace
