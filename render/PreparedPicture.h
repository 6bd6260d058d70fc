// A picture file made ready for upload away from the GL thread: decoded, its smaller levels
// and its outline made, and the console line its reading owes kept for the GL thread to print.
#pragma once

#include "render/MipChain.h"
#include "render/Picture.h"
#include "render/PictureOutline.h"

#include <string>
#include <vector>

namespace render {

struct PreparedPicture {
    Picture picture;              // level 0, or why there is none
    std::vector<MipLevel> levels; // levels 1 and below; empty without a picture
    PictureOutline outline;       // where it shows anything (the whole square for RGB)
    // The "No se puede leer ..." line for a refused file, with its line end; empty when the
    // file was not refused. Printed by whoever uploads the picture, where reading it would
    // have printed it.
    std::string refusal;
};

// Reads and decodes `path` with `channels` channels (3: RGB, 4: RGBA) as readPicture does,
// then makes its levels and outline. Prints nothing; no GL.
PreparedPicture preparePicture(const std::string& path, int channels);

} // namespace render
