// The pictures start-up uploads before the main menu shows, in the order it asks for them:
// what the game's prefetch prepares while the window is being made.
#pragma once

#include "render/TexturePrefetch.h"

#include <vector>

namespace app {

std::vector<render::TexturePrefetch::Request> startupPictures();

} // namespace app
