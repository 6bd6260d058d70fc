// Pictures: read safely as regular files, decoded from memory, and what the texture cache
// makes of a picture it cannot have.
#include "render/Picture.h"
#include "render/TextureCache.h"
#include "support/GlTest.h"
#include "support/HostileFiles.h"
#include "support/TempRunDir.h"

#include <fstream>
#include <sstream>

namespace {

// A relative path, so the pictures are found only when the tests run from a directory whose parent
// holds that tree.
const std::string assetTree = "../Skarnvale/videojuego/Codigo/";

// Binary mode keeps the bytes exactly as stored, which an encoded picture needs. A file that can't
// be opened gives an empty string and no error, so a caller sees the problem later, when decoding
// fails.
std::string fileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

TEST(Picture, TheGamesPicturesDecodeFromMemoryAsFromTheirFiles) {
    for (const char* name : {"MenuPrincipal.jpg", "muerte01.png"}) {
        SCOPED_TRACE(name);
        // The last argument is 4 here and 3 for the decode from memory below, so the test compares
        // sizes and leaves the pixel bytes alone.
        const render::Picture read = render::readPicture(assetTree + name, 4);
        ASSERT_TRUE(read.pixels) << read.failure;
        EXPECT_GT(read.width, 0);
        EXPECT_GT(read.height, 0);
        const std::string bytes = fileBytes(assetTree + name);
        const render::Picture decoded = render::decodePicture(
            reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), 3);
        ASSERT_TRUE(decoded.pixels);
        EXPECT_EQ(decoded.width, read.width);
        EXPECT_EQ(decoded.height, read.height);
    }
}

TEST(Picture, MissingAndUndecodableFilesSayWhyInSoilsWords) {
    test::TempRunDir dir(false);
    dir.write("junk.png", "not a picture at all");
    dir.write("empty.png", "");
    // The two texts mark two stages. A missing file fails at opening, while junk and a file of
    // zero bytes both open and then fail at decoding.
    EXPECT_EQ(render::readPicture(dir.file("missing.png"), 4).failure, "Unable to open file");
    EXPECT_EQ(render::readPicture(dir.file("junk.png"), 4).failure,
              "Image not of any known type, or corrupt");
    EXPECT_EQ(render::readPicture(dir.file("empty.png"), 3).failure,
              "Image not of any known type, or corrupt");
}

TEST(Picture, WhatIsNotARegularFileOrTooLargeIsRefusedThenTakenAsMissing) {
    test::TempRunDir dir(false);
    for (const test::HostileCase& c : test::hostileCases()) {
        SCOPED_TRACE(c.name);
        const std::string path = dir.file("MenuPrincipal.jpg");
        test::makeHostile(c.kind, path, render::pictureFileCap);
        // Taken before the read and compared after it, so a read that changed or replaced what
        // stands at the path would show.
        const std::string before = test::describePath(path);
        render::Picture picture;
        std::string printed;
        // Opening a fifo that has no writer can block for good, so the read runs under a time
        // limit and fails the test instead of hanging the run.
        test::mustReturnWithin(std::chrono::seconds(30), std::string("picture: ") + c.name, [&] {
            testing::internal::CaptureStdout();
            picture = render::readPicture(path, 3);
            printed = testing::internal::GetCapturedStdout();
        });
        EXPECT_FALSE(picture.pixels);
        EXPECT_EQ(picture.failure, "Unable to open file");
        // Compared whole, so the refusal must be printed once, with nothing before or after it.
        EXPECT_EQ(printed, test::refusalLine(c.kind, path, render::pictureFileCap) + "\n");
        EXPECT_EQ(test::describePath(path), before);
        test::removeHostile(path);
    }
}

class PictureTexture : public test::GlTest {};

TEST_F(PictureTexture, ARefusedPictureGivesThePlaceholderAfterBothLines) {
    test::TempRunDir dir(false);
    const std::string path = dir.file("floor.png");
    test::makeHostile(test::HostileKind::Fifo, path, render::pictureFileCap);
    render::TextureCache cache;
    std::string printed;
    // A pointer, because the reference that get returns has to be carried out of the lambda. It
    // points at what the cache returned, so the cache is declared outside the lambda too.
    const render::TextureInfo* info = nullptr;
    test::mustReturnWithin(std::chrono::seconds(30), "texture of a fifo", [&] {
        testing::internal::CaptureStdout();
        info = &cache.get(path);
        printed = testing::internal::GetCapturedStdout();
    });
    // The placeholder is a real texture name that can be bound, and its size of 0 x 0 is what
    // tells it from a loaded picture.
    EXPECT_NE(info->name, 0u);
    EXPECT_EQ(info->width, 0);
    EXPECT_EQ(info->height, 0);
    EXPECT_EQ(printed, test::refusalLine(test::HostileKind::Fifo, path, render::pictureFileCap) +
                           "\nNo se puede cargar la imagen " + path + ": Unable to open file\n");
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    // Remembered: asked again, the file is not tried again.
    testing::internal::CaptureStdout();
    // The same name and an empty capture together show that the second call neither read the fifo
    // nor printed the two lines again.
    EXPECT_EQ(cache.get(path).name, info->name);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
}

} // namespace
