// The best-times table: ranking, storing, and what broken files give.
#include "screens/BestTimes.h"
#include "platform/RegularFile.h"
#include "support/FileSizeLimit.h"
#include "support/HostileFiles.h"
#include "support/TempRunDir.h"

#include <cmath>
#include <gtest/gtest.h>
#include <sstream>

namespace {

using screens::BestTimes;

// Joins the lines as given, for tables that tenLines can't produce: words, too few lines or too
// many.
std::string tableFile(std::initializer_list<const char*> lines) {
    std::string text;
    for (const char* line : lines) {
        text += line;
        text += "\n";
    }
    return text;
}

// Builds the exact text a store is expected to write: one time per line with six decimals, filled
// up with zeros to ten lines. {12.5} gives "12.500000" and nine lines of "0.000000". It does not
// sort or cut, so a caller passes at most ten times, already in order.
std::string tenLines(std::initializer_list<float> times) {
    std::string text;
    int written = 0;
    for (float time : times) {
        // Even the largest float needs fewer than 50 characters with %f, so no line is cut short.
        char line[64];
        std::snprintf(line, sizeof(line), "%f\n", static_cast<double>(time));
        text += line;
        ++written;
    }
    for (; written < 10; ++written) {
        text += "0.000000\n";
    }
    return text;
}

struct StoreCase {
    const char* name;
    // An empty string means that no file is written at all, not that an empty one is.
    std::string before; // file contents before the store
    float time;
    // Places count from 0, so 0 is the best time and 9 the last.
    int place;         // expected recordPosition, -1 for none
    std::string after; // file contents after the store
};

class StoreTime : public ::testing::TestWithParam<StoreCase> {};

TEST_P(StoreTime, RanksInsertsAndWritesTenLines) {
    const StoreCase& c = GetParam();
    test::TempRunDir dir;
    if (!c.before.empty()) {
        dir.write("puntuaciones.txt", c.before);
    }
    BestTimes table;
    table.load();
    // Asked before the store, because the store unloads the table.
    std::optional<int> place = table.recordPosition(c.time);
    EXPECT_EQ(place.value_or(-1), c.place);
    // Called even when the time earned no place. The file must then hold the old values, or ten
    // zero lines if there was none.
    table.store(c.time);
    EXPECT_EQ(dir.read("puntuaciones.txt"), c.after);
    // A store leaves the table unloaded and reading as zeros, so its entries can't be used again
    // before another load.
    EXPECT_FALSE(table.loaded());
    EXPECT_EQ(table[0], 0.0f);
}

// A longer time ranks higher, and the place is the first entry the new time beats. A tie goes
// below: 30 against 30, 20, 10 takes place 1. In negativeKept 1 beats the -3 at the top and takes
// place 0, although a 5 stands further down. Reading ends at the first line that is no finite
// number, so 40, abc, 30 loads as 40 alone.
INSTANTIATE_TEST_SUITE_P(
    Cases, StoreTime,
    ::testing::Values(
        StoreCase{"emptyTable", "", 12.5f, 0, tenLines({12.5f})},
        StoreCase{"zeroIsNoRecord", "", 0.0f, -1, tenLines({})},
        StoreCase{"tieRanksBelow", tenLines({30, 20, 10}), 30.0f, 1, tenLines({30, 30, 20, 10})},
        StoreCase{"middle", tenLines({30, 20, 10}), 25.0f, 1, tenLines({30, 25, 20, 10})},
        StoreCase{"noPlaceKeepsValues", tenLines({10, 9, 8, 7, 6, 5, 4, 3, 2, 1}), 0.5f, -1,
                  tenLines({10, 9, 8, 7, 6, 5, 4, 3, 2, 1})},
        StoreCase{"eleventhDropped", tenLines({10, 9, 8, 7, 6, 5, 4, 3, 2, 1}), 5.5f, 5,
                  tenLines({10, 9, 8, 7, 6, 5.5f, 5, 4, 3, 2})},
        StoreCase{"wordsStopTheRead", tableFile({"40", "abc", "30"}), 35.0f, 1, tenLines({40, 35})},
        StoreCase{"nanStopsTheRead", tableFile({"40", "nan", "30"}), 35.0f, 1, tenLines({40, 35})},
        StoreCase{"negativeKept", tableFile({"-3", "5"}), 1.0f, 0, tenLines({1, -3, 5})},
        StoreCase{"moreThanTenLines",
                  tableFile({"12", "11", "10", "9", "8", "7", "6", "5", "4", "3", "2", "1"}), 3.5f,
                  9, tenLines({12, 11, 10, 9, 8, 7, 6, 5, 4, 3.5f})},
        StoreCase{"singleZeroLine", tableFile({"0"}), 3.0f, 0, tenLines({3})},
        // The loader could not read these back and would drop the whole table.
        StoreCase{"infinityLeavesTheTable", tenLines({30, 20, 10}), INFINITY, -1,
                  tenLines({30, 20, 10})},
        StoreCase{"nanLeavesTheTable", tenLines({30, 20, 10}), NAN, -1, tenLines({30, 20, 10})},
        StoreCase{"infinityOnAnEmptyTable", "", INFINITY, -1, tenLines({})}),
    [](const ::testing::TestParamInfo<StoreCase>& info) { return info.param.name; });

TEST(BestTimes, ATableStoredAfterANonFiniteTimeStillLoadsWhole) {
    test::TempRunDir dir;
    dir.write("puntuaciones.txt", tenLines({30, 20, 10}));
    BestTimes table;
    table.load();
    table.store(INFINITY);
    // This load is needed because the store before it unloaded the table. The first and third
    // times are then checked, since a bad line would end the read and turn what follows into
    // zeros.
    table.load();
    EXPECT_EQ(table[0], 30.0f);
    EXPECT_EQ(table[2], 10.0f);
    EXPECT_EQ(table.recordPosition(25.0f).value_or(-1), 1);
}

TEST(BestTimes, AFailedStoreKeepsTheOldFile) {
    test::TempRunDir dir;
    const std::string old = tenLines({50, 40});
    dir.write("puntuaciones.txt", old);
    BestTimes table;
    table.load();
    // The disk "fills up" 16 bytes into the new ten lines.
    std::optional<std::string> done = test::runWithFileSizeLimit(16, [&] {
        // The first new line, "70.000000" with its line end, takes 10 bytes, so the limit strikes
        // inside the second. The old file can only survive if the store does not write over it in
        // place.
        table.store(70.0f);
        return std::string("stored");
    });
    // The returned word shows that the store came back normally after the failed write instead of
    // ending the process.
    ASSERT_EQ(done.value_or("child failed"), "stored");
    EXPECT_EQ(dir.read("puntuaciones.txt"), old);
}

TEST(BestTimes, WhatIsNotARegularFileOrTooLargeIsNeitherReadNorReplaced) {
    test::TempRunDir dir;
    for (const test::HostileCase& c : test::hostileCases()) {
        SCOPED_TRACE(c.name);
        test::makeHostile(c.kind, dir.file("puntuaciones.txt"), platform::scoresFileCap);
        const std::string before = test::describePath(dir.file("puntuaciones.txt"));
        BestTimes table;
        std::string loadOutput;
        std::string storeOutput;
        test::mustReturnWithin(std::chrono::seconds(30), std::string("scores: ") + c.name, [&] {
            ::testing::internal::CaptureStdout();
            table.load();
            loadOutput = ::testing::internal::GetCapturedStdout();
            // A refused file still counts as loaded, as a table of zeros. That is why 12.5 ranks
            // at place 0 below.
            EXPECT_TRUE(table.loaded());
            EXPECT_EQ(table[0], 0.0f);
            EXPECT_EQ(table.recordPosition(12.5f).value_or(-1), 0);
            ::testing::internal::CaptureStdout();
            table.store(12.5f);
            storeOutput = ::testing::internal::GetCapturedStdout();
        });
        EXPECT_EQ(loadOutput,
                  test::refusalLine(c.kind, "puntuaciones.txt", platform::scoresFileCap) + "\n");
        EXPECT_FALSE(table.loaded());
        if (c.kind == test::HostileKind::OverCap) {
            // A regular file the table could not read: the store replaces it as it would
            // replace a file of words.
            EXPECT_EQ(storeOutput, "");
            EXPECT_EQ(dir.read("puntuaciones.txt"), tenLines({12.5f}));
        } else {
            // For the other kinds the store gives its reason and leaves the path as it was, which
            // the description taken before the load confirms.
            EXPECT_EQ(storeOutput, "No se guarda puntuaciones.txt: " +
                                       test::hostileReason(c.kind, platform::scoresFileCap) +
                                       "; se deja como esta\n");
            EXPECT_EQ(test::describePath(dir.file("puntuaciones.txt")), before);
        }
        test::removeHostile(dir.file("puntuaciones.txt"));
    }
}

TEST(BestTimes, ShownTimesHaveThreeDecimals) {
    // The decimals are cut and not rounded: 12.3456 would round to 12.346.
    EXPECT_EQ(screens::threeDecimals(12.3456f), "12.345");
    EXPECT_EQ(screens::threeDecimals(0.0f), "0.000");
    EXPECT_EQ(screens::threeDecimals(100.0f), "100.000");
}

} // namespace
