// An asset tree of the game's own for one run folder: the same folders, each file a link to
// the built tree's, so a test can replace single assets without touching anyone else's.
#pragma once

#include "support/TempRunDir.h"

#include <string>

namespace test {

// Replaces the run folder's link to the built asset tree with folders of links to its files.
// Returns the private tree's path; a test then replaces what it wants under it.
std::string makePrivateAssetTree(const TempRunDir& run);

} // namespace test
