// Saving and restoring GL state around 2D drawing on top of a frame.
#pragma once

namespace render {

// Pushes all attributes and the matrices, turns off lighting, culling and depth testing,
// turns on blending and sets an orthographic projection. Always paired with endOverlay;
// pairs may nest.
void beginOverlay();
// Undoes the latest beginOverlay.
void endOverlay();

} // namespace render
