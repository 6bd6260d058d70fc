// Pictures prepared on worker threads: the same pixels, levels, outline and console lines as
// the texture cache's own loading, with the lines printed where the cache is asked.
#include "render/TexturePrefetch.h"
#include "render/MipChain.h"
#include "render/TextureCache.h"
#include "support/GlTest.h"
#include "support/HostileFiles.h"
#include "support/TempRunDir.h"

#include <chrono>
#include <cstring>
#include <thread>

namespace {

// Relative to the working directory, so the tests that use it have to run from a folder beside the
// asset tree.
const std::string assetTree = "../Skarnvale/videojuego/Codigo/";

// The channel count is the one asked of the decoder, 3 for RGB and 4 for RGBA. What the file
// itself holds is reported apart, as fileChannels.
struct Asked {
    const char* name;
    int channels;
};
const Asked pictures[] = {
    {"MenuPrincipal.jpg", 3}, {"muerte01.png", 4}, {"CARETO.png", 4}, {"suelo.png", 3}};

// The names are joined to the folder as they are, so the folder must end in a slash.
std::vector<render::TexturePrefetch::Request> requestsFor(const std::string& folder) {
    std::vector<render::TexturePrefetch::Request> requests;
    for (const Asked& asked : pictures) {
        requests.push_back({folder + asked.name, asked.channels});
    }
    return requests;
}

// Calls take straight after the workers start, so it must deliver even a picture that is not ready
// yet. Each result is compared with the one worked out here, step by step, on the test's own
// thread.
TEST(TexturePrefetch, GivesThePixelsLevelsAndOutlineTheSynchronousReadGives) {
    render::TexturePrefetch prefetch(requestsFor(assetTree), 2);
    for (const Asked& asked : pictures) {
        SCOPED_TRACE(asked.name);
        const std::string path = assetTree + asked.name;
        std::optional<render::PreparedPicture> ahead = prefetch.take(path, asked.channels);
        ASSERT_TRUE(ahead);
        const render::Picture read = render::readPicture(path, asked.channels);
        const render::Picture& picture = ahead->picture;
        ASSERT_TRUE(read.pixels);
        ASSERT_TRUE(picture.pixels);
        EXPECT_EQ(picture.width, read.width);
        EXPECT_EQ(picture.height, read.height);
        EXPECT_EQ(picture.fileChannels, read.fileChannels);
        const size_t bytes = static_cast<size_t>(read.width) * read.height * asked.channels;
        EXPECT_EQ(std::memcmp(picture.pixels.get(), read.pixels.get(), bytes), 0);
        // The chain starts at the first reduced level, so entry k is level k + 1 of the texture.
        // Level 0 is the picture itself, compared above.
        const std::vector<render::MipLevel> levels =
            render::mipChain(read.pixels.get(), read.width, read.height, asked.channels);
        ASSERT_EQ(ahead->levels.size(), levels.size());
        for (size_t k = 0; k < levels.size(); ++k) {
            // Compared inside EXPECT_TRUE so that a failure names the level without also printing
            // pixel bytes.
            EXPECT_TRUE(ahead->levels[k].pixels == levels[k].pixels) << "level " << k + 1;
        }
        // Only the four-channel pictures have their outline compared, as it is worked out from
        // RGBA pixels.
        if (asked.channels == 4) {
            const render::PictureOutline outline =
                render::outlinePicture(read.pixels.get(), read.width, read.height);
            EXPECT_EQ(ahead->outline.levels, outline.levels);
            EXPECT_EQ(ahead->outline.opaque, outline.opaque);
        }
        EXPECT_EQ(ahead->refusal, "");
    }
    EXPECT_EQ(prefetch.untaken(), 0u);
}

// A request is found by its path and channel count together, so the same file asked for with 4
// channels is not the one prepared with 3. A picture leaves the prefetch when it is taken.
TEST(TexturePrefetch, HandsEachRequestOutOnceAndNothingElse) {
    render::TexturePrefetch prefetch(requestsFor(assetTree), 1);
    EXPECT_FALSE(prefetch.take(assetTree + "Creditos.jpg", 3)) << "never requested";
    EXPECT_FALSE(prefetch.take(assetTree + "MenuPrincipal.jpg", 4)) << "requested as RGB";
    EXPECT_TRUE(prefetch.take(assetTree + "MenuPrincipal.jpg", 3));
    EXPECT_FALSE(prefetch.take(assetTree + "MenuPrincipal.jpg", 3)) << "taken already";
    // The three takes that found nothing must not lower the count: of four requests one was handed
    // out, so three remain.
    EXPECT_EQ(prefetch.untaken(), std::size(pictures) - 1);
    // The same path gave nothing at the start of the test, so what comes back now can only stem
    // from this later request.
    prefetch.add({{assetTree + "Creditos.jpg", 3}});
    std::optional<render::PreparedPicture> added = prefetch.take(assetTree + "Creditos.jpg", 3);
    ASSERT_TRUE(added) << "added later";
    EXPECT_GT(added->picture.width, 0);
}

// Level `level` of a texture as the driver holds it.
std::vector<unsigned char> texturePixels(GLuint texture, int level, int channels) {
    GLint width = 0;
    GLint height = 0;
    glBindTexture(GL_TEXTURE_2D, texture);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, level, GL_TEXTURE_WIDTH, &width);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, level, GL_TEXTURE_HEIGHT, &height);
    std::vector<unsigned char> pixels(static_cast<size_t>(width) * height * channels);
    // The vector is sized for rows without padding. At the default alignment of 4 an RGB row 5
    // pixels wide would take 16 bytes instead of 15, and glGetTexImage would write past the end.
    // The default is put back after the read.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, level, channels == 3 ? GL_RGB : GL_RGBA, GL_UNSIGNED_BYTE,
                  pixels.data());
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glBindTexture(GL_TEXTURE_2D, 0);
    return pixels;
}

class PrefetchedTextures : public test::GlTest {};

TEST_F(PrefetchedTextures, UploadTheSameTexturesAsTheCachesOwnLoading) {
    render::TexturePrefetch prefetch(requestsFor(assetTree), 2);
    render::TextureCache ahead;
    // The cache is given a pointer to the prefetch, which is declared first and so outlives it.
    ahead.prefetchFrom(&prefetch);
    render::TextureCache own;
    for (const Asked& asked : pictures) {
        SCOPED_TRACE(asked.name);
        const std::string path = assetTree + asked.name;
        const render::TextureOptions options{asked.channels, false};
        const render::TextureInfo& fromPrefetch = ahead.get(path, options);
        // Shows that the cache took the prepared picture. Had it read the file itself, the
        // comparisons below would match two ordinary loads and prove nothing about the prefetch.
        EXPECT_EQ(prefetch.take(path, asked.channels), std::nullopt) << "not taken by the cache";
        const render::TextureInfo& fromFile = own.get(path, options);
        // A picture that fails to load has width 0 in both caches, and the equalities below would
        // hold for it as well. This line rules that out.
        EXPECT_GT(fromPrefetch.width, 2);
        EXPECT_EQ(fromPrefetch.width, fromFile.width);
        EXPECT_EQ(fromPrefetch.height, fromFile.height);
        EXPECT_EQ(fromPrefetch.channels, fromFile.channels);
        EXPECT_EQ(fromPrefetch.outline.levels, fromFile.outline.levels);
        for (int level : {0, 1, 3}) {
            EXPECT_TRUE(texturePixels(fromPrefetch.name, level, asked.channels) ==
                        texturePixels(fromFile.name, level, asked.channels))
                << "level " << level;
        }
    }
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// First records what a cache prints when it reads the bad files itself, then asks a cache fed by
// the prefetch for the same ones. The workers must stay silent, and each text must appear at the
// matching get.
TEST_F(PrefetchedTextures, ABadPictureGivesItsLinesWhenTheCacheAsksForItAndNotBefore) {
    test::TempRunDir dir(false);
    const std::string folder = dir.playDir() + "/";
    dir.write("junk.png", "not a picture at all");
    test::makeHostile(test::HostileKind::Fifo, folder + "fifo.png", render::pictureFileCap);
    const std::vector<render::TexturePrefetch::Request> requests = {
        {folder + "missing.png", 4}, {folder + "junk.png", 3}, {folder + "fifo.png", 4}};

    // What the cache prints for each when it reads the files itself.
    std::vector<std::string> expected;
    {
        render::TextureCache own;
        for (const auto& request : requests) {
            // One capture for each request, so that expected[i] holds the lines of requests[i]
            // alone. The second loop relies on this order.
            testing::internal::CaptureStdout();
            own.get(request.path, render::TextureOptions{request.channels, false});
            expected.push_back(testing::internal::GetCapturedStdout());
        }
    }
    EXPECT_EQ(expected[0],
              "No se puede cargar la imagen " + folder + "missing.png: Unable to open file\n");
    EXPECT_EQ(expected[2], test::refusalLine(test::HostileKind::Fifo, folder + "fifo.png",
                                             render::pictureFileCap) +
                               "\nNo se puede cargar la imagen " + folder +
                               "fifo.png: Unable to open file\n");

    // Starts before the workers exist, so a line printed at any moment of their work would be
    // caught.
    testing::internal::CaptureStdout();
    auto prefetch = std::make_unique<render::TexturePrefetch>(requests, 2);
    render::TextureCache ahead;
    ahead.prefetchFrom(prefetch.get());
    // Every request prepared by the workers, and still nothing printed.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    // The time limit ends the wait if a worker gets stuck, and the check after the loop then
    // reports how many were ready.
    while (prefetch->ready() < requests.size() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::yield();
    }
    EXPECT_EQ(prefetch->ready(), requests.size());
    // Ends this capture before the loop starts its own, since gtest allows only one capture of
    // stdout at a time.
    const std::string beforeAsking = testing::internal::GetCapturedStdout();
    EXPECT_EQ(beforeAsking, "");
    for (size_t i = 0; i < requests.size(); ++i) {
        SCOPED_TRACE(requests[i].path);
        testing::internal::CaptureStdout();
        const render::TextureInfo& info =
            ahead.get(requests[i].path, render::TextureOptions{requests[i].channels, false});
        EXPECT_EQ(testing::internal::GetCapturedStdout(), expected[i]);
        // A picture that can't be loaded still gets a texture name, with width 0 as the sign of
        // the failure.
        EXPECT_EQ(info.width, 0);
        EXPECT_NE(info.name, 0u);
    }
    EXPECT_EQ(prefetch->untaken(), 0u);
    test::removeHostile(folder + "fifo.png");
}

} // namespace
