// The DDS font loader and the glyph quads.
#include "render/TextRenderer.h"
#include "platform/RegularFile.h"
#include "render/DdsImage.h"
#include "support/GlTest.h"
#include "support/HostileFiles.h"
#include "support/TempRunDir.h"

#include <cstring>
#include <fstream>
#include <unistd.h>

namespace {

// A DDS file: the magic, a header with the fields the loader reads, `dataBytes` of data.
std::vector<unsigned char> ddsFile(unsigned width, unsigned height, unsigned linearSize,
                                   unsigned mipCount, const char* fourCC, size_t dataBytes) {
    // The magic takes 4 bytes and the header 124, so the data starts at byte 128. Header fields
    // that are not written below stay zero, and so do all the data bytes.
    std::vector<unsigned char> file(128 + dataBytes, 0);
    std::memcpy(file.data(), "DDS ", 4);
    // Writes the value least significant byte first, as DDS stores its numbers whatever the host's
    // byte order: 4096 (0x1000) at offset 20 becomes 00 10 00 00. Offsets count from the start of
    // the file, magic included.
    auto put = [&](size_t offset, unsigned value) {
        for (int i = 0; i < 4; ++i) {
            file[offset + i] = static_cast<unsigned char>(value >> (8 * i));
        }
    };
    put(4, 124);
    put(12, height);
    put(16, width);
    put(20, linearSize);
    put(28, mipCount);
    // Copies four characters without the terminator, so a caller must pass a string of at least
    // four.
    std::memcpy(file.data() + 84, fourCC, 4);
    return file;
}

// One row of the table below. For NotDds and UnknownFormat the test returns before it looks at
// levels, width and height, so the zeros in those rows are fillers and not expectations.
struct ParseCase {
    const char* name;
    std::vector<unsigned char> file;
    render::DdsError error;
    size_t levels;
    // Both sides halve after each kept level and stop at 1: 64 x 64 ends at 32 x 32 after one
    // level, at 16 x 16 after two and at 1 x 1 after seven. With no level kept they stay as the
    // header gave them.
    unsigned width, height; // as left by the walk
};

class DdsParse : public ::testing::TestWithParam<ParseCase> {};

// Parses each file twice, once from memory and once from disk, and demands the same error, levels,
// bytes and sides from both. The in-memory result is then held against the row, so the two readers
// can't drift apart without a failure here.
TEST_P(DdsParse, KeepsOnlyCompleteLevelsInsideTheFile) {
    const ParseCase& c = GetParam();
    render::DdsImage image;
    ASSERT_EQ(render::parseDds(c.file, image), c.error);
    {
        // Read from a file, only what the kept levels need: the same image.
        test::TempRunDir dir(false);
        dir.write("font.DDS", std::string(c.file.begin(), c.file.end()));
        platform::RegularFile file =
            platform::RegularFile::open(dir.file("font.DDS"), render::ddsFileCap);
        render::DdsImage read;
        EXPECT_EQ(render::readDds(file, read), c.error);
        EXPECT_EQ(read.levels.size(), image.levels.size());
        EXPECT_EQ(read.data, image.data);
        EXPECT_EQ(read.width, image.width);
        EXPECT_EQ(read.height, image.height);
    }
    // These two errors come before any level is walked, so there are no sides or levels to
    // compare. NoImage rows go on, because their sides are expected to hold the header's values.
    if (c.error == render::DdsError::NotDds || c.error == render::DdsError::UnknownFormat) {
        return;
    }
    EXPECT_EQ(image.levels.size(), c.levels);
    EXPECT_EQ(image.width, c.width);
    EXPECT_EQ(image.height, c.height);
    // Running total of the level sizes, which is also where the next level must start. For 64 x 64
    // DXT5 the offsets are 0, 4096, 5120, 5376 and so on. They count from the first data byte, so
    // the header is no part of image.data.
    size_t used = 0;
    for (const render::DdsLevel& level : image.levels) {
        EXPECT_EQ(level.offset, used) << "levels follow one another";
        used += level.size;
    }
    EXPECT_EQ(image.data.size(), used) << "only the kept levels' bytes stay in memory";
}

// 64 x 64 DXT5: level sizes 4096, 1024, 256, 64, 16, 16, 16 (7 levels, 5488 bytes).
INSTANTIATE_TEST_SUITE_P(
    Files, DdsParse,
    ::
        testing::
            Values(
                ParseCase{"fullChain", ddsFile(64, 64, 4096, 7, "DXT5", 5488),
                          render::DdsError::None, 7, 1, 1},
                ParseCase{"oneLevelHalvesTheSize", ddsFile(64, 64, 4096, 1, "DXT5", 4096),
                          render::DdsError::None, 1, 32, 32},
                ParseCase{"noLevels", ddsFile(64, 64, 4096, 0, "DXT5", 4096),
                          render::DdsError::NoImage, 0, 64, 64},
                ParseCase{"dxt1BlocksAreHalfAsBig", ddsFile(64, 64, 2048, 2, "DXT1", 2560),
                          render::DdsError::None, 2, 16, 16},
                ParseCase{"mipCountBeyondTheData", ddsFile(64, 64, 4096, 12, "DXT5", 5488),
                          render::DdsError::None, 7, 1, 1},
                ParseCase{"fileCutInsideLevelTwo",
                          ddsFile(64, 64, 4096, 7, "DXT5", 4096 + 1024 + 100),
                          render::DdsError::None, 2, 16, 16},
                ParseCase{"hugeLinearSize", ddsFile(64, 64, 0xFFFFFFF0u, 7, "DXT5", 5488),
                          render::DdsError::None, 7, 1, 1},
                ParseCase{"hugeWidth", ddsFile(0xFFFFFFFFu, 4, 16, 1, "DXT5", 16),
                          render::DdsError::NoImage, 0, 0xFFFFFFFFu, 4},
                ParseCase{
                    "fileCutInsideLevelOne",
                    ddsFile(64, 64, 4096, 7, "DXT5", 4000), render::DdsError::NoImage, 0, 64, 64},
                ParseCase{
                    "zeroWidth",
                    ddsFile(0, 64, 4096, 7, "DXT5", 4096), render::DdsError::NoImage, 0, 0, 64},
                // A header claiming levels past 1 x 1 must not turn every 16 bytes of a
                // large file into one more level to keep and upload.
                ParseCase{
                    "mipCountBeyondThePicture",
                    ddsFile(4, 4, 0x7FFFFFFFu, 0xFFFFFFFFu, "DXT5", 16 * 1000),
                    render::DdsError::
                        None,
                    3,
                    1,
                    1},
                ParseCase{
                    "fullChainThenTrailingBlocks",
                    ddsFile(64, 64, 4096, 1000, "DXT5", 2 * 4096), render::DdsError::None, 7, 1, 1},
                ParseCase{
                    "wideStripStopsAtItsLongSide",
                    ddsFile(16, 4, 64, 100, "DXT1", 1024), render::DdsError::None, 5, 1, 1},
                ParseCase{
                    "unknownFourCC",
                    ddsFile(64, 64, 4096, 1, "ATI2", 4096), render::DdsError::UnknownFormat, 0, 0,
                    0},
                ParseCase{
                    "wrongMagic",
                    [] {
                        auto f = ddsFile(64, 64, 4096, 1, "DXT5", 4096);
                        // Only the last byte of the magic differs from a file that would load, so
                        // the refusal can come from nothing else.
                        f[3] = 'X';
                        return f;
                    }(),
                    render::DdsError::NotDds, 0, 0, 0},
                ParseCase{"shorterThanItsHeader",
                          std::vector<unsigned char>{'D', 'D', 'S', ' ', 1, 2},
                          render::DdsError::NotDds, 0, 0, 0}),
    [](const ::testing::TestParamInfo<ParseCase>& info) { return info.param.name; });

// The last argument of parseDds is the longest side allowed. 64 itself passes and 65 does not, and
// one side over the limit is enough. As a plain TEST it runs in a suite of its own, apart from the
// parameterised cases, which gtest names Files/DdsParse.
TEST(DdsParse, AFirstLevelWiderOrTallerThanTheLimitIsTooLarge) {
    const struct {
        unsigned width, height;
        render::DdsError error;
    } cases[] = {{64, 64, render::DdsError::None},
                 {65, 4, render::DdsError::TooLarge},
                 {4, 65, render::DdsError::TooLarge},
                 {128, 128, render::DdsError::TooLarge}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        // DXT1 stores 8 bytes for each 4 x 4 block, and a side that is no multiple of 4 rounds up
        // to a whole block: 65 x 4 needs 17 * 1 * 8 = 136 bytes. The file is therefore complete in
        // every row, and TooLarge can only come from the sides.
        const size_t bytes = ((c.width + 3) / 4) * ((c.height + 3) / 4) * 8;
        render::DdsImage image;
        EXPECT_EQ(render::parseDds(ddsFile(c.width, c.height, unsigned(bytes), 1, "DXT1", bytes),
                                   image, 64),
                  c.error);
        EXPECT_EQ(image.levels.empty(), c.error != render::DdsError::None);
    }
}

// Bytes this thread has read through read() and pread() so far.
std::uint64_t bytesReadByThisThread() {
    // The file is opened anew on each call, which gives the current values. It holds the counters
    // of the calling thread alone, so reads made by other threads don't disturb the measurement.
    std::ifstream io("/proc/thread-self/io");
    std::string name;
    std::uint64_t value = 0;
    while (io >> name >> value) {
        if (name == "rchar:") {
            return value;
        }
    }
    // Without this failure two calls returning 0 would give a difference of 0, and the caller's
    // upper bound would pass without having measured anything.
    ADD_FAILURE() << "no rchar in /proc/thread-self/io";
    return 0;
}

// Takes the thread's read counter before and after readDds on a 64 MiB file. Loading the whole
// file and cutting it down later would leave the right image.data but exceed the bound on the
// bytes read.
TEST(DdsRead, ReadsOnlyTheHeaderAndTheLevelsItKeeps) {
    test::TempRunDir dir(false);
    constexpr size_t fileSize = 64u << 20;
    struct Case {
        const char* name;
        std::vector<unsigned char> header;
        render::DdsError error;
        // Expected size of image.data. It also goes into the bound on the bytes read, so a row
        // that keeps nothing leaves room for little more than the header.
        size_t dataBytes;
    };
    // The last row claims 65536 x 65536 in DXT5, so its first level alone takes 16384 * 16384 * 16
    // bytes, which is 4 GiB. That number is 0 when cut to 32 bits, so a size worked out in 32 bits
    // would seem to fit into the file.
    const Case cases[] = {
        // A 1 x 1 texture's one block, then 64 MB the header never mentions.
        {"one by one", ddsFile(1, 1, fileSize, 1, "DXT5", 0), render::DdsError::None, 16},
        {"not a DDS file",
         [] {
             auto header = ddsFile(1, 1, 16, 1, "DXT5", 0);
             header[0] = 'X';
             return header;
         }(),
         render::DdsError::NotDds, 0},
        {"first level beyond the file", ddsFile(1u << 16, 1u << 16, ~0u, 17, "DXT5", 0),
         render::DdsError::NoImage, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string bytes(c.header.begin(), c.header.end());
        dir.write("big.DDS", bytes);
        // Stretches the 128 bytes just written to 64 MiB. The added part reads as zeros without
        // having to be written out, which keeps the test quick.
        ASSERT_EQ(::truncate(dir.file("big.DDS").c_str(), off_t(fileSize)), 0); // sparse
        platform::RegularFile file =
            platform::RegularFile::open(dir.file("big.DDS"), render::ddsFileCap);
        ASSERT_TRUE(file.isOpen());
        render::DdsImage image;
        // Taken after the open, so that only the work of readDds lies between the two counts. The
        // read of the counter file made by this first call is itself counted afterwards and ends
        // up in the difference, hence the allowance in the bound below.
        const std::uint64_t before = bytesReadByThisThread();
        EXPECT_EQ(render::readDds(file, image), c.error);
        const std::uint64_t read = bytesReadByThisThread() - before;
        EXPECT_EQ(image.data.size(), c.dataBytes);
        // The header, the kept levels, and the few bytes of the counter's own file.
        EXPECT_LT(read, render::ddsHeaderSize + c.dataBytes + 4096) << read << " bytes read";
    }
}

class TextLoading : public test::GlTest {};

// Puts each kind of hostile file in the font's place. A refusal must return 0, print the reason
// followed by the line for a file that can't be opened, and change neither the renderer's sides
// nor what lies at the path.
TEST_F(TextLoading, WhatIsNotARegularFileOrTooLargeIsRefusedThenTakenAsMissing) {
    test::TempRunDir dir;
    for (const test::HostileCase& c : test::hostileCases()) {
        SCOPED_TRACE(c.name);
        const std::string path = dir.file("Holstein.DDS");
        test::makeHostile(c.kind, path, render::ddsFileCap);
        const std::string before = test::describePath(path);
        render::TextRenderer text;
        // 7 and 9 are marks that no load would leave by chance. Finding them again afterwards
        // shows that the refusal did not write the sides. In the same way texture starts at 1, so
        // the 0 must come from loadDDS.
        text.width = 7;
        text.height = 9;
        GLuint texture = 1;
        std::string printed;
        // Opening a FIFO that has no writer can block for ever, so the call runs against a time
        // limit and a hang becomes a failure with a name.
        test::mustReturnWithin(std::chrono::seconds(30), std::string("font: ") + c.name, [&] {
            testing::internal::CaptureStdout();
            texture = text.loadDDS(path.c_str());
            printed = testing::internal::GetCapturedStdout();
        });
        EXPECT_EQ(texture, 0u);
        EXPECT_EQ(printed, test::refusalLine(c.kind, path, render::ddsFileCap) +
                               "\nError al abrir el fichero\n");
        EXPECT_EQ(text.width, 7u);
        EXPECT_EQ(text.height, 9u);
        EXPECT_EQ(test::describePath(path), before);
        // Clears the path, as the next kind is made under the same name.
        test::removeHostile(path);
    }
}

TEST_F(TextLoading, AFontLargerThanTheGlCanHoldIsRefusedWithALine) {
    // The limit belongs to the driver, so the sizes below are built from it and not written as
    // numbers. It starts at 0 so that a query that gave nothing stops the test at the assertion.
    GLint maxSide = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSide);
    ASSERT_GT(maxSide, 0);
    test::TempRunDir dir;
    const struct {
        unsigned width, height;
        bool loads;
    } cases[] = {{unsigned(maxSide), 4, true},
                 {unsigned(maxSide) * 2, 4, false},
                 {4, unsigned(maxSide) * 2, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        // The cast comes first so that the whole product is worked out in size_t. With a limit of
        // 16384 the first row needs 4096 * 1 * 8 = 32768 bytes and the second twice that.
        const size_t bytes = size_t((c.width + 3) / 4) * ((c.height + 3) / 4) * 8;
        auto file = ddsFile(c.width, c.height, unsigned(bytes), 1, "DXT1", bytes);
        dir.write("wide.DDS", std::string(file.begin(), file.end()));
        render::TextRenderer text;
        text.width = 7;
        testing::internal::CaptureStdout();
        GLuint texture = text.loadDDS("wide.DDS");
        const std::string printed = testing::internal::GetCapturedStdout();
        // Checked for the refused sizes too: they must be turned away before OpenGL is handed a
        // texture it would reject with an error.
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
        if (c.loads) {
            EXPECT_NE(texture, 0u);
            EXPECT_EQ(printed, "");
            glDeleteTextures(1, &texture);
        } else {
            EXPECT_EQ(texture, 0u);
            EXPECT_EQ(printed, "Error. El fichero DDS mide mas de " + std::to_string(maxSide) +
                                   " pixeles de lado, mas de lo que admite OpenGL\n");
            EXPECT_EQ(text.width, 7u);
        }
    }
}

TEST_F(TextLoading, LoadDdsReportsMissingAndForeignFilesAndLoadsTheGameFont) {
    // The files are written through dir and loaded by bare name, so its folder has to be the
    // working directory while the test runs.
    test::TempRunDir dir;
    render::TextRenderer text;
    testing::internal::CaptureStdout();
    EXPECT_EQ(text.loadDDS("missing.DDS"), 0u);
    dir.write("fake.DDS", "PNG not a DDS file at all, but long enough to have a header........"
                          "............................................................");
    EXPECT_EQ(text.loadDDS("fake.DDS"), 0u);
    // One capture covers both failed loads. The lines are searched for and not compared as a
    // whole, so the test does not fix their order or any other output.
    std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_NE(printed.find("Error al abrir el fichero\n"), std::string::npos);
    EXPECT_NE(printed.find("Error. Es necesario un fichero DDS\n"), std::string::npos);

    auto file = ddsFile(64, 64, 4096, 7, "DXT5", 5488);
    dir.write("font.DDS", std::string(file.begin(), file.end()));
    GLuint texture = text.loadDDS("font.DDS");
    EXPECT_NE(texture, 0u);
    // The renderer keeps the sides left by the walk over the levels and not those of the picture:
    // 64 halved down the full chain is 1.
    EXPECT_EQ(text.width, 1u);
    EXPECT_EQ(text.height, 1u);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    glDeleteTextures(1, &texture);

    text.init("../Skarnvale/videojuego/Codigo/Holstein.DDS");
    EXPECT_NE(text.texture, 0u);
    EXPECT_NE(text.program, 0u);
    // OpenGL gives -1 for a uniform the linked program does not have, so 0 or more means the
    // sampler was found.
    EXPECT_GE(text.samplerLocation, 0);
    EXPECT_EQ(text.height, 1u) << "the game font needs a full mip chain";
    // Only the absence of an OpenGL error is checked here. Where the glyphs go is the matter of
    // the GlyphQuads tests below.
    text.print("SKARNVALE 0123", 20, 550, 17);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    text.cleanup();
    EXPECT_EQ(text.texture, 0u);
}

TEST_F(TextLoading, AFileWithoutACompleteLevelIsRefusedWithALine) {
    test::TempRunDir dir;
    const std::vector<unsigned char> files[] = {
        ddsFile(64, 64, 4096, 0, "DXT5", 4096),    // no mip level at all
        ddsFile(64, 64, 4096, 7, "DXT5", 4000),    // cut inside the first level
        ddsFile(0, 64, 4096, 7, "DXT5", 4096),     // no width
        ddsFile(0xFFFFFFFFu, 4, 16, 1, "DXT5", 16) // a first level far beyond the file
    };
    // All four files parse as DXT5 with a valid magic and fail only for want of one complete
    // level, so they share a single message and leave the marks 7 and 9 in place.
    for (const auto& file : files) {
        render::TextRenderer text;
        text.width = 7;
        text.height = 9;
        dir.write("broken.DDS", std::string(file.begin(), file.end()));
        testing::internal::CaptureStdout();
        EXPECT_EQ(text.loadDDS("broken.DDS"), 0u);
        EXPECT_EQ(testing::internal::GetCapturedStdout(),
                  "Error. El fichero DDS no tiene ninguna imagen completa\n");
        EXPECT_EQ(text.width, 7u);
        EXPECT_EQ(text.height, 9u);
    }
    // One check after the loop is enough, because OpenGL holds an error until it is asked for. An
    // error from any of the rounds would still show here.
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(TextLoading, AMipCountBeyondThePictureUploadsOnlyThePicturesLevels) {
    test::TempRunDir dir;
    // 4 x 4 has three levels (4, 2, 1); the other 997 blocks are not levels of anything.
    auto file = ddsFile(4, 4, 0x7FFFFFFFu, 0xFFFFFFFFu, "DXT5", 16 * 1000);
    dir.write("many.DDS", std::string(file.begin(), file.end()));
    render::TextRenderer text;
    GLuint texture = text.loadDDS("many.DDS");
    ASSERT_NE(texture, 0u);
    GLint maxLevel = -1;
    // The queries read whatever texture is bound, and the test binds none itself. They rely on
    // loadDDS leaving the new texture bound.
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, &maxLevel);
    // This is the index of the last level and not a count: levels 0, 1 and 2 make three.
    EXPECT_EQ(maxLevel, 2);
    GLint lastWidth = 0;
    // Starts at -1 so that the 0 expected below is an answer from OpenGL, which reports width 0
    // for a level that was never defined.
    GLint beyondWidth = -1;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 2, GL_TEXTURE_WIDTH, &lastWidth);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 3, GL_TEXTURE_WIDTH, &beyondWidth);
    EXPECT_EQ(lastWidth, 1);
    EXPECT_EQ(beyondWidth, 0) << "no level was uploaded past 1 x 1";
    EXPECT_EQ(text.width, 1u);
    EXPECT_EQ(text.height, 1u);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    glDeleteTextures(1, &texture);
}

// The atlas is a grid of 16 x 16 cells picked by character code: 65 is 4 * 16 + 1, hence row 4 and
// column 1. V grows downwards through the rows, so the bottom corners of a quad take the larger V.
TEST(GlyphQuads, CellsStepBySizeAndCutTheirGlyphFromTheAtlas) {
    std::vector<glm::vec2> positions;
    std::vector<glm::vec2> uvs;
    render::buildGlyphQuads("0A", 100, 200, 20, 1, positions, uvs);
    // Two characters give two triangles each, with three corners to a triangle. The test stops
    // here on another count, since the lines below index into both vectors.
    ASSERT_EQ(positions.size(), 12u);
    // Corner order: (l,b) (l,t) (r,b) (r,t) (r,b) (l,t).
    EXPECT_EQ(positions[0], glm::vec2(100, 200));
    EXPECT_EQ(positions[1], glm::vec2(100, 220));
    EXPECT_EQ(positions[3], glm::vec2(120, 220));
    EXPECT_EQ(positions[6], glm::vec2(120, 200)); // the next cell starts exactly `size` further
    // '0' (48): row 3, column 0. 'A' (65): row 4, column 1.
    EXPECT_FLOAT_EQ(uvs[0].x, 0.0f);
    EXPECT_FLOAT_EQ(uvs[0].y, 4.0f / 16.0f); // bottom of row 3
    EXPECT_FLOAT_EQ(uvs[1].y, 3.0f / 16.0f); // top of row 3
    EXPECT_FLOAT_EQ(uvs[6].x, 1.0f / 16.0f);
    EXPECT_FLOAT_EQ(uvs[8].x, 2.0f / 16.0f);
    EXPECT_FLOAT_EQ(uvs[6].y, 5.0f / 16.0f);
    EXPECT_FLOAT_EQ(uvs[7].y, 4.0f / 16.0f);
}

TEST(GlyphQuads, EmptyTextGivesNothingAndHighBytesStayNegative) {
    // Both vectors start with an entry so that the empty text has something to clear. A function
    // that only appended would leave it there.
    std::vector<glm::vec2> positions{{1, 1}};
    std::vector<glm::vec2> uvs{{1, 1}};
    render::buildGlyphQuads("", 0, 0, 10, 1, positions, uvs);
    EXPECT_TRUE(positions.empty());
    EXPECT_TRUE(uvs.empty());
    // With a signed char the byte 0xC1 is 193 - 256 = -63. Division in C++ rounds towards zero, so
    // -63 / 16 is -3 with remainder -15. Reading the byte as unsigned would give row 12 and column
    // 1 instead.
    render::buildGlyphQuads("\xC1", 0, 0, 10, 1, positions, uvs); // -63: column -15, row -3
    ASSERT_EQ(uvs.size(), 6u);
    EXPECT_FLOAT_EQ(uvs[0].x, -15.0f / 16.0f);
    EXPECT_FLOAT_EQ(uvs[1].y, -3.0f / 16.0f);
}

// The height passed in is the one left after the walk, so a single-level font 512 high arrives as
// 256, while a full chain arrives as 1 and shifts by 0. Here V moves by 1 - 256 = -255, a whole
// number, which keeps its place within a repeating texture.
TEST(GlyphQuads, ASingleLevelFontShiftsEveryVByOneMinusItsHeight) {
    std::vector<glm::vec2> positions;
    std::vector<glm::vec2> full;
    std::vector<glm::vec2> single;
    render::buildGlyphQuads("A", 0, 0, 10, 1, positions, full);
    render::buildGlyphQuads("A", 0, 0, 10, 256, positions, single);
    EXPECT_FLOAT_EQ(single[0].y - full[0].y, 1.0f - 256.0f);
}

} // namespace
