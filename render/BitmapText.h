// Short lines of bitmap text (heads-up lines, the results time) at a raster position.
#pragma once

#include <string>

namespace render {

// Draws `text` in Times Roman 24 at (x, y), normalised device coordinates when no
// overlay is open, in the colour (1, green, blue). Needs glutInit. Leaves no program
// in use and lighting disabled.
void drawBitmapText(const std::string& text, float x, float y, int green, int blue);

} // namespace render
