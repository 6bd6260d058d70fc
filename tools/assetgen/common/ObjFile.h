// Wavefront OBJ text in the small subset the game's model loader reads.
#pragma once

#include "common/Mesh.h"

#include <string>

namespace assetgen {

// The mesh as OBJ text: an optional "# label" line, "v" lines (one per mesh vertex, in
// order), "vn" lines (each distinct corner normal once) and one "f a//n b//n c//n" line per
// triangle, numbers as "%.6f", ending with a line end. The game's loader skips an unknown
// token together with exactly one more, so the label line is written only when `label` is a
// single word.
std::string objText(const Mesh& mesh, const std::string& label);

// Writes objText to `path`; prints the path and returns false when it cannot be written.
bool writeObj(const std::string& path, const Mesh& mesh, const std::string& label);

} // namespace assetgen
