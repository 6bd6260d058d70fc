// Looking away from a game as a player does: another window takes the focus during a 3D
// or a 2D game, the game shows "PAUSA" and stands still, "TIEMPO:" with it, and once the
// game's window has the focus again a key goes on; the time stored at the end leaves the
// span away out.
#include "support/GameProcess.h"
#include "support/OtherWindow.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>

namespace {

using test::differingPixels;
using test::GameProcess;
using test::Screenshot;
using test::showsPicture;
using Clock = std::chrono::steady_clock;

const std::string settings3D = "1024 768 1\n0\n87 83 68 65\n2\n1\n30\n";

double secondsBetween(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double>(to - from).count();
}

// Where the time is shown: after "TIEMPO:" at the top left in 3D, after "Tiempo:" near the
// top centre in 2D.
struct TimeBox {
    double nx0, ny0, nx1, ny1;
};
const TimeBox time3D{-0.65, 0.8, -0.2, 0.93};
const TimeBox time2D{-0.12, 0.76, 0.4, 0.9};

size_t timeChanges(const TimeBox& box, const Screenshot& first, const Screenshot& second) {
    return differingPixels(first, second, box.nx0, box.ny0, box.nx1, box.ny1);
}

// "PAUSA" stands in the middle of the view.
size_t pauseWordChanges(const Screenshot& first, const Screenshot& second) {
    return differingPixels(first, second, -0.3, -0.05, 0.3, 0.15);
}

bool waitForTimeToRun(GameProcess& game, const TimeBox& box, const Screenshot& from) {
    return game.waitForScreen(
        [&](const Screenshot& shot) { return timeChanges(box, from, shot) > 10; });
}

// Waits, to a deadline, until the time shows the same value in two looks 0.3 s apart.
bool waitForTimeToStop(GameProcess& game, const TimeBox& box) {
    const auto end = Clock::now() + GameProcess::Seconds(10);
    Screenshot before = game.screenshot();
    while (Clock::now() < end) {
        GameProcess::pause(GameProcess::Seconds(0.3));
        Screenshot after = game.screenshot();
        if (timeChanges(box, before, after) == 0) {
            return true;
        }
        before = after;
    }
    return false;
}

struct LookAwayCase {
    const char* name;
    std::string settings;
    TimeBox time;
    const char* walkKey; // walks the player off the arena
};

class LookAway : public ::testing::TestWithParam<LookAwayCase> {};

TEST_P(LookAway, TheGameStandsStillWhileAwayAndTheStoredTimeLeavesThatSpanOut) {
    const LookAwayCase& c = GetParam();
    test::OtherWindow other;
    ASSERT_TRUE(other.opened());
    GameProcess game(c.settings);
    ASSERT_TRUE(game.waitForWindow()) << game.output();
    ASSERT_TRUE(game.waitForScreen(showsPicture)) << "the menu never showed";
    GameProcess::pause(GameProcess::Seconds(0.3));
    const Clock::time_point beforeStart = Clock::now();
    game.click(0.48, 0.72); // JUGAR
    game.moveTo(0.0, 0.3);  // the pointer parked over the arena
    GameProcess::pause(GameProcess::Seconds(0.5));
    const Screenshot running = game.screenshot();
    ASSERT_TRUE(waitForTimeToRun(game, c.time, running)) << "the time never ran";

    other.takeFocus();
    ASSERT_TRUE(waitForTimeToStop(game, c.time)) << "the time ran on while away";
    const Clock::time_point awaySeen = Clock::now();
    // Stopped by the pause, not by a death.
    ASSERT_EQ(game.outputCount("muerto\n"), 0u) << "the player died while away";
    const Screenshot paused = game.screenshot();
    paused.save(game.runDir().file("paused.ppm"));
    EXPECT_GT(pauseWordChanges(running, paused), 100u) << "no PAUSA over the game";
    GameProcess::pause(GameProcess::Seconds(2.5));
    const Screenshot later = game.screenshot();
    EXPECT_EQ(later.pixelsDifferingFrom(paused), 0u) << "the world moved while away";

    const Clock::time_point back = Clock::now();
    game.focusWindow();
    game.tapKey("space");
    EXPECT_TRUE(waitForTimeToRun(game, c.time, later)) << "the game did not go on";

    game.keyDown(c.walkKey);
    const bool died = game.waitForOutput("muerto\n", GameProcess::Seconds(30));
    game.keyUp(c.walkKey);
    const Clock::time_point deathSeen = Clock::now();
    ASSERT_TRUE(died) << game.output();
    GameProcess::pause(GameProcess::Seconds(0.5));
    game.click(0.25, -0.8); // MENU
    const std::vector<std::string> read =
        game.waitForLines("puntuaciones.txt", test::startsWithAStoredTime);
    ASSERT_FALSE(read.empty()) << game.output();
    const double stored = std::strtod(read[0].c_str(), nullptr);
    // The game ran at most from the click on JUGAR to the death, less the span it was seen
    // paused; counting that span would put the time above this.
    EXPECT_LT(stored, secondsBetween(beforeStart, deathSeen) - secondsBetween(awaySeen, back))
        << "started " << secondsBetween(beforeStart, awaySeen) << " s before the pause was seen";
    EXPECT_GT(stored, 0.0);
}

INSTANTIATE_TEST_SUITE_P(Modes, LookAway,
                         ::testing::Values(LookAwayCase{"game3D", settings3D, time3D, "w"},
                                           LookAwayCase{"game2D", "", time2D, "a"}),
                         [](const ::testing::TestParamInfo<LookAwayCase>& info) {
                             return info.param.name;
                         });

} // namespace
