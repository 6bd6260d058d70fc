// The options screen as a player meets it: a saved resolution change asks before
// closing, answering no keeps the file while the window stays as it is, only a key
// pressed while the question shows answers it, and a key box takes only a key pressed
// after it was clicked.
#include "support/GameProcess.h"
#include "support/ResultsScreen.h"

#include <gtest/gtest.h>

namespace {

using test::GameProcess;
using test::Screenshot;
using test::showsPicture;

// From the main menu to the options, waiting until they show.
void openOptionsFromTheMenu(GameProcess& game) {
    const Screenshot menu = game.screenshot();
    game.click(0.48, 0.36); // OPCIONES
    ASSERT_TRUE(game.waitForScreen([&](const Screenshot& shot) {
        return shot.pixelsDifferingFrom(menu, 60) > menu.rgb.size() / 3 / 10;
    })) << "the options never showed";
}

// From the main menu: one step up in resolution, saved, so the question shows. Each step
// waits for the game to have taken the one before.
void saveAHigherResolutionFromTheMenu(GameProcess& game) {
    openOptionsFromTheMenu(game);
    const std::string arrow = "PULSADO FLECHA DER RESOLUCIÓN\n";
    const size_t arrows = game.outputCount(arrow);
    game.click(0.62, 0.42); // resolution: next
    ASSERT_TRUE(game.waitForOutputCount(arrow, arrows + 1)) << game.output();
    const size_t saves = game.outputCount("GUARDAR\n");
    game.click(0.28, -0.8); // GUARDAR
    ASSERT_TRUE(game.waitForOutputCount("GUARDAR\n", saves + 1)) << game.output();
}

void openOptionsAndSaveAHigherResolution(GameProcess& game) {
    ASSERT_TRUE(game.waitForWindow()) << game.output();
    ASSERT_TRUE(game.waitForScreen(showsPicture)) << "the menu never showed";
    GameProcess::pause(GameProcess::Seconds(0.3));
    saveAHigherResolutionFromTheMenu(game);
    EXPECT_EQ(game.runDir().read("opciones.txt"), "1366 768 2\n0\n87 83 68 65\n1\n1\n30\n0\n");
}

// Options back to the menu: the first click only releases the screen's click latch.
void leaveOptionsWithBack(GameProcess& game) {
    game.click(-0.27, -0.8);
    game.click(-0.27, -0.8); // ATRAS
    GameProcess::pause(GameProcess::Seconds(0.3));
}

TEST(Options, AnsweringNoThenBackKeepsTheSavedFileAndAsksNothing) {
    GameProcess game;
    openOptionsAndSaveAHigherResolution(game);
    game.tapKey("n");
    GameProcess::pause(GameProcess::Seconds(0.3));
    leaveOptionsWithBack(game);
    ASSERT_TRUE(game.waitForOutput("ATRAS\n")) << game.output();
    GameProcess::pause(GameProcess::Seconds(0.2));
    // Back at the menu without a question: SALIR closes the game normally.
    game.click(0.48, -0.7);
    EXPECT_EQ(game.waitForExit(), 0) << game.output();
    EXPECT_EQ(game.windowWidth(), 1024);
    EXPECT_EQ(game.runDir().read("opciones.txt"), "1366 768 2\n0\n87 83 68 65\n1\n1\n30\n0\n");
}

TEST(Options, AnEarlierNoDoesNotAnswerTheNextQuestion) {
    GameProcess game;
    openOptionsAndSaveAHigherResolution(game);
    game.tapKey("n");
    GameProcess::pause(GameProcess::Seconds(0.3));
    leaveOptionsWithBack(game);

    saveAHigherResolutionFromTheMenu(game);
    GameProcess::pause(GameProcess::Seconds(1.0));
    // Still asking: S closes the game. Had the old N answered, S would do nothing here.
    ASSERT_TRUE(game.running()) << game.output();
    game.tapKey("s");
    EXPECT_EQ(game.waitForExit(), 0) << game.output();
}

TEST(Options, AnSWalkedWithInTheLastGameDoesNotCloseTheGame) {
    GameProcess game;
    ASSERT_TRUE(game.waitForWindow()) << game.output();
    ASSERT_TRUE(game.waitForScreen(showsPicture)) << "the menu never showed";
    GameProcess::pause(GameProcess::Seconds(0.3));
    game.click(0.48, 0.72); // JUGAR
    game.moveTo(0.0, 0.3);
    game.keyDown("s"); // walk down, out of the arena (per frame: slower on a slow machine)
    bool died = game.waitForOutput("muerto\n", GameProcess::Seconds(120));
    ASSERT_TRUE(died) << game.output();
    ASSERT_TRUE(test::waitForResults(game)) << "no results after the death";
    game.keyUp("s");        // released on the results screen
    game.click(0.25, -0.8); // MENU
    ASSERT_TRUE(game.waitForOutput("PULSADO Menu\n")) << game.output();
    GameProcess::pause(GameProcess::Seconds(0.3));

    saveAHigherResolutionFromTheMenu(game);
    GameProcess::pause(GameProcess::Seconds(1.0));
    EXPECT_TRUE(game.running()) << "the question answered itself:\n" << game.output();
    game.tapKey("n");
    GameProcess::pause(GameProcess::Seconds(0.3));
    leaveOptionsWithBack(game);
    game.click(0.48, -0.7); // SALIR
    EXPECT_EQ(game.waitForExit(), 0) << game.output();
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

TEST(Options, ALetterTappedOnTheMenuIsNotTakenByAKeyBoxButTheNextOneIs) {
    GameProcess game;
    ASSERT_TRUE(game.waitForWindow()) << game.output();
    ASSERT_TRUE(game.waitForScreen(showsPicture)) << "the menu never showed";
    GameProcess::pause(GameProcess::Seconds(0.3));
    game.tapKey("x"); // the menu never reads X: sticky keys keep the press
    openOptionsFromTheMenu(game);

    const Screenshot options = game.screenshot();
    const std::string upBox = "PULSADO TECLA DE ARRIBA\n";
    const size_t upClicks = game.outputCount(upBox);
    game.click(0.4, 0.24); // the up key's box
    ASSERT_TRUE(game.waitForOutputCount(upBox, upClicks + 1)) << game.output();
    // The box's caption changes: to the prompt, or to X had the stale press been taken.
    Screenshot waiting;
    ASSERT_TRUE(game.waitForScreen([&](const Screenshot& shot) {
        waiting = shot;
        return shot.pixelsDifferingFrom(options, 60) > 20;
    })) << "the key box never changed";

    game.tapKey("k");
    EXPECT_TRUE(game.waitForScreen([&](const Screenshot& shot) {
        return shot.pixelsDifferingFrom(waiting, 60) > 20;
    })) << "the box showed no new key after K";
    const size_t saves = game.outputCount("GUARDAR\n");
    game.click(0.28, -0.8); // GUARDAR
    ASSERT_TRUE(game.waitForOutputCount("GUARDAR\n", saves + 1)) << game.output();
    // Keys up, down, right, left: K (75) for up, the rest as they were.
    EXPECT_EQ(game.runDir().read("opciones.txt"), "1024 768 1\n0\n75 83 68 65\n1\n1\n30\n0\n");
}

} // namespace
