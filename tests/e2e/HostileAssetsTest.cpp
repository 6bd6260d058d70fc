// The game among hostile assets: the gem model replaced by a FIFO nobody writes to and the
// font by a link to /dev/zero. Either one used to hold start-up for good (blocked on the
// FIFO, or reading an endless stream); now each is refused with its line, and the game
// shows its menu and leaves it.
#include "support/GameProcess.h"
#include "support/PrivateAssetTree.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

namespace fs = std::filesystem;
using test::GameProcess;
using test::Screenshot;
using test::showsPicture;

TEST(HostileAssets, AFifoModelAndAnEndlessFontStillGiveTheMenuAndItsExit) {
    GameProcess game("", [](const test::TempRunDir& run) {
        const std::string tree = test::makePrivateAssetTree(run);
        fs::remove(tree + "/3D/gema.obj");
        ASSERT_EQ(::mkfifo((tree + "/3D/gema.obj").c_str(), 0600), 0);
        fs::remove(tree + "/Holstein.DDS");
        fs::create_symlink("/dev/zero", tree + "/Holstein.DDS");
    });
    ASSERT_TRUE(game.waitForWindow(GameProcess::Seconds(60))) << game.output();

    const std::string asset = "../Skarnvale/videojuego/Codigo/";
    EXPECT_TRUE(game.waitForOutput("No se puede leer " + asset +
                                       "Holstein.DDS: es un dispositivo de caracteres, no un "
                                       "fichero normal\n",
                                   GameProcess::Seconds(60)))
        << game.output();
    // The models are read after the network's training, just before the menu.
    ASSERT_TRUE(game.waitForOutput("No se puede leer " + asset +
                                       "3D/gema.obj: es una FIFO, no un fichero normal\n",
                                   GameProcess::Seconds(120)))
        << game.output();
    ASSERT_TRUE(game.waitForScreen(showsPicture, GameProcess::Seconds(60)))
        << "the menu never showed";

    // SALIR, clicked again until the game has gone: the first click may come while the
    // menu's first frames are still on their way.
    int status = -1000;
    for (int tries = 0; tries < 15 && status == -1000; ++tries) {
        game.click(0.48, -0.7);
        status = game.waitForExit(GameProcess::Seconds(2));
    }
    EXPECT_EQ(status, 0) << game.output();
    EXPECT_EQ(game.outputCount("No se puede leer "), 2u) << game.output();
}

} // namespace
