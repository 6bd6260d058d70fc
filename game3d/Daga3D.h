// Daga3D: where the 3D game's skulls come from. A dagger appears high at the edge of the
// arena, drifts to a point near the centre, spins, carries a ring of one to three gems two
// units above it and releases a wave of skulls at once and every 15 seconds. Bullets cannot
// hurt it: once its ring is shot empty it sinks through the floor and is gone.
#pragma once

#include "platform/Clock.h"
#include "render/Model.h"
#include "render/Render3D.h"

#include <memory>
#include <random>
#include <vector>

namespace game3d {

class Gema3D;
class Mundo3D;

class Daga3D : public render::Render3D {
  public:
    // Coloured by level (1 yellow, 2 cyan, 3 or more magenta), twice as tall as its model,
    // with `level` ring gems added to the world. A zero `direction` starts it facing +x, so
    // it is drawn, spins and spreads its ring. Prints its window, camera and world and an
    // empty line.
    Daga3D(glm::vec3 position, glm::vec3 direction, Mundo3D* world, GLFWwindow* window,
           render::Camera* camera, const render::Model& model, int level);

    // Drift, spin, ring placement, contact with the player and the wave schedule; once the
    // ring is empty, sinking (faster and faster) until it is below -3 and turns invisible.
    void update();
    // Bullets that touch the dagger are absorbed; ring gems take their hits and leave the
    // ring once freed.
    void checkHits();
    // Eight red skulls and, by level, a blue (1), a green (2) or a green and a blue (3),
    // all made two units above the dagger.
    void spawnWave();

    float speed = 2.0f;
    float spinPerUpdate = 0.1f;
    bool targetChosen = false;
    platform::Ticks spawnStart;
    int lastSpawnSecond = -1;
    glm::vec3 target{0.0f, 0.0f, 0.0f};
    int level;
    Mundo3D* world;
    std::mt19937 rng;
    std::uniform_real_distribution<float> targetXDistribution;
    std::uniform_real_distribution<float> targetZDistribution;
    int spawnPeriodSeconds = 15;
    std::vector<std::shared_ptr<Gema3D>> ring;

  private:
    void spin();
    void placeRing();
};

} // namespace game3d
