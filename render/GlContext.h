// Loading the OpenGL entry points for the current context.
#pragma once

namespace render {

// Initialises GLEW (experimental mode on) for the current context; false on failure.
bool initGlEntryPoints();

} // namespace render
