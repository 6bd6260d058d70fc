// Draws every picture of the game and the glyph atlas into the asset tree, and the desktop
// icons into a folder of their own.
#include "common/OutputDir.h"
#include "pictures/Pictures.h"

#include <malloc.h>

#include <iostream>

int main(int argc, char** argv) {
    if (argc != 2 && argc != 3) {
        std::cerr << "usage: assetgen-pictures <asset tree> [<icon folder>]\n";
        return 2;
    }
    // Pictures are drawn one after the other in large buffers of the same few sizes; keeping
    // freed memory in the heap lets the next picture reuse it instead of faulting in fresh pages.
    mallopt(M_MMAP_THRESHOLD, 256 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 512 * 1024 * 1024);

    const std::string dir = argv[1];
    assetgen::Fonts fonts;
    if (!assetgen::makeDirectories(dir) || !assetgen::loadFonts(fonts)) {
        return 1;
    }
    using Sprite = bool (*)(const std::string&);
    using Screen = bool (*)(const std::string&, const assetgen::Fonts&);
    bool ok = true;
    for (Sprite write :
         {assetgen::writePlayerSprite, assetgen::writeSkullSprites, assetgen::writeBulletSprites,
          assetgen::writeDaggerSprites, assetgen::writeGemSprite, assetgen::writeFloorTexture}) {
        ok = write(dir) && ok;
    }
    for (Screen write :
         {assetgen::writeMainMenu, assetgen::writeOptionsScreen, assetgen::writeBestResultsScreen,
          assetgen::writeCreditsScreen, assetgen::writeGameOverOverlay, assetgen::writeFontAtlas}) {
        ok = write(dir, fonts) && ok;
    }
    // The desktop icons are for the installed game's menu entry, not the asset tree.
    if (argc == 3) {
        ok = assetgen::writeDesktopIcons(argv[2]) && ok;
    }
    return ok ? 0 : 1;
}
