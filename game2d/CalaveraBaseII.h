// CalaveraBaseII: the second kind of skull. Heads straight for the player every frame
// and drops a free gem when it dies.
#pragma once

#include "render/Renderizable.h"

namespace game2d {

class Mundo2D;

class CalaveraBaseII : public render::Renderizable {
  public:
    static constexpr float size = 0.1f;

    // At (x, y, z); hit points 25, 50 or 100 by the player's gems at this moment.
    CalaveraBaseII(float x, float y, float z, Mundo2D* world, GLFWwindow* window,
                   render::Camera* camera, GLuint program);

    // Steps toward the player and kills it on contact.
    void update() override;
    // Spends every overlapping bullet; at 0 hit points drops a gem, `alive` false.
    void checkCollisions() override;

    float speed = 3.0f;
    int hitPoints;
    Mundo2D* world;
};

} // namespace game2d
