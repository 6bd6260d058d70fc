// GeneradorDagas3D: the 3D game's difficulty curve. Three timers, one per dagger level,
// each bringing a dagger to one of eight points high at the edge of the arena and
// quickening with every dagger. Unlike the entities' own clocks, these leave the time the
// world spends paused out.
#pragma once

#include "platform/Clock.h"
#include "render/Model.h"

#include <glm/glm.hpp>
#include <random>

struct GLFWwindow;

namespace game3d {

class Mundo3D;

class GeneradorDagas3D {
  public:
    // Loads the dagger model through the window's model cache (it needs the window for
    // that, where the world may not have a player yet) and prints "MEGA LOL <vertices>".
    GeneradorDagas3D(Mundo3D* world, GLFWwindow* window);

    // Starts the three timers now (the game's start).
    void startTimers();
    // Once per frame after the world's steps: pause accounting, then the three timers.
    void update();
    void spawnLevel1();
    void spawnLevel2();
    void spawnLevel3();

    float intervals[3] = {3.8f, 39.0f, 244.0f};
    Mundo3D* world;
    float spawnDistance = 15.0f;
    float pointCount = 8.0f;
    // The sixth and eighth points are the same, as the game has always had them:
    // (-15, 5, 0) comes up twice as often and (15, 5, 0) never.
    glm::vec3 positions[8] = {{15, 5, 15}, {-15, 5, 15}, {15, 5, -15}, {-15, 5, -15},
                              {0, 5, 15},  {-15, 5, 0},  {0, 5, -15},  {-15, 5, 0}};
    bool firstSpawnPending[3] = {true, true, true};
    platform::Ticks lastSpawnTime[3] = {0, 0, 0};
    std::mt19937 rng;
    std::uniform_int_distribution<int> positionPicker;
    render::Model daggerModel;
    // Paused time left out of each level's running interval; the first slot also holds
    // the start of a pause while it lasts.
    platform::Ticks pauseOffsets[3] = {0, 0, 0};
    bool timersRunning = true;
    bool pauseNoted = false;

  private:
    // `index` 0, 1, 2 for levels 1, 2, 3.
    void spawnLevel(int index);
};

} // namespace game3d
