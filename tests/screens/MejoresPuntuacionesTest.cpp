// The best-results screen: what it shows for good and bad files, the missing file it
// creates, the two-column layout and the back button.
#include "screens/MejoresPuntuaciones.h"

#include "platform/Input.h"
#include "platform/InputEvents.h"
#include "platform/RegularFile.h"
#include "render/AssetPaths.h"
#include "render/Gl.h"
#include "support/GlTest.h"
#include "support/HostileFiles.h"
#include "support/TempRunDir.h"

#include <GLFW/glfw3.h>
#include <filesystem>
#include <memory>
#include <sstream>

namespace {

using screens::MejoresPuntuaciones;
using screens::ScreenId;
using Lines = std::array<std::string, MejoresPuntuaciones::entryCount>;

const int fbWidth = 1024;
const int fbHeight = 768;

// The constructor of the screen under test reads the scores file, so building it is left out of
// SetUp: a test first puts its own puntuaciones.txt into the run directory, or leaves it out, and
// then calls build or buildQuietly.
class BestResultsScreen : public test::GlTest {
  protected:
    void SetUp() override {
        GlTest::SetUp();
        input.resize(640, 480); // the window's size must not matter, only the framebuffer's
        input.setFramebufferSize(fbWidth, fbHeight);
        text.init(render::assetPath("Holstein.DDS").c_str());
    }

    // Replaces an earlier screen if there is one. The reference stays valid until the next build.
    MejoresPuntuaciones& build() {
        screen = std::make_unique<MejoresPuntuaciones>(window(), &camera, text);
        return *screen;
    }

    // Builds the screen with the console captured; returns what it printed.
    std::string buildQuietly() {
        // GoogleTest allows one stdout capture at a time, and GetCapturedStdout ends it, so the
        // two calls must stay paired.
        testing::internal::CaptureStdout();
        build();
        return testing::internal::GetCapturedStdout();
    }

    // Needs a screen that has already been built, since it calls through the pointer.
    std::string reloadQuietly() {
        testing::internal::CaptureStdout();
        screen->reload();
        return testing::internal::GetCapturedStdout();
    }

    // Turns a normalised point, -1 to 1 with y up, into cursor pixels with y down. For (0.73,
    // -0.815) x is 0.865 * 1024 = 885.76 and y is 768 - 0.0925 * 768 = 696.96.
    void moveTo(double nx, double ny) {
        input.moveCursor((nx / 2 + 0.5) * fbWidth, fbHeight - (ny / 2 + 0.5) * fbHeight);
    }

    // Members are built in this order and destroyed in reverse, so the directory is there before
    // the screen reads its file and goes away after it.
    test::TempRunDir run;
    platform::ScriptedInput input;
    render::Camera camera;
    render::TextRenderer text;
    // Declared last, so it is destroyed before the camera whose address it was given.
    std::unique_ptr<MejoresPuntuaciones> screen;
};

// Fills the array from the front and leaves the other entries as empty strings, so a comparison
// also proves that the rest of the list is blank. The index is not checked: pass at most
// entryCount strings.
Lines linesOf(std::initializer_list<std::string> first) {
    Lines lines;
    size_t i = 0;
    for (const std::string& line : first) {
        lines[i++] = line;
    }
    return lines;
}

// The whole array is compared with shown, blank entries included, while diagnostic needs to appear
// just somewhere in the output.
struct FileCase {
    const char* name;
    std::string contents;
    Lines shown;
    const char* diagnostic; // part of the console output, or "" for none
};

// One screen reloads the file of each case in turn, so a short file after a long one also shows
// that old lines are cleared: "0" follows a full table of ten and must leave nine blanks.
TEST_F(BestResultsScreen, ShowsTheFilesOwnFirstTenLinesWhateverTheyHold) {
    std::string twelve;
    for (int i = 1; i <= 12; ++i) {
        twelve += std::to_string(i) + ".000000\n";
    }
    // The literal is split after \xff because a hex escape takes in all hex digits that follow,
    // and the 2 would join it. The zero byte case passes its length, 4, as a plain C string would
    // end at the zero. In the last case 18 digits are cut to 11, while 11 digits and a carriage
    // return keep all their digits.
    const FileCase cases[] = {
        {"a stored table",
         "95.250000\n80.000000\n12.125000\n0.000000\n0.000000\n0.000000\n0.000000\n0.000000\n"
         "0.000000\n0.000000\n",
         {"95.250000", "80.000000", "12.125000", "0.000000", "0.000000", "0.000000", "0.000000",
          "0.000000", "0.000000", "0.000000"},
         ""},
        {"the created file", "0\n", linesOf({"0"}), ""},
        {"empty", "", Lines{}, ""},
        {"words", "hola mundo\nabc\n", linesOf({"hola mundo", "abc"}), ""},
        {"negative and nan", "-5.000000\nnan\n-inf\n", linesOf({"-5.000000", "nan", "-inf"}), ""},
        {"empty lines between", "1\n\n3\n", linesOf({"1", "", "3"}), ""},
        {"no final line feed", "1.5\n2.5", linesOf({"1.5", "2.5"}), ""},
        {"CR LF ends", "1.5\r\n2.5\r\n", linesOf({"1.5", "2.5"}), ""},
        {"more than ten lines",
         twelve,
         {"1.000000", "2.000000", "3.000000", "4.000000", "5.000000", "6.000000", "7.000000",
          "8.000000", "9.000000", "10.000000"},
         "mas de 10 lineas"},
        {"control and high bytes",
         std::string("1\x01\xff"
                     "2\n\x1b[31m\n"),
         linesOf({"1??2", "?[31m"}), "no imprimibles"},
        {"a zero byte", std::string("a\0b\n", 4), linesOf({"a?b"}), "no imprimibles"},
        {"too long", "123456789012345678\n12345678901\r\n", linesOf({"12345678901", "12345678901"}),
         "recortadas"},
    };
    // The first build makes the missing file and prints about it. That output is dropped here, so
    // the loop sees just what a reload prints.
    buildQuietly();
    for (const FileCase& c : cases) {
        SCOPED_TRACE(c.name);
        run.write("puntuaciones.txt", c.contents);
        std::string output = reloadQuietly();
        EXPECT_EQ(screen->lines, c.shown);
        // Searching for an empty string succeeds in any output, so the cases without a diagnostic
        // need an exact comparison.
        if (*c.diagnostic == '\0') {
            EXPECT_EQ(output, "");
        } else {
            EXPECT_NE(output.find(c.diagnostic), std::string::npos) << output;
        }
        EXPECT_EQ(run.read("puntuaciones.txt"), c.contents) << "reading never rewrites the file";
    }
}

// The load that creates the file does not show the zero it has just written: the list is blank
// until the file is read again.
TEST_F(BestResultsScreen, AMissingFileIsCreatedWithZeroAndTheListStaysEmpty) {
    std::string output = buildQuietly();
    EXPECT_EQ(screen->lines, Lines{});
    EXPECT_EQ(run.read("puntuaciones.txt"), "0\n");
    EXPECT_NE(output.find("puntuaciones.txt"), std::string::npos) << output;
    // The next reload shows the file it made.
    reloadQuietly();
    EXPECT_EQ(screen->lines, linesOf({"0"}));
}

// Going from ten lines to one leaves nine entries to clear, and removing the file then leaves the
// remaining one to clear while the file is made anew.
TEST_F(BestResultsScreen, ReloadShowsOnlyTheCurrentFileNeverOlderText) {
    run.write("puntuaciones.txt", "9\n8\n7\n6\n5\n4\n3\n2\n1\n0\n");
    buildQuietly();
    run.write("puntuaciones.txt", "42.000000\n");
    reloadQuietly();
    EXPECT_EQ(screen->lines, linesOf({"42.000000"}));
    std::filesystem::remove(run.file("puntuaciones.txt"));
    reloadQuietly();
    EXPECT_EQ(screen->lines, Lines{});
    EXPECT_EQ(run.read("puntuaciones.txt"), "0\n");
}

// A directory under the file's name exists but holds no text. It must take the path of a failed
// read and not that of a missing file, which would try to create one.
TEST_F(BestResultsScreen, AnUnreadableFileIsReportedAndLeftInPlace) {
    std::filesystem::create_directory(run.file("puntuaciones.txt"));
    std::string output = buildQuietly();
    EXPECT_EQ(screen->lines, Lines{});
    EXPECT_NE(output.find("No se puede leer puntuaciones.txt"), std::string::npos) << output;
    EXPECT_TRUE(std::filesystem::is_directory(run.file("puntuaciones.txt")));
}

TEST_F(BestResultsScreen, WhatIsNotARegularFileOrTooLargeIsReportedAndLeftInPlace) {
    buildQuietly(); // makes the missing file
    run.write("puntuaciones.txt", "9\n8\n");
    reloadQuietly();
    // The list must hold text before the first refused file, or finding it empty afterwards would
    // prove nothing.
    ASSERT_EQ(screen->lines, linesOf({"9", "8"}));
    std::filesystem::remove(run.file("puntuaciones.txt"));
    for (const test::HostileCase& c : test::hostileCases()) {
        SCOPED_TRACE(c.name);
        test::makeHostile(c.kind, run.file("puntuaciones.txt"), platform::scoresFileCap);
        // Taken before the reload, so that the comparison below notices if the load replaced or
        // changed what lies at the path.
        const std::string before = test::describePath(run.file("puntuaciones.txt"));
        std::string output;
        // Opening or reading something that is not a regular file can block for good, as a pipe
        // without a writer does, so the reload gets 30 seconds.
        test::mustReturnWithin(std::chrono::seconds(30), std::string("scores: ") + c.name,
                               [&] { output = reloadQuietly(); });
        EXPECT_EQ(screen->lines, Lines{}) << "nothing of the last file stays";
        // The output is compared whole: one refusal line and nothing else, so no second message
        // about a created file may follow.
        EXPECT_EQ(output,
                  test::refusalLine(c.kind, "puntuaciones.txt", platform::scoresFileCap) + "\n");
        EXPECT_EQ(test::describePath(run.file("puntuaciones.txt")), before)
            << "not replaced by a new file";
        test::removeHostile(run.file("puntuaciones.txt"));
    }
}

// A file of exactly scoresFileCap bytes is still read, so the cap itself is allowed. Its one line
// is cut and the other entries stay blank.
TEST_F(BestResultsScreen, AHugeFileWithoutLineFeedsShowsOneCutLine) {
    // As large as a scores file may be.
    run.write("puntuaciones.txt", std::string(platform::scoresFileCap, '7'));
    buildQuietly();
    EXPECT_EQ(screen->lines, linesOf({std::string(MejoresPuntuaciones::maxLineLength, '7')}));
}

struct EntryPlace {
    int entry;
    const char* label;
    unsigned x;
    int y;
};

// Rows step down by 50 from y 350, five to a column, and the second column starts at x 470. Entry
// 7 is the third row there: 350 - 2 * 50 = 250.
TEST_F(BestResultsScreen, ListsTenEntriesInTwoColumnsWithTheirLabels) {
    run.write("puntuaciones.txt", "10\n9\n8\n7\n6\n5\n4\n3\n2\n1\n");
    buildQuietly();
    const EntryPlace places[] = {
        {0, "1ST: ", 70, 350}, {1, "2ND: ", 70, 300},  {2, "3RD: ", 70, 250}, {3, "4TH:", 70, 200},
        {4, "5TH:", 70, 150},  {5, "6TH:", 470, 350},  {6, "7TH:", 470, 300}, {7, "8TH:", 470, 250},
        {8, "9TH:", 470, 200}, {9, "10TH:", 470, 150},
    };
    auto captions = screen->captions();
    // Stops the test before the loop indexes up to captions[19].
    ASSERT_EQ(captions.size(), 20u);
    for (const EntryPlace& p : places) {
        SCOPED_TRACE(p.label);
        // Labels and values alternate, so entry 7 has its label at index 14 and its value at 15.
        // That value reads 10 - 7 = 3 and stands at 470 + 100 = 570.
        const auto& label = captions[static_cast<size_t>(2 * p.entry)];
        const auto& value = captions[static_cast<size_t>(2 * p.entry + 1)];
        EXPECT_EQ(label.text, p.label);
        EXPECT_EQ(label.x, p.x);
        EXPECT_EQ(label.y, p.y);
        EXPECT_EQ(label.size, 20);
        EXPECT_EQ(value.text, std::to_string(10 - p.entry));
        EXPECT_EQ(value.x, p.x + 100);
        EXPECT_EQ(value.y, p.y);
        EXPECT_EQ(value.size, 20);
    }
}

TEST_F(BestResultsScreen, TheLongestShownLineStaysInsideTheTextSpace) {
    // The second column's values start at 570 in an 800-unit wide space.
    EXPECT_LE(570 + 20 * MejoresPuntuaciones::maxLineLength, 800u);
    // With 20 units a character the two bounds leave one length: 11 characters end at 570 + 220 =
    // 790, 12 would end at 810, and "9999.999999" needs 11.
    EXPECT_GE(MejoresPuntuaciones::maxLineLength, std::string("9999.999999").size());
}

struct ClickCase {
    const char* name;
    double nx, ny;
    ScreenId expected;
};

TEST_F(BestResultsScreen, TheBackBoxLeadsToTheMenu) {
    buildQuietly();
    // The edge case is exact: 0.5 becomes pixel 0.75 * 1024 = 768, which normalises back to 0.5
    // without rounding.
    const ClickCase cases[] = {
        {"centre", 0.73, -0.815, screens::MainMenu},
        {"left edge, inclusive", 0.5, -0.8, screens::MainMenu},
        {"just left of the box", 0.49, -0.8, screens::BestResults},
        {"just above the box", 0.73, -0.73, screens::BestResults},
        {"just below the box", 0.73, -0.9, screens::BestResults},
        {"the list", -0.5, 0.2, screens::BestResults},
    };
    for (const ClickCase& c : cases) {
        SCOPED_TRACE(c.name);
        moveTo(c.nx, c.ny);
        input.pressButton(GLFW_MOUSE_BUTTON_LEFT);
        EXPECT_EQ(screen->update(), c.expected);
        input.releaseButton(GLFW_MOUSE_BUTTON_LEFT);
        // The frame that sees the button up also clears the latch, without which the next case's
        // press would be ignored.
        EXPECT_EQ(screen->update(), screens::BestResults);
    }
}

struct TimeClickCase {
    const char* name;
    double nx, ny;
    std::optional<int> chosen;
};

// The file has seven lines, so entries 0 to 6 can be chosen and entry 7 is blank and cannot. A
// shown entry answers over its label and the full width of its value: -0.05 is x 380 of 800, in
// the eleventh cell of a value starting at 170, although "10" fills just two.
TEST_F(BestResultsScreen, AClickOnAShownTimeChoosesItsEntry) {
    run.write("puntuaciones.txt", "10\n9\n8\n7\n6\n5\n4\n");
    buildQuietly();
    const TimeClickCase cases[] = {
        {"first label", -0.8, 0.2, 0},
        {"first time's last cell", -0.05, 0.2, 0},
        {"fifth", -0.5, -0.45, 4},
        {"sixth", 0.2, 0.2, 5},
        {"seventh", 0.6, 0.05, 6},
        {"an empty entry", 0.6, -0.1, std::nullopt},
        {"between the lines", -0.5, 0.12, std::nullopt},
        {"between the columns", 0.1, 0.2, std::nullopt},
        {"the back box", 0.73, -0.815, std::nullopt},
    };
    for (const TimeClickCase& c : cases) {
        SCOPED_TRACE(c.name);
        moveTo(c.nx, c.ny);
        input.pressButton(GLFW_MOUSE_BUTTON_LEFT);
        // The answer is not checked here, because the back box case leaves for the menu while the
        // others stay.
        screen->update();
        EXPECT_EQ(screen->takeChosenEntry(), c.chosen);
        // Taking the entry empties it, so one click cannot be handled twice.
        EXPECT_EQ(screen->takeChosenEntry(), std::nullopt) << "taken once";
        input.releaseButton(GLFW_MOUSE_BUTTON_LEFT);
        EXPECT_EQ(screen->update(), screens::BestResults);
        EXPECT_EQ(screen->takeChosenEntry(), std::nullopt);
    }
}

TEST_F(BestResultsScreen, AClickHeldFromTheMenuChoosesNoTime) {
    run.write("puntuaciones.txt", "10\n9\n8\n7\n6\n5\n4\n");
    buildQuietly();
    moveTo(0.48, 0.0); // where the menu's PUNTUACIONES button lies, over the seventh time
    input.pressButton(GLFW_MOUSE_BUTTON_LEFT);
    // Marks the press as one made before the list was shown. The button is still down over a time,
    // yet the screen must not count it as its own click.
    platform::markPresses(); // the list appears
    screen->update();
    EXPECT_EQ(screen->takeChosenEntry(), std::nullopt);
    input.releaseButton(GLFW_MOUSE_BUTTON_LEFT);
    screen->update();
    input.pressButton(GLFW_MOUSE_BUTTON_LEFT);
    screen->update();
    EXPECT_EQ(screen->takeChosenEntry(), 6);
}

// The latch belongs to the screen and outlasts leaving it: a press that has acted blocks further
// choices until an update sees the button up.
TEST_F(BestResultsScreen, AClickHeldIntoTheScreenChoosesNothingUntilReleased) {
    buildQuietly();
    moveTo(0.73, -0.815);
    input.pressButton(GLFW_MOUSE_BUTTON_LEFT);
    EXPECT_EQ(screen->update(), screens::MainMenu);
    // The user comes back with the button still down: the latch holds.
    EXPECT_EQ(screen->update(), screens::BestResults);
    EXPECT_EQ(screen->update(), screens::BestResults);
    input.releaseButton(GLFW_MOUSE_BUTTON_LEFT);
    EXPECT_EQ(screen->update(), screens::BestResults);
    input.pressButton(GLFW_MOUSE_BUTTON_LEFT);
    EXPECT_EQ(screen->update(), screens::MainMenu);
}

TEST_F(BestResultsScreen, AFrameDrawsWithoutGlErrors) {
    run.write("puntuaciones.txt", std::string("\x80\xfe\n1.0\n"));
    buildQuietly();
    // OpenGL keeps errors until they are asked for, so older ones are drained first and the check
    // below speaks for this frame alone.
    while (glGetError() != GL_NO_ERROR) {
    }
    screen->update();
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

} // namespace
