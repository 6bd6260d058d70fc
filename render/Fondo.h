// A flat picture in the world: the arena floor, buttons and overlays. A sprite with
// tiled texture coordinates and no behaviour of its own.
#pragma once

#include "render/Renderizable.h"

namespace render {

class Fondo : public Renderizable {
  public:
    // Centred at the origin.
    Fondo(GLFWwindow* window, const std::string& imagePath, float repeat, Camera* camera,
          float halfSize);
    // Centred at (x, y, z).
    Fondo(GLFWwindow* window, const std::string& imagePath, float halfSize, float repeat,
          Camera* camera, float x, float y, float z);
};

} // namespace render
