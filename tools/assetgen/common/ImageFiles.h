// Writing canvases as PNG (RGBA) and JPG (RGB) files.
#pragma once

#include "common/Canvas.h"

#include <string>

namespace assetgen {

// Resolves the canvas and writes it as RGBA PNG; prints the path and returns false on failure.
bool writePng(const std::string& path, const Canvas& canvas);

// Resolves the canvas and writes it as baseline RGB JPG (alpha dropped over black);
// prints the path and returns false on failure.
bool writeJpg(const std::string& path, const Canvas& canvas, int quality = 92);

} // namespace assetgen
