// Decoding, levels and outline of one picture, without GL and without printing.
#include "render/PreparedPicture.h"

#include <sstream>

namespace render {

// Reads one picture through readPicture, giving it a string stream so that its complaint ends up
// in `refusal`, then builds the levels and outline from the decoded pixels. A channel count other
// than 3 is treated as 4. A file without pixels returns early, with its levels still empty.
PreparedPicture preparePicture(const std::string& path, int channels) {
    PreparedPicture prepared;
    std::ostringstream refusal;
    prepared.picture = readPicture(path, channels == 3 ? 3 : 4, refusal);
    prepared.refusal = refusal.str();
    const Picture& picture = prepared.picture;
    if (!picture.pixels) {
        return prepared;
    }
    prepared.levels =
        mipChain(picture.pixels.get(), picture.width, picture.height, channels == 3 ? 3 : 4);
    // RGB has no alpha to trace, so the outline is the whole unit square and no pixel is scanned.
    if (channels == 3) {
        PictureOutline& outline = prepared.outline;
        outline.levels = {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}};
        outline.width = picture.width;
        outline.height = picture.height;
        outline.opaque = true;
        outline.empty = false;
    } else {
        prepared.outline = outlinePicture(picture.pixels.get(), picture.width, picture.height);
    }
    return prepared;
}

} // namespace render
