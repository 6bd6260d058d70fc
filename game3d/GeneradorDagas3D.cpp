// The 3D dagger driver's timers, pause accounting and spawning.
#include "game3d/GeneradorDagas3D.h"

#include "game3d/Daga3D.h"
#include "game3d/Mundo3D.h"
#include "game3d/Personaje3D.h"
#include "platform/Random.h"
#include "render/AssetPaths.h"
#include "render/RenderAssets.h"

#include <iostream>

namespace game3d {

namespace {

// Adds daggers to the world on three independent timers, one for each level, that quicken as the
// game goes on. startTimers() sets the common starting point, and update() then either notes a
// pause or runs the three timers. Time spent paused is subtracted from a timer's wait until its
// next dagger.
struct Schedule {
    float firstRegular; // the interval after the first dagger of the level
    float step;         // taken off after every later dagger while above 5 s
};
constexpr Schedule schedules[3] = {{15.0f, 0.75f}, {25.0f, 0.75f}, {30.0f, 1.0f}};

} // namespace

GeneradorDagas3D::GeneradorDagas3D(Mundo3D* world, GLFWwindow* window)
    : world(world), rng(5489u), positionPicker(0, static_cast<int>(pointCount - 1.0f)),
      daggerModel(render::RenderAssets::of(window).models.get(render::assetPath("3D/daga.obj"))) {
    rng.seed(platform::systemSeed());
    std::cout << "MEGA LOL " << daggerModel.vertices.size() << std::endl;
}

void GeneradorDagas3D::startTimers() {
    // One reading serves all three, so the timers start level.
    const platform::Ticks now = platform::gameClock();
    for (platform::Ticks& start : lastSpawnTime) {
        start = now;
    }
}

void GeneradorDagas3D::update() {
    if (world->paused) {
        if (timersRunning) {
            // Slot 0 holds the moment the pause began until the resume turns it into a length. No
            // timer reads it meanwhile, because of the return below.
            pauseOffsets[0] = platform::gameClock();
            timersRunning = false;
            pauseNoted = true;
        }
        return;
    }
    if (pauseNoted) {
        // Each resume replaces the offsets by the last pause alone.
        const platform::Ticks paused = platform::gameClock() - pauseOffsets[0];
        // A pause from 12000 to 15000 ms leaves 3000 in every slot.
        for (platform::Ticks& offset : pauseOffsets) {
            offset = paused;
        }
        timersRunning = true;
        pauseNoted = false;
    }
    spawnLevel1();
    spawnLevel2();
    spawnLevel3();
}

void GeneradorDagas3D::spawnLevel1() {
    spawnLevel(0);
}
void GeneradorDagas3D::spawnLevel2() {
    spawnLevel(1);
}
void GeneradorDagas3D::spawnLevel3() {
    spawnLevel(2);
}

void GeneradorDagas3D::spawnLevel(int index) {
    const std::shared_ptr<Personaje3D>& player = world->player;
    if (!player || !player->playerAlive) {
        return;
    }
    const platform::Ticks now = platform::gameClock();
    // With 20 s since the last dagger and a 3 s pause, 17 s count, which is enough for an interval
    // of 15.
    if (static_cast<float>(now - pauseOffsets[index] - lastSpawnTime[index]) <
        intervals[index] * 1000.0f) {
        return;
    }
    const int point = positionPicker(rng);
    std::cout << "MEGA LOL " << daggerModel.vertices.size() << std::endl;
    // The zero direction is replaced by the dagger's constructor, and index 0 stands for level 1.
    world->daggers.push_back(std::make_shared<Daga3D>(positions[point], glm::vec3(0.0f), world,
                                                      player->window, player->camera, daggerModel,
                                                      index + 1));
    if (firstSpawnPending[index]) {
        firstSpawnPending[index] = false;
        intervals[index] = schedules[index].firstRegular;
    } else if (intervals[index] > 5.0f) {
        // The test comes before the subtraction, so the interval may end below 5: level 1 goes
        // from 5.25 to 4.5 and stays there, while level 3 stops at exactly 5.
        intervals[index] -= schedules[index].step;
    }
    std::cout << "Genera cada: " << intervals[index] << std::endl;
    lastSpawnTime[index] = platform::gameClock();
    // The wait starts again from this dagger, so a pause before it must not be subtracted any
    // more.
    pauseOffsets[index] = 0;
}

} // namespace game3d
