// Watching a best run as a player does: a short game, its time clicked on the best-results
// screen, the run played again to its death and the screen back, the table untouched.
#include "support/GameProcess.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using test::GameProcess;
using test::Screenshot;
using test::showsPicture;

// Counts the .rep files in the run's repeticiones folder. The error_code overload makes a folder
// that does not exist yet an empty listing instead of an exception, so the count is 0 and callers
// can poll before anything has been written.
int replayFiles(const test::TempRunDir& dir) {
    int count = 0;
    std::error_code error;
    for (const auto& item : std::filesystem::directory_iterator(dir.file("repeticiones"), error)) {
        count += item.path().extension() == ".rep" ? 1 : 0;
    }
    return count;
}

TEST(Replay, TheFirstTimePlaysItsRunToItsDeathAndReturns) {
    GameProcess game;
    ASSERT_TRUE(game.waitForWindow()) << game.output();
    ASSERT_TRUE(game.waitForScreen(showsPicture)) << "the menu never showed";
    GameProcess::pause(GameProcess::Seconds(0.3));
    game.click(0.48, 0.72); // JUGAR
    game.moveTo(0.0, 0.3);
    game.keyDown("a");
    // The result is kept, not asserted at once, because a failed ASSERT returns from the test and
    // would skip the keyUp below.
    const bool died = game.waitForOutput("muerto\n", GameProcess::Seconds(8));
    game.keyUp("a");
    ASSERT_TRUE(died) << game.output();
    GameProcess::pause(GameProcess::Seconds(0.5));
    // Taken after the pause, so that late lines of this death are in the count. It is the base for
    // the replay's check below: if the death printed 2 lines, 4 must have appeared once the run
    // has played again.
    const size_t deathLines = game.outputCount("muerto\n");
    game.click(0.25, -0.8); // MENU: the time and its replay are kept
    game.waitForLines("puntuaciones.txt", test::startsWithAStoredTime);
    const std::string scores = game.runDir().read("puntuaciones.txt");
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // The replay is awaited apart from the score table, so the test does not depend on which of
    // the two is written first.
    while (replayFiles(game.runDir()) == 0 && std::chrono::steady_clock::now() < deadline) {
        GameProcess::pause(GameProcess::Seconds(0.1));
    }
    ASSERT_EQ(replayFiles(game.runDir()), 1);

    game.click(0.48, 0.0); // PUNTUACIONES
    Screenshot list;
    // A shot passes only when a second one taken right after it is identical, which means that the
    // picture has come to rest.
    ASSERT_TRUE(game.waitForScreen([&](const Screenshot& shot) {
        list = shot;
        return showsPicture(shot) && shot.pixelsDifferingFrom(game.screenshot()) == 0;
    }));
    GameProcess::pause(GameProcess::Seconds(0.3));
    // Both comparisons below measure against this shot: more than 5000 differing pixels means the
    // list has been left, fewer than 200 that it is back.
    list = game.screenshot();

    game.click(-0.43, 0.2); // the first time
    EXPECT_TRUE(game.waitForScreen([&](const Screenshot& shot) {
        return shot.pixelsDifferingFrom(list) > 5000;
    })) << "the replay never showed";
    // The same death again, with its lines.
    EXPECT_TRUE(game.waitForOutputCount("muerto\n", 2 * deathLines, GameProcess::Seconds(20)))
        << game.output();
    EXPECT_TRUE(game.waitForScreen(
        [&](const Screenshot& shot) { return shot.pixelsDifferingFrom(list) < 200; },
        GameProcess::Seconds(20)))
        << "the best results did not come back";
    EXPECT_EQ(game.runDir().read("puntuaciones.txt"), scores) << "watching changed the table";
    // Still one file: playing a run back must not record another.
    EXPECT_EQ(replayFiles(game.runDir()), 1);

    game.click(0.7, -0.8);  // ATRAS
    game.click(0.48, -0.7); // SALIR
    EXPECT_EQ(game.waitForExit(), 0) << game.output();
}

TEST(Replay, ADamagedReplayIsRefusedAndTheScreenStaysUsable) {
    GameProcess game;
    ASSERT_TRUE(game.waitForWindow()) << game.output();
    ASSERT_TRUE(game.waitForScreen(showsPicture)) << "the menu never showed";
    GameProcess::pause(GameProcess::Seconds(0.3));
    game.click(0.48, 0.72);
    game.moveTo(0.0, 0.3);
    game.keyDown("a");
    const bool died = game.waitForOutput("muerto\n", GameProcess::Seconds(8));
    game.keyUp("a");
    ASSERT_TRUE(died) << game.output();
    GameProcess::pause(GameProcess::Seconds(0.5));
    const size_t deathLines = game.outputCount("muerto\n");
    game.click(0.25, -0.8);
    game.waitForLines("puntuaciones.txt", test::startsWithAStoredTime);
    std::string replayName;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (replayName.empty() && std::chrono::steady_clock::now() < deadline) {
        std::error_code error;
        for (const auto& item :
             std::filesystem::directory_iterator(game.runDir().file("repeticiones"), error)) {
            if (item.path().extension() == ".rep") {
                // Stored relative to the run folder, the form in which read and write take their
                // names.
                replayName = "repeticiones/" + item.path().filename().string();
            }
        }
        GameProcess::pause(GameProcess::Seconds(0.1));
    }
    ASSERT_FALSE(replayName.empty());
    const std::string whole = game.runDir().read(replayName);
    // Keeps the name and the first half of the bytes, so 1001 bytes become 500: the file is still
    // found but ends too early.
    game.runDir().write(replayName, whole.substr(0, whole.size() / 2));

    game.click(0.48, 0.0);
    ASSERT_TRUE(game.waitForScreen(showsPicture));
    game.click(-0.43, 0.2);
    EXPECT_TRUE(game.waitForOutput("rechazada: esta danada")) << game.output();
    // One click gives one refusal; a second line would mean that the same click was handled again.
    EXPECT_EQ(game.outputCount("rechazada"), 1u);
    EXPECT_EQ(game.outputCount("No hay repeticion"), 0u) << "a click chose a time by itself";
    // An unchanged count shows that no part of the damaged run was played as far as a death.
    EXPECT_EQ(game.outputCount("muerto\n"), deathLines) << game.output();
    game.click(0.7, -0.8);  // ATRAS still answers
    game.click(0.48, -0.7); // SALIR
    EXPECT_EQ(game.waitForExit(), 0) << game.output();
}

} // namespace
