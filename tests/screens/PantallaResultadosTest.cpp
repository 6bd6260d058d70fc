// The results screen: its buttons and their boxes, the time it stores, and the rule that
// only a press made while the results are shown works a button: one held from the game
// never acts by itself, even when its release was lost outside the window, and the first
// click after the results appear always acts, once.
#include "screens/PantallaResultados.h"

#include "platform/Input.h"
#include "platform/InputEvents.h"
#include "render/AssetPaths.h"
#include "support/GlTest.h"
#include "support/TempRunDir.h"

#include <GLFW/glfw3.h>
#include <memory>

namespace {

using screens::PantallaResultados;
using Choice = PantallaResultados::Choice;
using Mode = PantallaResultados::Mode;

const std::string separator = "_______________________\n";
// A table with one better time than the run's 12.5 s, and what storing the run makes of it.
const std::string tableBefore = "20.000000\n";
const std::string tableAfter = "20.000000\n12.500000\n0.000000\n0.000000\n0.000000\n0.000000\n"
                               "0.000000\n0.000000\n0.000000\n0.000000\n";

class Results : public test::GlTest {
  protected:
    void SetUp() override {
        GlTest::SetUp();
        input.resize(1024, 768);
        text.init(render::assetPath("Holstein.DDS").c_str());
        screen = std::make_unique<PantallaResultados>(window(), &camera, text, table);
        dir.write("puntuaciones.txt", tableBefore);
    }
    // The results appear: the loop marks the input record, then the screen begins.
    void appear() {
        platform::markPresses();
        screen->begin();
    }
    void pointAt(double nx, double ny) {
        input.moveCursor((nx + 1.0) / 2.0 * 1024.0, (1.0 - ny) / 2.0 * 768.0);
    }
    Choice frame(Mode mode = Mode::Game2D) { return screen->update(run, mode); }

    test::TempRunDir dir;
    platform::ScriptedInput input;
    render::Camera camera;
    render::TextRenderer text;
    screens::BestTimes table;
    std::unique_ptr<PantallaResultados> screen;
    const platform::RunEnd run{12.5f, 7, 30};
};

struct ClickCase {
    const char* name;
    double nx, ny;
    Mode mode;
    Choice expected;
    std::string printed;
};

TEST_F(Results, AClickInAButtonChoosesItPrintsItsLineAndStoresTheRunsTime) {
    const ClickCase cases[] = {
        {"retry, 2D", -0.25, -0.8, Mode::Game2D, Choice::Retry,
         "PULSADO Intentar de nuevo\n" + separator},
        {"menu, 3D", 0.25, -0.8, Mode::Game3D, Choice::Menu, "PULSADO Menu\n" + separator},
        {"left of retry", -0.42, -0.8, Mode::Game2D, Choice::None, ""},
        {"above menu", 0.25, -0.58, Mode::Game3D, Choice::None, ""},
        {"between the buttons", 0.0, -0.8, Mode::Game2D, Choice::None, ""},
    };
    for (const ClickCase& c : cases) {
        SCOPED_TRACE(c.name);
        dir.write("puntuaciones.txt", tableBefore);
        platform::setCursorCaptured(window(), true); // as the 3D game leaves it
        appear();
        EXPECT_EQ(frame(c.mode), Choice::None);
        pointAt(c.nx, c.ny);
        testing::internal::CaptureStdout();
        input.pressButton(GLFW_MOUSE_BUTTON_LEFT);
        const Choice chosen = frame(c.mode);
        input.releaseButton(GLFW_MOUSE_BUTTON_LEFT);
        EXPECT_EQ(frame(c.mode), Choice::None);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), c.printed);
        EXPECT_EQ(chosen, c.expected);
        const bool stored = c.expected != Choice::None;
        EXPECT_EQ(dir.read("puntuaciones.txt"), stored ? tableAfter : tableBefore);
        EXPECT_EQ(input.cursorCaptured(), c.mode == Mode::Game2D) << "3D results keep no cursor";
    }
}

// The fire button is held through the death. Its release comes inside the window, or is
// lost outside it, so the button still reads pressed; either way it never acts by itself,
// and the player's next click on a button acts at once, and only once.
TEST_F(Results, AButtonHeldFromTheGameDoesNothingAndTheNextClickActsOnce) {
    const std::pair<const char*, bool> cases[] = {{"release lost", false}, {"release seen", true}};
    for (const auto& [name, releaseSeen] : cases) {
        SCOPED_TRACE(name);
        dir.write("puntuaciones.txt", tableBefore);
        pointAt(-0.25, -0.8);                      // over REINTENTAR all along
        input.pressButton(GLFW_MOUSE_BUTTON_LEFT); // firing when the player dies
        appear();
        for (int pass = 0; pass < 3; ++pass) {
            EXPECT_EQ(frame(), Choice::None) << "the held fire button chose";
        }
        if (releaseSeen) {
            input.releaseButton(GLFW_MOUSE_BUTTON_LEFT);
            EXPECT_EQ(frame(), Choice::None) << "the release chose";
        }
        testing::internal::CaptureStdout();
        input.pressButton(GLFW_MOUSE_BUTTON_LEFT); // the player's click
        EXPECT_EQ(frame(), Choice::Retry) << "the first click was lost";
        EXPECT_EQ(frame(), Choice::None) << "still held: chose again";
        input.releaseButton(GLFW_MOUSE_BUTTON_LEFT);
        EXPECT_EQ(frame(), Choice::None);
        input.pressButton(GLFW_MOUSE_BUTTON_LEFT);
        EXPECT_EQ(frame(), Choice::None) << "a run's results chose twice";
        input.releaseButton(GLFW_MOUSE_BUTTON_LEFT);
        EXPECT_EQ(testing::internal::GetCapturedStdout(),
                  "PULSADO Intentar de nuevo\n" + separator);
        EXPECT_EQ(dir.read("puntuaciones.txt"), tableAfter);
    }
}

} // namespace
