// The options screen: each box's edit and console lines, arrows stopping at their ends,
// save and back, key capture (including refusals) and the values printed over the picture.
#include "screens/PantallaOpciones.h"

#include "platform/Input.h"
#include "render/AssetPaths.h"
#include "render/Gl.h"
#include "support/GlTest.h"
#include "support/TempRunDir.h"

#include <GLFW/glfw3.h>
#include <functional>
#include <memory>
#include <sstream>

namespace {

using screens::PantallaOpciones;
using screens::ScreenId;

// Framebuffer and window sizes differ so that a screen normalising with the window size
// would miss every box.
const int fbWidth = 1366;
const int fbHeight = 768;

// Each test gets a new run directory, so the record starts from its defaults: resolution 1, mode
// 1, sound 1, fov 30 and keys W, S, A, D for up, down, left, right. The screen edits this same
// record, which is why the tests send clicks and then look at settings directly.
class OptionsScreen : public test::GlTest {
  protected:
    void SetUp() override {
        GlTest::SetUp();
        input.resize(800, 600);
        input.setFramebufferSize(fbWidth, fbHeight);
        text.init(render::assetPath("Holstein.DDS").c_str());
        // Built last, since it needs the window that GlTest::SetUp provides and the finished text
        // renderer.
        screen = std::make_unique<PantallaOpciones>(settings, window(), &camera, text);
    }

    // Normalised point to framebuffer pixel, with y turned downwards: (0.62, -0.61) becomes x 0.81
    // * 1366 = 1106.46 and y 768 - 0.195 * 768 = 618.24.
    void moveTo(double nx, double ny) {
        input.moveCursor((nx / 2 + 0.5) * fbWidth, fbHeight - (ny / 2 + 0.5) * fbHeight);
    }

    // Presses at (nx, ny) for one frame and releases in the next; returns the press
    // frame's answer.
    ScreenId click(double nx, double ny) {
        moveTo(nx, ny);
        input.pressButton(GLFW_MOUSE_BUTTON_LEFT);
        ScreenId next = screen->update();
        input.releaseButton(GLFW_MOUSE_BUTTON_LEFT);
        // This frame unlatches the screen for the next click. If the press began a key capture, it
        // is also the first frame in which the capture may take a key.
        screen->update();
        return next;
    }

    // The console lines a click writes.
    std::string clickOutput(double nx, double ny, ScreenId* next = nullptr) {
        // Covers both frames of the click, so an exact comparison also shows that the release
        // prints nothing.
        testing::internal::CaptureStdout();
        ScreenId answer = click(nx, ny);
        if (next != nullptr) {
            *next = answer;
        }
        return testing::internal::GetCapturedStdout();
    }

    test::TempRunDir run; // before the record: it reads "opciones.txt" from here
    platform::ScriptedInput input;
    platform::Opciones settings;
    render::Camera camera;
    render::TextRenderer text;
    std::unique_ptr<PantallaOpciones> screen;
};

// Printed after the message of a box that was hit. A press that hits no box ends with its
// coordinates.
const std::string separator = "_______________________\n";

// Uses the stream's default six significant digits. The screen gets its point back from pixels
// with tiny rounding errors, which this precision hides, so 0.62 prints as 0.62 on both sides.
std::string coordinates(double nx, double ny) {
    std::ostringstream line;
    line << "x: " << nx << " ;; y: " << ny << "\n";
    return line.str();
}

// A point inside each box (its centre, rounded), in the order the boxes are tested.
struct BoxPoint {
    double nx, ny;
};
// These points have at most three decimals, so they print the same after the way through pixels
// and back.
const BoxPoint save{0.28, -0.8};
const BoxPoint back{-0.27, -0.8};
const BoxPoint resolutionLeft{-0.1, 0.42};
const BoxPoint resolutionRight{0.62, 0.42};
const BoxPoint modeLeft{-0.1, -0.24};
const BoxPoint modeRight{0.62, -0.24};
const BoxPoint soundLeft{-0.1, -0.42};
const BoxPoint soundRight{0.62, -0.42};
const BoxPoint fovLeft{-0.1, -0.61};
const BoxPoint fovRight{0.62, -0.61};
const BoxPoint upKey{0.4, 0.24};
const BoxPoint downKey{0.4, 0.135};
const BoxPoint leftKey{0.4, 0.04};
const BoxPoint rightKey{0.4, -0.045};

using Check = std::function<void(const platform::Opciones&, const PantallaOpciones&)>;
using Prepare = std::function<void(platform::Opciones&)>;

// One click on point must print message, answer next and leave the record and the screen as check
// wants them.
struct BoxCase {
    const char* name;
    BoxPoint point;
    const char* message;
    ScreenId next;
    Check check;
    Prepare prepare = nullptr; // moves the value away from the arrow's end
};

// Each box acts on a record set to resolution 2, mode 1, sound 1, fov 30, keys W S D A
// (up, down, right, left) with committed copies resolution 1, mode 2, sound 2, fov 45.
TEST_F(OptionsScreen, EachBoxPrintsItsMessageAndMakesItsEdit) {
    // Sound runs against the arrows: 1 is on and 2 is off, so left raises it to 2 and right lowers
    // it to 1. Mode 1 is 2D and mode 2 is 3D. An arrow whose common starting value already lies at
    // its end has a prepare step, or the click would change nothing.
    const BoxCase cases[] = {
        {"save", save, "GUARDAR", screens::MainMenu,
         [](const platform::Opciones& s, const PantallaOpciones&) {
             // Save turns the chosen index into a size: index 2 is 1366 x 768.
             EXPECT_EQ(s.width, 1366);
             EXPECT_EQ(s.height, 768);
             EXPECT_EQ(s.savedResolutionIndex, 1) << "save commits only the keys";
         }},
        {"back", back, "ATRAS", screens::MainMenu,
         [](const platform::Opciones& s, const PantallaOpciones&) {
             // Back copies the committed values over the edited ones, so all four differ from what
             // the loop set before the click.
             EXPECT_EQ(s.resolutionIndex, 1);
             EXPECT_EQ(s.gameMode, 2);
             EXPECT_EQ(s.sound, 2);
             EXPECT_EQ(s.fov, 45);
         }},
        {"resolution left", resolutionLeft, "PULSADO FLECHA IZQ RESOLUCION", screens::Options,
         [](const platform::Opciones& s, const PantallaOpciones&) {
             EXPECT_EQ(s.resolutionIndex, 1);
         }},
        {"resolution right", resolutionRight, "PULSADO FLECHA DER RESOLUCIÓN", screens::Options,
         [](const platform::Opciones& s, const PantallaOpciones&) {
             EXPECT_EQ(s.resolutionIndex, 3);
         }},
        {"mode left", modeLeft, "PULSADO FLECHA IZQ MODO", screens::Options,
         [](const platform::Opciones& s, const PantallaOpciones&) { EXPECT_EQ(s.gameMode, 1); },
         [](platform::Opciones& s) { s.gameMode = 2; }},
        {"mode right", modeRight, "PULSADO FLECHA DER MODO", screens::Options,
         [](const platform::Opciones& s, const PantallaOpciones&) { EXPECT_EQ(s.gameMode, 2); }},
        {"sound left", soundLeft, "PULSADO FLECHA IZQ SONIDO", screens::Options,
         [](const platform::Opciones& s, const PantallaOpciones&) { EXPECT_EQ(s.sound, 2); }},
        {"sound right", soundRight, "PULSADO FLECHA DER SONIDO", screens::Options,
         [](const platform::Opciones& s, const PantallaOpciones&) { EXPECT_EQ(s.sound, 1); },
         [](platform::Opciones& s) { s.sound = 2; }},
        {"fov left", fovLeft, "PULSADO FLECHA IZQ FOV", screens::Options,
         [](const platform::Opciones& s, const PantallaOpciones&) { EXPECT_EQ(s.fov, 25); }},
        {"fov right", fovRight, "PULSADO FLECHA DER FOV", screens::Options,
         [](const platform::Opciones& s, const PantallaOpciones&) { EXPECT_EQ(s.fov, 35); }},
        {"up key", upKey, "PULSADO TECLA DE ARRIBA", screens::Options,
         [](const platform::Opciones&, const PantallaOpciones& p) {
             // No key is down during the click, so the capture stays open. keyBeingSet counts the
             // directions as up 0, down 1, left 2, right 3.
             EXPECT_TRUE(p.waitingForKey);
             EXPECT_EQ(p.keyBeingSet, 0);
         }},
        {"down key", downKey, "PULSADO TECLA DE ABAJO", screens::Options,
         [](const platform::Opciones&, const PantallaOpciones& p) {
             EXPECT_TRUE(p.waitingForKey);
             EXPECT_EQ(p.keyBeingSet, 1);
         }},
        {"left key", leftKey, "PULSADO TECLA DE IZQUIERDA", screens::Options,
         [](const platform::Opciones&, const PantallaOpciones& p) {
             EXPECT_TRUE(p.waitingForKey);
             EXPECT_EQ(p.keyBeingSet, 2);
         }},
        {"right key", rightKey, "PULSADO TECLA DE DERECHA", screens::Options,
         [](const platform::Opciones&, const PantallaOpciones& p) {
             EXPECT_TRUE(p.waitingForKey);
             EXPECT_EQ(p.keyBeingSet, 3);
         }},
    };
    for (const BoxCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Every value is set again for each case, because the clicks edit the one shared record.
        // Committed and current values differ, so a restore cannot be mistaken for an edit that
        // did nothing.
        settings.savedResolutionIndex = 1;
        settings.savedGameMode = 2;
        settings.savedSound = 2;
        settings.savedFov = 45;
        settings.resolutionIndex = 2;
        settings.gameMode = 1;
        settings.sound = 1;
        settings.fov = 30;
        // Must run after the common values, as it overrides one of them.
        if (c.prepare) {
            c.prepare(settings);
        }
        // The key cases leave a capture open, and an open capture ignores clicks, so the next case
        // would print nothing.
        screen->waitingForKey = false;
        ScreenId next = screens::Options;
        std::string output = clickOutput(c.point.nx, c.point.ny, &next);
        EXPECT_EQ(output, coordinates(c.point.nx, c.point.ny) + c.message + "\n" + separator);
        EXPECT_EQ(next, c.next);
        c.check(settings, *screen);
    }
}

TEST_F(OptionsScreen, APressOutsideEveryBoxPrintsOnlyTheCoordinatesAndStays) {
    std::string output;
    // Starts with another screen than the expected one, so Options can only come from the click.
    ScreenId next = screens::MainMenu;
    output = clickOutput(-0.8, 0.8, &next);
    EXPECT_EQ(output, coordinates(-0.8, 0.8));
    EXPECT_EQ(next, screens::Options);
}

TEST_F(OptionsScreen, BoxesFollowTheFramebufferSize) {
    // The same normalised point in a larger framebuffer still hits the same arrow.
    input.setFramebufferSize(2 * fbWidth, 2 * fbHeight);
    // Does its own conversion because moveTo is tied to the first size. Pixel x is 0.81 * 2732 =
    // 2212.92; normalised with the old width it would be 2.24 and miss every box.
    input.moveCursor((fovRight.nx / 2 + 0.5) * 2 * fbWidth,
                     2 * fbHeight - (fovRight.ny / 2 + 0.5) * 2 * fbHeight);
    input.pressButton(GLFW_MOUSE_BUTTON_LEFT);
    testing::internal::CaptureStdout();
    screen->update();
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(settings.fov, 35);
}

// setEnd puts the value at the end its arrow points to and value reads it back, so one loop can
// serve fields of different names.
struct EndCase {
    const char* name;
    BoxPoint arrow;
    std::function<void(platform::Opciones&)> setEnd;
    std::function<int(const platform::Opciones&)> value;
    int expected;
    const char* message;
};

// At an end the click still counts as a hit: it prints its message and separator, and just the
// step is left out. For sound the left end is 2, off, and the right end is 1, on.
TEST_F(OptionsScreen, ArrowsStopAtTheEndsOfTheirRangesButStillAnswer) {
    const EndCase cases[] = {
        {"resolution 0", resolutionLeft, [](platform::Opciones& s) { s.resolutionIndex = 0; },
         [](const platform::Opciones& s) { return s.resolutionIndex; }, 0,
         "PULSADO FLECHA IZQ RESOLUCION"},
        {"resolution 4", resolutionRight, [](platform::Opciones& s) { s.resolutionIndex = 4; },
         [](const platform::Opciones& s) { return s.resolutionIndex; }, 4,
         "PULSADO FLECHA DER RESOLUCIÓN"},
        {"mode 2D", modeLeft, [](platform::Opciones& s) { s.gameMode = 1; },
         [](const platform::Opciones& s) { return s.gameMode; }, 1, "PULSADO FLECHA IZQ MODO"},
        {"mode 3D", modeRight, [](platform::Opciones& s) { s.gameMode = 2; },
         [](const platform::Opciones& s) { return s.gameMode; }, 2, "PULSADO FLECHA DER MODO"},
        {"sound off", soundLeft, [](platform::Opciones& s) { s.sound = 2; },
         [](const platform::Opciones& s) { return s.sound; }, 2, "PULSADO FLECHA IZQ SONIDO"},
        {"sound on", soundRight, [](platform::Opciones& s) { s.sound = 1; },
         [](const platform::Opciones& s) { return s.sound; }, 1, "PULSADO FLECHA DER SONIDO"},
        {"fov 20", fovLeft, [](platform::Opciones& s) { s.fov = 20; },
         [](const platform::Opciones& s) { return s.fov; }, 20, "PULSADO FLECHA IZQ FOV"},
        {"fov 120", fovRight, [](platform::Opciones& s) { s.fov = 120; },
         [](const platform::Opciones& s) { return s.fov; }, 120, "PULSADO FLECHA DER FOV"},
    };
    for (const EndCase& c : cases) {
        SCOPED_TRACE(c.name);
        c.setEnd(settings);
        std::string output = clickOutput(c.arrow.nx, c.arrow.ny);
        EXPECT_EQ(c.value(settings), c.expected);
        // Searches for the message because the coordinates line comes before it.
        EXPECT_NE(output.find(std::string(c.message) + "\n" + separator), std::string::npos);
    }
}

struct FovCase {
    const char* name;
    int start;
    BoxPoint arrow;
    std::vector<int> afterEachClick;
};

// The test is made on the value before the step, and the result is not clamped. From 22 the left
// arrow finds 22 above 20 and goes to 17, where the next click stops. From 118 the right arrow
// finds it below 120 and goes to 123.
TEST_F(OptionsScreen, FieldOfViewStepsByFiveAndTestsTheBoundBeforeTheStep) {
    const FovCase cases[] = {
        {"down from the default", 30, fovLeft, {25, 20, 20}},
        {"up to the top", 110, fovRight, {115, 120, 120}},
        {"off the grid below", 22, fovLeft, {17, 17}},
        {"off the grid above", 118, fovRight, {123, 123}},
    };
    for (const FovCase& c : cases) {
        SCOPED_TRACE(c.name);
        settings.fov = c.start;
        // The clicks of a case build on each other: fov is set once and then carried from click to
        // click.
        for (int expected : c.afterEachClick) {
            testing::internal::CaptureStdout();
            click(c.arrow.nx, c.arrow.ny);
            testing::internal::GetCapturedStdout();
            EXPECT_EQ(settings.fov, expected);
        }
    }
}

TEST_F(OptionsScreen, AHeldPressActsOnceUntilReleased) {
    testing::internal::CaptureStdout();
    moveTo(fovRight.nx, fovRight.ny);
    input.pressButton(GLFW_MOUSE_BUTTON_LEFT);
    // Five frames with the button down make one step, from 30 to 35.
    for (int frame = 0; frame < 5; ++frame) {
        screen->update();
    }
    EXPECT_EQ(settings.fov, 35);
    input.releaseButton(GLFW_MOUSE_BUTTON_LEFT);
    screen->update();
    input.pressButton(GLFW_MOUSE_BUTTON_LEFT);
    screen->update();
    EXPECT_EQ(settings.fov, 40);
    std::string output = testing::internal::GetCapturedStdout();
    // One coordinates line per acting press: none while latched.
    EXPECT_EQ(output, coordinates(fovRight.nx, fovRight.ny) + "PULSADO FLECHA DER FOV\n" +
                          separator + coordinates(fovRight.nx, fovRight.ny) +
                          "PULSADO FLECHA DER FOV\n" + separator);
}

// A press that hits nothing does not latch, so the same held press acts once it reaches a box.
TEST_F(OptionsScreen, APressOutsideTheBoxesSlidesOntoAnArrow) {
    testing::internal::CaptureStdout();
    moveTo(-0.8, 0.8);
    input.pressButton(GLFW_MOUSE_BUTTON_LEFT);
    screen->update();
    moveTo(fovRight.nx, fovRight.ny);
    screen->update();
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(settings.fov, 35);
}

// Save has two effects of different reach. The file gets all the edited values, but in memory just
// the keys become the copies that a later back restores; the other committed values stay as they
// were at the start.
TEST_F(OptionsScreen, SaveWritesEverythingButCommitsOnlyTheKeys) {
    settings.resolutionIndex = 4;
    settings.gameMode = 2;
    settings.sound = 2;
    settings.fov = 50;
    settings.keyUp = 'I';
    ScreenId next = screens::Options;
    clickOutput(save.nx, save.ny, &next);
    EXPECT_EQ(next, screens::MainMenu);
    EXPECT_EQ(run.read("opciones.txt"), "2560 1440 4\n0\n73 83 68 65\n2\n2\n50\n0\n");
    EXPECT_EQ(settings.width, 2560);
    EXPECT_EQ(settings.height, 1440);
    EXPECT_EQ(settings.savedKeyUp, 'I');
    EXPECT_EQ(settings.savedResolutionIndex, 1);
    EXPECT_EQ(settings.savedGameMode, 1);
    EXPECT_EQ(settings.savedSound, 1);
    EXPECT_EQ(settings.savedFov, 30);
    // The settings edited stay in effect until a back: the loop reads them every pass.
    EXPECT_EQ(settings.gameMode, 2);
}

// After a save, back returns to two different states: resolution, mode and field of view go to
// their values from the start, 1, 1 and 30, while the down key goes to the saved K, not to the A
// to Z letter it had at the start.
TEST_F(OptionsScreen, BackAfterASaveRestoresStartUpValuesButKeepsSavedKeysAndFile) {
    settings.resolutionIndex = 3;
    settings.gameMode = 2;
    settings.keyDown = 'K';
    clickOutput(save.nx, save.ny);
    const std::string saved = run.read("opciones.txt");

    // A later visit: more edits, then back.
    settings.keyDown = 'L';
    settings.fov = 70;
    ScreenId next = screens::Options;
    clickOutput(back.nx, back.ny, &next);
    EXPECT_EQ(next, screens::MainMenu);
    EXPECT_EQ(settings.resolutionIndex, 1);
    EXPECT_EQ(settings.gameMode, 1);
    EXPECT_EQ(settings.fov, 30);
    EXPECT_EQ(settings.keyDown, 'K');
    // Back does not write, so the file keeps the resolution 3 that the record in memory has just
    // given up.
    EXPECT_EQ(run.read("opciones.txt"), saved);

    // The next start reads what was saved.
    platform::Opciones nextStart;
    // A new record reads the file when it is constructed, so it gets the saved values and not
    // those that back restored. Index 3 brings the width 1920.
    EXPECT_EQ(nextStart.resolutionIndex, 3);
    EXPECT_EQ(nextStart.gameMode, 2);
    EXPECT_EQ(nextStart.keyDown, 'K');
    EXPECT_EQ(nextStart.width, 1920);
}

// Without a save the committed keys are still those from the start, so back undoes key edits too.
TEST_F(OptionsScreen, BackWithoutASaveDiscardsEveryEditAndWritesNothing) {
    const std::string before = run.read("opciones.txt");
    settings.resolutionIndex = 0;
    settings.sound = 2;
    settings.keyLeft = 'J';
    clickOutput(back.nx, back.ny);
    EXPECT_EQ(settings.resolutionIndex, 1);
    EXPECT_EQ(settings.sound, 1);
    EXPECT_EQ(settings.keyLeft, 'A');
    EXPECT_EQ(run.read("opciones.txt"), before);
}

// Key capture ------------------------------------------------------------------------

using KeyField = int platform::Opciones::*;

// A pointer to member lets one loop read a different key field for each direction, as
// settings.*key.
struct DirectionCase {
    const char* name;
    BoxPoint box;
    KeyField key;
};

TEST_F(OptionsScreen, AKeyHeldInTheClickFrameBecomesThatDirectionsKey) {
    const DirectionCase cases[] = {
        {"up", upKey, &platform::Opciones::keyUp},
        {"down", downKey, &platform::Opciones::keyDown},
        {"left", leftKey, &platform::Opciones::keyLeft},
        {"right", rightKey, &platform::Opciones::keyRight},
    };
    // E, F, G and H are bound to no direction when their turn comes. A key bound elsewhere would
    // be refused, so the letter has to move on after each case.
    int fresh = 'E';
    for (const DirectionCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Pressed before the click and released after both of its frames, so the key is already
        // down when the box is hit and the capture ends in that same frame.
        input.pressKey(fresh);
        clickOutput(c.box.nx, c.box.ny);
        input.releaseKey(fresh);
        EXPECT_EQ(settings.*c.key, fresh);
        EXPECT_FALSE(screen->waitingForKey);
        ++fresh;
    }
    // Checked again after the loop, to show that a later capture did not disturb an earlier
    // direction.
    EXPECT_EQ(settings.keyUp, 'E');
    EXPECT_EQ(settings.keyDown, 'F');
    EXPECT_EQ(settings.keyLeft, 'G');
    EXPECT_EQ(settings.keyRight, 'H');
}

// A capture that finds no key in the click frame goes on in later frames, but the latch is looked
// at first: while the button is down no key is read. Z is held across the release and is taken in
// the frame that sees the button up.
TEST_F(OptionsScreen, WithoutAKeyInTheClickFrameCaptureWaitsForTheButtonsRelease) {
    testing::internal::CaptureStdout();
    moveTo(downKey.nx, downKey.ny);
    input.pressButton(GLFW_MOUSE_BUTTON_LEFT);
    screen->update();
    EXPECT_TRUE(screen->waitingForKey);
    input.pressKey('Z');
    screen->update(); // still latched: the key is not taken
    EXPECT_EQ(settings.keyDown, 'S');
    EXPECT_TRUE(screen->waitingForKey);
    input.releaseButton(GLFW_MOUSE_BUTTON_LEFT);
    screen->update();
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(settings.keyDown, 'Z');
    EXPECT_FALSE(screen->waitingForKey);
}

// stillWaiting tells two failures apart: a key bound elsewhere ends the capture, while a code
// outside the range is passed over and leaves it open.
struct CaptureCase {
    const char* name;
    BoxPoint box;
    std::vector<int> held;
    KeyField key;
    int expected;
    bool stillWaiting;
};

TEST_F(OptionsScreen, CaptureRefusesKeysBoundElsewhereAndIgnoresCodesOutsideItsRange) {
    // W is bound to up, so left refuses it and keeps A. With C and B both down, B is taken
    // although C was pressed first, because codes are tried from the lowest. Code 31 lies just
    // below the space, and GLFW's escape and arrow codes start at 256, so the capture ignores them
    // and waits on.
    const CaptureCase cases[] = {
        {"up key on the left direction", leftKey, {'W'}, &platform::Opciones::keyLeft, 'A', false},
        {"right key on the up direction", upKey, {'D'}, &platform::Opciones::keyUp, 'W', false},
        {"its own key again", downKey, {'S'}, &platform::Opciones::keyDown, 'S', false},
        {"lowest held code wins", rightKey, {'C', 'B'}, &platform::Opciones::keyRight, 'B', false},
        {"digit", upKey, {'7'}, &platform::Opciones::keyUp, '7', false},
        {"arrow key", upKey, {GLFW_KEY_RIGHT}, &platform::Opciones::keyUp, 'W', true},
        {"escape", downKey, {GLFW_KEY_ESCAPE}, &platform::Opciones::keyDown, 'S', true},
        {"below space", leftKey, {31}, &platform::Opciones::keyLeft, 'A', true},
    };
    for (const CaptureCase& c : cases) {
        SCOPED_TRACE(c.name);
        settings.keyUp = 'W';
        settings.keyDown = 'S';
        settings.keyRight = 'D';
        settings.keyLeft = 'A';
        // The cases that end still waiting would otherwise block the next click.
        screen->waitingForKey = false;
        for (int key : c.held) {
            input.pressKey(key);
        }
        clickOutput(c.box.nx, c.box.ny);
        // Released before the next case, or a key left down would be taken by that case's capture.
        for (int key : c.held) {
            input.releaseKey(key);
        }
        EXPECT_EQ(settings.*c.key, c.expected);
        EXPECT_EQ(screen->waitingForKey, c.stillWaiting);
    }
}

// Refusal closes the capture and does not ask again, so the P that follows meets a screen that is
// no longer listening. W also stays with its own direction.
TEST_F(OptionsScreen, ARefusedKeyEndsTheCaptureAndTheNextKeyIsNotTaken) {
    input.pressKey('W');
    clickOutput(rightKey.nx, rightKey.ny);
    input.releaseKey('W');
    EXPECT_FALSE(screen->waitingForKey);
    input.pressKey('P');
    screen->update();
    EXPECT_EQ(settings.keyRight, 'D');
    EXPECT_EQ(settings.keyUp, 'W');
}

TEST_F(OptionsScreen, WhileCapturingClicksAreIgnoredUntilAKeyComes) {
    // No key is down in either frame of this click, so the capture is still open when it returns.
    clickOutput(upKey.nx, upKey.ny);
    ASSERT_TRUE(screen->waitingForKey);
    ScreenId next = screens::Options;
    std::string output = clickOutput(back.nx, back.ny, &next);
    // Not even the coordinates are printed: the capture comes before the handling of clicks, so
    // the back box neither answers nor restores anything.
    EXPECT_EQ(output, "");
    EXPECT_EQ(next, screens::Options);
    output = clickOutput(fovRight.nx, fovRight.ny);
    EXPECT_EQ(settings.fov, 30);
    // An arrow key lies outside the range that can be bound, so it does not end the capture; the Y
    // after it does.
    input.pressKey(GLFW_KEY_RIGHT);
    screen->update();
    EXPECT_TRUE(screen->waitingForKey);
    input.pressKey('Y');
    screen->update();
    EXPECT_FALSE(screen->waitingForKey);
    EXPECT_EQ(settings.keyUp, 'Y');
}

// Sticky keys keep a tap until the key is next read. Letters tapped before the click (one
// below the fresh key, one above) must neither be taken nor linger: the click frame reads
// them and lets them go, and the capture waits for a key that comes after the click,
// however it comes.
struct FreshKeyCase {
    const char* name;
    // Runs with the box's button still down from the click frame.
    std::function<void(platform::ScriptedInput&, PantallaOpciones&)> afterTheClickFrame;
};

TEST_F(OptionsScreen, ATapFromBeforeTheClickIsNotTakenButAKeyAfterItIs) {
    // All three ways end with K bound. In the second the tap is over before the next frame, and in
    // the third it falls in a latched frame that reads no keys, so both rely on the sticky state
    // keeping the tap until it is read.
    const FreshKeyCase cases[] = {
        {"held down",
         [](platform::ScriptedInput& in, PantallaOpciones& screen) {
             in.releaseButton(GLFW_MOUSE_BUTTON_LEFT);
             screen.update();
             in.pressKey('K');
             screen.update();
             in.releaseKey('K');
         }},
        {"tapped between two frames",
         [](platform::ScriptedInput& in, PantallaOpciones& screen) {
             in.releaseButton(GLFW_MOUSE_BUTTON_LEFT);
             screen.update();
             in.tapKey('K');
             screen.update();
         }},
        {"tapped while the button was still down",
         [](platform::ScriptedInput& in, PantallaOpciones& screen) {
             in.tapKey('K');
             screen.update(); // latched: no key is read
             in.releaseButton(GLFW_MOUSE_BUTTON_LEFT);
             screen.update();
         }},
    };
    for (const FreshKeyCase& c : cases) {
        SCOPED_TRACE(c.name);
        settings.keyUp = 'W';
        // Closes whatever an earlier case may have left open, as the click would otherwise be
        // ignored.
        screen->waitingForKey = false;
        input.tapKey('B');
        input.tapKey('X');
        testing::internal::CaptureStdout();
        moveTo(upKey.nx, upKey.ny);
        input.pressButton(GLFW_MOUSE_BUTTON_LEFT);
        screen->update();
        EXPECT_TRUE(screen->waitingForKey);
        EXPECT_EQ(settings.keyUp, 'W');
        // Reading a sticky key returns a tap that was still pending, so a false answer here means
        // that the click frame has already used it up.
        EXPECT_FALSE(platform::isKeyPressed(window(), 'B')) << "stale tap left unread";
        EXPECT_FALSE(platform::isKeyPressed(window(), 'X')) << "stale tap left unread";

        c.afterTheClickFrame(input, *screen);
        testing::internal::GetCapturedStdout();
        EXPECT_FALSE(screen->waitingForKey);
        EXPECT_EQ(settings.keyUp, 'K');
    }
}

// Printed values -----------------------------------------------------------------------

bool sameCaption(const PantallaOpciones::Caption& a, const PantallaOpciones::Caption& b) {
    return a.text == b.text && a.x == b.x && a.y == b.y && a.size == b.size;
}

// Used for failure messages, so a mismatch shows the complete lists side by side.
std::string describe(const std::vector<PantallaOpciones::Caption>& captions) {
    std::ostringstream out;
    for (const auto& c : captions) {
        out << "\"" << c.text << "\" (" << c.x << ", " << c.y << ") " << c.size << "\n";
    }
    return out.str();
}

void expectCaptions(const std::vector<PantallaOpciones::Caption>& actual,
                    const std::vector<PantallaOpciones::Caption>& expected) {
    // The function returns void because ASSERT needs that, and a failure leaves this helper, not
    // the calling test. It keeps the loop from reading past a shorter list.
    ASSERT_EQ(actual.size(), expected.size()) << describe(actual);
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_TRUE(sameCaption(actual[i], expected[i])) << "caption " << i << "\nactual:\n"
                                                         << describe(actual) << "expected:\n"
                                                         << describe(expected);
    }
}

TEST_F(OptionsScreen, PrintsTheDefaultValuesAtTheirPlaces) {
    // The order is fixed: resolution, mode, sound, field of view, then the keys for up, down, left
    // and right. Other tests index the list by it.
    expectCaptions(screen->captions(), {{"1024x768", 428, 415, 20},
                                        {"JUEGO 2D", 427, 215, 20},
                                        {"SI", 487, 160, 20},
                                        {"30", 487, 103, 20},
                                        {"W", 550, 362, 20},
                                        {"S", 550, 330, 20},
                                        {"A", 550, 302, 20},
                                        {"D", 550, 275, 20}});
}

TEST_F(OptionsScreen, PrintsEditedValuesAndThePromptInPlaceOfTheKeyBeingSet) {
    settings.resolutionIndex = 4;
    settings.gameMode = 2;
    settings.sound = 2;
    settings.fov = 115;
    // Starts a capture for the right direction with no key down, so the prompt takes the place of
    // D. It has its own height and size, 280 and 15 instead of 275 and 20.
    clickOutput(rightKey.nx, rightKey.ny);
    expectCaptions(screen->captions(), {{"2560x1440", 428, 415, 20},
                                        {"JUEGO 3D", 427, 215, 20},
                                        {"NO", 487, 160, 20},
                                        {"115", 487, 103, 20},
                                        {"W", 550, 362, 20},
                                        {"S", 550, 330, 20},
                                        {"A", 550, 302, 20},
                                        {"Pulsa una tecla", 550, 280, 15}});
}

TEST_F(OptionsScreen, ValuesFromABadFileStillPrintReadably) {
    settings.resolutionIndex = 9; // out of the table: shown as its nearest entry
    // Neither key has a plain character to print, so both are shown as a question mark.
    settings.keyUp = GLFW_KEY_WORLD_1;
    settings.keyDown = GLFW_KEY_F1;
    auto captions = screen->captions();
    // Index 0 is the resolution, and 4 and 5 are the up and down keys. Resolution 9 is shown as
    // the last entry, 4, and -3 further down as the first, 0.
    EXPECT_EQ(captions[0].text, "2560x1440");
    EXPECT_EQ(captions[4].text, "?");
    EXPECT_EQ(captions[5].text, "?");
    settings.resolutionIndex = -3;
    EXPECT_EQ(screen->captions()[0].text, "800x600");
}

TEST_F(OptionsScreen, AFrameDrawsWithoutGlErrors) {
    // Drains errors left by the set-up, so that the check below covers just the frames of the
    // click.
    while (glGetError() != GL_NO_ERROR) {
    }
    // Runs two frames, and the press opens a key capture, so the prompt is among the texts of this
    // check.
    clickOutput(upKey.nx, upKey.ny);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

} // namespace
