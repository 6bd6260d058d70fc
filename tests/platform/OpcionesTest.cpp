// The settings file: defaults, what a broken file gives, save, commit and revert.
#include "platform/Opciones.h"
#include "support/TempRunDir.h"

#include <gtest/gtest.h>

namespace {

using platform::Opciones;

const char* defaultFile = "1024 768 1\n0\n87 83 68 65\n1\n1\n30\n";

TEST(Opciones, MissingFileIsCreatedWithTheSixDefaultLines) {
    test::TempRunDir dir;
    Opciones settings;
    EXPECT_EQ(dir.read("opciones.txt"), defaultFile);
    EXPECT_EQ(settings.width, 1024);
    EXPECT_EQ(settings.height, 768);
    EXPECT_EQ(settings.resolutionIndex, 1);
    EXPECT_EQ(settings.savedResolutionIndex, 1);
}

struct LoadCase {
    const char* name;
    const char* file;
    int width, height, resolutionIndex, keyUp, keyLeft, gameMode, sound, fov;
};

class OpcionesLoad : public ::testing::TestWithParam<LoadCase> {};

TEST_P(OpcionesLoad, ReadsTokensInOrderAndKeepsDefaultsAfterTheFirstBadOne) {
    const LoadCase& c = GetParam();
    test::TempRunDir dir;
    dir.write("opciones.txt", c.file);
    Opciones settings;
    EXPECT_EQ(settings.width, c.width);
    EXPECT_EQ(settings.height, c.height);
    EXPECT_EQ(settings.resolutionIndex, c.resolutionIndex);
    EXPECT_EQ(settings.keyUp, c.keyUp);
    EXPECT_EQ(settings.keyLeft, c.keyLeft);
    EXPECT_EQ(settings.gameMode, c.gameMode);
    EXPECT_EQ(settings.sound, c.sound);
    EXPECT_EQ(settings.fov, c.fov);
    // Loading commits: the saved copies equal what was read.
    EXPECT_EQ(settings.savedGameMode, c.gameMode);
    EXPECT_EQ(settings.savedFov, c.fov);
    EXPECT_EQ(settings.savedKeyUp, c.keyUp);
    // Reading never rewrites the player's file.
    EXPECT_EQ(dir.read("opciones.txt"), c.file);
}

INSTANTIATE_TEST_SUITE_P(
    Files, OpcionesLoad,
    ::testing::Values(
        LoadCase{"full", "800 600 3\n1\n73 75 76 74\n2\n2\n45\n", 800, 600, 3, 73, 74, 2, 2, 45},
        LoadCase{"noLineBreaks", "1366 768 2 0 87 83 68 65 2 1 50", 1366, 768, 2, 87, 65, 2, 1, 50},
        LoadCase{"onlyThreeLines", "800 600 0\n0\n73 75 76 74\n", 800, 600, 0, 73, 74, 1, 1, 30},
        LoadCase{"empty", "", 1920, 1080, 1, 87, 65, 1, 1, 30},
        LoadCase{"wordInKeys", "800 600 0\n0\nW 83 68 65\n2\n2\n45\n", 800, 600, 0, 87, 65, 1, 1,
                 30},
        LoadCase{"wordAsMode", "800 600 0\n0\n73 75 76 74\ndos\n2\n45\n", 800, 600, 0, 73, 74, 0, 1,
                 30},
        LoadCase{"keyCodesOutOfRange", "800 600 0\n0\n5 83 68 999999\n1\n1\n30\n", 800, 600, 0, 87,
                 65, 1, 1, 30},
        LoadCase{"indexOutOfTable", "-1 0 9\n0\n87 83 68 65\n1\n1\n30\n", -1, 0, 9, 87, 65, 1, 1,
                 30}),
    [](const ::testing::TestParamInfo<LoadCase>& info) { return info.param.name; });

TEST(Opciones, BadIndexAndSizesNeverReadPastTheTableAndStillGiveAWindow) {
    test::TempRunDir dir;
    dir.write("opciones.txt", "-1 0 9\n0\n87 83 68 65\n1\n1\n30\n");
    Opciones settings;
    EXPECT_EQ(settings.resolutionAt(9).width, 2560);
    EXPECT_EQ(settings.resolutionAt(-3).width, 800);
    platform::Resolution window = settings.windowSize();
    EXPECT_EQ(window.width, 2560);
    EXPECT_EQ(window.height, 1440);
}

TEST(Opciones, SaveWritesTheChosenResolutionAndReadsItBack) {
    test::TempRunDir dir;
    Opciones settings;
    settings.resolutionIndex = 4;
    settings.gameMode = 2;
    settings.sound = 2;
    settings.fov = 45;
    settings.keyUp = 73;
    settings.save();
    EXPECT_EQ(dir.read("opciones.txt"), "2560 1440 4\n0\n73 83 68 65\n2\n2\n45\n");
    EXPECT_EQ(settings.width, 2560);
    EXPECT_EQ(settings.height, 1440);
    // Saving alone commits nothing: revert brings back what was loaded.
    settings.revert();
    EXPECT_EQ(settings.resolutionIndex, 1);
    EXPECT_EQ(settings.gameMode, 1);
    EXPECT_EQ(settings.keyUp, 87);

    Opciones reloaded;
    EXPECT_EQ(reloaded.resolutionIndex, 4);
    EXPECT_EQ(reloaded.gameMode, 2);
    EXPECT_EQ(reloaded.fov, 45);
}

TEST(Opciones, CommitThenRevertKeepsTheCommittedValues) {
    test::TempRunDir dir;
    Opciones settings;
    settings.keyDown = 75;
    settings.fov = 60;
    settings.commit();
    settings.keyDown = 76;
    settings.fov = 90;
    settings.revert();
    EXPECT_EQ(settings.keyDown, 75);
    EXPECT_EQ(settings.fov, 60);
}

TEST(Opciones, FailedSaveKeepsTheOldFileAndTheRecordsValues) {
    test::TempRunDir dir;
    Opciones settings;
    // A folder in the way of the temporary file's rename: the write cannot land.
    settings.fileName = dir.playDir() + "/no-such-folder/opciones.txt";
    settings.resolutionIndex = 0;
    settings.save();
    EXPECT_EQ(settings.width, 1024);
    EXPECT_EQ(dir.read("opciones.txt"), defaultFile);
}

} // namespace
