// CalaveraBase: the first kind of skull. Chases the player's position as sampled at
// random intervals (or on reaching the last sample); leaves no gem.
#pragma once

#include "platform/Clock.h"
#include "render/Renderizable.h"

#include <random>

namespace game2d {

class Mundo2D;

class CalaveraBase : public render::Renderizable {
  public:
    static constexpr float size = 0.05f;

    // At (x, y, z), drawn with the first skull program of the releasing dagger. Heads
    // first for a random point of [-1, 1)^2 and samples the player after a random
    // interval of up to 2 s.
    CalaveraBase(float x, float y, float z, Mundo2D* world, GLFWwindow* window,
                 render::Camera* camera, GLuint program);

    // Retargets when due, steps, and kills the player on contact.
    void update() override;
    // Spends every overlapping bullet; `alive` becomes hitPoints > 0.
    void checkCollisions() override;

    float speed = 3.0f;
    bool targetReached = false;
    platform::Ticks retargetTime;
    int hitPoints = 20;
    float targetX;
    float targetY;
    double retargetInterval;
    std::mt19937 rng;
    std::uniform_real_distribution<float> distribution{-1.0f, 1.0f};
    Mundo2D* world;
};

} // namespace game2d
