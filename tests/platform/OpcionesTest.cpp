// The settings file: defaults, what a broken file gives, save, commit and revert, and the
// window size a file gives on a given screen.
#include "platform/Opciones.h"
#include "support/FileSizeLimit.h"
#include "support/HostileFiles.h"
#include "support/TempRunDir.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <sstream>

namespace {

using platform::Opciones;

// Loads, edits and saves the settings record against an opciones.txt in a temporary run folder,
// then compares fields, file text and console output. Opciones takes no path, so a TempRunDir has
// to exist before one is constructed. Loading fills both the working fields and their saved
// copies; commit copies working to saved, revert copies saved back, and save writes the working
// fields to disk without touching the saved ones. The last suite hands a loaded record and a
// screen size to chooseWindowSize, which picks a size and leaves record and file alone.
const char* defaultFile = "1024 768 1\n0\n87 83 68 65\n1\n1\n30\n0\n";

TEST(Opciones, MissingFileIsCreatedWithTheDefaultLines) {
    test::TempRunDir dir;
    Opciones settings;
    // The constructor itself wrote these seven lines: size and resolution index, a reserved
    // number, the four keys, game mode, sound, field of view, fullscreen.
    EXPECT_EQ(dir.read("opciones.txt"), defaultFile);
    EXPECT_EQ(settings.width, 1024);
    EXPECT_EQ(settings.height, 768);
    EXPECT_EQ(settings.resolutionIndex, 1);
    EXPECT_EQ(settings.savedResolutionIndex, 1);
}

// One file text and the values expected after loading it. fullscreen stands last and has a
// default, so rows for files without a seventh line can leave it out.
struct LoadCase {
    const char* name;
    const char* file;
    int width, height, resolutionIndex, keyUp, keyLeft, gameMode, sound, fov;
    bool fullscreen = false;
};

class OpcionesLoad : public ::testing::TestWithParam<LoadCase> {};

// Tokens are read in a fixed order and the first unreadable one ends the reading, so fields before
// it come from the file and fields after it keep their defaults.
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
    EXPECT_EQ(settings.fullscreen, c.fullscreen);
    // Loading commits: the saved copies equal what was read.
    EXPECT_EQ(settings.savedGameMode, c.gameMode);
    // If loading left the saved copies behind, a revert straight after start would replace the
    // player's settings with other values.
    EXPECT_EQ(settings.savedFov, c.fov);
    EXPECT_EQ(settings.savedKeyUp, c.keyUp);
    // Reading never rewrites the player's file.
    EXPECT_EQ(dir.read("opciones.txt"), c.file);
}

// An empty file gives 1920 x 1080 with index 1, while a missing one gives 1024 x 768. In
// "wordInKeys" the W stops the reading, so the 2, 2 and 45 after it are ignored. In "wordAsMode"
// the mode becomes 0, because a failed stream extraction stores zero, and sound and fov stay 1 and
// 30. Key codes 5 and 999999 are replaced by the defaults 87 and 65. An index outside the table,
// such as 9, is kept as read; it is clamped where it is used.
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
                 30},
        // The seventh line changes none of the six before it.
        LoadCase{"fullscreenLine", "800 600 3\n1\n73 75 76 74\n2\n2\n45\n1\n", 800, 600, 3, 73, 74,
                 2, 2, 45, true},
        LoadCase{"windowLine", "800 600 3\n1\n73 75 76 74\n2\n2\n45\n0\n", 800, 600, 3, 73, 74, 2,
                 2, 45, false},
        LoadCase{"fullscreenNotAOne", "800 600 3\n1\n73 75 76 74\n2\n2\n45\nsi\n", 800, 600, 3, 73,
                 74, 2, 2, 45, false},
        LoadCase{"badTokenBeforeFullscreen", "800 600 0\n0\n73 75 76 74\ndos\n2\n45\n1\n", 800, 600,
                 0, 73, 74, 0, 1, 30, false}),
    [](const ::testing::TestParamInfo<LoadCase>& info) { return info.param.name; });

TEST(Opciones, BadIndexAndSizesNeverReadPastTheTableAndStillGiveAWindow) {
    test::TempRunDir dir;
    dir.write("opciones.txt", "-1 0 9\n0\n87 83 68 65\n1\n1\n30\n");
    Opciones settings;
    // The index is clamped to the table at both ends: 9 gives the last entry, 2560 wide, and -3
    // gives the first, 800 wide.
    EXPECT_EQ(settings.resolutionAt(9).width, 2560);
    EXPECT_EQ(settings.resolutionAt(-3).width, 800);
    // The file's -1 x 0 is no usable size, so the window comes from the table at index 9, clamped
    // to 2560 x 1440.
    platform::Resolution window = settings.windowSize();
    EXPECT_EQ(window.width, 2560);
    EXPECT_EQ(window.height, 1440);
}

TEST(Opciones, SaveWritesTheChosenResolutionAndReadsItBack) {
    test::TempRunDir dir;
    Opciones settings;
    // Only the index is set here; save looks up the table entry and updates width and height from
    // it, which the checks below rely on.
    settings.resolutionIndex = 4;
    settings.gameMode = 2;
    settings.sound = 2;
    settings.fov = 45;
    settings.keyUp = 73;
    settings.save();
    EXPECT_EQ(dir.read("opciones.txt"), "2560 1440 4\n0\n73 83 68 65\n2\n2\n45\n0\n");
    EXPECT_EQ(settings.width, 2560);
    EXPECT_EQ(settings.height, 1440);
    // Saving alone commits nothing: revert brings back what was loaded.
    settings.revert();
    // The saved copies still date from the load, so index 4 goes back to 1 in memory while the
    // file keeps 4.
    EXPECT_EQ(settings.resolutionIndex, 1);
    EXPECT_EQ(settings.gameMode, 1);
    EXPECT_EQ(settings.keyUp, 87);

    // A second record shows what is on disk, independent of the revert above.
    Opciones reloaded;
    EXPECT_EQ(reloaded.resolutionIndex, 4);
    EXPECT_EQ(reloaded.gameMode, 2);
    EXPECT_EQ(reloaded.fov, 45);
}

TEST(Opciones, SavingFullscreenKeepsTheFilesSizeAndLeavesOpenEditsUnsaved) {
    test::TempRunDir dir;
    // 1000 x 700 differs from table entry 2, which is 1366 x 768, so a save that took the size
    // from the table would show up. The file also has six lines, so the fullscreen line has to be
    // added.
    dir.write("opciones.txt", "1000 700 2\n0\n87 83 68 65\n2\n1\n30\n");
    Opciones settings;
    settings.resolutionIndex = 4; // being edited on the options screen, not saved
    settings.fov = 50;
    settings.saveFullscreen(true);
    // The seventh line is new and the first six are as loaded: index 2 and fov 30, not the edited
    // 4 and 50.
    EXPECT_EQ(dir.read("opciones.txt"), "1000 700 2\n0\n87 83 68 65\n2\n1\n30\n1\n");
    EXPECT_TRUE(settings.fullscreen);
    EXPECT_EQ(settings.resolutionIndex, 4) << "the open edit was lost";
    // A fresh record reads the flag back from disk.
    EXPECT_TRUE(Opciones().fullscreen);

    settings.saveFullscreen(false);
    EXPECT_EQ(dir.read("opciones.txt"), "1000 700 2\n0\n87 83 68 65\n2\n1\n30\n0\n");
    // The options screen's save keeps the choice too.
    settings.saveFullscreen(true);
    settings.save();
    // A full save writes the open edits as well: index 4 replaces 1000 x 700 with 2560 x 1440 and
    // fov becomes 50, while the fullscreen 1 stays.
    EXPECT_EQ(dir.read("opciones.txt"), "2560 1440 4\n0\n87 83 68 65\n2\n1\n50\n1\n");
}

TEST(Opciones, CommitThenRevertKeepsTheCommittedValues) {
    test::TempRunDir dir;
    Opciones settings;
    settings.keyDown = 75;
    settings.fov = 60;
    // The commit has to come between the two sets of edits: it makes 75 and 60 the values that
    // revert returns to, in place of the loaded 83 and 30.
    settings.commit();
    settings.keyDown = 76;
    settings.fov = 90;
    settings.revert();
    EXPECT_EQ(settings.keyDown, 75);
    EXPECT_EQ(settings.fov, 60);
}

// Puts eleven fields on one line so that a whole record can be compared before and after a call.
// The fullscreen flag and the saved copies are not part of it, so a change in those goes unnoticed
// here.
std::string describe(const Opciones& s) {
    std::ostringstream text;
    text << s.width << ' ' << s.height << ' ' << s.resolutionIndex << ' ' << s.reserved << ' '
         << s.keyUp << ' ' << s.keyDown << ' ' << s.keyRight << ' ' << s.keyLeft << ' '
         << s.gameMode << ' ' << s.sound << ' ' << s.fov;
    return text.str();
}

TEST(Opciones, FailedSaveKeepsTheOldFileAndTheRecordsValues) {
    test::TempRunDir dir;
    const std::string old = "800 600 0\n1\n73 75 76 74\n2\n2\n45\n";
    dir.write("opciones.txt", old);
    Opciones settings;
    settings.resolutionIndex = 4;
    settings.keyUp = 81;
    settings.fov = 90;
    // Width and height are still 800 x 600 at this point, since changing the index alone does not
    // move them. A save that succeeded would make them 2560 x 1440, so equality afterwards also
    // shows that the failed save left the size alone.
    const std::string edited = describe(settings);
    // The disk "fills up" after 8 bytes of the new six lines ("2560 1440 4\n...").
    std::optional<std::string> kept = test::runWithFileSizeLimit(8, [&] {
        settings.save();
        return describe(settings);
    });
    // Has to stop the test here, because the next line dereferences the optional.
    ASSERT_TRUE(kept.has_value());
    EXPECT_EQ(*kept, edited) << "nothing half-written was read back into the record";
    // Eight bytes would end the new text at "2560 144"; the old file must still be there in full,
    // not that fragment.
    EXPECT_EQ(dir.read("opciones.txt"), old);
    EXPECT_EQ(Opciones().resolutionIndex, 0);
}

TEST(Opciones, WhatIsNotAReadableFileGivesTheDefaultsAndIsNeverReplaced) {
    test::TempRunDir dir;
    // With no file present this creates one and describes the defaults, 1024 x 768 with index 1.
    // The file is then removed to leave the name free for the hostile cases.
    const std::string defaults = describe(Opciones());
    std::filesystem::remove(dir.file("opciones.txt"));
    for (const test::HostileCase& c : test::hostileCases()) {
        SCOPED_TRACE(c.name);
        test::makeHostile(c.kind, dir.file("opciones.txt"), platform::settingsFileCap);
        // Taken before loading, so that a changed or replaced path shows up after the load and
        // again after the refused save.
        const std::string before = test::describePath(dir.file("opciones.txt"));
        std::string loadOutput;
        std::string saveOutput;
        test::mustReturnWithin(std::chrono::seconds(30), std::string("settings: ") + c.name, [&] {
            ::testing::internal::CaptureStdout();
            // Load and save are captured separately because each prints its own line, and
            // GoogleTest allows one stdout capture at a time.
            Opciones settings;
            loadOutput = ::testing::internal::GetCapturedStdout();
            EXPECT_EQ(describe(settings), defaults);
            EXPECT_EQ(test::describePath(dir.file("opciones.txt")), before)
                << "loading made or replaced nothing";
            // Differs from the default 30, so a save that goes through can be told from a file of
            // plain defaults.
            settings.fov = 45;
            ::testing::internal::CaptureStdout();
            settings.save();
            saveOutput = ::testing::internal::GetCapturedStdout();
        });
        EXPECT_EQ(loadOutput,
                  test::refusalLine(c.kind, "opciones.txt", platform::settingsFileCap) + "\n");
        if (c.kind == test::HostileKind::OverCap) {
            // A regular file: the player's save replaces it like any other.
            EXPECT_EQ(saveOutput, "");
            EXPECT_EQ(dir.read("opciones.txt"), "1024 768 1\n0\n87 83 68 65\n1\n1\n45\n0\n");
        } else {
            // A refused save reports the file, the reason and that it was left as it is, then the
            // check below confirms that the path did not change.
            EXPECT_EQ(saveOutput, "No se guarda opciones.txt: " +
                                      test::hostileReason(c.kind, platform::settingsFileCap) +
                                      "; se deja como esta\n");
            EXPECT_EQ(test::describePath(dir.file("opciones.txt")), before);
        }
        // Clears the path so the next kind can be made under the same name.
        test::removeHostile(dir.file("opciones.txt"));
    }
}

struct WindowCase {
    const char* name;
    const char* file;
    platform::Resolution screen;
    platform::Resolution window;
    const char* line; // the console line, "" when the file's size is taken
};

// GoogleTest finds this by argument-dependent lookup. Without it, a failing case would be shown as
// the raw bytes of the struct, pointers included.
void PrintTo(const WindowCase& c, std::ostream* out) {
    *out << c.name;
}

class WindowSize : public ::testing::TestWithParam<WindowCase> {};

// The file's size is taken if both sides are positive and neither exceeds the screen. Otherwise
// the table entry at the clamped index is used, or, if that does not fit either, the largest entry
// that does.
TEST_P(WindowSize, SizesTheScreenCannotHoldFallBackToATableEntry) {
    const WindowCase& c = GetParam();
    test::TempRunDir dir;
    dir.write("opciones.txt", c.file);
    Opciones settings;
    const std::string loaded = describe(settings);
    platform::WindowSizeChoice choice = platform::chooseWindowSize(settings, c.screen);
    EXPECT_EQ(choice.size.width, c.window.width);
    EXPECT_EQ(choice.size.height, c.window.height);
    EXPECT_EQ(choice.diagnostic, c.line);
    // The fallback is handed back in the choice and not stored in the record, so a later save does
    // not pick it up by accident.
    EXPECT_EQ(describe(settings), loaded);
    EXPECT_EQ(dir.read("opciones.txt"), c.file) << "the player's file is never rewritten";
}

// A side equal to the screen's still fits. For 3000 x 2000 with index 4, a 1366 x 768 screen gets
// exactly that entry, but on 1280 x 1024 the same entry is too wide and 1024 x 768 is taken. On
// 640 x 480 nothing fits, so the first entry, 800 x 600, is used. A 0 x 0 screen means the size is
// unknown, and then only sizes that are not positive are refused. Index -7 is clamped to 0.
INSTANTIATE_TEST_SUITE_P(
    Files, WindowSize,
    ::testing::Values(
        WindowCase{"fits", "800 600 3\n", {2600, 1500}, {800, 600}, ""},
        WindowCase{"exactlyTheScreen", "2600 1500 4\n", {2600, 1500}, {2600, 1500}, ""},
        WindowCase{"farBeyondTheScreen",
                   "100000 100000 1\n",
                   {2600, 1500},
                   {1024, 768},
                   "opciones.txt: la ventana de 100000 x 100000 no cabe en la pantalla de 2600 x "
                   "1500; se abre de 1024 x 768 (el fichero no se cambia)"},
        // Too large for an int: the width reads as the largest int, the rest keep defaults.
        WindowCase{"widthBeyondAnInt",
                   "99999999999 768 1\n",
                   {2600, 1500},
                   {1024, 768},
                   "opciones.txt: la ventana de 2147483647 x 1080 no cabe en la pantalla de 2600 "
                   "x 1500; se abre de 1024 x 768 (el fichero no se cambia)"},
        WindowCase{"oneSideTooLong",
                   "1400 600 0\n",
                   {1366, 768},
                   {800, 600},
                   "opciones.txt: la ventana de 1400 x 600 no cabe en la pantalla de 1366 x 768; "
                   "se abre de 800 x 600 (el fichero no se cambia)"},
        WindowCase{"entryTooLargeTakesTheLargestThatFits",
                   "3000 2000 4\n",
                   {1366, 768},
                   {1366, 768},
                   "opciones.txt: la ventana de 3000 x 2000 no cabe en la pantalla de 1366 x 768; "
                   "se abre de 1366 x 768 (el fichero no se cambia)"},
        WindowCase{"largestThatFitsInBothSides",
                   "3000 2000 4\n",
                   {1280, 1024},
                   {1024, 768},
                   "opciones.txt: la ventana de 3000 x 2000 no cabe en la pantalla de 1280 x "
                   "1024; se abre de 1024 x 768 (el fichero no se cambia)"},
        WindowCase{"screenSmallerThanEveryEntry",
                   "3000 2000 4\n",
                   {640, 480},
                   {800, 600},
                   "opciones.txt: la ventana de 3000 x 2000 no cabe en la pantalla de 640 x 480; "
                   "se abre de 800 x 600 (el fichero no se cambia)"},
        WindowCase{"badIndexClampedIntoTheTable",
                   "5000 5000 -7\n",
                   {1024, 768},
                   {800, 600},
                   "opciones.txt: la ventana de 5000 x 5000 no cabe en la pantalla de 1024 x 768; "
                   "se abre de 800 x 600 (el fichero no se cambia)"},
        WindowCase{"notPositive",
                   "-1 0 9\n",
                   {2600, 1500},
                   {2560, 1440},
                   "opciones.txt: la ventana de -1 x 0 no es valida; se abre de 2560 x 1440 (el "
                   "fichero no se cambia)"},
        WindowCase{"unknownScreenRefusesNothingPositive",
                   "100000 100000 1\n",
                   {0, 0},
                   {100000, 100000},
                   ""},
        WindowCase{"unknownScreenStillRefusesNotPositive",
                   "0 768 2\n",
                   {0, 0},
                   {1366, 768},
                   "opciones.txt: la ventana de 0 x 768 no es valida; se abre de 1366 x 768 (el "
                   "fichero no se cambia)"}),
    [](const ::testing::TestParamInfo<WindowCase>& info) { return info.param.name; });

} // namespace
