// The replays behind the best-times table: only the ten best are kept, each found from its
// entry, and a file that is not a usable replay is refused with one line.
#include "app/ReplayShelf.h"
#include "platform/ReplayFile.h"
#include "screens/BestTimes.h"
#include "support/TempRunDir.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

namespace {

// Finishes runs by storing a time in the best-times table and handing the shelf the replay bytes
// with that same time as text, then checks which files stay and which entry leads to them. The
// text is what ties a replay to its entry, so it has the six decimals seen in the scores file. The
// table must store a time before the shelf is offered its replay, as the shelf keeps only what the
// table lists. Table and shelf share no object, just the files in the temporary run directory.
std::string timeText(float seconds) {
    char text[64];
    std::snprintf(text, sizeof(text), "%f", static_cast<double>(seconds));
    return text;
}

// A finished run: the table stores its time, then the shelf is offered its replay.
void finishRun(app::ReplayShelf& shelf, float seconds, const std::string& bytes) {
    // A fresh table is loaded for each run, so the times build up through the file as they would
    // between games.
    screens::BestTimes table;
    table.load();
    table.store(seconds);
    shelf.keep(bytes, timeText(seconds));
}

int replayFileCount(const test::TempRunDir& dir) {
    int count = 0;
    // The iterator throws if the folder is missing, so that case fails the test instead of
    // counting as zero.
    for (const auto& item : std::filesystem::directory_iterator(dir.file("repeticiones"))) {
        count += item.path().extension() == ".rep" ? 1 : 0;
    }
    return count;
}

struct KeepCase {
    const char* name;
    // Times in the order the runs finish; the index here is also the number in the bytes kept,
    // such as "run 0".
    std::vector<float> runs;
    // For each table entry, the run whose replay it shows (-1 for none).
    std::vector<int> shown;
};

class Keeping : public ::testing::TestWithParam<KeepCase> {};

TEST_P(Keeping, OnlyTheTablesTimesKeepTheirReplays) {
    // The shelf is given no path, so the run directory has to be in place before it is made.
    test::TempRunDir dir;
    app::ReplayShelf shelf;
    const KeepCase& c = GetParam();
    for (std::size_t i = 0; i < c.runs.size(); ++i) {
        // The bytes differ even where the times are equal, so a replay shown for the wrong entry
        // is noticed.
        finishRun(shelf, c.runs[i], "run " + std::to_string(i));
    }
    int kept = 0;
    for (std::size_t entry = 0; entry < c.shown.size(); ++entry) {
        std::optional<std::string> path = shelf.pathFor(static_cast<int>(entry));
        if (c.shown[entry] < 0) {
            EXPECT_FALSE(path) << "entry " << entry;
            continue;
        }
        ++kept;
        ASSERT_TRUE(path) << "entry " << entry;
        EXPECT_EQ(test::readFile(*path), "run " + std::to_string(c.shown[entry]))
            << "entry " << entry;
    }
    // Looking up entries cannot reveal a file that no entry leads to, so the files on disk are
    // counted too.
    EXPECT_EQ(replayFileCount(dir), kept) << "a replay outside the table was left behind";
}

// The longest time ranks first. With 5, 5, 7, 5 the 7 of run 2 leads, the equal times follow in
// the order played (0, 1, 3) and entry 4 is empty. In the last case 30 takes the top and the 11 of
// run 9 drops out, so 9 is absent from the list.
INSTANTIATE_TEST_SUITE_P(
    Runs, Keeping,
    ::testing::Values(KeepCase{"OneRun", {12.5f}, {0, -1}},
                      KeepCase{"ElevenRunsKeepTheTenBest",
                               {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11},
                               {10, 9, 8, 7, 6, 5, 4, 3, 2, 1}},
                      KeepCase{"ARunThatRanksNowhereKeepsNothing",
                               {10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 5},
                               {9, 8, 7, 6, 5, 4, 3, 2, 1, 0}},
                      KeepCase{"EqualTimesKeepTheirOwnReplays", {5, 5, 7, 5}, {2, 0, 1, 3, -1}},
                      KeepCase{"ABetterRunPushesTheLastOut",
                               {20, 19, 18, 17, 16, 15, 14, 13, 12, 11, 30},
                               {10, 0, 1, 2, 3, 4, 5, 6, 7, 8}}),
    [](const ::testing::TestParamInfo<KeepCase>& info) { return std::string(info.param.name); });

TEST(ReplayShelf, ATableChangedBehindItsBackShowsNoWrongReplay) {
    test::TempRunDir dir;
    app::ReplayShelf shelf;
    finishRun(shelf, 8.0f, "eight");
    finishRun(shelf, 9.0f, "nine");
    // Puts a 7 where the 8 was. The file of "eight" still exists, but entry 1 must not show it
    // because its time no longer matches.
    dir.write("puntuaciones.txt", "9.000000\n7.000000\n");
    EXPECT_TRUE(shelf.pathFor(0));
    EXPECT_FALSE(shelf.pathFor(1));
    // The next run tidies away the replay whose time is gone.
    finishRun(shelf, 1.0f, "one");
    // The table is now 9, 7, 1: "nine" and "one" remain, 7 had no replay to begin with and "eight"
    // is gone.
    EXPECT_EQ(replayFileCount(dir), 2);
}

struct RefusedCase {
    const char* name;
    std::string bytes;
    const char* reason;
};

class Refused : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(Refused, WithOneLineAndNothingElseChanges) {
    test::TempRunDir dir;
    app::ReplayShelf shelf;
    // The shelf keeps the bytes unread, so even a useless file gets an entry; the refusal comes at
    // load.
    finishRun(shelf, 4.0f, GetParam().bytes);
    const std::string scores = dir.read("puntuaciones.txt");
    const std::string path = *shelf.pathFor(0);

    // Captured around the load alone and compared whole, so a second line would fail the test.
    testing::internal::CaptureStdout();
    EXPECT_FALSE(shelf.load(0, "1.0.0"));
    const std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_EQ(printed, "Repeticion " + path + " rechazada: " + GetParam().reason + "\n");
    EXPECT_EQ(dir.read("puntuaciones.txt"), scores);
    EXPECT_EQ(test::readFile(path), GetParam().bytes);
}

platform::Replay smallReplay() {
    platform::Replay replay;
    // Must be the text that timeText gives for the 4.0 the tests store.
    replay.timeText = "4.000000";
    replay.passes = std::string(300, '\x01');
    return replay;
}

// The file as a full disk or a kill would leave it: the stream's last bytes missing.
std::string cutShort(const std::string& whole) {
    // Needs at least four bytes to cut from.
    return whole.substr(0, whole.size() - 4);
}

// The load asks for 1.0.0, so the second file is sound but refused for its version, while the
// third has the right version and fails on its data.
INSTANTIATE_TEST_SUITE_P(
    Files, Refused,
    ::testing::Values(RefusedCase{"NotAReplay", "4.000000\n", "no es una repeticion"},
                      RefusedCase{"OtherVersion", platform::encodeReplay(smallReplay(), "0.1.0"),
                                  "es de otra version del juego (0.1.0, formato 1)"},
                      RefusedCase{"Truncated",
                                  cutShort(platform::encodeReplay(smallReplay(), "1.0.0")),
                                  "esta danada (datos incompletos o corruptos)"}),
    [](const ::testing::TestParamInfo<RefusedCase>& info) { return std::string(info.param.name); });

TEST(ReplayShelf, AGoodReplayLoads) {
    test::TempRunDir dir;
    app::ReplayShelf shelf;
    finishRun(shelf, 4.0f, platform::encodeReplay(smallReplay(), "1.0.0"));
    std::optional<platform::Replay> replay = shelf.load(0, "1.0.0");
    ASSERT_TRUE(replay);
    EXPECT_EQ(replay->passes, smallReplay().passes);
}

TEST(ReplayShelf, AnEntryWithoutReplaySaysSo) {
    test::TempRunDir dir;
    // Written by hand, so the table has an entry that the shelf was not offered a replay for.
    dir.write("puntuaciones.txt", "3.000000\n");
    app::ReplayShelf shelf;
    testing::internal::CaptureStdout();
    EXPECT_FALSE(shelf.load(0, "1.0.0"));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "No hay repeticion guardada de ese tiempo\n");
}

} // namespace
