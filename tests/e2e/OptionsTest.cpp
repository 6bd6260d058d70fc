// The options screen as a player meets it: a saved resolution change asks before
// closing, and answering no keeps the file while the window stays as it is.
#include "support/GameProcess.h"

#include <gtest/gtest.h>

namespace {

using test::GameProcess;
using test::Screenshot;

bool showsPicture(const Screenshot& shot) {
    return shot.width > 0 && shot.meanBrightness(-1, -1, 1, 1) > 5.0;
}

void openOptionsAndSaveAHigherResolution(GameProcess& game) {
    ASSERT_TRUE(game.waitForWindow()) << game.output();
    ASSERT_TRUE(game.waitForScreen(showsPicture)) << "the menu never showed";
    GameProcess::pause(GameProcess::Seconds(0.3));
    game.click(0.48, 0.36); // OPCIONES
    GameProcess::pause(GameProcess::Seconds(0.3));
    game.click(0.62, 0.42); // resolution: next
    ASSERT_TRUE(game.waitForOutput("PULSADO FLECHA DER RESOLUCIÓN\n")) << game.output();
    game.click(0.28, -0.8); // GUARDAR
    ASSERT_TRUE(game.waitForOutput("GUARDAR\n")) << game.output();
    GameProcess::pause(GameProcess::Seconds(0.3));
    EXPECT_EQ(game.runDir().read("opciones.txt"), "1366 768 2\n0\n87 83 68 65\n1\n1\n30\n");
}

TEST(Options, AnsweringNoThenBackKeepsTheSavedFileAndAsksNothing) {
    GameProcess game;
    openOptionsAndSaveAHigherResolution(game);
    game.tapKey("n");
    GameProcess::pause(GameProcess::Seconds(0.3));
    // The first click after the question only releases the screen's click latch.
    game.click(-0.27, -0.8);
    game.click(-0.27, -0.8); // ATRAS
    ASSERT_TRUE(game.waitForOutput("ATRAS\n")) << game.output();
    GameProcess::pause(GameProcess::Seconds(0.5));
    // Back at the menu without a question: SALIR closes the game normally.
    game.click(0.48, -0.7);
    EXPECT_EQ(game.waitForExit(), 0) << game.output();
    EXPECT_EQ(game.windowWidth(), 1024);
    EXPECT_EQ(game.runDir().read("opciones.txt"), "1366 768 2\n0\n87 83 68 65\n1\n1\n30\n");
}

TEST(Options, AnsweringYesClosesTheGameAndTheNextStartUsesTheNewSize) {
    GameProcess game;
    openOptionsAndSaveAHigherResolution(game);
    game.tapKey("s");
    EXPECT_EQ(game.waitForExit(), 0) << game.output();

    GameProcess next(game.runDir().read("opciones.txt"));
    ASSERT_TRUE(next.waitForWindow()) << next.output();
    EXPECT_EQ(next.windowWidth(), 1366);
    EXPECT_EQ(next.windowHeight(), 768);
}

} // namespace
