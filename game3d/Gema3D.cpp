// A 3D gem's hits, pick-up, fall, homing and expiry.
#include "game3d/Gema3D.h"

#include "game3d/Bala3D.h"
#include "game3d/Mundo3D.h"
#include "game3d/Personaje3D.h"
#include "game3d/Steering.h"
#include "render/AssetPaths.h"

#include <cmath>
#include <iostream>

namespace game3d {

// Takes a gem from held to free to gone, with `hitPoints` deciding which state it is in.
// takeHits() wears the points down and stamps the release time; update() then lets a free gem be
// collected, fall, shrink, home in and expire.
Gema3D::Gema3D(glm::vec3 position, glm::vec3 direction, Mundo3D* world, GLFWwindow* window,
               render::Camera* camera, const render::Model& model)
    : Render3D(window, camera, model, glm::vec3(1.0f, 0.0f, 0.0f), 0.1f,
               render::shaderPath("3D.vert"), render::shaderPath("3D.frag")),
      world(world) {
    this->position = position;
    this->direction = direction;
    const int gems = world->player ? world->player->gems : 1;
    // The whole part of the logarithm: 9 gems give 0, 10 give 1 and 250 give 2.
    const int digits = static_cast<int>(std::log10(static_cast<double>(gems)));
    hitPoints = digits <= 0 ? 25 : digits == 1 ? 50 : 100;
}

bool Gema3D::takeHits() {
    const float reach = scale * 1.25f;
    world->bulletSweep.take(
        world->bullets, position, reach,
        [&](const Bala3D& bullet) {
            return reach + bullet.scale > glm::distance(position, bullet.position);
        },
        [&](const Bala3D& bullet) {
            hitPoints -= bullet.damage;
            std::cout << "colision " << std::endl;
        });
    if (hitPoints > 0) {
        return true;
    }
    // Calling this again on a free gem would restart its ten seconds.
    releaseTime = platform::gameClock();
    return false;
}

void Gema3D::update() {
    Personaje3D& player = *world->player;
    if (player.scale + scale >= glm::distance(position, player.position) && hitPoints < 1) {
        player.gems += 1;
        std::cout << "El personaje tiene: " << player.gems << " gemas." << std::endl;
        visible = false;
        // `visible` is worked out afresh at the end of this method, so this flag is what keeps a
        // collected gem gone.
        uncollected = false;
    }
    if (hitPoints <= 0) {
        if (static_cast<double>(scale) > 0.1) {
            scale -= 0.005f;
        }
        if (position.y > 0.5f) {
            // At speed 35 this is a drop of 0.07 units an update, against 0.35 for the homing
            // below.
            position.y += speed / -5.0f * 0.01f;
        }
        if (!player.firing) {
            position += towards(position, player.position) * (speed * 0.01f);
        }
    }
    const bool expired = static_cast<double>(platform::gameClock() - releaseTime) / 1000.0 >= 10.0;
    // A held gem may count as expired, its release time still being 0, but its hit points keep it
    // visible.
    visible = expired ? hitPoints > 0 : hitPoints > 0 || uncollected;
}

} // namespace game3d
