// The start-up's pictures, in the order the application's constructor uploads them.
#include "app/StartupPictures.h"

#include "render/AssetPaths.h"

namespace app {

std::vector<render::TexturePrefetch::Request> firstFramePictures() {
    using render::assetPath;
    return {
        {assetPath("Opciones.jpg"), 3},      // options screen
        {assetPath("CARETO.png"), 4},        // the 2D game's first player
        {assetPath("MenuPrincipal.jpg"), 3}, // main menu
    };
}

std::vector<render::TexturePrefetch::Request> behindMenuPictures() {
    using render::assetPath;
    return {
        {assetPath("MejoresPuntuaciones.jpg"), 3}, // best results
        {assetPath("Creditos.jpg"), 3},            // credits
        {assetPath("muerte01.png"), 4},            // results overlay
        {assetPath("suelo.png"), 4},               // the 3D game's floor
    };
}

} // namespace app
