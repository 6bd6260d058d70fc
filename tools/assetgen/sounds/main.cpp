// Synthesises the music tracks and sound effects of the game into the asset tree.
#include "common/OutputDir.h"

#include <iostream>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: assetgen-sounds <asset tree>\n";
        return 2;
    }
    return assetgen::makeDirectories(std::string(argv[1]) + "/Musica") ? 0 : 1;
}
