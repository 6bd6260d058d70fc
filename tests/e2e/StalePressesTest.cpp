// Presses made on one screen do not act on the next, and presses made on a screen always do:
// a C tapped on the results or on the main menu (where nothing reads it, so sticky keys keep
// it) does not start the next 3D game paused in the free camera, while a C pressed during
// the game still toggles it; and the fire button held through the death and let go outside
// the window loses the player no click on the results.
#include "support/GameProcess.h"
#include "support/ResultsScreen.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>

namespace {

using test::GameProcess;
using test::Screenshot;
using test::showsPicture;

// The saved settings of a player who chose "JUEGO 3D": default keys, sound on, fov 30.
const std::string settings3D = "1024 768 1\n0\n87 83 68 65\n2\n1\n30\n";

// Pixels that differ clearly between two screenshots within the seconds shown after
// "TIEMPO:" at the top left.
size_t timeChanges(const Screenshot& first, const Screenshot& second) {
    size_t different = 0;
    for (double ny = 0.8; ny < 0.93; ny += 0.005) {
        for (double nx = -0.65; nx < -0.2; nx += 0.005) {
            Screenshot::Rgb p = first.atNormalised(nx, ny);
            Screenshot::Rgb q = second.atNormalised(nx, ny);
            if (std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) > 30) {
                ++different;
            }
        }
    }
    return different;
}

// Movement is per frame, so walking off the arena takes longer the slower the machine draws;
// this only keeps a broken game from holding the test for ever.
const GameProcess::Seconds walkOutDeadline(120);

// Waits until the screen has left `before` behind (another screen is up), and returns it.
bool waitForScreenOtherThan(GameProcess& game, const Screenshot& before, Screenshot& now) {
    return game.waitForScreen([&](const Screenshot& shot) {
        now = shot;
        return shot.pixelsDifferingFrom(before) > 100000u;
    });
}

// The game view, running or paused, has the "TIEMPO:" label at the top left; the results
// have nothing bright there.
bool showsTimeLabel(const Screenshot& shot) {
    return shot.width > 0 && shot.meanBrightness(-0.95, 0.82, -0.66, 0.9) > 18.0;
}

// Waits, to a deadline, for "TIEMPO:" to show another value than in `from`.
bool waitForTimeToRun(GameProcess& game, const Screenshot& from) {
    return game.waitForScreen([&](const Screenshot& shot) { return timeChanges(from, shot) > 10; });
}

// Waits, to a deadline, until "TIEMPO:" shows the same value in two looks 0.3 s apart.
bool waitForTimeToStop(GameProcess& game) {
    const auto end = std::chrono::steady_clock::now() + GameProcess::Seconds(10);
    Screenshot before = game.screenshot();
    while (std::chrono::steady_clock::now() < end) {
        GameProcess::pause(GameProcess::Seconds(0.3));
        Screenshot after = game.screenshot();
        if (timeChanges(before, after) == 0) {
            return true;
        }
        before = after;
    }
    return false;
}

// Mouse buttons and moves in the X screen's own pixels, beyond what GameProcess offers:
// the button held down across screens and a pointer outside the game's window.
void xdotool(const std::string& arguments) {
    const std::string command = "xdotool " + arguments + " >/dev/null 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
}

// Waits for the menu, then leaves a moment for the game to settle on it.
Screenshot waitForMenu(GameProcess& game) {
    Screenshot menu;
    EXPECT_TRUE(game.waitForWindow()) << game.output();
    EXPECT_TRUE(game.waitForScreen([&](const Screenshot& shot) {
        menu = shot;
        return showsPicture(shot);
    })) << "the menu never showed";
    GameProcess::pause(GameProcess::Seconds(0.3));
    return menu;
}

TEST(StalePresses, ACTappedOnTheMenuLeavesTheNewGameRunningAndCInTheGameStillToggles) {
    GameProcess game(settings3D);
    const Screenshot menu = waitForMenu(game);
    game.moveTo(-0.9, 0.95); // inside the window, so the key goes to it, and on no button
    game.tapKey("c");
    GameProcess::pause(GameProcess::Seconds(0.2));
    game.click(0.48, 0.72); // JUGAR
    Screenshot started;
    ASSERT_TRUE(waitForScreenOtherThan(game, menu, started)) << "the 3D view never showed";
    EXPECT_TRUE(waitForTimeToRun(game, started)) << "the game started paused by the menu's C";

    game.tapKey("c");
    ASSERT_TRUE(waitForTimeToStop(game)) << "C in the game did not stop the time";
    const Screenshot frozen = game.screenshot();
    game.tapKey("c");
    EXPECT_TRUE(waitForTimeToRun(game, frozen)) << "a second C did not give the game back";
}

TEST(StalePresses, ACTappedOnTheResultsLeavesTheRetriedGameRunning) {
    GameProcess game(settings3D);
    const Screenshot menu = waitForMenu(game);
    game.click(0.48, 0.72); // JUGAR
    Screenshot playing;
    ASSERT_TRUE(waitForScreenOtherThan(game, menu, playing)) << "the 3D view never showed";
    game.keyDown("w"); // straight off the arena
    const bool died = game.waitForOutput("muerto\n", walkOutDeadline);
    game.keyUp("w");
    ASSERT_TRUE(died) << game.output();
    Screenshot results;
    ASSERT_TRUE(test::waitForResults(game, &results)) << "no game-over overlay";

    game.moveTo(0.0, 0.0);
    game.tapKey("c");
    GameProcess::pause(GameProcess::Seconds(0.2));
    game.click(-0.25, -0.8); // REINTENTAR
    ASSERT_TRUE(game.waitForOutput("PULSADO Intentar de nuevo\n")) << game.output();
    ASSERT_FALSE(showsTimeLabel(results));
    Screenshot retried;
    ASSERT_TRUE(game.waitForScreen([&](const Screenshot& shot) {
        retried = shot;
        return showsTimeLabel(shot);
    })) << "the results stayed";
    EXPECT_TRUE(waitForTimeToRun(game, retried)) << "the retried game started paused by the C";
}

TEST(StalePresses, TheFireButtonLetGoOutsideTheWindowLosesNoClickOnTheResults) {
    GameProcess game(settings3D);
    const Screenshot menu = waitForMenu(game);
    game.click(0.48, 0.72); // JUGAR
    Screenshot playing;
    ASSERT_TRUE(waitForScreenOtherThan(game, menu, playing)) << "the 3D view never showed";
    xdotool("mousedown 1"); // firing all the way to the death
    game.keyDown("w");
    const bool died = game.waitForOutput("muerto\n", walkOutDeadline);
    game.keyUp("w");
    ASSERT_TRUE(died) << game.output();
    Screenshot results;
    ASSERT_TRUE(test::waitForResults(game, &results)) << "no game-over overlay";
    // The results gave the cursor back: it leaves the window (1024 x 768 at the screen's
    // corner) and the button comes up out there, where the window sees no release.
    xdotool("mousemove 2400 1400");
    xdotool("mouseup 1");

    game.click(-0.25, -0.8); // REINTENTAR
    EXPECT_TRUE(game.waitForOutput("PULSADO Intentar de nuevo\n")) << "the first click was lost";
    EXPECT_TRUE(game.waitForScreen(showsTimeLabel)) << "no new game";
    EXPECT_EQ(game.outputCount("PULSADO Intentar de nuevo\n"), 1u);
}

} // namespace
