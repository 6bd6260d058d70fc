// Bala: a bullet of the 2D game, flying straight until it leaves the arena or ages out.
// Targets read its damage and erase it themselves; it has no collision logic of its own.
#pragma once

#include "platform/Clock.h"
#include "render/Renderizable.h"

namespace game2d {

class Bala : public render::Renderizable {
  public:
    static constexpr float size = 0.015f;

    // A bullet at (x, y, z) flying along `angle`, drawn with the firing player's program.
    // `level` sets the damage (5, 10, 20) and the picture "bala<level>.png".
    Bala(float angle, float x, float y, float z, GLFWwindow* window, render::Camera* camera,
         GLuint program, int level);

    // One step of flight; `alive` becomes false beyond `bound` or once `lifetimeSeconds`
    // whole seconds have passed since the shot.
    void update() override;

    static int damageForLevel(int level);

    float speed = 10.0f;
    int damage;
    platform::Ticks spawnTime;
    int lifetimeSeconds = 3;
    float bound = 2.0f;
};

} // namespace game2d
