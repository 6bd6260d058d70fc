// Gems: ring shielding, release, homing, pick-up and expiry.
#include "game2d/Gema.h"

#include "game2d/Mundo2D.h"
#include "game2d/Rules2D.h"
#include "render/AssetPaths.h"

#include <iostream>

namespace game2d {

namespace {
// Takes a gem from shield to prize, with `hitPoints` as the switch: above 0 it is attached,
// otherwise free. The ring's dagger calls for the hits and drops the gem once it is freed; from
// then on the update here makes it home in, be collected or expire.
const std::string& picture() {
    static const std::string path = render::assetPath("Gema.png");
    return path;
}
const std::string& vertexShader() {
    static const std::string path = render::shaderPath("gema.vert");
    return path;
}
const std::string& fragmentShader() {
    static const std::string path = render::shaderPath("gema.frag");
    return path;
}
} // namespace

Gema::Gema(float x, float y, float z, Mundo2D* world, GLFWwindow* window, render::Camera* camera)
    : Renderizable(window, camera, picture(), vertexShader(), fragmentShader(), size),
      spinPerUpdate(static_cast<float>(pi / 30)), world(world),
      hitPoints(hitPointsForGems(world->playerGems())) {
    this->x = x;
    this->y = y;
    this->z = z;
}

bool Gema::takeHits() {
    // With 25 hit points, five bullets of damage 5 free the gem.
    hitPoints -= world->absorbBullets(x, y, halfSize);
    if (hitPoints <= 0) {
        releaseTime = platform::gameClock();
    }
    return hitPoints > 0;
}

void Gema::update() {
    Personaje* player = world->player.get();
    if (player == nullptr) {
        return;
    }
    float dx = x - player->x;
    float dy = y - player->y;
    // Only the player's half size counts; the gem is treated as a point.
    bool touching = dx * dx + dy * dy <= player->halfSize * player->halfSize;
    // Touching a gem that is still attached does nothing.
    if (!(touching && hitPoints > 0)) {
        if (touching) {
            player->gems += 1;
            std::cout << "El personaje tiene: " << player->gems << " gemas." << std::endl;
            alive = false;
            uncollected = false;
        }
        if (hitPoints <= 0) {
            approachPlayer();
        }
    }
    double secondsFree = (platform::gameClock() - releaseTime) / 1000.0;
    if (secondsFree >= 10.0) {
        alive = hitPoints > 0;
    } else {
        // `alive` is worked out again here, so a pick-up lasts only because it also cleared
        // `uncollected`.
        alive = hitPoints > 0 || uncollected;
    }
}

void Gema::approachPlayer() {
    angle += spinPerUpdate;
    Personaje* player = world->player.get();
    // Firing stops the approach but not the spin above.
    if (player != nullptr && !player->firing) {
        stepToward(x, y, player->x, player->y, static_cast<float>(speed * 0.005));
    }
}

} // namespace game2d
