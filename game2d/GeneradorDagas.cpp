// The three dagger timers.
#include "game2d/GeneradorDagas.h"

#include "game2d/Daga.h"
#include "game2d/Mundo2D.h"
#include "game2d/Personaje.h"
#include "game2d/Rules2D.h"
#include "render/AssetPaths.h"
#include "render/RenderAssets.h"

#include <iostream>

namespace game2d {

namespace {

// Releases daggers of three levels, each on its own timer, at places picked at random from a fixed
// table. All three go through one routine, which tests the wait, adds the dagger to the world and
// then shortens the next wait.
constexpr float intervalAfterFirst = 10.0f;
constexpr double shorteningPerSpawn = 0.25;
constexpr float shortestInterval[3] = {5.0f, 6.5f, 6.5f};

GLuint daggerProgramFor(GLFWwindow* window) {
    return render::RenderAssets::of(window).programs.get(render::shaderPath("daga.vert"),
                                                         render::shaderPath("daga.frag"));
}

} // namespace

GeneradorDagas::GeneradorDagas(Mundo2D* world)
    : world(world), rng(systemSeed()), positionPicker(0, static_cast<int>(positionCount - 1.0f)) {
    platform::Ticks now = platform::gameClock();
    for (platform::Ticks& time : lastSpawnTime) {
        time = now;
    }
    // The window comes from the player; without one the program stays 0 and is fetched at the
    // first spawn.
    if (world->player) {
        daggerProgram = daggerProgramFor(world->player->window);
    }
}

// Restarts the three waits from now, leaving the intervals as they have become.
void GeneradorDagas::startTimers() {
    platform::Ticks now = platform::gameClock();
    for (platform::Ticks& time : lastSpawnTime) {
        time = now;
    }
}

void GeneradorDagas::update() {
    spawnLevel1();
    spawnLevel2();
    spawnLevel3();
}

void GeneradorDagas::spawnLevel1() {
    spawnLevel(0);
}
void GeneradorDagas::spawnLevel2() {
    spawnLevel(1);
}
void GeneradorDagas::spawnLevel3() {
    spawnLevel(2);
}

void GeneradorDagas::spawnLevel(int index) {
    Personaje* player = world->player.get();
    // Leaves the timers alone, so time without a living player still counts toward the wait.
    if (player == nullptr || !player->playerAlive) {
        return;
    }
    auto waited = static_cast<float>(platform::gameClock() - lastSpawnTime[index]);
    // Intervals are in seconds, the clock in thousandths.
    if (waited < intervals[index] * 1000) {
        return;
    }
    const glm::vec3& at = positions[positionPicker(rng)];
    if (daggerProgram == 0) {
        daggerProgram = daggerProgramFor(player->window);
    }
    world->daggers.push_back(std::make_shared<Daga>(at.x, at.y, at.z, world, index + 1,
                                                    player->window, player->camera, daggerProgram));

    // The starting interval serves once, then gives way to 10 s. Each later spawn takes off 0.25 s
    // until the floor: level 1 reaches 5 s after 20 cuts, the others 6.5 s after 14.
    if (firstSpawnPending[index]) {
        firstSpawnPending[index] = false;
        intervals[index] = intervalAfterFirst;
    } else if (intervals[index] > shortestInterval[index]) {
        intervals[index] = static_cast<float>(intervals[index] - shorteningPerSpawn);
    }
    std::cout << "Genera cada: " << intervals[index] << std::endl;
    lastSpawnTime[index] = platform::gameClock();
}

} // namespace game2d
