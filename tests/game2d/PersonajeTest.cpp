// The 2D player: movement keys, aim, the shot stream, the spread, bullet levels, the
// arena bound and death.
#include "Game2DFixture.h"

#include "game2d/Rules2D.h"

#include <GLFW/glfw3.h>
#include <glm/gtc/matrix_transform.hpp>
#include <gmock/gmock.h>
#include <vector>

namespace {

using test::Game2DTest;
using ::testing::HasSubstr;

constexpr double pi = 3.14159265358979323846;
// Distance one held key moves the player along its axis in one update. The W+D case expects the
// full step on both axes, so a diagonal is not shortened to the same length.
constexpr float step = 0.01875f;

// The keys held together and where the player must stand after one update. The expected values are
// absolute positions and serve as displacements only because a new player starts at (0, 0), which
// the case without keys checks.
struct MoveCase {
    std::vector<int> keys;
    float dx;
    float dy;
};

class PlayerMovement : public Game2DTest, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(PlayerMovement, EachHeldKeyMovesOneStep) {
    for (int key : GetParam().keys) {
        input.pressKey(key);
    }
    player().update();
    EXPECT_FLOAT_EQ(player().x, GetParam().dx);
    EXPECT_FLOAT_EQ(player().y, GetParam().dy);
}

// Opposite keys must cancel to exactly zero, and the empty list shows that the player does not
// drift by itself.
INSTANTIATE_TEST_SUITE_P(
    Keys, PlayerMovement,
    ::testing::Values(MoveCase{{GLFW_KEY_W}, 0, step}, MoveCase{{GLFW_KEY_S}, 0, -step},
                      MoveCase{{GLFW_KEY_A}, -step, 0}, MoveCase{{GLFW_KEY_D}, step, 0},
                      MoveCase{{GLFW_KEY_W, GLFW_KEY_S}, 0, 0},
                      MoveCase{{GLFW_KEY_A, GLFW_KEY_D}, 0, 0},
                      MoveCase{{GLFW_KEY_W, GLFW_KEY_D}, step, step}, MoveCase{{}, 0, 0}));

TEST_F(Game2DTest, BoundKeysFromTheOptionsFileReplaceWasd) {
    // The third line holds the key codes in the order up, down, right, left (W S D A would be 87
    // 83 68 65). The file has to be written before startGame, which starts a game that uses it.
    runDir.write("opciones.txt", "1024 768 1\n0\n265 264 262 263\n1\n1\n30\n");
    startGame();
    input.pressKey(GLFW_KEY_W);
    player().update();
    EXPECT_FLOAT_EQ(player().y, 0.0f);
    // W is still held from above, so a result of exactly one step also shows that it no longer
    // counts.
    input.pressKey(GLFW_KEY_UP);
    input.pressKey(GLFW_KEY_LEFT);
    player().update();
    EXPECT_FLOAT_EQ(player().y, step);
    EXPECT_FLOAT_EQ(player().x, -step);
}

TEST_F(Game2DTest, CameraShowsThePositionBeforeThisUpdatesStep) {
    player().x = 0.5f;
    player().y = 0.25f;
    input.pressKey(GLFW_KEY_D);
    player().update();
    // The eye hangs three units in front of the spot where the player stood when update began. The
    // player itself is already one step further by the last check, so the view trails the movement
    // by one update.
    glm::mat4 expected = glm::lookAt(glm::vec3(0.5f, 0.25f, 3.0f), glm::vec3(0.5f, 0.25f, 0.0f),
                                     glm::vec3(0.0f, 1.0f, 0.0f));
    EXPECT_EQ(camera.view, expected);
    // Compared without tolerance, so the product must be taken in this order from the same view
    // matrix.
    EXPECT_EQ(camera.mvp, camera.projection * expected * camera.model);
    EXPECT_FLOAT_EQ(player().x, 0.5f + step);
}

struct AimCase {
    double cursorX;
    double cursorY;
    double angle; // the sprite's angle; shots fly along angle + pi/2
};

class PlayerAim : public Game2DTest, public ::testing::WithParamInterface<AimCase> {};

TEST_P(PlayerAim, TurnsTowardTheCursorAndShootsAtIt) {
    input.moveCursor(GetParam().cursorX, GetParam().cursorY);
    input.pressButton(GLFW_MOUSE_BUTTON_LEFT);
    // A shot needs more than 25 ms to have passed, so 26 is the smallest whole step that lets the
    // first one out.
    clock.advance(26);
    player().update();
    EXPECT_NEAR(player().angle, GetParam().angle, 1e-5);
    // Must stop the test on failure, because the next line dereferences the first bullet.
    ASSERT_EQ(world.bullets.size(), 1u);
    const game2d::Bala& bullet = *world.bullets[0];
    double flight = GetParam().angle + pi / 2;
    EXPECT_NEAR(bullet.angle, flight, 1e-5);
    // h ahead of the centre in the firing direction and h/2 to its left.
    EXPECT_NEAR(bullet.x, 0.1 * std::cos(flight) - 0.05 * std::sin(flight), 1e-5);
    // With the cursor at the middle of the right edge, flight is 0 and the bullet starts at (0.1,
    // 0.05): 0.1 ahead and 0.05 to the left of a player at the origin.
    EXPECT_NEAR(bullet.y, 0.1 * std::sin(flight) + 0.05 * std::cos(flight), 1e-5);
}

// Pixel y grows downward from the top edge and the window is 1024 by 768, so (512, 0) is straight
// up, angle 0. The corner (1024, 0) is 1 to the right and 0.75 up after the aspect scaling: angle
// atan2(-1, 0.75) is about -0.927, which gives a flight of about 0.644, or atan2(0.75, 1).
INSTANTIATE_TEST_SUITE_P(Cursor, PlayerAim,
                         ::testing::Values(AimCase{512, 0, 0.0}, AimCase{1024, 384, -pi / 2},
                                           AimCase{0, 384, pi / 2},
                                           // Window aspect scales the vertical part.
                                           AimCase{1024, 0, std::atan2(-1.0, 0.75)},
                                           // Beyond the window: used unchanged.
                                           AimCase{1536, 384, -pi / 2}));

TEST_F(Game2DTest, AMinimisedWindowKeepsTheLastAim) {
    input.moveCursor(1024, 384);
    player().update();
    // A window of zero size has no centre or aspect to aim by, so the angle from the update before
    // must stay.
    input.resize(0, 0);
    player().update();
    EXPECT_NEAR(player().angle, -pi / 2, 1e-6);
}

TEST_F(Game2DTest, HeldLeftButtonFiresAStreamMoreThan25MsApart) {
    input.pressButton(GLFW_MOUSE_BUTTON_LEFT);
    clock.advance(25);
    player().update();
    EXPECT_TRUE(world.bullets.empty()) << "the first shot needs more than 25 ms";
    // Firing follows the held button, not the shots: it is already true here although no bullet
    // has left yet.
    EXPECT_TRUE(player().firing);

    std::vector<platform::Ticks> shotTimes;
    for (int frame = 0; frame < 60; ++frame) {
        // The clock stands at 42 on the first frame, which fires. After that 17 ms is too short
        // and 34 ms is enough, so every second frame fires: 30 shots in 60 frames.
        clock.advance(17);
        size_t before = world.bullets.size();
        player().update();
        if (world.bullets.size() != before) {
            EXPECT_EQ(world.bullets.size(), before + 1);
            shotTimes.push_back(clock.now());
        }
    }
    ASSERT_EQ(shotTimes.size(), 30u);
    for (size_t i = 1; i < shotTimes.size(); ++i) {
        EXPECT_GT(shotTimes[i] - shotTimes[i - 1], 25);
    }
    input.releaseButton(GLFW_MOUSE_BUTTON_LEFT);
    player().update();
    EXPECT_FALSE(player().firing);
}

TEST_F(Game2DTest, SpreadFiresOnlyOnAFreshRightPressWithTheLeftButtonUp) {
    // The clock stands still, so the left button never fires a single shot here.
    struct Step {
        bool left;
        bool right;
        size_t newBullets;
    };
    // Each row sets both buttons and then runs one update. A right press made while the left
    // button is down is used up: letting go of the left does not fire it later, only releasing and
    // pressing the right again does.
    const Step steps[] = {
        {false, true, 3},  // fresh press
        {false, true, 0},  // held
        {false, false, 0}, // released: armed again
        {false, true, 3},  // fresh press
        {false, false, 0}, //
        {true, false, 0},  // left held...
        {true, true, 0},   // ...then right: no spread
        {false, true, 0},  // left released, right still held: still nothing
        {false, false, 0}, //
        {false, true, 3},  // a new press fires again
    };
    for (const Step& s : steps) {
        s.left ? input.pressButton(GLFW_MOUSE_BUTTON_LEFT)
               : input.releaseButton(GLFW_MOUSE_BUTTON_LEFT);
        s.right ? input.pressButton(GLFW_MOUSE_BUTTON_RIGHT)
                : input.releaseButton(GLFW_MOUSE_BUTTON_RIGHT);
        // Bullets pile up over the steps, so each row is judged by the difference.
        size_t before = world.bullets.size();
        player().update();
        EXPECT_EQ(world.bullets.size() - before, s.newBullets)
            << "left " << s.left << " right " << s.right << " after " << before << " bullets";
        if (s.newBullets > 0) {
            EXPECT_TRUE(player().firing) << "a spread holds the gems like the stream does";
        }
    }
}

TEST_F(Game2DTest, SpreadBulletsStartStraightAheadWithin15Degrees) {
    input.moveCursor(1024, 384); // aim along +x: angle -pi/2, flight 0
    input.pressButton(GLFW_MOUSE_BUTTON_RIGHT);
    // A fixed seed makes the three angles the same on each run. It must be set before the update
    // that draws them.
    player().rng.seed(12345);
    player().update();
    ASSERT_EQ(world.bullets.size(), 3u);
    for (const auto& bullet : world.bullets) {
        // Spread bullets start on the line of aim, without the 0.05 sideways offset of a single
        // shot.
        EXPECT_NEAR(bullet->x, 0.1f, 1e-6);
        EXPECT_NEAR(bullet->y, 0.0f, 1e-6);
        // pi/12 is 15 degrees. The small margin covers the rounding between float and double.
        EXPECT_GE(bullet->angle, -pi / 12 - 1e-6);
        EXPECT_LT(bullet->angle, pi / 12 + 1e-6);
    }
    // Shows that the bullets do not share one random angle.
    EXPECT_NE(world.bullets[0]->angle, world.bullets[1]->angle);
}

struct LevelCase {
    unsigned gems;
    int damage;
    const char* picture;
};

class BulletLevels : public Game2DTest, public ::testing::WithParamInterface<LevelCase> {};

TEST_P(BulletLevels, GemsSetDamageAndPictureFromTheSharedCaches) {
    // Set before the update that fires, since the bullet takes its level from the gems held then.
    player().gems = GetParam().gems;
    input.pressButton(GLFW_MOUSE_BUTTON_LEFT);
    clock.advance(26);
    player().update();
    ASSERT_EQ(world.bullets.size(), 1u);
    const game2d::Bala& bullet = *world.bullets[0];
    EXPECT_EQ(bullet.damage, GetParam().damage);
    EXPECT_EQ(bullet.program, program("gema"));
    EXPECT_EQ(bullet.program, player().bulletProgram);
    // Asking the shared cache for the same picture must give the same GL texture name, so a bullet
    // that loaded a copy of its own would fail here.
    EXPECT_EQ(bullet.texture,
              assets().textures.get(render::assetPath(GetParam().picture), {4, false}).name);
}

// The rows sit on both sides of 10 and at the start of the next levels. From 100 to 1000 gems only
// the picture changes; the damage stays at 20.
INSTANTIATE_TEST_SUITE_P(Gems, BulletLevels,
                         ::testing::Values(LevelCase{1, 5, "bala1.png"},
                                           LevelCase{9, 5, "bala1.png"},
                                           LevelCase{10, 10, "bala2.png"},
                                           LevelCase{100, 20, "bala3.png"},
                                           LevelCase{1000, 20, "bala4.png"}));

struct BoundCase {
    float x;
    float y;
    bool dies;
};

class ArenaBound : public Game2DTest, public ::testing::WithParamInterface<BoundCase> {};

TEST_P(ArenaBound, OnlyStandingBeyondTheFloorEdgeKills) {
    player().x = GetParam().x;
    player().y = GetParam().y;
    // Called without update, so the position tested is exactly the one set above.
    player().checkCollisions();
    EXPECT_EQ(player().playerAlive, !GetParam().dies);
}

// The limit is 2 on each axis by itself and standing exactly on it is allowed, so the corner (-2,
// 2) survives although it is about 2.83 from the centre.
INSTANTIATE_TEST_SUITE_P(Positions, ArenaBound,
                         ::testing::Values(BoundCase{2.0f, 0, false}, BoundCase{2.0001f, 0, true},
                                           BoundCase{0, -2.0f, false}, BoundCase{0, -2.0001f, true},
                                           BoundCase{-2.0f, 2.0f, false},
                                           BoundCase{-2.01f, 0, true}, BoundCase{0, 2.01f, true}));

TEST_F(Game2DTest, DeathPrintsMuertoAndPlaysTheDeathSound) {
    player().x = 3.0f;
    testing::internal::CaptureStdout();
    player().checkCollisions();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "muerto\n");
    EXPECT_FALSE(player().playerAlive);
    // Comparing the whole list also rules out a second sound for the same death.
    EXPECT_EQ(media.commands(), std::vector<std::string>{test::deathSound});
}

TEST_F(Game2DTest, DeathWithSoundOffIsSilent) {
    // The keys are W S D A; the 0 on the fifth line is what turns the sound off.
    runDir.write("opciones.txt", "1024 768 1\n0\n87 83 68 65\n1\n0\n30\n");
    startGame();
    testing::internal::CaptureStdout();
    player().die();
    EXPECT_THAT(testing::internal::GetCapturedStdout(), HasSubstr("muerto\n"));
    EXPECT_FALSE(player().playerAlive);
    EXPECT_TRUE(media.commands().empty());
}

} // namespace
