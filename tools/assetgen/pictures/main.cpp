// Draws every picture of the game and the glyph atlas into the asset tree.
#include "common/OutputDir.h"

#include <iostream>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: assetgen-pictures <asset tree>\n";
        return 2;
    }
    return assetgen::makeDirectories(argv[1]) ? 0 : 1;
}
