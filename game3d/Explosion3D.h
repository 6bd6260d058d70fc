// Explosion3D: the burst of a dead skull, twenty small cubes of its colour flying apart
// and shrinking to nothing in 250 ms; Fragmento3D is one of those cubes.
#pragma once

#include "platform/Clock.h"
#include "render/Model.h"
#include "render/Render3D.h"

#include <vector>

namespace game3d {

class Fragmento3D : public render::Render3D {
  public:
    // A cube of scale 0.1 at `position`, flying off in a random direction of its own.
    Fragmento3D(glm::vec3 position, GLFWwindow* window, render::Camera* camera,
                const render::Model& cube, glm::vec3 colour);
};

class Explosion3D {
  public:
    static constexpr int pieceCount = 20;

    // Twenty pieces at `position`; the burst's clock starts at the end of construction.
    Explosion3D(glm::vec3 position, GLFWwindow* window, render::Camera* camera, glm::vec3 colour);

    // The built-in cube: 36 corners (12 triangles) at +-1 with flat face normals.
    static const render::Model& cubeModel();

    std::vector<Fragmento3D> pieces;
    float durationMs = 250.0f;
    platform::Ticks startTime;
    float initialScale;
};

} // namespace game3d
