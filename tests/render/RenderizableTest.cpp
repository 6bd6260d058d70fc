// Sprites: the corner rule, tiled coordinates, what a draw shows and leaves behind,
// and sharing through the caches.
#include "render/Renderizable.h"
#include "render/Fondo.h"
#include "render/RenderAssets.h"
#include "support/GlTest.h"

#include <glm/gtc/matrix_transform.hpp>

namespace {

using render::Renderizable;

// Checks sprites by drawing them on a live GL context: where the four corners land, how texture
// coordinates repeat, what a draw leaves in the frame and in the GL state, and how sprites share
// textures and draw calls. SetUp runs before each test, so corner values can be compared directly
// and pixels read at known places. Programs, textures and the sprite batch come from the shared
// assets(), so draw calls are counted from a value taken beforehand, not from zero.
class Sprites : public test::GlTest {
  protected:
    void SetUp() override {
        GlTest::SetUp();
        // Identity camera: world coordinates are normalised device coordinates.
        camera.view = glm::mat4(1.0f);
        camera.projection = glm::mat4(1.0f);
        // Has to come after both matrices are set, since it combines them as they are at that
        // moment.
        camera.updateMvp();
    }
    render::Camera camera;
    const std::string image = "../Skarnvale/videojuego/Codigo/suelo.png";
    const std::string vert = "../Skarnvale/videojuego/Codigo/Shaders/fondo.vert";
    const std::string frag = "../Skarnvale/videojuego/Codigo/Shaders/fondo.frag";
};

TEST_F(Sprites, CornersAfterConstructionFollowTheRestingAngle) {
    Renderizable sprite(window(), &camera, image, vert, frag, 0.25f);
    // Four corners of x, y, z each. The order is that of the angle 0 case in the next test turned
    // a quarter turn counterclockwise: the offset (+, +) becomes (-, +), so the first corner is
    // (-0.25, 0.25).
    const float expected[4][3] = {
        {-0.25f, 0.25f, 0}, {0.25f, 0.25f, 0}, {-0.25f, -0.25f, 0}, {0.25f, -0.25f, 0}};
    for (int k = 0; k < 4; ++k) {
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_NEAR(sprite.corners[k * 3 + axis], expected[k][axis], 1e-6) << k << "," << axis;
        }
    }
}

TEST_F(Sprites, CornersFollowCentreAndAngleAtTheNextDraw) {
    Renderizable sprite(window(), &camera, image, vert, frag, 0.5f);
    sprite.x = 1.0f;
    sprite.y = -2.0f;
    sprite.z = 0.25f;
    sprite.angle = 0.0f;
    sprite.draw();
    // At angle 0 the first corner is the centre plus 0.5 on both axes: 1 + 0.5 = 1.5 and -2 + 0.5
    // = -1.5. Half the side is what the constructor takes, so the sprite is 1 wide.
    const float expected[4][3] = {
        {1.5f, -1.5f, 0.25f}, {1.5f, -2.5f, 0.25f}, {0.5f, -1.5f, 0.25f}, {0.5f, -2.5f, 0.25f}};
    for (int k = 0; k < 4; ++k) {
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_NEAR(sprite.corners[k * 3 + axis], expected[k][axis], 1e-6);
        }
    }
}

TEST_F(Sprites, FondoTilesItsTextureByTheRepeatFactor) {
    render::Fondo floor(window(), image, 10.0f, &camera, 2.0f);
    // Coordinates run from 0 to 10, so the picture appears ten times along each side. That depends
    // on the GL_REPEAT wrap checked below: with clamping, everything past 1 would show the edge
    // texels.
    const float expected[8] = {10, 10, 10, 0, 0, 10, 0, 0};
    for (int i = 0; i < 8; ++i) {
        EXPECT_FLOAT_EQ(floor.texCoords[i], expected[i]);
    }
    GLint wrap = 0;
    glBindTexture(GL_TEXTURE_2D, floor.texture);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, &wrap);
    EXPECT_EQ(wrap, GL_REPEAT);
    glBindTexture(GL_TEXTURE_2D, 0);

    render::Fondo placed(window(), image, 0.5f, 1.0f, &camera, 1.0f, 2.0f, 0.0f);
    EXPECT_FLOAT_EQ(placed.x, 1.0f);
    EXPECT_FLOAT_EQ(placed.y, 2.0f);
    EXPECT_FLOAT_EQ(placed.texCoords[0], 1.0f);
}

TEST_F(Sprites, DrawShowsTheTextureAndRestoresBlendAndDepthWrites) {
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    // Both states start as the opposite of what is checked after the draw, so a draw that left
    // them alone would fail. The caller's own settings are not kept: blending ends up off and
    // depth writes on.
    glEnable(GL_BLEND);
    glDepthMask(GL_FALSE);
    render::Fondo picture(window(), image, 1.0f, &camera, 1.0f);
    EXPECT_TRUE(picture.draw());
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    GLboolean depthWrites = GL_FALSE;
    glGetBooleanv(GL_DEPTH_WRITEMASK, &depthWrites);
    EXPECT_EQ(depthWrites, GL_TRUE);
    test::Pixel centre = test::readPixel(512, 384);
    EXPECT_GT(centre.r + centre.g + centre.b, 0) << "nothing was drawn";

    // Texture coordinates changed after construction take effect at the next draw:
    // all corners on one texel gives one flat colour everywhere.
    for (float& coordinate : picture.texCoords) {
        coordinate = 0.5f;
    }
    glClear(GL_COLOR_BUFFER_BIT);
    picture.draw();
    test::Pixel a = test::readPixel(100, 100);
    test::Pixel b = test::readPixel(900, 700);
    EXPECT_NEAR(a.r, b.r, 2);
    EXPECT_NEAR(a.g, b.g, 2);
    EXPECT_NEAR(a.b, b.b, 2);
}

TEST_F(Sprites, SpritesOfOneKindShareProgramAndTextureAndBatchIntoOneDraw) {
    GLuint program = assets().programs.get(vert, frag);
    Renderizable first(window(), &camera, program, image, 0.1f);
    Renderizable second(window(), &camera, program, image, 0.1f);
    EXPECT_EQ(first.texture, second.texture);
    EXPECT_EQ(first.program, second.program);

    long before = assets().sprites.drawCalls();
    {
        render::SpriteBatch::Scope scope(assets().sprites);
        for (int i = 0; i < 500; ++i) {
            first.draw();
            second.draw();
        }
        // Inside the scope the 1000 draws are only collected. The single draw call is issued when
        // the scope ends, so the count is read again after the closing brace.
        EXPECT_EQ(assets().sprites.drawCalls(), before);
    }
    EXPECT_EQ(assets().sprites.drawCalls(), before + 1);
    // Outside a scope a draw is immediate.
    first.draw();
    EXPECT_EQ(assets().sprites.drawCalls(), before + 2);

    // Two kinds interleaved (bullets of two levels) still make one run each.
    Renderizable other(window(), &camera, program, "../Skarnvale/videojuego/Codigo/Gema.png", 0.1f);
    // With one texture for both, the sprites would form a single run and the count below would be
    // wrong for another reason.
    ASSERT_NE(other.texture, first.texture);
    {
        render::SpriteBatch::Scope scope(assets().sprites);
        for (int i = 0; i < 100; ++i) {
            first.draw();
            other.draw();
        }
    }
    // One call for the first scope, one for the immediate draw and two for this scope make 4. Runs
    // are gathered by kind, not by neighbours, or the alternating draws would have cost 200 calls.
    EXPECT_EQ(assets().sprites.drawCalls(), before + 4);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(Sprites, MissingPictureGivesAPlaceholderAndIsNotRetried) {
    const render::TextureInfo& missing = assets().textures.get("no-such-picture.png");
    // A missing picture still has a usable texture name, so only the zero width and height tell it
    // from a loaded one.
    EXPECT_NE(missing.name, 0u);
    EXPECT_EQ(missing.width, 0);
    EXPECT_EQ(missing.height, 0);
    EXPECT_EQ(assets().textures.get("no-such-picture.png").name, missing.name);
}

} // namespace
