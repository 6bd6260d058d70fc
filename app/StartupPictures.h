// The pictures start-up uploads, in the order it asks for them: those it needs for the notice
// and the first menu frame, and those of the screens it makes behind that frame. The game's
// prefetch prepares the first while the window is being made and the others once the menu
// is up.
#pragma once

#include "render/TexturePrefetch.h"

#include <vector>

namespace app {

std::vector<render::TexturePrefetch::Request> firstFramePictures();
std::vector<render::TexturePrefetch::Request> behindMenuPictures();

} // namespace app
