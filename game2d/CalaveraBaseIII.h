// CalaveraBaseIII: the third kind of skull. Wanders from one random point of the arena
// to the next, kills only by running into the player, and drops a free gem when it dies.
#pragma once

#include "render/Renderizable.h"

#include <random>

namespace game2d {

class Mundo2D;

class CalaveraBaseIII : public render::Renderizable {
  public:
    static constexpr float size = 0.1f;

    // At (x, y, z); its points are drawn over the arena as it is now (the floor's half
    // size, 2 without a floor). Hit points 25, 50 or 100 by the player's gems.
    CalaveraBaseIII(float x, float y, float z, Mundo2D* world, GLFWwindow* window,
                    render::Camera* camera, GLuint program);

    // Draws a new point once the last is reached, steps, kills the player on contact.
    void update() override;
    // Spends every overlapping bullet; at 0 hit points drops a gem, `alive` false.
    void checkCollisions() override;

    float speed = 3.5f;
    bool targetReached = false;
    int hitPoints;
    float targetX;
    float targetY;
    std::mt19937 rng;
    std::uniform_real_distribution<float> distribution;
    Mundo2D* world;
};

} // namespace game2d
