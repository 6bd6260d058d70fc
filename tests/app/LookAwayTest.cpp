// Looking away from a game: the window loses the focus or is iconified, the game pauses
// with its world, timers and clock held and the cursor let go, and a press in the focused
// window resumes it without a jump of the 3D view. Menus and the free camera go on as before.
#include "app/Application.h"
#include "game3d/Personaje3D.h"
#include "platform/Clock.h"
#include "platform/Input.h"
#include "platform/MediaCommands.h"
#include "platform/Opciones.h"
#include "support/GlTest.h"
#include "support/TempRunDir.h"

#include <GLFW/glfw3.h>

namespace {

using namespace screens;

// An application on the shared test window with scripted input, a manual clock and the
// settings `file` (sound off).
class LookAway : public test::GlTest {
  protected:
    void start(const char* file) {
        dir.write("opciones.txt", file);
        input.resize(1024, 768);
        settings = std::make_unique<platform::Opciones>();
        application = std::make_unique<app::Application>(window(), *settings);
    }
    void TearDown() override {
        application.reset();
        glfwSetWindowShouldClose(window(), GLFW_FALSE);
    }
    void clickAt(double nx, double ny) {
        input.moveCursor((nx + 1.0) / 2.0 * 1024.0, (1.0 - ny) / 2.0 * 768.0);
        input.pressButton(GLFW_MOUSE_BUTTON_LEFT);
        application->runPass();
        input.releaseButton(GLFW_MOUSE_BUTTON_LEFT);
        application->runPass();
    }
    // Passes of `ms` each.
    void play(int passes, platform::Ticks ms) {
        for (int pass = 0; pass < passes; ++pass) {
            clock.advance(ms);
            application->runPass();
        }
    }

    test::TempRunDir dir;
    platform::ScriptedInput input;
    platform::MediaCommandRecorder commands;
    platform::ManualClock clock{10000};
    std::unique_ptr<platform::Opciones> settings;
    std::unique_ptr<app::Application> application;
};

const char* settings2D = "1024 768 1\n0\n87 83 68 65\n1\n2\n30\n";
const char* settings3D = "1024 768 1\n0\n87 83 68 65\n2\n2\n30\n";

TEST_F(LookAway, A2DGameStandsStillWhileIconifiedAndTheStoredTimeLeavesThePauseOut) {
    start(settings2D);
    clickAt(0.5, 0.7); // JUGAR
    ASSERT_EQ(application->currentScreen(), Game);
    play(4, 500);
    const float before = application->game2D().runEnd().seconds;
    EXPECT_FLOAT_EQ(before, 2.0f);

    input.pressKey(GLFW_KEY_D); // down as the window goes, held through the pause
    input.setIconified(true);
    const float x = application->game2D().world().getPlayer()->x;
    play(1, 1000); // this pass notices the window went: its time was still played
    const platform::Ticks held = platform::gameClock();
    play(20, 1000);
    EXPECT_FLOAT_EQ(application->game2D().runEnd().seconds, before) << "the clock ran";
    EXPECT_FLOAT_EQ(application->game2D().world().getPlayer()->x, x) << "the world moved";
    EXPECT_EQ(platform::gameClock(), held) << "the world's timers ran";

    input.setIconified(false);
    play(2, 1000);
    EXPECT_FLOAT_EQ(application->game2D().runEnd().seconds, before) << "resumed without a press";
    input.tapKey(GLFW_KEY_SPACE);
    play(3, 250);
    EXPECT_FLOAT_EQ(application->game2D().runEnd().seconds, 3.5f);
    EXPECT_GT(application->game2D().world().getPlayer()->x, x) << "the held D does not walk";
    input.releaseKey(GLFW_KEY_D);

    testing::internal::CaptureStdout();
    application->game2D().world().getPlayer()->die();
    testing::internal::GetCapturedStdout();
    play(2, 1000);
    ASSERT_FALSE(application->game2D().playerAlive());
    clickAt(0.25, -0.8); // MENU
    EXPECT_EQ(dir.read("puntuaciones.txt").substr(0, 9), "3.500000\n");
}

TEST_F(LookAway, A3DGamePausesReleasesTheCursorAndResumesWithoutAJumpOfTheView) {
    start(settings3D);
    clickAt(0.5, 0.7); // JUGAR
    ASSERT_EQ(application->currentScreen(), Game);
    play(5, 200);
    ASSERT_EQ(application->game3D().clock().elapsedMs(), 1000);
    ASSERT_TRUE(input.cursorCaptured());
    const game3d::Personaje3D& player = application->game3D().player();
    const double yaw = player.yaw;
    const double pitch = player.pitch;

    input.setFocused(false);
    play(1, 16);
    EXPECT_FALSE(input.cursorCaptured()) << "the cursor stayed captured while away";
    input.moveCursor(900.0, 40.0); // the player's mouse wanders over the desktop
    input.pressKey(GLFW_KEY_W);
    const glm::vec3 standing = player.position;
    play(30, 1000);
    EXPECT_EQ(application->game3D().clock().elapsedMs(), 1016) << "TIEMPO ran while away";
    EXPECT_EQ(player.position, standing) << "the player walked while away";
    input.releaseKey(GLFW_KEY_W);

    input.pressButton(GLFW_MOUSE_BUTTON_LEFT); // the click that brings the focus back
    play(1, 16);
    input.releaseButton(GLFW_MOUSE_BUTTON_LEFT);
    EXPECT_FALSE(input.cursorCaptured()) << "resumed while the window had no focus";
    input.setFocused(true);
    play(1, 16);
    EXPECT_TRUE(input.cursorCaptured());
    EXPECT_DOUBLE_EQ(player.yaw, yaw) << "the view jumped when the cursor was taken again";
    EXPECT_DOUBLE_EQ(player.pitch, pitch);
    play(4, 250);
    EXPECT_EQ(application->game3D().clock().elapsedMs(), 2016);
    // The view follows the mouse again from where the cursor now is.
    input.moveCursor(910.0, 40.0);
    play(1, 16);
    EXPECT_DOUBLE_EQ(player.yaw, yaw + 10.0 * player.mouseSensitivity * 0.01);
}

TEST_F(LookAway, MenusAndTheFreeCameraGoOnWhileAway) {
    start(settings3D);
    input.setFocused(false);
    clickAt(0.5, -0.35); // CREDITOS, clicked while the window is not focused
    EXPECT_EQ(application->currentScreen(), Credits);
    clickAt(0.7, -0.82);
    ASSERT_EQ(application->currentScreen(), MainMenu);
    EXPECT_FALSE(platform::gameClockHeld());

    input.setFocused(true);
    clickAt(0.5, 0.7); // JUGAR
    play(2, 100);
    input.tapKey(GLFW_KEY_C); // the free camera, which holds the world itself
    play(1, 100);
    ASSERT_EQ(application->game3D().player().cameraMode, 1);
    input.setFocused(false);
    play(3, 100);
    EXPECT_TRUE(input.cursorCaptured()) << "the free camera let the cursor go";
    EXPECT_FALSE(platform::gameClockHeld());
    input.pressKey(GLFW_KEY_W); // the free camera still flies
    const glm::vec3 camera = application->game3D().player().freeCameraPosition;
    play(3, 100);
    input.releaseKey(GLFW_KEY_W);
    EXPECT_NE(application->game3D().player().freeCameraPosition, camera);
}

} // namespace
