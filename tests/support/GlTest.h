// A shared hidden GL window for tests that draw: made once per test binary, with GLEW
// loaded, freeglut initialised and the window's render assets attached.
#pragma once

#include "render/RenderAssets.h"

#include <gtest/gtest.h>

struct GLFWwindow;

namespace test {

// The process's hidden 1024 x 768 test window (created on first use; fails the test
// when no display is available).
GLFWwindow* glWindow();
render::RenderAssets& glAssets();

// Reads back the framebuffer pixel at (x, y), y from the bottom; RGBA.
struct Pixel {
    int r, g, b, a;
};
Pixel readPixel(int x, int y);

// Base fixture for tests that need a current GL context.
class GlTest : public ::testing::Test {
  protected:
    void SetUp() override;
    GLFWwindow* window() const { return glWindow(); }
    render::RenderAssets& assets() const { return glAssets(); }
};

} // namespace test
