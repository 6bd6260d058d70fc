// A 3D game as a player meets it: the floor and the weapon in view, the time counting and
// frozen by the free camera, walking off the arena, the results and the stored time.
#include "support/GameProcess.h"
#include "support/ResultsScreen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>

namespace {

using test::differingPixels;
using test::GameProcess;
using test::Screenshot;
using test::showsPicture;

// The saved settings of a player who chose "JUEGO 3D": default keys, sound on, fov 30.
const std::string settings3D = "1024 768 1\n0\n87 83 68 65\n2\n1\n30\n";

// The seconds shown after "TIEMPO:" at the top left.
size_t timeChanges(const Screenshot& first, const Screenshot& second) {
    return differingPixels(first, second, -0.65, 0.8, -0.2, 0.93);
}

// The 3D view's sky: the band above the horizon and below "TIEMPO:" is empty and dark.
bool showsDarkSky(const Screenshot& shot) {
    return shot.width > 0 && shot.meanBrightness(-0.9, 0.5, 0.9, 0.75) < 8.0;
}

// Starts the game and clicks JUGAR once the menu shows; `clicked` gets the moment just
// before the click, which no game started by it can precede.
void startPlaying(GameProcess& game, std::chrono::steady_clock::time_point* clicked = nullptr) {
    ASSERT_TRUE(game.waitForWindow()) << game.output();
    ASSERT_TRUE(game.waitForScreen(showsPicture)) << "the menu never showed";
    GameProcess::pause(GameProcess::Seconds(0.3));
    if (clicked != nullptr) {
        *clicked = std::chrono::steady_clock::now();
    }
    game.click(0.48, 0.72); // JUGAR
    ASSERT_TRUE(game.waitForScreen(showsDarkSky)) << "the 3D view never showed";
    GameProcess::pause(GameProcess::Seconds(0.5)); // a few frames into the game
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

TEST(Game3D, TheViewShowsTheFloorAndTheWeaponAndCFreezesTheTime) {
    GameProcess game(settings3D);
    startPlaying(game);
    Screenshot view = game.screenshot();
    view.save(game.runDir().file("view.ppm"));
    // The floor under the horizon: lit stone, not the black of an empty view.
    EXPECT_GT(view.meanBrightness(-0.6, -0.9, -0.1, -0.3), 12.0) << "no floor below the horizon";
    // The weapon stands in the lower right: that quarter differs from its mirror on the left.
    size_t weapon = 0;
    for (double ny = -0.95; ny < -0.3; ny += 0.01) {
        for (double nx = 0.3; nx < 0.95; nx += 0.01) {
            Screenshot::Rgb right = view.atNormalised(nx, ny);
            Screenshot::Rgb left = view.atNormalised(-nx, ny);
            if (std::abs(right.r - left.r) + std::abs(right.g - left.g) +
                    std::abs(right.b - left.b) >
                40) {
                ++weapon;
            }
        }
    }
    EXPECT_GT(weapon, 200u) << "no weapon in the lower right (see view.ppm in the run folder)";

    Screenshot running = game.screenshot();
    EXPECT_TRUE(game.waitForScreen([&](const Screenshot& shot) {
        return timeChanges(running, shot) > 10;
    })) << "TIEMPO does not count";

    game.tapKey("c");
    ASSERT_TRUE(waitForTimeToStop(game)) << "TIEMPO ran in the free camera";
    Screenshot frozen = game.screenshot();
    GameProcess::pause(GameProcess::Seconds(0.8));
    EXPECT_EQ(timeChanges(frozen, game.screenshot()), 0u) << "TIEMPO ran in the free camera";

    game.tapKey("c");
    EXPECT_TRUE(game.waitForScreen([&](const Screenshot& shot) {
        return timeChanges(frozen, shot) > 10;
    })) << "TIEMPO did not resume";
}

// Pixels of a screenshot in a colour family, over the whole view.
size_t pixelsWhere(const Screenshot& shot, bool (*colour)(Screenshot::Rgb)) {
    size_t count = 0;
    for (int y = 0; y < shot.height; y += 2) {
        for (int x = 0; x < shot.width; x += 2) {
            count += colour(shot.at(x, y)) ? 1 : 0;
        }
    }
    return count;
}
bool yellow(Screenshot::Rgb p) {
    return p.r > 120 && p.g > 120 && p.b < p.r / 2;
}
bool red(Screenshot::Rgb p) {
    return p.r > 110 && p.g < p.r / 3 && p.b < p.r / 3;
}

TEST(Game3D, ADaggerComesWithItsRingAndReleasesSkulls) {
    GameProcess game(settings3D);
    startPlaying(game);
    ASSERT_TRUE(game.waitForOutput("Genera cada: 15\n", GameProcess::Seconds(15))) << game.output();
    EXPECT_NE(game.output().find("MEGA LOL "), std::string::npos);
    // Look a little up, then keep turning until both have been in view. The skulls scatter
    // from the dagger and home in on the player, so on a loaded machine they may come into
    // view only on a later turn: the sweep runs to a deadline, not a fixed number of steps.
    game.moveBy(0, -40);
    size_t mostYellow = 0;
    size_t mostRed = 0;
    const auto end = std::chrono::steady_clock::now() + GameProcess::Seconds(25);
    while ((mostYellow <= 40 || mostRed <= 10) && std::chrono::steady_clock::now() < end &&
           game.output().find("muerto") == std::string::npos) {
        Screenshot view = game.screenshot();
        if (pixelsWhere(view, yellow) > mostYellow) {
            mostYellow = pixelsWhere(view, yellow);
            view.save(game.runDir().file("dagger.ppm"));
        }
        mostRed = std::max(mostRed, pixelsWhere(view, red));
        game.moveBy(75, 0); // 15 degrees
    }
    EXPECT_GT(mostYellow, 40u) << "no yellow dagger came into view";
    EXPECT_GT(mostRed, 10u) << "no red skulls or ring gems came into view";
}

TEST(Game3D, WalkingOffTheArenaShowsTheResultsAndTheMenuButtonStoresTheTime) {
    GameProcess game(settings3D);
    std::chrono::steady_clock::time_point clicked;
    startPlaying(game, &clicked);
    Screenshot playing = game.screenshot();
    EXPECT_FALSE(test::showsResults(playing)) << "the running game passes for the results";
    // Ten units ahead at 0.05 a frame: about 3.3 s at 60 frames a second, longer on a slower
    // machine; the deadline only keeps a broken game from holding the test for ever.
    game.keyDown("w");
    const bool died = game.waitForOutput("muerto\n", GameProcess::Seconds(120));
    // The game's run lies between the click that started it and the death read here.
    const double observed =
        GameProcess::Seconds(std::chrono::steady_clock::now() - clicked).count();
    game.keyUp("w");
    ASSERT_TRUE(died) << game.output();

    Screenshot results;
    ASSERT_TRUE(test::waitForResults(game, &results)) << "no results after the death";
    EXPECT_GT(results.pixelsDifferingFrom(playing), 100000u) << "no game-over overlay";
    // "ASESINADAS:", "TIEMPO:" and "GEMAS:" stand left of centre on three lines.
    for (double ny : {-0.12, -0.32, -0.52}) {
        Screenshot::Rgb brightest{0, 0, 0};
        for (double nx = -0.25; nx < 0.05; nx += 0.003) {
            for (double dy = 0.0; dy < 0.05; dy += 0.005) {
                Screenshot::Rgb p = results.atNormalised(nx, ny + dy);
                if (p.r + p.g + p.b > brightest.r + brightest.g + brightest.b) {
                    brightest = p;
                }
            }
        }
        EXPECT_GT(brightest.r + brightest.g + brightest.b, 450) << "no text line at ny " << ny;
    }

    game.click(0.25, -0.8); // MENU
    ASSERT_TRUE(game.waitForOutput("PULSADO Menu\n_______________________\n")) << game.output();
    const std::vector<std::string> read =
        game.waitForLines("puntuaciones.txt", test::startsWithAStoredTime);
    ASSERT_EQ(read.size(), 10u) << game.runDir().read("puntuaciones.txt");
    const float first = std::stof(read[0]);
    EXPECT_GT(first, 2.0f); // never faster than 60 frames a second
    EXPECT_LE(first, observed + 0.01) << "more time stored than the test saw pass";
    for (const std::string& line : read) {
        EXPECT_EQ(line.size() - line.find('.'), 7u) << "not a %f line: " << line;
    }
    game.click(0.48, -0.7); // SALIR
    EXPECT_EQ(game.waitForExit(), 0) << game.output();
}

} // namespace
