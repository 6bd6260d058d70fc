// Daggers: drift, spin, the gem ring, skull waves and bullet swallowing.
#include "game2d/Daga.h"

#include "game2d/CalaveraBase.h"
#include "game2d/CalaveraBaseII.h"
#include "game2d/CalaveraBaseIII.h"
#include "game2d/Gema.h"
#include "game2d/Mundo2D.h"
#include "game2d/Rules2D.h"
#include "render/AssetPaths.h"
#include "render/RenderAssets.h"

#include <cmath>
#include <iostream>

namespace game2d {

namespace {

// Runs a dagger's life: it drifts to a point near the centre, carries its gems round with it and
// releases skulls on a timer. The gems are shared with the world's list, so one shot off the ring
// lives on there. Movement and waves happen in the update; hits, and the death that follows an
// empty ring, in the collision pass.
struct ShaderPair {
    std::string vertex;
    std::string fragment;
};

// The program pairs of the three skull kinds, in kind order.
const ShaderPair& skullShaders(int kind) {
    static const ShaderPair pairs[3] = {
        {render::shaderPath("calavera.vert"), render::shaderPath("calavera.frag")},
        {render::shaderPath("calaveraII.vert"), render::shaderPath("calaveraII.frag")},
        {render::shaderPath("calaveraIII.vert"), render::shaderPath("calaveraIII.frag")}};
    return pairs[kind];
}

} // namespace

Daga::Daga(float x, float y, float z, Mundo2D* world, int level, GLFWwindow* window,
           render::Camera* camera, GLuint program)
    : Renderizable(window, camera, program, numberedPicture("daga", level), size), level(level),
      world(world), rng(systemSeed()) {
    this->x = x;
    this->y = y;
    this->z = z;
    std::cout << "DAGA GENERADA EN : " << x << ", " << y << ", " << z << ", "
              << static_cast<const void*>(window) << " " << static_cast<const void*>(camera) << " "
              << static_cast<const void*>(world) << "\n"
              << std::endl;

    // Gems start evenly spaced: at level 3 they stand at 0, 120 and 240 degrees.
    for (int i = 0; i < level; ++i) {
        double theta = i * (2 * pi / level);
        auto gem = std::make_shared<Gema>(static_cast<float>(x + halfSize * std::cos(theta)),
                                          static_cast<float>(y + halfSize * std::sin(theta)), z,
                                          world, window, camera);
        // The ring takes a copy of the pointer before the world's list takes the original by move;
        // the other order would put a null in the ring.
        ring.push_back(gem);
        world->gemList.push_back(std::move(gem));
    }

    spawnStart = platform::gameClock();
    // The programs are looked up once here, so a wave only passes them on to its skulls.
    render::ProgramCache& programs = render::RenderAssets::of(window).programs;
    for (int kind = 0; kind < 3; ++kind) {
        skullPrograms[kind] = programs.get(skullShaders(kind).vertex, skullShaders(kind).fragment);
    }
}

// Draws each coordinate from [-0.5, 0.5) and flips it if it lies across the axis: a dagger at x =
// -1.5 that draws 0.3 heads for -0.3.
void Daga::chooseTarget() {
    targetChosen = true;
    targetX = offsetDistribution(rng);
    targetY = offsetDistribution(rng);
    // Keep the target on the dagger's side of each axis, so it drifts inward.
    if ((x < 0 && targetX > 0) || (x > 0 && targetX < 0)) {
        targetX = -targetX;
    }
    if ((y < 0 && targetY > 0) || (y > 0 && targetY < 0)) {
        targetY = -targetY;
    }
}

// Spacing follows the gems still attached, so the ring closes up after a loss: three stand 120
// degrees apart, two 180.
void Daga::placeRing() {
    size_t count = ring.size();
    for (size_t i = 0; i < count; ++i) {
        double theta = static_cast<double>(i) * (2 * pi / static_cast<double>(count)) + angle;
        ring[i]->x = static_cast<float>(x + halfSize * std::cos(theta));
        ring[i]->y = static_cast<float>(y + halfSize * std::sin(theta));
    }
}

void Daga::update() {
    if (!targetChosen) {
        chooseTarget();
    }
    float dx = targetX - x;
    float dy = targetY - y;
    // The squared distance is held against the plain value: the dagger settles about
    // 0.184 from its target.
    if (dx * dx + dy * dy > halfSize / 2.5f) {
        stepToward(x, y, targetX, targetY, static_cast<float>(speed * 0.005));
    }
    angle += spinPerUpdate;
    // Placed after the drift and the turn, so the gems match the dagger's new position and angle.
    placeRing();

    // A period of zero or less turns waves off, and must leave before the remainder below divides
    // by it.
    if (spawnPeriodSeconds <= 0) {
        return;
    }
    platform::Ticks second = (platform::gameClock() - spawnStart) / 1000;
    // Many updates fall within one second, so the last wave's second is remembered to release only
    // one. Its start value of -1 lets second 0 through.
    if (second % spawnPeriodSeconds == 0 && second != lastSpawnSecond) {
        spawnWave();
        lastSpawnSecond = (platform::gameClock() - spawnStart) / 1000;
    }
}

void Daga::spawnWave() {
    if (level < 1 || level > 3) {
        return;
    }
    auto place = [this](float& px, float& py) {
        px = x + halfSize * offsetDistribution(rng);
        py = y + halfSize * offsetDistribution(rng);
    };
    float px = 0.0f;
    float py = 0.0f;
    for (int i = 0; i < 8; ++i) {
        place(px, py);
        world->skullsI.push_back(
            std::make_shared<CalaveraBase>(px, py, z, world, window, camera, skullPrograms[0]));
    }
    if (level >= 2) {
        place(px, py);
        world->skullsII.push_back(
            std::make_shared<CalaveraBaseII>(px, py, z, world, window, camera, skullPrograms[1]));
    }
    if (level != 2) {
        place(px, py);
        world->skullsIII.push_back(
            std::make_shared<CalaveraBaseIII>(px, py, z, world, window, camera, skullPrograms[2]));
    }
}

void Daga::checkCollisions() {
    killPlayerOnContact(*this, *world);

    size_t i = 0;
    while (i < ring.size()) {
        // The index moves on only when the gem stays, because erasing shifts the next gem into
        // this slot.
        if (ring[i]->takeHits()) {
            ++i;
        } else {
            ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
    if (ring.empty()) {
        playIfSoundOn(*world, "calaveraI.mp3");
    }
    alive = !ring.empty();

    // Comes after the ring's turn, so a bullet touching both a gem and the body counts against the
    // gem.
    world->absorbBullets(x, y, halfSize);
}

} // namespace game2d
