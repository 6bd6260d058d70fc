// The 3D player: mouse look, movement in both camera modes, the C toggle, the arena,
// firing, the bullets' level, the wheel and a window without area.
#include "game3d/Game3DFixture.h"
#include "platform/InputEvents.h"

#include <GLFW/glfw3.h>
#include <glm/gtc/matrix_transform.hpp>

namespace {

using test::Game3DTest;

constexpr int keyC = GLFW_KEY_C;

TEST_F(Game3DTest, TheFirstViewLooksAlongXLevelWhereverTheCursorWas) {
    input.moveCursor(900.0, 100.0); // where the click on JUGAR happened to be
    // The player's reference point for turning is settled while it is built, not at its first
    // update. Building it after the cursor has moved therefore gives no turn, whereas MouseLook
    // moves the cursor after the build and does get one.
    startGame();
    player().update();
    EXPECT_NEAR(player().direction.x, 1.0f, 1e-6f);
    EXPECT_NEAR(player().direction.y, 0.0f, 1e-6f);
    EXPECT_NEAR(player().direction.z, 0.0f, 1e-6f);
}

struct LookCase {
    const char* name;
    double dx, dy;     // cursor movement in pixels (y down)
    double yaw, pitch; // expected degrees after one update
};

class MouseLook : public Game3DTest, public ::testing::WithParamInterface<LookCase> {};

// At 0.2 degrees per pixel, 100 pixels give 20 degrees, and 349 pixels up give 69.8, which is
// kept. At 350 pixels the pitch reaches 70 and falls back to 0 instead of staying at the limit,
// while the yaw of the same movement still counts: 30 pixels, 6 degrees.
TEST_P(MouseLook, TurnsAFifthOfADegreePerPixelAndDropsPitchAtSeventy) {
    const LookCase& c = GetParam();
    input.moveCursor(512.0 + c.dx, 384.0 + c.dy);
    player().update();
    EXPECT_NEAR(player().yaw, c.yaw, 1e-9);
    EXPECT_NEAR(player().pitch, c.pitch, 1e-9);
    // Degrees to radians. Yaw 0 faces +x and a positive yaw turns towards +z; the cosine of the
    // pitch shortens the horizontal part so that the direction keeps length 1.
    const double y = c.yaw * 0.017453292519943295;
    const double p = c.pitch * 0.017453292519943295;
    EXPECT_NEAR(player().direction.x, std::cos(y) * std::cos(p), 1e-5);
    EXPECT_NEAR(player().direction.y, std::sin(p), 1e-5);
    EXPECT_NEAR(player().direction.z, std::sin(y) * std::cos(p), 1e-5);
}

INSTANTIATE_TEST_SUITE_P(Cases, MouseLook,
                         ::testing::Values(LookCase{"right", 100, 0, 20, 0},
                                           LookCase{"up", 0, -100, 0, 20},
                                           LookCase{"justBelowTheTop", 0, -349, 0, 69.8},
                                           LookCase{"exactlySeventyUp", 30, -350, 6, 0},
                                           LookCase{"exactlySeventyDown", -30, 350, -6, 0}),
                         [](const ::testing::TestParamInfo<LookCase>& info) {
                             // GoogleTest appends this name to the test's own, so it must be
                             // unique in the suite and hold no spaces or punctuation.
                             return info.param.name;
                         });

struct MoveCase {
    const char* name;
    int key;
    glm::vec3 step; // per frame at speed 5, facing +x
};

class Movement : public Game3DTest, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(Movement, KeysWalkTheBodyInFirstPersonAndFlyTheFreeCameraAtDoubleSpeed) {
    const MoveCase& c = GetParam();
    // The fixture puts the player at height 1 and an update brings it to 0.5, so the start is read
    // only after this one.
    player().update();
    const glm::vec3 start = player().position;
    input.pressKey(c.key);
    player().update();
    EXPECT_NEAR(player().position.x - start.x, c.step.x, 1e-5f);
    EXPECT_NEAR(player().position.z - start.z, c.step.z, 1e-5f);
    EXPECT_FLOAT_EQ(player().position.y, 0.5f); // body height whatever the keys
    input.releaseKey(c.key);

    // The movement key is up during the toggle, so neither body nor eye is walking when their
    // positions are recorded. The speed is then 10 instead of 5, which turns a step of 0.05 into
    // 0.1.
    input.pressKey(keyC);
    player().update();
    input.releaseKey(keyC);
    ASSERT_EQ(player().cameraMode, 1);
    const glm::vec3 body = player().position;
    const glm::vec3 eye = player().freeCameraPosition;
    input.pressKey(c.key);
    player().update();
    EXPECT_EQ(player().position, body) << "the body moved in the free camera";
    EXPECT_NEAR(player().freeCameraPosition.x - eye.x, 2.0f * c.step.x, 1e-5f);
    EXPECT_NEAR(player().freeCameraPosition.z - eye.z, 2.0f * c.step.z, 1e-5f);
}

// With y up and the view along +x, the player's right is +z and its left is -z.
INSTANTIATE_TEST_SUITE_P(Keys, Movement,
                         ::testing::Values(MoveCase{"forward", GLFW_KEY_W, {0.05f, 0, 0}},
                                           MoveCase{"back", GLFW_KEY_S, {-0.05f, 0, 0}},
                                           MoveCase{"left", GLFW_KEY_A, {0, 0, -0.05f}},
                                           MoveCase{"right", GLFW_KEY_D, {0, 0, 0.05f}}),
                         [](const ::testing::TestParamInfo<MoveCase>& info) {
                             return info.param.name;
                         });

TEST_F(Game3DTest, CTogglesOncePerPressPausingTheWorldAndDoublingTheSpeed) {
    input.pressKey(keyC);
    player().update();
    EXPECT_EQ(player().cameraMode, 1);
    EXPECT_FLOAT_EQ(player().speed, 10.0f);
    EXPECT_TRUE(world.paused);
    player().update(); // still held: no second toggle
    EXPECT_EQ(player().cameraMode, 1);
    input.releaseKey(keyC);
    // An update has to see the key up before the next press can toggle again.
    player().update();
    input.pressKey(keyC);
    player().update();
    EXPECT_EQ(player().cameraMode, 0);
    EXPECT_FLOAT_EQ(player().speed, 5.0f);
    EXPECT_FALSE(world.paused);
    // No movement key was pressed, so x and z are still 0; only the height differs from where the
    // fixture put the player.
    EXPECT_EQ(player().position, glm::vec3(0.0f, 0.5f, 0.0f));
}

// A C from before the game (the loop marks the input record when the game starts) is no
// press of this game: tapped, sticky keys still report it; held, it is down. Neither
// toggles; a press during the game does.
TEST_F(Game3DTest, OnlyACPressedDuringTheGameTogglesTheFreeCamera) {
    const std::pair<const char*, bool> cases[] = {{"tapped before", false}, {"held across", true}};
    for (const auto& [name, held] : cases) {
        SCOPED_TRACE(name);
        // The previous case ends in the free camera with the world paused; a new player and a
        // reset world keep that out of this case.
        startGame();
        if (held) {
            input.pressKey(keyC);
        } else {
            input.tapKey(keyC);
        }
        // Stands in for the game loop and must come after the key event, so that the event counts
        // as older than the game.
        platform::markPresses();
        // Several updates, so that an old press reported late would show as well.
        for (int frame = 0; frame < 3; ++frame) {
            player().update();
        }
        EXPECT_EQ(player().cameraMode, 0);
        EXPECT_FALSE(world.paused);
        // For the held case the key must be seen up once; after that the tap is a new press, and
        // it toggles although the key is already up again when update() runs.
        input.releaseKey(keyC);
        player().update();
        input.tapKey(keyC);
        player().update();
        EXPECT_EQ(player().cameraMode, 1) << "a press during the game did not toggle";
        EXPECT_TRUE(world.paused);
    }
}

TEST_F(Game3DTest, ANewPlayerStartsARunningWorldAfterAGameLeftInTheFreeCamera) {
    input.pressKey(keyC);
    player().update();
    ASSERT_TRUE(world.paused);
    // The pause is kept in the world and the camera mode in the player, so a leftover pause would
    // freeze a game whose new player is in first person.
    startGame();
    EXPECT_FALSE(world.paused);
}

TEST_F(Game3DTest, TheArenaBorderIsInsideAndABitBeyondKills) {
    // Both coordinates lie exactly on the limit of 10, so even the corner is inside; below, x
    // alone passing it is enough to kill.
    player().position = glm::vec3(10.0f, 0.5f, -10.0f);
    player().update();
    EXPECT_TRUE(player().playerAlive);
    player().position = glm::vec3(10.0001f, 0.5f, 0.0f);
    testing::internal::CaptureStdout();
    player().update();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "muerto\n");
    EXPECT_FALSE(player().playerAlive);
}

TEST_F(Game3DTest, TheLeftButtonFiresOnlyAfterMoreThanTwentyFiveMilliseconds) {
    player().update();
    input.pressButton(GLFW_MOUSE_BUTTON_LEFT);
    clock.advance(25);
    player().update();
    EXPECT_EQ(world.bullets.size(), 0u);
    // The held button already counts as firing while the wait is not over and no bullet has left.
    EXPECT_TRUE(player().firing);
    clock.advance(1);
    player().update();
    ASSERT_EQ(world.bullets.size(), 1u);
    player().update(); // the same millisecond: no second bullet
    EXPECT_EQ(world.bullets.size(), 1u);
    const game3d::Bala3D& bullet = *world.bullets[0];
    EXPECT_NEAR(bullet.position.x, 0.5f, 1e-5f); // half a unit ahead at body height
    EXPECT_FLOAT_EQ(bullet.position.y, 0.5f);
    EXPECT_GT(bullet.direction.x, 0.99f);
}

TEST_F(Game3DTest, ASpreadIsEightBulletsPerClickAndTheLeftButtonDisarmsIt) {
    player().update();
    // The clock stands still for this whole test, so the spread does not wait the 25 ms that a
    // left-button shot does.
    input.pressButton(GLFW_MOUSE_BUTTON_RIGHT);
    player().update();
    EXPECT_EQ(world.bullets.size(), 8u);
    EXPECT_TRUE(player().firing);
    player().update(); // held: no second spread
    EXPECT_EQ(world.bullets.size(), 8u);
    // For the right button the flag holds only in the update that released the spread, not for as
    // long as the button is down.
    EXPECT_FALSE(player().firing);

    input.releaseButton(GLFW_MOUSE_BUTTON_RIGHT);
    input.pressButton(GLFW_MOUSE_BUTTON_LEFT);
    player().update(); // a shot, and the right button is disarmed
    // The count is read and not assumed, so the checks below do not depend on whether the left
    // button added a bullet.
    const size_t afterShot = world.bullets.size();
    input.pressButton(GLFW_MOUSE_BUTTON_RIGHT);
    player().update();
    input.releaseButton(GLFW_MOUSE_BUTTON_LEFT);
    player().update(); // right still held since the left was down: nothing
    EXPECT_EQ(world.bullets.size(), afterShot);
    input.releaseButton(GLFW_MOUSE_BUTTON_RIGHT);
    // An update with the right button up arms it again; without it the next press would still
    // belong to the disarmed one.
    player().update();
    input.pressButton(GLFW_MOUSE_BUTTON_RIGHT);
    player().update();
    EXPECT_EQ(world.bullets.size(), afterShot + 8);
}

struct LevelCase {
    int gems;
    int damage;
    glm::vec3 colour;
};

class BulletLevel : public Game3DTest, public ::testing::WithParamInterface<LevelCase> {};

TEST_P(BulletLevel, GemsSetTheBulletsDamageAndColour) {
    const LevelCase& c = GetParam();
    player().gems = c.gems;
    // Called directly, so neither a button nor the wait between shots plays a part.
    player().fireShot();
    ASSERT_EQ(world.bullets.size(), 1u);
    EXPECT_EQ(world.bullets[0]->damage, c.damage);
    EXPECT_EQ(world.bullets[0]->colour, c.colour);
}

// The values 9 and 10, and 99 and 100, stand on either side of the two limits: damage is 5 below
// 10 gems, 10 from there and 25 from 100.
INSTANTIATE_TEST_SUITE_P(Gems, BulletLevel,
                         ::testing::Values(LevelCase{1, 5, {1, 0, 0}}, LevelCase{9, 5, {1, 0, 0}},
                                           LevelCase{10, 10, {0, 1, 1}},
                                           LevelCase{99, 10, {0, 1, 1}},
                                           LevelCase{100, 25, {1, 0, 1}}));

TEST_F(Game3DTest, TheWheelZoomsOnlyTheFreeCameraAndKeepsItBetweenOneAnd179Degrees) {
    testing::internal::CaptureStdout();
    // The wheel acts as soon as the scroll event arrives, with no update() in between.
    input.scroll(10.0);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "") << "first person ignores the wheel";
    EXPECT_FLOAT_EQ(player().freeCamera.fov, 45.0f);

    input.pressKey(keyC);
    player().update();
    testing::internal::CaptureStdout();
    input.scroll(10.0);
    // The scroll offset is printed first, then the new field of view: 45 - 10 = 35.
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "10\n35\n");
    // 35 - 100 would be -65 and is held at 1; scrolling back by 500 would give 501 and is held at
    // 179.
    input.scroll(100.0);
    EXPECT_FLOAT_EQ(player().freeCamera.fov, 1.0f);
    input.scroll(-500.0);
    EXPECT_FLOAT_EQ(player().freeCamera.fov, 179.0f);
    // The projection is rebuilt here from the limited angle. It divides by the tangent of half the
    // field of view, which would be zero at 0 degrees.
    player().update();
    EXPECT_TRUE(std::isfinite(player().freeCamera.projection[0][0]));
}

TEST_F(Game3DTest, AWindowWithoutAreaKeepsTheLastProjection) {
    player().update();
    const glm::mat4 before = player().firstPersonCamera.projection;
    // 0 by 0 has no aspect ratio, so no projection can be built from it and the one from the first
    // update has to survive.
    input.setFramebufferSize(0, 0);
    input.moveCursor(600.0, 384.0);
    player().update();
    EXPECT_EQ(player().firstPersonCamera.projection, before);
    EXPECT_NE(player().firstPersonCamera.view, glm::mat4(1.0f));
}

TEST_F(Game3DTest, TheSharedCameraGetsTheMatricesOfTheLastFramesInput) {
    input.moveCursor(612.0, 384.0); // 20 degrees to the right
    // The shared camera receives the player's matrices before this update applies the new cursor
    // position, so it runs one update behind. The second update, with the cursor at rest, hands
    // over the view recorded here.
    player().update();
    const glm::mat4 seen = player().firstPersonCamera.view;
    EXPECT_NE(camera.view, seen) << "this frame's input is used from the next frame on";
    player().update();
    EXPECT_EQ(camera.view, seen);
    // The matrices act from right to left: model, then view, then projection.
    EXPECT_EQ(camera.mvp, camera.projection * camera.view * camera.model);
}

} // namespace
