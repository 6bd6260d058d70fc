// Sprites drawn as the game draws them (their pictures' outlines, each run from the mipmap
// level chosen ahead) must give the frame whole quads through the mipmapped sampler give: a
// crowded late-game frame at the window sizes the game opens, drawn both ways offscreen and
// compared pixel for pixel. The scene holds the small skulls, gems and bullets, turned every
// way and piled on one another, whose edges once came out differently.
#include "Game2DFixture.h"

#include "render/GlState.h"
#include "support/OffscreenFrame.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

struct FrameSize {
    int width;
    int height;
};

class OutlinedSprites : public test::Game2DTest {
  protected:
    void TearDown() override {
        assets().sprites.useOutlines(true);
        assets().sprites.chooseLevels(true);
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glViewport(0, 0, 1024, 768);
    }

    // A pile of the smallest sprites on one spot, every one turned a little further.
    void addPile(float x, float y) {
        for (int i = 0; i < 12; ++i) {
            const float step = 0.004f * static_cast<float>(i);
            addSkullI(x + step, y - step)->angle = 0.37f * static_cast<float>(i);
            addFreeGem(x - step, y + step)->angle = 0.51f * static_cast<float>(i);
            addBullet(x + step, y + step, 1 + i % 4, 0.29f * static_cast<float>(i));
        }
    }

    std::vector<unsigned char> renderFrame(const test::OffscreenFrame& frame, bool asTheGame,
                                           long& blendedPixels) {
        assets().sprites.useOutlines(asTheGame);
        assets().sprites.chooseLevels(asTheGame);
        blendedPixels = renderWorldCountingBlended();
        return frame.pixels();
    }
};

TEST_F(OutlinedSprites, LateFrameIsTheSameAsWholeQuads) {
    render::useFlatState();
    fillLateGame(7);
    for (float at : {-1.2f, 0.0f, 0.9f}) {
        addPile(at, -at * 0.8f);
    }
    for (FrameSize size : {FrameSize{1024, 768}, FrameSize{1920, 1080}}) {
        SCOPED_TRACE(std::to_string(size.width) + " x " + std::to_string(size.height));
        camera.setPerspective(60.0f, static_cast<float>(size.width) / size.height);
        camera.lookAt(glm::vec3(0.0f, 0.0f, 3.0f), glm::vec3(0.0f));
        test::OffscreenFrame frame(size.width, size.height);
        ASSERT_TRUE(frame.complete());
        long blendedQuads = 0;
        long blendedOutlines = 0;
        const std::vector<unsigned char> quads = renderFrame(frame, false, blendedQuads);
        const long chosenBefore = assets().sprites.oneLevelQuads();
        const std::vector<unsigned char> outlines = renderFrame(frame, true, blendedOutlines);
        // Sprites of one size facing the eye: the floor and every sprite take their level.
        EXPECT_GT(assets().sprites.oneLevelQuads() - chosenBefore, long(world.skullsI.size()));

        // Every pixel is covered alike. What remains is the last bit of the texture
        // coordinates, which the rasteriser interpolates from other triangles' corners: at
        // most 2/255, at a few hundred pixels inside sprites. A pixel an outline misses or
        // adds at a sprite's border shows the picture's edge or nothing, far more than that.
        int largest = 0;
        long differing = 0;
        for (size_t i = 0; i < quads.size(); i += 4) {
            int difference = 0;
            for (size_t channel = 0; channel < 3; ++channel) {
                difference = std::max(
                    difference, std::abs(int(quads[i + channel]) - int(outlines[i + channel])));
            }
            largest = std::max(largest, difference);
            differing += difference != 0 ? 1 : 0;
        }
        EXPECT_LE(largest, 2) << differing << " pixels differ";
        EXPECT_LT(differing, long(size.width) * size.height / 1000);

        // The outlines were drawn: fewer pixels blended.
        EXPECT_LT(blendedOutlines, blendedQuads * 9 / 10)
            << blendedOutlines << " blended with outlines, " << blendedQuads << " without";
    }
    ASSERT_EQ(world.skullsI.size(), 96u) << "the frame must draw the scene it was given";
}

TEST_F(OutlinedSprites, OnInTheGame) {
    // A fresh batch, as the game's window gets it, draws outlines.
    render::SpriteBatch batch;
    render::useFlatState();
    test::OffscreenFrame frame(256, 256); // the quad: 128 x 128 pixels
    ASSERT_TRUE(frame.complete());
    const render::TextureInfo& skull =
        assets().textures.get(render::assetPath("skull.png"), render::TextureOptions{});
    ASSERT_GE(skull.outline.levels.size(), 1u);
    float corners[12] = {0.5f, 0.5f, 0, 0.5f, -0.5f, 0, -0.5f, 0.5f, 0, -0.5f, -0.5f, 0};
    float colours[12] = {};
    float texCoords[8] = {1, 1, 1, 0, 0, 1, 0, 0};
    const GLuint program = this->program("calavera");
    batch.countBlendedPixels(true);
    batch.add(program, glGetUniformLocation(program, "MVP"), skull.name, glm::mat4(1.0f),
              render::SpriteQuad{corners, colours, texCoords, &skull.outline});
    EXPECT_LT(batch.blendedPixels(), 128 * 128 * 9 / 10) << "the whole quad was blended";
    EXPECT_GT(batch.blendedPixels(), 0);
    glViewport(0, 0, 1024, 768);
}

} // namespace
