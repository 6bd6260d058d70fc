// Draws every picture of the game and the glyph atlas into the asset tree.
#include "common/OutputDir.h"
#include "pictures/Pictures.h"

#include <malloc.h>

#include <iostream>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: assetgen-pictures <asset tree>\n";
        return 2;
    }
    // Pictures are drawn one after the other in large buffers of the same few sizes; keeping
    // freed memory in the heap lets the next picture reuse it instead of faulting in fresh pages.
    mallopt(M_MMAP_THRESHOLD, 256 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 512 * 1024 * 1024);
    const std::string dir = argv[1];
    if (!assetgen::makeDirectories(dir)) {
        return 1;
    }
    bool ok = assetgen::writePlayerSprite(dir);
    ok = assetgen::writeSkullSprites(dir) && ok;
    ok = assetgen::writeBulletSprites(dir) && ok;
    ok = assetgen::writeDaggerSprites(dir) && ok;
    ok = assetgen::writeGemSprite(dir) && ok;
    ok = assetgen::writeFloorTexture(dir) && ok;
    assetgen::Fonts fonts;
    if (!assetgen::loadFonts(fonts)) {
        return 1;
    }
    ok = assetgen::writeMainMenu(dir, fonts) && ok;
    ok = assetgen::writeOptionsScreen(dir, fonts) && ok;
    ok = assetgen::writeBestResultsScreen(dir, fonts) && ok;
    ok = assetgen::writeCreditsScreen(dir, fonts) && ok;
    ok = assetgen::writeGameOverOverlay(dir, fonts) && ok;
    ok = assetgen::writeFontAtlas(dir, fonts) && ok;
    return ok ? 0 : 1;
}
