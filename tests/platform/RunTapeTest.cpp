// The tape between the game and the platform: a recorded pass answers from its one sample,
// and playing it back answers every read as it was answered, whatever the live input does.
#include "platform/RunTape.h"
#include "platform/Clock.h"
#include "platform/Input.h"
#include "platform/InputEvents.h"
#include "platform/Opciones.h"
#include "platform/Random.h"

#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <vector>

namespace {

using namespace platform;

// Everything one pass of a game could read, in the order a game reads it.
struct Seen {
    // The two clock readings bracket the other reads of a pass. They must be equal even though the
    // clock is moved on between them.
    Ticks clockFirst, clockLast;
    double cursorX;
    int framebufferWidth;
    // The order matters here: w and wAgain ask for the same key twice and may differ, because the
    // first read uses up a tap.
    bool w, wAgain, c, cSinceMark, cHeld, fire, fireSinceMark;
    std::uint32_t seed;
    int fov;
    bool operator==(const Seen& o) const {
        return clockFirst == o.clockFirst && clockLast == o.clockLast && cursorX == o.cursorX &&
               framebufferWidth == o.framebufferWidth && w == o.w && wAgain == o.wAgain &&
               c == o.c && cSinceMark == o.cSinceMark && cHeld == o.cHeld && fire == o.fire &&
               fireSinceMark == o.fireSinceMark && seed == o.seed && fov == o.fov;
    }
};

// Makes one pass's worth of reads, for recording and replaying alike. A replay is checked against
// the reads made while recording, so changing their number or order here changes what both sides
// do. The caller must have begun the pass.
Seen readAll(ManualClock& clock) {
    Seen seen{};
    seen.clockFirst = gameClock();
    clock.advance(7); // work inside the pass takes time; the pass still reads one instant
    seen.cursorX = cursorPosition(nullptr).x;
    seen.framebufferWidth = framebufferSize(nullptr).width;
    seen.w = isKeyPressed(nullptr, GLFW_KEY_W);
    seen.wAgain = isKeyPressed(nullptr, GLFW_KEY_W); // a tap's sticky press is used up
    seen.c = isKeyPressed(nullptr, GLFW_KEY_C);
    seen.cSinceMark = keyPressedSinceMark(GLFW_KEY_C);
    seen.cHeld = keyHeldDown(GLFW_KEY_C);
    seen.fire = isMouseButtonPressed(nullptr, GLFW_MOUSE_BUTTON_LEFT);
    seen.fireSinceMark = isMouseButtonPressedSinceMark(nullptr, GLFW_MOUSE_BUTTON_LEFT);
    seen.seed = systemSeed();
    // Building an Opciones is itself a read of the settings, so the field of view goes through the
    // tape like the other answers.
    seen.fov = Opciones().fov;
    seen.clockLast = gameClock();
    return seen;
}

// Four passes of changing input.
void script(int pass, ScriptedInput& input) {
    // Passes 0 to 3 put the cursor at 0, 100, 200 and 300 and the width at 800 to 803, so an
    // answer taken from the wrong pass shows up in the comparison.
    input.moveCursor(100.0 * pass, 50.0);
    input.setFramebufferSize(800 + pass, 600);
    if (pass == 1) {
        input.tapKey(GLFW_KEY_W);
    }
    // C and the left button go down before pass 2 and up before pass 3, so pass 2 is the one that
    // sees them held.
    if (pass == 2) {
        input.pressKey(GLFW_KEY_C);
        input.pressButton(GLFW_MOUSE_BUTTON_LEFT);
    }
    if (pass == 3) {
        input.releaseKey(GLFW_KEY_C);
        input.releaseButton(GLFW_MOUSE_BUTTON_LEFT);
    }
}

class Tape : public ::testing::Test {
  protected:
    void SetUp() override {
        std::remove("opciones.txt");
        // The temporary stream is destroyed at the end of this statement, which flushes and closes
        // the file before a test reads it. The last number, 45, is the field of view.
        std::ofstream("opciones.txt") << "1024 768 1\n0\n87 83 68 65\n2\n1\n45\n";
        markPresses();
    }
    void TearDown() override { std::remove("opciones.txt"); }

    // Leaves the tape stopped and holding four passes, ready for play. The scripted input is local
    // and is gone on return, so a replay cannot lean on it.
    std::vector<Seen> recordFourPasses(RunTape& tape, ManualClock& clock) {
        std::vector<Seen> seen;
        ScriptedInput input;
        tape.record(77u);
        for (int pass = 0; pass < 4; ++pass) {
            script(pass, input);
            // Time moves between passes as well as inside them. From a start of 1000 the passes
            // begin at 1016, 1039, 1062 and 1085: 16 here plus the 7 that readAll adds.
            clock.advance(16);
            EXPECT_TRUE(tape.beginPass());
            seen.push_back(readAll(clock));
            tape.endPass();
        }
        tape.stop();
        return seen;
    }
};

TEST_F(Tape, APassReadsOneInstantAndTheReplayAnswersAsTheGameWasAnswered) {
    ManualClock clock(1000);
    RunTape tape;
    const std::vector<Seen> recorded = recordFourPasses(tape, clock);
    EXPECT_EQ(recorded[0].clockFirst, recorded[0].clockLast);
    EXPECT_TRUE(recorded[1].w);
    EXPECT_FALSE(recorded[1].wAgain);
    EXPECT_TRUE(recorded[2].cSinceMark && recorded[2].cHeld && recorded[2].fire);
    EXPECT_EQ(recorded[0].fov, 45);

    // Other settings, other live input, another time: the replay sees none of it.
    std::ofstream("opciones.txt") << "1024 768 1\n0\n87 83 68 65\n2\n1\n90\n";
    ScriptedInput other;
    // W is held live throughout the replay, while the recording saw it in pass 1 alone, so a live
    // answer leaking into pass 0 would break the comparison.
    other.pressKey(GLFW_KEY_W);
    other.moveCursor(1.0, 1.0);
    clock.set(99999);
    tape.play(tape.passBytes(), 77u);
    std::vector<Seen> replayed;
    // beginPass returns false once the recorded passes are used up, which ends the loop. A replay
    // that stopped early would give a shorter vector and fail the comparison with the recording.
    while (tape.beginPass()) {
        replayed.push_back(readAll(clock));
        tape.endPass();
    }
    EXPECT_FALSE(tape.diverged());
    EXPECT_EQ(replayed, recorded);
    EXPECT_EQ(gameClock(), 99999 + 4 * 7) << "past its passes the clock is live again";
}

TEST_F(Tape, AReplayAskingSomethingElseHasDiverged) {
    ManualClock clock(1000);
    RunTape tape;
    recordFourPasses(tape, clock);
    struct Case {
        const char* name;
        std::function<void()> read;
    };
    const Case cases[] = {
        {"a key the game did not read there", [] { isKeyPressed(nullptr, GLFW_KEY_S); }},
        {"a seed too many",
         [&clock] {
             readAll(clock);
             systemSeed();
         }},
        {"fewer reads than the game made", [] { gameClock(); }},
    };
    for (const Case& c : cases) {
        // Each case plays the tape again from its start, so a divergence found in one case must
        // not carry over into the next.
        tape.play(tape.passBytes(), 77u);
        ASSERT_TRUE(tape.beginPass());
        c.read();
        tape.endPass();
        // Asked after endPass, because too few reads can be known only when the pass is over.
        EXPECT_TRUE(tape.diverged()) << c.name;
    }
}

TEST_F(Tape, PlayingOwnsTheWheelAndLeavesTheCursorFree) {
    // Static so that the handler below, a lambda without captures, can reach it. It outlives the
    // test, hence the clear before use.
    static std::vector<double> turns;
    turns.clear();
    setScrollHandler([](GLFWwindow*, double, double y) { turns.push_back(y); });
    ManualClock clock;
    RunTape tape;
    ScriptedInput input;
    tape.record(77u);
    tape.beginPass();
    // The wheel turns inside the pass, between beginPass and endPass, and the live handler must
    // still hear it while recording.
    input.scroll(2.0);
    tape.endPass();
    tape.stop();
    ASSERT_EQ(turns, std::vector<double>{2.0});

    turns.clear();
    tape.play(tape.passBytes(), 77u);
    ASSERT_TRUE(tape.beginPass());
    input.scroll(-5.0); // the watcher's wheel
    setCursorCaptured(nullptr, true);
    tape.endPass();
    EXPECT_EQ(turns, std::vector<double>{2.0});
    // The capture asked for during the replay must not reach the live input, so whoever watches
    // keeps the cursor.
    EXPECT_FALSE(input.cursorCaptured());
    setScrollHandler(nullptr);
}

TEST_F(Tape, AReplayNeverWritesTheSettingsFile) {
    std::remove("opciones.txt");
    ManualClock clock;
    ScriptedInput input;
    RunTape tape;
    tape.record(77u);
    tape.beginPass();
    Opciones recorded; // finds no file and makes one, as a player's settings do
    tape.endPass();
    tape.stop();
    // Shows that recording really wrote the file. Without this, its absence after the replay would
    // prove nothing.
    ASSERT_TRUE(std::ifstream("opciones.txt").good());
    std::remove("opciones.txt");

    tape.play(tape.passBytes(), 77u);
    ASSERT_TRUE(tape.beginPass());
    Opciones replayed;
    tape.endPass();
    EXPECT_EQ(replayed.fov, recorded.fov);
    EXPECT_FALSE(std::ifstream("opciones.txt").good());
}

} // namespace
