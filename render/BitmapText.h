// Short lines of bitmap text (heads-up lines, the results time) at a raster position.
#pragma once

#include <string>

namespace render {

// Starts freeglut for its bitmap fonts only (double buffering with depth, position 0, 0);
// it opens no window of its own. Takes the program's arguments, as freeglut wants them.
void initBitmapFonts(int& argc, char** argv);

// Draws `text` in Times Roman 24 at (x, y), normalised device coordinates when no
// overlay is open, in the colour (1, green, blue). Needs glutInit. Leaves no program
// in use and lighting disabled.
void drawBitmapText(const std::string& text, float x, float y, int green, int blue);

} // namespace render
