// Bala3D: one bullet of the 3D game, a small coloured copy of the bullet model flying
// straight on at 0.6 units a frame until a hit takes it or its three seconds are up.
#pragma once

#include "platform/Clock.h"
#include "render/Model.h"
#include "render/Render3D.h"

struct GLFWwindow;

namespace game3d {

class Bala3D : public render::Render3D {
  public:
    // At `position`, flying along the unit `flightDirection`; damage and colour by the
    // firing player's level: 1 or less red (5), 2 cyan (10), 3 or more magenta (25).
    Bala3D(glm::vec3 position, glm::vec3 flightDirection, GLFWwindow* window,
           render::Camera* camera, const render::Model& model, int level);

    // One world update: moves on by `speed` x 0.01 along `direction`; the bullet stays
    // visible while fewer than `lifetimeSeconds` whole seconds have passed since its making,
    // counted on the clock whether or not the world was paused.
    void advance();

    float speed = 60.0f;
    int damage = 5;
    platform::Ticks spawnTime;
    int lifetimeSeconds = 3;
};

} // namespace game3d
