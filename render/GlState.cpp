// Fixed GL state for the loop: clears, the 2D and 3D depth and culling state, the viewport.
#include "render/GlState.h"

#include "platform/ContentArea.h"
#include "render/Gl.h"

namespace render {

void clearFrame() {
    // Nothing draws with the stencil, but the window's depth and stencil share each pixel's
    // word: clearing depth alone makes a software renderer keep the stencil bits by reading
    // and masking every word, where clearing both is a plain fill.
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
}

void clearFlatFrame() {
    glClear(GL_COLOR_BUFFER_BIT);
}

void useFlatState() {
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
}

void useDepthState() {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glEnable(GL_CULL_FACE);
}

void setViewport(int width, int height) {
    glViewport(0, 0, width, height);
}

} // namespace render

namespace render {

void useContentViewport(GLFWwindow* window) {
    const platform::ContentRect rect = platform::contentRect(window);
    const platform::PixelSize framebuffer = platform::framebufferSize(window);
    // GL counts rows from the bottom.
    glViewport(rect.x, framebuffer.height - rect.y - rect.height, rect.width, rect.height);
}

} // namespace render
