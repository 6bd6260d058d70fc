// A 2D game as a player meets it: the arena on screen, walking out of it, the results
// screen and the best-times file it writes.
#include "support/GameProcess.h"
#include "support/ResultsScreen.h"

#include <gtest/gtest.h>

#include <chrono>

namespace {

using test::GameProcess;
using test::Screenshot;
using test::showsPicture;
using Clock = std::chrono::steady_clock;

// Movement is per frame, so walking to the edge takes longer the slower the machine draws;
// this only keeps a broken game from holding the test for ever.
const GameProcess::Seconds walkOutDeadline(120);

// Starts the game and clicks JUGAR once the menu shows; `clicked` gets the moment just
// before the click, which no game started by it can precede.
void startPlaying(GameProcess& game, Clock::time_point* clicked = nullptr) {
    ASSERT_TRUE(game.waitForWindow()) << game.output();
    ASSERT_TRUE(game.waitForScreen(showsPicture)) << "the menu never showed";
    GameProcess::pause(GameProcess::Seconds(0.3));
    if (clicked != nullptr) {
        *clicked = Clock::now();
    }
    game.click(0.48, 0.72);
    // Park the pointer on the arena so aiming does not matter and focus stays here.
    game.moveTo(0.0, 0.3);
}

TEST(Game2D, WalkingOutOfTheArenaKillsThePlayerAndFreezesTheScene) {
    GameProcess game;
    startPlaying(game);
    // The floor fills the view: no large black areas in the middle of the arena.
    Screenshot running;
    EXPECT_TRUE(game.waitForScreen([&](const Screenshot& shot) {
        running = shot;
        return shot.meanBrightness(-0.5, -0.5, 0.5, 0.5) > 10.0;
    })) << "no arena floor";
    // The player stands at the centre over the floor: the centre differs from the floor
    // a little way off.
    Screenshot::Rgb centre = running.atNormalised(0.0, 0.0);
    Screenshot::Rgb floor = running.atNormalised(0.3, 0.3);
    EXPECT_GT(std::abs(centre.r - floor.r) + std::abs(centre.g - floor.g) +
                  std::abs(centre.b - floor.b),
              30);
    EXPECT_FALSE(test::showsResults(running)) << "the running game passes for the results";

    game.keyDown("d");
    bool died = game.waitForOutput("muerto\n", walkOutDeadline);
    game.keyUp("d");
    ASSERT_TRUE(died) << game.output();

    Screenshot first;
    ASSERT_TRUE(test::waitForResults(game, &first)) << "no results after the death";
    // Nothing may move behind the results, however long one looks.
    GameProcess::pause(GameProcess::Seconds(1.0));
    Screenshot second = game.screenshot();
    EXPECT_LT(first.pixelsDifferingFrom(second), 50u) << "the dead world kept moving";
    EXPECT_GT(running.pixelsDifferingFrom(first), 1000u) << "no game-over overlay";
}

TEST(Game2D, TheMenuButtonStoresTheTimeAsTheFirstOfTenLines) {
    GameProcess game;
    Clock::time_point clicked;
    startPlaying(game, &clicked);
    game.keyDown("a");
    bool died = game.waitForOutput("muerto\n", walkOutDeadline);
    // The game's run lies between the click that started it and the death read here.
    const double observed = GameProcess::Seconds(Clock::now() - clicked).count();
    game.keyUp("a");
    ASSERT_TRUE(died) << game.output();
    ASSERT_TRUE(test::waitForResults(game)) << "no results after the death";

    game.click(0.25, -0.8); // MENU
    ASSERT_TRUE(game.waitForOutput("PULSADO Menu\n_______________________\n")) << game.output();

    const std::vector<std::string> read =
        game.waitForLines("puntuaciones.txt", test::startsWithAStoredTime);
    ASSERT_EQ(read.size(), 10u) << game.runDir().read("puntuaciones.txt");
    float first = std::stof(read[0]);
    // Walking from the centre to the edge takes about two seconds at the game's 60 frames a
    // second, and longer on a slower machine, never less.
    EXPECT_GT(first, 1.0f);
    EXPECT_LE(first, observed + 0.01) << "more time stored than the test saw pass";
    EXPECT_EQ(read[0].size() - read[0].find('.'), 7u) << "not a %f line: " << read[0];
    for (size_t i = 1; i < read.size(); ++i) {
        EXPECT_EQ(read[i], "0.000000");
    }

    // Back at the menu: the best results list it, and their back button returns.
    game.click(0.48, 0.0);
    ASSERT_TRUE(game.waitForScreen([](const Screenshot& s) { return showsPicture(s); }));
    game.click(0.7, -0.8);
    game.click(0.48, -0.7); // SALIR, from the menu again
    EXPECT_EQ(game.waitForExit(), 0) << game.output();
}

} // namespace
