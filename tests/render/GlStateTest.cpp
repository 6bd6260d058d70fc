// A frame starts from a clean slate: colour, depth and the stencil that shares depth's
// word, whatever the frame before left in them; a flat frame clears its colour alone.
#include "support/GlTest.h"

#include "render/Gl.h"
#include "render/GlState.h"

namespace {

class FrameClear : public test::GlTest {
  protected:
    void TearDown() override {
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClearDepth(1.0);
        glClearStencil(0);
    }

    // Fills the buffers with what a frame might leave behind, then sets the clear values a
    // frame starts from (green, the far depth, no stencil).
    static void leaveAFrameBehind() {
        glClearColor(1.0f, 0.0f, 1.0f, 1.0f);
        glClearDepth(0.25);
        glClearStencil(0x5a);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        glClearColor(0.0f, 0.5f, 0.0f, 1.0f);
        glClearDepth(1.0);
        glClearStencil(0);
    }
};

TEST_F(FrameClear, ClearsColourDepthAndStencil) {
    GLint stencilBits = 0;
    glGetIntegerv(GL_STENCIL_BITS, &stencilBits);
    ASSERT_GT(stencilBits, 0) << "the window is made with depth and stencil, as the game's";

    // What a frame might leave behind.
    leaveAFrameBehind();
    render::clearFrame();

    const struct { int x, y; } spots[] = {{0, 0}, {511, 383}, {1023, 767}};
    for (const auto& spot : spots) {
        SCOPED_TRACE(testing::Message() << "pixel " << spot.x << ", " << spot.y);
        const test::Pixel colour = test::readPixel(spot.x, spot.y);
        EXPECT_EQ(colour.r, 0);
        EXPECT_NEAR(colour.g, 128, 1);
        EXPECT_EQ(colour.b, 0);
        GLfloat depth = 0.0f;
        glReadPixels(spot.x, spot.y, 1, 1, GL_DEPTH_COMPONENT, GL_FLOAT, &depth);
        EXPECT_EQ(depth, 1.0f);
        GLubyte stencil = 0xff;
        glReadPixels(spot.x, spot.y, 1, 1, GL_STENCIL_INDEX, GL_UNSIGNED_BYTE, &stencil);
        EXPECT_EQ(stencil, 0);
    }
}

TEST_F(FrameClear, FlatFrameClearsColourAlone) {
    leaveAFrameBehind();
    render::clearFlatFrame();

    const test::Pixel colour = test::readPixel(511, 383);
    EXPECT_EQ(colour.r, 0);
    EXPECT_NEAR(colour.g, 128, 1);
    EXPECT_EQ(colour.b, 0);
    GLfloat depth = 0.0f;
    glReadPixels(511, 383, 1, 1, GL_DEPTH_COMPONENT, GL_FLOAT, &depth);
    EXPECT_NEAR(depth, 0.25f, 1e-6f); // as 24 bits hold it
    GLubyte stencil = 0;
    glReadPixels(511, 383, 1, 1, GL_STENCIL_INDEX, GL_UNSIGNED_BYTE, &stencil);
    EXPECT_EQ(stencil, 0x5a);
}

} // namespace
