// The game as a player meets it: first start, window size from the settings file,
// the credits and back, and the exit button.
#include "support/GameProcess.h"

#include <gtest/gtest.h>

namespace {

using test::GameProcess;
using test::Screenshot;
using test::showsPicture;

// Two screenshots show different pictures when a tenth of their pixels differ clearly.
bool differs(const Screenshot& a, const Screenshot& b) {
    return a.pixelsDifferingFrom(b, 60) > a.rgb.size() / 3 / 10;
}

TEST(MenuFlow, FirstStartWritesDefaultSettingsAndOpensAt1024x768) {
    GameProcess game;
    ASSERT_TRUE(game.waitForWindow()) << game.output();
    EXPECT_EQ(game.windowWidth(), 1024);
    EXPECT_EQ(game.windowHeight(), 768);
    EXPECT_EQ(game.runDir().read("opciones.txt"), "1024 768 1\n0\n87 83 68 65\n1\n1\n30\n0\n");
}

TEST(MenuFlow, WindowTakesItsSizeFromTheFileNotTheResolutionIndex) {
    GameProcess game("800 600 3\n0\n87 83 68 65\n1\n1\n30\n");
    ASSERT_TRUE(game.waitForWindow()) << game.output();
    EXPECT_EQ(game.windowWidth(), 800);
    EXPECT_EQ(game.windowHeight(), 600);
}

TEST(MenuFlow, BrokenSizesStillOpenTheWindowAtTheTableEntry) {
    GameProcess game("-5 0 99\n0\n87 83 68 65\n1\n1\n30\n");
    ASSERT_TRUE(game.waitForWindow()) << game.output();
    EXPECT_EQ(game.windowWidth(), 2560);
    EXPECT_EQ(game.windowHeight(), 1440);
}

TEST(MenuFlow, CreditsAndBackThenExitReturnsZero) {
    GameProcess game;
    ASSERT_TRUE(game.waitForWindow()) << game.output();
    ASSERT_TRUE(game.waitForScreen(showsPicture)) << "the menu never showed";
    GameProcess::pause(GameProcess::Seconds(0.5));
    Screenshot menu = game.screenshot();

    game.click(0.48, -0.35); // CREDITOS
    ASSERT_TRUE(game.waitForScreen([&](const Screenshot& s) { return differs(s, menu); }))
        << "the credits never showed";
    Screenshot credits = game.screenshot();

    game.click(0.7, -0.82); // ATRAS
    ASSERT_TRUE(game.waitForScreen([&](const Screenshot& s) { return differs(s, credits); }))
        << "back did not return to the menu";
    EXPECT_FALSE(differs(game.screenshot(), menu));

    game.click(0.48, -0.7); // SALIR
    EXPECT_EQ(game.waitForExit(), 0) << game.output();
}

} // namespace
