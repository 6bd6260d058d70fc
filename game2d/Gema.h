// Gema: a gem of the 2D game. Attached to a dagger's ring it shields the dagger until
// bullets wear its hit points down; free, it spins and flies to the player (holding
// still while the player fires) until picked up or 10 seconds after its release.
#pragma once

#include "platform/Clock.h"
#include "render/Renderizable.h"

namespace game2d {

class Mundo2D;

class Gema : public render::Renderizable {
  public:
    static constexpr float size = 0.03f;

    // An attached gem at (x, y, z): hit points 25, 50 or 100 by the player's gems now.
    // A dropping skull frees it at once by setting hitPoints 0 and releaseTime.
    Gema(float x, float y, float z, Mundo2D* world, GLFWwindow* window, render::Camera* camera);

    // Bullet hits on an attached gem: spends every overlapping bullet; at 0 hit points
    // the gem is released now. Returns whether it is still attached.
    bool takeHits();
    // Pick-up by the player (free gems only; prints "El personaje tiene: N gemas."),
    // homing, and expiry 10 s after release.
    void update() override;
    // Spins and, unless the player is firing, steps toward the player.
    void approachPlayer();

    float speed = 15.0f;
    float spinPerUpdate;
    platform::Ticks releaseTime = 0;
    Mundo2D* world;
    int hitPoints;
    bool uncollected = true;
};

} // namespace game2d
