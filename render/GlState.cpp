// Fixed GL state for the loop: clears, the 2D and 3D depth and culling state, the viewport.
#include "render/GlState.h"

#include "render/Gl.h"

namespace render {

void clearFrame() {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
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
