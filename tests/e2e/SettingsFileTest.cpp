// A settings file holding a window the screen cannot hold: the game still opens, at the
// resolution entry's size, says why, and leaves the player's file as it was.
#include "support/GameProcess.h"

#include <gtest/gtest.h>

namespace {

using test::GameProcess;
using test::Screenshot;

struct OversizedFile {
    const char* name;
    const char* file;
    const char* line; // what the game prints, up to the screen's size
};

void PrintTo(const OversizedFile& c, std::ostream* out) {
    *out << c.name;
}

class SettingsFile : public ::testing::TestWithParam<OversizedFile> {};

TEST_P(SettingsFile, AWindowTheScreenCannotHoldOpensAtTheResolutionEntry) {
    const OversizedFile& c = GetParam();
    GameProcess game(c.file);
    ASSERT_TRUE(game.waitForWindow()) << game.output();
    EXPECT_EQ(game.windowWidth(), 1024);
    EXPECT_EQ(game.windowHeight(), 768);
    EXPECT_TRUE(game.waitForOutput(c.line)) << game.output();
    EXPECT_TRUE(game.waitForOutput("; se abre de 1024 x 768 (el fichero no se cambia)\n"))
        << game.output();

    // Every button is within reach: SALIR closes the game normally.
    ASSERT_TRUE(game.waitForScreen([](const Screenshot& shot) {
        return shot.meanBrightness(-1, -1, 1, 1) > 5.0;
    })) << "the menu never showed";
    GameProcess::pause(GameProcess::Seconds(0.3));
    game.click(0.48, -0.7);
    EXPECT_EQ(game.waitForExit(), 0) << game.output();
    EXPECT_EQ(game.runDir().read("opciones.txt"), c.file);
}

INSTANTIATE_TEST_SUITE_P(
    Files, SettingsFile,
    ::testing::Values(
        OversizedFile{"farBeyondTheScreen", "100000 100000 1\n0\n87 83 68 65\n1\n1\n30\n",
                      "opciones.txt: la ventana de 100000 x 100000 no cabe en la pantalla de "},
        // Too large for an int: read as the largest int, and the later values keep defaults.
        OversizedFile{"widthBeyondAnInt", "99999999999 768 1\n0\n87 83 68 65\n1\n1\n30\n",
                      "opciones.txt: la ventana de 2147483647 x 1080 no cabe en la pantalla de "}),
    [](const ::testing::TestParamInfo<OversizedFile>& info) { return info.param.name; });

} // namespace
