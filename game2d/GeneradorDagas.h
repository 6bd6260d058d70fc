// GeneradorDagas: the 2D game's difficulty curve. Three timers, one per dagger level,
// each bringing a dagger to one of eight border points and quickening with every dagger.
#pragma once

#include "platform/Clock.h"
#include "render/Gl.h"

#include <glm/glm.hpp>
#include <random>

namespace game2d {

class Mundo2D;

class GeneradorDagas {
  public:
    // Builds the dagger program through the player's window (or at the first spawn, when
    // the world has no player yet).
    explicit GeneradorDagas(Mundo2D* world);

    // Starts the three timers now (the game's start).
    void startTimers();
    // The three timers in level order; each adds at most one dagger per call, and none
    // once the player is dead. Every dagger prints "Genera cada: " and its level's next
    // interval in seconds.
    void update();
    void spawnLevel1();
    void spawnLevel2();
    void spawnLevel3();

    float intervals[3] = {3.8f, 39.0f, 244.0f};
    Mundo2D* world;
    float positionCount = 8.0f;
    glm::vec3 positions[8] = {{2, 2, 0}, {-2, 2, 0}, {2, -2, 0}, {-2, -2, 0},
                              {0, 2, 0}, {-2, 0, 0}, {0, -2, 0}, {-2, 0, 0}};
    bool firstSpawnPending[3] = {true, true, true};
    GLuint daggerProgram = 0;
    platform::Ticks lastSpawnTime[3];
    std::mt19937 rng;
    std::uniform_int_distribution<int> positionPicker;

  private:
    // `index` 0, 1, 2 for levels 1, 2, 3.
    void spawnLevel(int index);
};

} // namespace game2d
