// Third-kind skull: random wandering, gem on death.
#include "game2d/CalaveraBaseIII.h"

#include "game2d/Mundo2D.h"
#include "game2d/Rules2D.h"
#include "render/AssetPaths.h"

#include <cmath>

namespace game2d {

namespace {
// Wanders between random points, using the player only for contact and, once at construction, for
// toughness. Reaching a point sets a flag that makes the next update draw another.
const std::string& picture() {
    static const std::string path = render::assetPath("skull_III.png");
    return path;
}
} // namespace

// The initializers read the `world` parameter, not the member, which is declared last and so is
// set last. The range of points is fixed here and does not follow later changes of the arena.
CalaveraBaseIII::CalaveraBaseIII(float x, float y, float z, Mundo2D* world, GLFWwindow* window,
                                 render::Camera* camera, GLuint program)
    : Renderizable(window, camera, program, picture(), size),
      hitPoints(hitPointsForGems(world->playerGems())), rng(systemSeed()),
      distribution(-world->arenaBound(), world->arenaBound()), world(world) {
    setSkullTexCoords(*this);
    this->x = x;
    this->y = y;
    this->z = z;
    targetX = distribution(rng);
    targetY = distribution(rng);
}

void CalaveraBaseIII::update() {
    if (targetReached) {
        targetReached = false;
        targetX = distribution(rng);
        targetY = distribution(rng);
    }
    // At speed 3.5 the step is 0.0175.
    if (stepSpriteOnto(*this, targetX, targetY, static_cast<float>(speed * 0.005))) {
        targetReached = true;
    }
    killPlayerOnContact(*this, *world);
}

void CalaveraBaseIII::checkCollisions() {
    skullTakesHits(*this, *world, hitPoints, true);
}

} // namespace game2d
