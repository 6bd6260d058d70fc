// Font loading from the folder the build names.
#include "pictures/Fonts.h"

#include "common/OutputDir.h"

#ifndef SKARNVALE_FONT_DIR
#define SKARNVALE_FONT_DIR "/usr/share/fonts/truetype/dejavu"
#endif

namespace assetgen {

bool loadFonts(Fonts& fonts) {
    const std::string dir = SKARNVALE_FONT_DIR;
    return fonts.sansBold.load(joinPath(dir, "DejaVuSans-Bold.ttf")) &&
           fonts.sans.load(joinPath(dir, "DejaVuSans.ttf")) &&
           fonts.serifBold.load(joinPath(dir, "DejaVuSerif-Bold.ttf"));
}

} // namespace assetgen
