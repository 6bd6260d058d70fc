// First-kind skull: sampled chase.
#include "game2d/CalaveraBase.h"

#include "game2d/Mundo2D.h"
#include "game2d/Rules2D.h"
#include "render/AssetPaths.h"

#include <cmath>

namespace game2d {

namespace {
// Chases a remembered position of the player, not the live one, so the skull can be outrun between
// samples. The constructor sets a random first target and wait; each update resamples if due,
// steps, then tests contact from the new place. Bullet hits are handled in a separate call.
const std::string& picture() {
    static const std::string path = render::assetPath("skull.png");
    return path;
}
} // namespace

CalaveraBase::CalaveraBase(float x, float y, float z, Mundo2D* world, GLFWwindow* window,
                           render::Camera* camera, GLuint program)
    : Renderizable(window, camera, program, picture(), size), retargetTime(platform::gameClock()),
      rng(systemSeed()), world(world) {
    setSkullTexCoords(*this);
    this->x = x;
    this->y = y;
    this->z = z;
    targetX = distribution(rng);
    targetY = distribution(rng);
    // The sign is dropped before scaling: a draw of -0.4 waits 0.8 s.
    retargetInterval = std::abs(distribution(rng)) * 2.0;
}

void CalaveraBase::update() {
    Personaje* player = world->player.get();
    if (player == nullptr) {
        return;
    }
    platform::Ticks now = platform::gameClock();
    if ((now - retargetTime) / 1000.0 >= retargetInterval || targetReached) {
        targetX = player->x;
        targetY = player->y;
        retargetTime = now;
        retargetInterval = std::abs(distribution(rng)) * 2.0;
        targetReached = false;
    }
    // Arrival is only noted here; the next update takes the new sample.
    if (stepSpriteOnto(*this, targetX, targetY, static_cast<float>(speed * 0.005))) {
        targetReached = true;
    }
    killPlayerOnContact(*this, *world);
}

void CalaveraBase::checkCollisions() {
    skullTakesHits(*this, *world, hitPoints, false);
}

} // namespace game2d
