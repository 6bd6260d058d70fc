// Second-kind skull: direct chase, gem on death.
#include "game2d/CalaveraBaseII.h"

#include "game2d/Mundo2D.h"
#include "game2d/Rules2D.h"
#include "render/AssetPaths.h"

namespace game2d {

namespace {
// Chases the player's live position, reading it afresh each update, so there is no target to keep.
// Toughness is fixed at construction, and bullet hits are handled apart from movement.
const std::string& picture() {
    static const std::string path = render::assetPath("skull_II.png");
    return path;
}
} // namespace

CalaveraBaseII::CalaveraBaseII(float x, float y, float z, Mundo2D* world, GLFWwindow* window,
                               render::Camera* camera, GLuint program)
    : Renderizable(window, camera, program, picture(), size),
      hitPoints(hitPointsForGems(world->playerGems())), world(world) {
    setSkullTexCoords(*this);
    this->x = x;
    this->y = y;
    this->z = z;
}

void CalaveraBaseII::update() {
    Personaje* player = world->player.get();
    // Without a player there is nothing to chase, and the skull stays where it is.
    if (player == nullptr) {
        return;
    }
    // At speed 3 the step is 0.015 per update.
    stepSprite(*this, player->x, player->y, static_cast<float>(speed * 0.005));
    killPlayerOnContact(*this, *world);
}

void CalaveraBaseII::checkCollisions() {
    skullTakesHits(*this, *world, hitPoints, true);
}

} // namespace game2d
