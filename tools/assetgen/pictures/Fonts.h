// The DejaVu faces every picture draws its words with.
#pragma once

#include "common/Font.h"

namespace assetgen {

struct Fonts {
    Font sansBold;
    Font sans;
    Font serifBold;
};

// Loads the faces from the DejaVu folder; prints which one is missing and returns false.
bool loadFonts(Fonts& fonts);

} // namespace assetgen
