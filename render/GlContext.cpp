// GLEW start-up for the current context.
#include "render/GlContext.h"

#include "render/Gl.h"

namespace render {

bool initGlEntryPoints() {
    glewExperimental = GL_TRUE;
    bool ok = glewInit() == GLEW_OK;
    // GLEW's probing can leave a harmless GL_INVALID_ENUM behind; drop it so later
    // error checks see only our own errors.
    while (glGetError() != GL_NO_ERROR) {
    }
    return ok;
}

} // namespace render
