// The hidden test window, built on first use and kept for the whole test binary.
#include "support/GlTest.h"

#include "render/GlContext.h"

#include <GL/freeglut.h>
#include <GLFW/glfw3.h>
#include <cstdlib>
#include <iostream>
#include <memory>

namespace test {

namespace {

// One hidden GL window and its render assets are built on the first call to state() and then
// shared by the whole process. Both accessors go through state(), so whichever runs first triggers
// the setup. A failed setup leaves the window null, which SetUp turns into a fatal assertion so
// that the test body, and its use of glAssets(), is not reached.
struct GlState {
    GLFWwindow* window = nullptr;
    std::unique_ptr<render::RenderAssets> assets;
};

GlState& state() {
    static GlState gl;
    static bool tried = false;
    if (!tried) {
        // Set before the first attempt, so a failed setup is not repeated and later calls get the
        // same null window.
        tried = true;
        if (!glfwInit()) {
            return gl;
        }
        glfwWindowHint(GLFW_VISIBLE, GLFW_FALSE);
        gl.window = glfwCreateWindow(1024, 768, "Skarnvale test", nullptr, nullptr);
        if (gl.window == nullptr) {
            return gl;
        }
        // Entry points are looked up through the current context, so this has to come before
        // initGlEntryPoints().
        glfwMakeContextCurrent(gl.window);
        if (!render::initGlEntryPoints()) {
            gl.window = nullptr;
            return gl;
        }
        int argc = 1;
        char name[] = "test";
        char* argv[] = {name, nullptr};
        glutInit(&argc, argv);
        gl.assets = std::make_unique<render::RenderAssets>();
        render::RenderAssets::attach(gl.window, gl.assets.get());
        glViewport(0, 0, 1024, 768);
    }
    return gl;
}

} // namespace

GLFWwindow* glWindow() {
    return state().window;
}

render::RenderAssets& glAssets() {
    return *state().assets;
}

Pixel readPixel(int x, int y) {
    unsigned char rgba[4] = {};
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    return {rgba[0], rgba[1], rgba[2], rgba[3]};
}

void GlTest::SetUp() {
    ASSERT_NE(glWindow(), nullptr) << "no GL context: run the tests under Xvfb";
}

} // namespace test
