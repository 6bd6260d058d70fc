// Writes the game's 3D models into "3D/" of the asset tree.
#include "models/Models.h"

#include <iostream>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: assetgen-models <asset tree>\n";
        return 2;
    }
    return assetgen::writeModels(argv[1]) ? 0 : 1;
}
