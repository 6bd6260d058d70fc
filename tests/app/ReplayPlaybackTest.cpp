// Watching a replay from the application's side: the watcher's ESC or click stops it and
// gives back the best results, with the player's own mode and network, the table untouched.
#include "app/Application.h"
#include "platform/Clock.h"
#include "platform/Input.h"
#include "platform/MediaCommands.h"
#include "platform/Opciones.h"
#include "screens/MejoresPuntuaciones.h"
#include "support/GlTest.h"
#include "support/TempRunDir.h"

#include <GLFW/glfw3.h>

namespace {

// Plays a short run through the whole application, then watches it from the best results screen
// and stops it with ESC or a click. Scripted input and a hand-moved clock drive the application
// one pass at a time, so a case runs the same way each time. The fixture writes the recorded mode
// to the options file before it makes the settings and the application. The test switches the mode
// between recording and watching, so a replay that failed to restore the player's own mode would
// show.
struct StopCase {
    const char* name;
    int recordedMode; // the mode of the run watched; the player's own is the other one
    bool byEscape;    // else by a click
};

class ReplayStop : public test::GlTest, public ::testing::WithParamInterface<StopCase> {
  protected:
    void SetUp() override {
        GlTest::SetUp();
        input.resize(1024, 768);
        writeMode(GetParam().recordedMode);
        settings = std::make_unique<platform::Opciones>();
        application = std::make_unique<app::Application>(window(), *settings);
    }
    void TearDown() override {
        // The application goes before the settings and the input it was driven by; the fixture's
        // members outlive this call.
        application.reset();
        glfwSetWindowShouldClose(window(), GLFW_FALSE);
    }
    void writeMode(int mode) {
        dir.write("opciones.txt",
                  "1024 768 1\n0\n87 83 68 65\n" + std::to_string(mode) + "\n2\n30\n");
    }
    void pointAt(double nx, double ny) {
        // Maps -1..1 with y upwards to pixels with y downwards: (0.5, 0.7) becomes x 768 and y
        // 115.2.
        input.moveCursor((nx + 1.0) / 2.0 * 1024.0, (1.0 - ny) / 2.0 * 768.0);
    }
    void pass() {
        clock.advance(20);
        application->runPass();
    }
    void clickAt(double nx, double ny) {
        pointAt(nx, ny);
        input.pressButton(GLFW_MOUSE_BUTTON_LEFT);
        // Press and release get a pass each; without one between them the application would not
        // see the button down.
        pass();
        input.releaseButton(GLFW_MOUSE_BUTTON_LEFT);
        pass();
    }
    bool playerAlive() {
        return settings->gameMode == 1 ? application->game2D().playerAlive()
                                       : application->game3D().playerAlive();
    }

    test::TempRunDir dir;
    platform::ManualClock clock{1000};
    platform::ScriptedInput input;
    platform::MediaCommandRecorder commands;
    std::unique_ptr<platform::Opciones> settings;
    std::unique_ptr<app::Application> application;
};

TEST_P(ReplayStop, TheWatchersEscapeOrClickGivesTheBestResultsBack) {
    const StopCase& c = GetParam();
    // A run walked straight out of the arena, kept with its time.
    clickAt(0.5, 0.7);
    pointAt(0.0, 0.0);
    input.pressKey(GLFW_KEY_D);
    // The limit ends the loop if the player does not die; the assertion after it then reports the
    // failure.
    for (int k = 0; k < 2000 && playerAlive(); ++k) {
        pass();
    }
    input.releaseKey(GLFW_KEY_D);
    ASSERT_FALSE(playerAlive());
    pass();
    clickAt(0.25, -0.8); // MENU
    ASSERT_EQ(application->currentScreen(), screens::MainMenu);
    const std::string scores = dir.read("puntuaciones.txt");

    // The player has switched modes since.
    const int ownMode = 3 - c.recordedMode;
    settings->gameMode = ownMode;
    // Kept as a bare address, since the check at the end wants this same object back and not an
    // equal copy.
    const nn::Network* ownNetwork = application->game3D().world().network.get();

    clickAt(0.5, 0.0); // PUNTUACIONES
    const screens::ClickBox box = screens::MejoresPuntuaciones::entryBox(0);
    pointAt((box.nxMin + box.nxMax) / 2.0, (box.nyMin + box.nyMax) / 2.0);
    // Pressed by hand instead of through clickAt, because the mode has to be checked right after
    // the press, before the release.
    input.pressButton(GLFW_MOUSE_BUTTON_LEFT);
    pass();
    ASSERT_TRUE(application->replaying());
    EXPECT_EQ(settings->gameMode, c.recordedMode) << "the replay plays in its own mode";
    input.releaseButton(GLFW_MOUSE_BUTTON_LEFT);
    for (int k = 0; k < 20; ++k) {
        pass();
    }
    ASSERT_TRUE(application->replaying()) << "the button held from the choice stopped it";
    EXPECT_EQ(application->currentScreen(), screens::Game);

    if (c.byEscape) {
        input.tapKey(GLFW_KEY_ESCAPE);
    } else {
        input.pressButton(GLFW_MOUSE_BUTTON_LEFT);
    }
    pass();
    EXPECT_FALSE(application->replaying());
    EXPECT_EQ(application->currentScreen(), screens::BestResults);
    EXPECT_EQ(settings->gameMode, ownMode);
    EXPECT_EQ(application->game3D().world().network.get(), ownNetwork);
    EXPECT_FALSE(input.cursorCaptured());
    // In the click case the button is still down here; its release must not act on the best
    // results screen just reached.
    input.releaseButton(GLFW_MOUSE_BUTTON_LEFT);
    pass();
    EXPECT_EQ(application->currentScreen(), screens::BestResults);
    EXPECT_EQ(dir.read("puntuaciones.txt"), scores);
}

INSTANTIATE_TEST_SUITE_P(
    Stops, ReplayStop,
    ::testing::Values(StopCase{"Escape2D", 1, true}, StopCase{"Click2D", 1, false},
                      StopCase{"Escape3D", 2, true}, StopCase{"Click3D", 2, false}),
    [](const ::testing::TestParamInfo<StopCase>& info) { return std::string(info.param.name); });

} // namespace
