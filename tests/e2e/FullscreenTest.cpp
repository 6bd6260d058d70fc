// Fullscreen as a player meets it: F11 fills the screen with the menu kept in its shape
// between black bars, a click on a button still acts, Alt+Enter brings the window back, and
// the choice holds for the next start.
#include "support/GameProcess.h"

#include <gtest/gtest.h>

#include <chrono>

namespace {

using test::GameProcess;
using test::Screenshot;
using test::showsPicture;

bool differs(const Screenshot& a, const Screenshot& b) {
    return a.pixelsDifferingFrom(b, 60) > a.rgb.size() / 3 / 10;
}

// The X server's screen, as the test command starts it.
int screenWidth() {
    return 2600;
}
int screenHeight() {
    return 1500;
}

// Waits, to a deadline, until the window has the given size; reads it on each look.
bool waitForWindowSize(GameProcess& game, int width, int height) {
    const auto end = std::chrono::steady_clock::now() + GameProcess::Seconds(10);
    while (std::chrono::steady_clock::now() < end) {
        game.readWindowSize();
        if (game.windowWidth() == width && game.windowHeight() == height) {
            return true;
        }
        GameProcess::pause(GameProcess::Seconds(0.1));
    }
    return false;
}

// A point of the 1024 x 768 menu picture, in the window's normalised coordinates, with the
// picture as large as the window's height allows and centred between bars.
double windowNxOfPicture(const GameProcess& game, double nx) {
    const double pictureWidth = game.windowHeight() * 1024.0 / 768.0;
    const double left = (game.windowWidth() - pictureWidth) / 2.0;
    const double x = left + (nx + 1.0) / 2.0 * pictureWidth;
    return x / game.windowWidth() * 2.0 - 1.0;
}

// A 4:3 picture as high as the screen: 2000 x 1500 from x = 300, black bars beside it.
bool showsPictureBetweenBars(const GameProcess& game, const Screenshot& shot) {
    const double barEdge = windowNxOfPicture(game, -1.0);
    return shot.width == screenWidth() &&
           shot.meanBrightness(-1.0, -1.0, barEdge - 0.01, 1.0) < 1.0 &&
           shot.meanBrightness(-barEdge + 0.01, -1.0, 1.0, 1.0) < 1.0 &&
           shot.meanBrightness(barEdge + 0.01, -1.0, -barEdge - 0.01, 1.0) > 5.0;
}

std::string lastLine(const std::string& text) {
    const size_t end = text.find_last_not_of('\n');
    const size_t start = text.rfind('\n', end);
    return text.substr(start == std::string::npos ? 0 : start + 1, end - start);
}

TEST(Fullscreen, F11FillsTheScreenAButtonStillActsAndAltEnterRestoresTheWindow) {
    GameProcess game;
    ASSERT_TRUE(game.waitForWindow()) << game.output();
    ASSERT_EQ(game.windowWidth(), 1024);
    ASSERT_TRUE(game.waitForScreen(showsPicture)) << "the menu never showed";
    GameProcess::pause(GameProcess::Seconds(0.3));

    game.tapKey("F11");
    ASSERT_TRUE(waitForWindowSize(game, screenWidth(), screenHeight()))
        << game.windowWidth() << " x " << game.windowHeight();
    ASSERT_NEAR(windowNxOfPicture(game, -1.0), -1.0 + 600.0 / 2600.0, 1e-9);
    Screenshot menu;
    ASSERT_TRUE(game.waitForScreen([&](const Screenshot& shot) {
        menu = shot;
        return showsPictureBetweenBars(game, shot);
    })) << "no menu between black bars";
    EXPECT_EQ(lastLine(game.runDir().read("opciones.txt")), "1");

    // CREDITOS near its left end: inside the button as drawn, but left of it if the whole
    // window were the picture.
    EXPECT_LT(windowNxOfPicture(game, 0.13), 0.11);
    game.click(windowNxOfPicture(game, 0.13), -0.35);
    ASSERT_TRUE(game.waitForScreen([&](const Screenshot& s) { return differs(s, menu); }))
        << "the click on CREDITOS did nothing";
    Screenshot credits = game.screenshot();
    game.click(windowNxOfPicture(game, 0.7), -0.82); // ATRAS
    ASSERT_TRUE(game.waitForScreen([&](const Screenshot& s) { return differs(s, credits); }))
        << "the click on ATRAS did nothing";

    game.keyDown("alt");
    game.tapKey("Return");
    game.keyUp("alt");
    ASSERT_TRUE(waitForWindowSize(game, 1024, 768))
        << game.windowWidth() << " x " << game.windowHeight();
    EXPECT_EQ(game.runDir().read("opciones.txt"), "1024 768 1\n0\n87 83 68 65\n1\n1\n30\n0\n");
    ASSERT_TRUE(game.waitForScreen(showsPicture));
    game.click(0.48, -0.7); // SALIR, at its windowed place
    EXPECT_EQ(game.waitForExit(), 0) << game.output();
}

TEST(Fullscreen, AStartWithTheChoiceSavedOpensFullscreenAndF11GivesTheSavedSize) {
    GameProcess game("800 600 0\n0\n87 83 68 65\n1\n1\n30\n1\n");
    ASSERT_TRUE(game.waitForWindow()) << game.output();
    ASSERT_TRUE(waitForWindowSize(game, screenWidth(), screenHeight()))
        << game.windowWidth() << " x " << game.windowHeight();
    ASSERT_TRUE(game.waitForScreen([&](const Screenshot& shot) {
        return showsPictureBetweenBars(game, shot);
    })) << "no menu between black bars";
    game.tapKey("F11");
    ASSERT_TRUE(waitForWindowSize(game, 800, 600))
        << game.windowWidth() << " x " << game.windowHeight();
    EXPECT_EQ(game.runDir().read("opciones.txt"), "800 600 0\n0\n87 83 68 65\n1\n1\n30\n0\n");
}

} // namespace
