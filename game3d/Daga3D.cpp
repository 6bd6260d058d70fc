// A 3D dagger's drift, spin, ring, contact, waves and sinking.
#include "game3d/Daga3D.h"

#include "game3d/Bala3D.h"
#include "game3d/CalaveraBase3D.h"
#include "game3d/Gema3D.h"
#include "game3d/Mundo3D.h"
#include "game3d/Personaje3D.h"
#include "game3d/Steering.h"
#include "platform/Random.h"
#include "render/AssetPaths.h"
#include "render/RenderAssets.h"

#include <cmath>
#include <iostream>

namespace game3d {

namespace {

// Runs a dagger from its arrival to its sinking, with the ring as the switch between the two.
// While the ring holds gems, update() drifts, spins, places the gems, tests contact with the
// player and releases waves; once checkHits() has removed the last gem, it only sinks. Each gem is
// shared by the ring and the world's gem list, so one that leaves the ring stays in the world. The
// facing that spin() turns also carries the ring round.
const float pi = static_cast<float>(4.0 * std::atan(1.0));

glm::vec3 levelColour(int level) {
    if (level <= 1) {
        return {1.0f, 1.0f, 0.0f};
    }
    return level == 2 ? glm::vec3(0.0f, 1.0f, 1.0f) : glm::vec3(1.0f, 0.0f, 1.0f);
}

// Where a dagger drifts, by the side of the arena it came from. x = 0 gives a range
// symmetric about 0 and z = 0 one that is not: the two sides were laid out apart.
std::uniform_real_distribution<float> xRange(float x) {
    if (x > 0.0f) {
        return std::uniform_real_distribution<float>(2.5f, 5.0f);
    }
    if (x < 0.0f) {
        return std::uniform_real_distribution<float>(-5.0f, -2.5f);
    }
    return std::uniform_real_distribution<float>(-2.5f, 2.5f);
}

std::uniform_real_distribution<float> zRange(float z) {
    if (z > 0.0f) {
        return std::uniform_real_distribution<float>(2.5f, 5.0f);
    }
    if (z < 0.0f) {
        return std::uniform_real_distribution<float>(-5.0f, -2.5f);
    }
    return std::uniform_real_distribution<float>(-2.5f, 5.0f);
}

} // namespace

Daga3D::Daga3D(glm::vec3 position, glm::vec3 direction, Mundo3D* world, GLFWwindow* window,
               render::Camera* camera, const render::Model& model, int level)
    : Render3D(window, camera, model, glm::vec3(0.2f, 0.2f, 0.2f), 1.0f,
               render::shaderPath("3D.vert"), render::shaderPath("3D.frag")),
      level(level), world(world), rng(5489u), targetXDistribution(xRange(position.x)),
      targetZDistribution(zRange(position.z)) {
    this->position = position;
    // With no facing there is nothing to spin and every ring gem would sit on one point.
    this->direction = direction == glm::vec3(0.0f) ? glm::vec3(1.0f, 0.0f, 0.0f) : direction;
    setColour(levelColour(level));
    std::cout << window << " " << camera << " " << world << std::endl << std::endl;

    const render::Model& gemModel =
        render::RenderAssets::of(window).models.get(render::assetPath("3D/gema.obj"));
    for (int i = 0; i < level; ++i) {
        // Spaces the gems evenly: for level 3 the angles are 0, 120 and 240 degrees. They start at
        // the dagger's own height, and placeRing() lifts them on the first update.
        const float a = static_cast<float>(i) * 2.0f * pi / static_cast<float>(level);
        const glm::vec3 place(position.x + scale * std::cos(a), position.y,
                              position.z + scale * std::sin(a));
        auto gem = std::make_shared<Gema3D>(place, glm::vec3(1.0f, 1.0f, 0.0f), world, window,
                                            camera, gemModel);
        gem->ringIndex = i;
        world->gemList.push_back(gem);
        ring.push_back(std::move(gem));
    }
    // Replaces the fixed seed before any number is drawn, so daggers do not all pick the same
    // target.
    rng.seed(platform::systemSeed());
    spawnStart = platform::gameClock() + 1;
    stretch = glm::vec3(1.0f, 2.0f, 1.0f);
}

void Daga3D::update() {
    // The return at the end of this branch means a sinking dagger no longer kills on contact or
    // releases skulls.
    if (ring.empty()) {
        if (position.y > -3.0f) {
            if (speed < 8.0f) {
                speed = static_cast<float>(static_cast<double>(speed) + 0.2);
            }
            if (spinPerUpdate < 15.0f) {
                spinPerUpdate = static_cast<float>(static_cast<double>(spinPerUpdate) + 0.2);
            }
            // The speed grows from 2 to about 8, so the fall goes from roughly 0.02 to 0.08 units
            // an update.
            position.y -= speed * 0.01f;
            spin();
        } else {
            visible = false;
        }
        return;
    }
    // The target is drawn once, from ranges fixed by the starting position, and kept for good.
    if (!targetChosen) {
        targetChosen = true;
        const float x = targetXDistribution(rng);
        const float z = targetZDistribution(rng);
        target = glm::vec3(x, 2.0f, z);
    }
    // At scale 1 the drift ends 0.4 units short of the target; a step of 0.02 cannot jump over
    // that zone.
    if (glm::distance(target, position) > scale / 2.5f) {
        position += towards(position, target) * (speed * 0.01f);
    }
    spin();
    placeRing();

    Personaje3D& player = *world->player;
    if (player.scale + scale >= glm::distance(position, player.position)) {
        player.die();
    }
    const auto second = static_cast<int>((platform::gameClock() - spawnStart) / 1000);
    // Second 0 divides evenly and differs from the initial -1, so the first wave comes at once.
    // Remembering the second stops the later updates within second 15 from releasing the same wave
    // again.
    if (second % spawnPeriodSeconds == 0 && second != lastSpawnSecond) {
        spawnWave();
        lastSpawnSecond = static_cast<int>((platform::gameClock() - spawnStart) / 1000);
    }
}

// Turns the facing about the y axis by `spinPerUpdate` degrees. The copy is needed because the z
// line must still read the old x.
void Daga3D::spin() {
    const float a = spinPerUpdate * 0.017453292f;
    const glm::vec3 d = direction;
    direction.x = std::cos(a) * d.x + std::sin(a) * d.z;
    direction.z = std::cos(a) * d.z - std::sin(a) * d.x;
}

void Daga3D::placeRing() {
    // A gem keeps the slot of its ring index, so a shot-off gem leaves its slot empty.
    for (const std::shared_ptr<Gema3D>& gem : ring) {
        // Turns the facing by the gem's slot angle, with the same rotation as spin(), so the whole
        // ring follows the dagger round.
        const float b =
            (pi * 2.0f / static_cast<float>(level)) * static_cast<float>(gem->ringIndex);
        const float i = direction.x * std::cos(b) + direction.z * std::sin(b);
        const float j = direction.z * std::cos(b) - direction.x * std::sin(b);
        gem->position =
            glm::vec3(position.x + scale * i, position.y + 2.0f, position.z + scale * j);
        // Overrides the smaller scale a gem is made with; this also widens the reach in its
        // takeHits() to about 0.44.
        gem->scale = 0.35f;
        gem->direction = glm::vec3(i, direction.y, j);
    }
}

void Daga3D::spawnWave() {
    const render::Model& skullModel =
        render::RenderAssets::of(window).models.get(render::assetPath("3D/CALAVERAREC.obj"));
    const glm::vec3 home = position;
    // release() reads `position` when it is called, so the dagger is raised for the whole wave.
    // Without the restore at the end it would climb two units with every wave.
    position.y += 2.0f;
    auto release = [&](int kind) {
        world->skulls.push_back(std::make_shared<CalaveraBase3D>(position, glm::vec3(0.0f), world,
                                                                 window, camera, skullModel, kind));
    };
    for (int i = 0; i < 8; ++i) {
        release(1);
    }
    if (level <= 1) {
        release(3);
    } else if (level == 2) {
        release(2);
    } else {
        release(2);
        release(3);
    }
    position = home;
}

// The dagger's body is tested before its gems, and the sweep removes what it swallows, so a bullet
// close enough to touch both never harms a gem.
void Daga3D::checkHits() {
    const float reach = 2.0f * scale;
    world->bulletSweep.take(
        world->bullets, position, reach,
        [&](const Bala3D& bullet) {
            return glm::distance(position, bullet.position) < reach + bullet.scale;
        },
        [](const Bala3D&) {}); // swallowed: a dagger takes no harm
    for (size_t i = 0; i < ring.size();) {
        if (!ring[i]->takeHits()) {
            // The next gem slides into this index, so `i` must not advance here. The world's list
            // still holds the freed gem.
            ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
}

} // namespace game3d
