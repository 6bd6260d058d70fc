// Daga: a dagger of the 2D game. Drifts from the border toward the centre, turns, keeps
// a ring of gems around it and releases a wave of skulls at once and every 15 seconds.
// Its body swallows bullets; it dies when the last gem of its ring is shot free.
#pragma once

#include "platform/Clock.h"
#include "render/Renderizable.h"

#include <memory>
#include <random>
#include <vector>

namespace game2d {

class Gema;
class Mundo2D;

class Daga : public render::Renderizable {
  public:
    static constexpr float size = 0.085f;

    // A dagger of `level` (1 to 3) at (x, y, z), drawn with the spawner's program and the
    // picture "daga<level>.png". Prints "DAGA GENERADA EN : " with its position and the
    // window, camera and world addresses, then an empty line. Builds its ring of `level`
    // gems and adds them to the world's gem list too.
    Daga(float x, float y, float z, Mundo2D* world, int level, GLFWwindow* window,
         render::Camera* camera, GLuint program);

    // Drift, spin, ring placement and the wave timer (a wave in the first update of
    // seconds 0, 15, 30, ... of its life).
    void update() override;
    // Contact with the player, bullet hits on the ring, swallowed bullets.
    // `alive` becomes false once the ring is empty.
    void checkCollisions() override;
    // One wave: 8 first-kind skulls, then one of the second kind (levels 2 and 3) and one
    // of the third kind (levels 1 and 3). Other levels release nothing.
    void spawnWave();

    float speed = 0.75f;
    float spinPerUpdate = 0.005f;
    bool targetChosen = false;
    platform::Ticks spawnStart = 0;
    platform::Ticks lastSpawnSecond = -1;
    float targetX = 0.0f;
    float targetY = 0.0f;
    int level;
    Mundo2D* world;
    std::mt19937 rng;
    std::uniform_real_distribution<float> offsetDistribution{-0.5f, 0.5f};
    int spawnPeriodSeconds = 15;
    GLuint skullPrograms[3] = {};
    std::vector<std::shared_ptr<Gema>> ring;

  private:
    void chooseTarget();
    void placeRing();
};

} // namespace game2d
