// Building GPU programs from a vertex and a fragment shader file.
#pragma once

#include "render/Gl.h"

#include <cstdint>

namespace render {

// The largest shader source read; the game's are a few kilobytes.
constexpr std::uint64_t shaderFileCap = 1u << 20;

// Reads both files, compiles and links them, and returns the program name.
// Never caches: every call builds a new program (see ProgramCache for sharing).
// A vertex file that cannot be opened prints a diagnostic, waits for one character on
// standard input (returns at once when it is closed) and returns 0. A missing fragment
// file, or a source that does not compile or link, prints the reason and still returns
// the (unlinked) program name. A path that is not a regular file, or a file above
// shaderFileCap, prints "No se puede leer <path>: ..." and is then taken as missing.
GLuint loadShaders(const char* vertexPath, const char* fragmentPath);

} // namespace render
