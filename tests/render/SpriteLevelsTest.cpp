// A run of sprites drawn from the one mipmap level chosen ahead must give the pixels the
// mipmapped sampler gives. The picture's levels are painted apart (and shaded across, so
// that the bilinear filter shows), and one sprite is drawn at sizes sweeping through every
// level, turned several ways, both ways: a level chosen differently from the sampler's shows
// as a different colour at once.
#include "render/AssetPaths.h"
#include "render/PictureOutline.h"
#include "render/SpriteBatch.h"
#include "support/GlTest.h"
#include "support/OffscreenFrame.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

namespace {

constexpr int pictureSize = 256;

class SpriteLevels : public test::GlTest {
  protected:
    void SetUp() override {
        GlTest::SetUp();
        glGenTextures(1, &texture_);
        glBindTexture(GL_TEXTURE_2D, texture_);
        // The sampling every picture of the game gets.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
        int level = 0;
        for (int size = pictureSize; size >= 1; size /= 2, ++level) {
            const std::vector<unsigned char> pixels = paintLevel(level, size);
            glTexImage2D(GL_TEXTURE_2D, level, GL_RGBA, size, size, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                         pixels.data());
            if (level == 0) {
                outline_ = render::outlinePicture(pixels.data(), size, size);
            }
        }
        glBindTexture(GL_TEXTURE_2D, 0);
        program_ = assets().programs.get(render::shaderPath("calavera.vert"),
                                         render::shaderPath("calavera.frag"));
        ASSERT_NE(program_, 0u);
    }

    void TearDown() override {
        glDeleteTextures(1, &texture_);
        glViewport(0, 0, 1024, 768);
    }

    // Level k in its own red, shaded from left to right and top to bottom.
    static std::vector<unsigned char> paintLevel(int level, int size) {
        std::vector<unsigned char> pixels(size_t(size) * size * 4);
        for (int row = 0; row < size; ++row) {
            for (int column = 0; column < size; ++column) {
                unsigned char* texel = &pixels[(size_t(row) * size + column) * 4];
                texel[0] = static_cast<unsigned char>(20 + 25 * level);
                texel[1] = static_cast<unsigned char>(255 * column / size);
                texel[2] = static_cast<unsigned char>(255 * row / size);
                texel[3] = 255;
            }
        }
        return pixels;
    }

    // The picture on a square `side` pixels wide, turned by `angle`, in the middle of a
    // 512 x 512 frame.
    std::vector<unsigned char> draw(render::SpriteBatch& batch, const test::OffscreenFrame& frame,
                                    float side, float angle) {
        const float half = side / 512.0f; // in clip units
        const float c = std::cos(angle) * half;
        const float s = std::sin(angle) * half;
        float corners[12] = {c - s,  s + c,  0, c + s,  s - c,  0,
                             -c - s, -s + c, 0, -c + s, -s - c, 0};
        float colours[12] = {};
        float texCoords[8] = {1, 0, 1, 1, 0, 0, 0, 1};
        glClear(GL_COLOR_BUFFER_BIT);
        batch.add(program_, glGetUniformLocation(program_, "MVP"), texture_, glm::mat4(1.0f),
                  render::SpriteQuad{corners, colours, texCoords, &outline_});
        return frame.pixels();
    }

    GLuint texture_ = 0;
    GLuint program_ = 0;
    render::PictureOutline outline_;
};

TEST_F(SpriteLevels, ChosenLevelGivesTheMipmappedPixels) {
    test::OffscreenFrame frame(512, 512);
    ASSERT_TRUE(frame.complete());
    render::SpriteBatch mipmapped;
    mipmapped.chooseLevels(false);
    render::SpriteBatch chosen;
    int differing = 0;
    // lambda from -0.6 (magnified) to 7 (a sprite two pixels wide, the smallest sure to
    // cover a pixel's centre whichever way it turns), in steps that do not divide a level, so
    // that some land close to every border between two levels.
    for (float lambda = -0.6f; lambda < 7.0f; lambda += 0.0371f) {
        const float side = pictureSize / std::exp2(lambda);
        for (float angle : {0.0f, 0.3f, 0.785398f, 2.0f}) {
            SCOPED_TRACE("lambda " + std::to_string(lambda) + ", angle " + std::to_string(angle));
            const std::vector<unsigned char> expected = draw(mipmapped, frame, side, angle);
            bool drawn = false;
            for (size_t i = 0; i < expected.size() && !drawn; i += 4) {
                drawn = expected[i] != 0;
            }
            ASSERT_TRUE(drawn) << "the picture was not drawn";
            const std::vector<unsigned char> actual = draw(chosen, frame, side, angle);
            differing += expected != actual ? 1 : 0;
            if (expected != actual) {
                size_t first = 0;
                while (expected[first] == actual[first]) {
                    ++first;
                }
                ADD_FAILURE() << "first differing pixel " << first / 4 << ": red "
                              << int(expected[first / 4 * 4]) << " against "
                              << int(actual[first / 4 * 4]);
            }
            if (differing > 5) {
                return;
            }
        }
    }
    EXPECT_EQ(mipmapped.oneLevelQuads(), 0);
    // Every draw but those within a hair of a border between levels took its level ahead.
    EXPECT_GT(chosen.oneLevelQuads(), 4 * 190);
}

TEST_F(SpriteLevels, PictureSampledOtherwiseIsLeftToTheSampler) {
    // A picture read with another filter: one level could not stand in for it.
    glBindTexture(GL_TEXTURE_2D, texture_);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glBindTexture(GL_TEXTURE_2D, 0);
    test::OffscreenFrame frame(512, 512);
    ASSERT_TRUE(frame.complete());
    render::SpriteBatch mipmapped;
    mipmapped.chooseLevels(false);
    render::SpriteBatch chosen;
    for (float lambda : {1.2f, 2.7f}) {
        EXPECT_EQ(draw(mipmapped, frame, pictureSize / std::exp2(lambda), 0.4f),
                  draw(chosen, frame, pictureSize / std::exp2(lambda), 0.4f));
    }
    EXPECT_EQ(chosen.oneLevelQuads(), 0);
}

TEST_F(SpriteLevels, SpriteWithoutAFiniteSizeIsLeftToTheSampler) {
    test::OffscreenFrame frame(512, 512);
    ASSERT_TRUE(frame.complete());
    render::SpriteBatch batch;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float infinity = std::numeric_limits<float>::infinity();
    for (float broken : {nan, infinity}) {
        float corners[12] = {broken, 0.5f, 0, 0.5f, -0.5f, 0, -0.5f, 0.5f, 0, -0.5f, -0.5f, 0};
        float colours[12] = {};
        float texCoords[8] = {1, 0, 1, 1, 0, 0, 0, 1};
        batch.add(program_, glGetUniformLocation(program_, "MVP"), texture_, glm::mat4(1.0f),
                  render::SpriteQuad{corners, colours, texCoords, &outline_});
    }
    EXPECT_EQ(batch.quads(), 2);
    EXPECT_EQ(batch.oneLevelQuads(), 0);
}

} // namespace
