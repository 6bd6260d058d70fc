// Fondo: a tiled sprite drawn with the "fondo" shader pair.
#include "render/Fondo.h"

#include "render/AssetPaths.h"

namespace render {

// Passes a fixed shader pair to Renderizable; the positioned constructor delegates here, then
// moves the centre.
Fondo::Fondo(GLFWwindow* window, const std::string& imagePath, float repeat, Camera* camera,
             float halfSize)
    : Renderizable(window, imagePath, shaderPath("fondo.vert"), shaderPath("fondo.frag"), halfSize,
                   repeat, camera) {}

// Takes halfSize before repeat, the reverse of the other constructor; both are floats, so a swap
// compiles silently.
Fondo::Fondo(GLFWwindow* window, const std::string& imagePath, float halfSize, float repeat,
             Camera* camera, float x, float y, float z)
    : Fondo(window, imagePath, repeat, camera, halfSize) {
    this->x = x;
    this->y = y;
    this->z = z;
    // Must follow the three assignments to use the new centre.
    computeCorners();
}

} // namespace render
