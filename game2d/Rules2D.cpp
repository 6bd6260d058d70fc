// The shared 2D rules: stepping, contact, gem-count levels, seeds, picture names and
// the skulls' common bullet hits.
#include "game2d/Rules2D.h"

#include "game2d/Gema.h"
#include "game2d/Mundo2D.h"
#include "game2d/Personaje.h"
#include "platform/MediaCommands.h"
#include "render/AssetPaths.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <map>
#include <random>
#include <utility>

namespace game2d {

// Arithmetic and world effects that the 2D entities have in common. The three step functions build
// on each other: stepToward() moves a point, stepSprite() adds the turn, and stepSpriteOnto() adds
// the arrival test. The skull and contact rules work on the world directly, spending its bullets,
// adding gems or killing its player.
bool stepToward(float& x, float& y, float targetX, float targetY, float step) {
    float dx = targetX - x;
    float dy = targetY - y;
    float distance = std::sqrt(dx * dx + dy * dy);
    if (!(distance > 0.0f)) {
        return false;
    }
    x += step * dx / distance;
    y += step * dy / distance;
    return true;
}

void stepSprite(render::Renderizable& sprite, float targetX, float targetY, float step) {
    float dx = targetX - sprite.x;
    float dy = targetY - sprite.y;
    // Keeps the last angle on the target, where atan2(0, 0) would swing the sprite round to 0.
    if (dx != 0.0f || dy != 0.0f) {
        sprite.angle = std::atan2(dy, dx);
    }
    stepToward(sprite.x, sprite.y, targetX, targetY, step);
}

bool stepSpriteOnto(render::Renderizable& sprite, float targetX, float targetY, float step) {
    stepSprite(sprite, targetX, targetY, step);
    // The step is not cut to the distance left, so a sprite can pass its target: 0.01 away with a
    // step of 0.05, it ends 0.04 beyond. Testing against the half size accepts such a near miss as
    // arrival.
    return std::abs(sprite.x - targetX) <= sprite.halfSize &&
           std::abs(sprite.y - targetY) <= sprite.halfSize;
}

bool overlaps(float ax, float ay, float aHalfSize, float bx, float by, float bHalfSize) {
    float dx = ax - bx;
    float dy = ay - by;
    // Comparing squares saves the root. Two half sizes of 0.1 touch up to a centre distance of
    // sqrt(0.02), about 0.141.
    return dx * dx + dy * dy <= aHalfSize * aHalfSize + bHalfSize * bHalfSize;
}

int bulletLevel(unsigned gems) {
    int digits = 1;
    // 250 goes to 25, then 2, giving 3 digits. Stopping below 10 leaves 0 at level 1.
    for (unsigned rest = gems; rest >= 10; rest /= 10) {
        ++digits;
    }
    return digits;
}

int hitPointsForGems(unsigned gems) {
    if (gems < 10) {
        return 25;
    }
    return gems < 100 ? 50 : 100;
}

const std::string& numberedPicture(const std::string& prefix, int number) {
    // Callers keep references into this map. That holds because std::map does not move its entries
    // when others are added, and none is erased here.
    static std::map<std::pair<std::string, int>, std::string> names;
    auto key = std::make_pair(prefix, number);
    auto found = names.find(key);
    if (found == names.end()) {
        std::string path = render::assetPath(prefix + std::to_string(number) + ".png");
        found = names.emplace(key, std::move(path)).first;
    }
    return found->second;
}

void setSkullTexCoords(render::Renderizable& skull) {
    const float mirrored[8] = {0, 0, 1, 0, 0, 1, 1, 1};
    std::copy(std::begin(mirrored), std::end(mirrored), skull.texCoords);
}

void killPlayerOnContact(const render::Renderizable& body, Mundo2D& world) {
    Personaje* player = world.player.get();
    if (player != nullptr &&
        overlaps(body.x, body.y, body.halfSize, player->x, player->y, player->halfSize)) {
        player->die();
    }
}

void playIfSoundOn(const Mundo2D& world, const std::string& soundName) {
    if (world.player && world.player->settings->sound == 1) {
        platform::sendMediaCommand("play " + render::assetPath("Musica/" + soundName));
    }
}

bool skullTakesHits(render::Renderizable& skull, Mundo2D& world, int& hitPoints, bool dropsGem) {
    // Every touching bullet is used up, even when fewer would kill: 30 damage on 25 points leaves
    // -5, and the surplus is lost.
    hitPoints -= world.absorbBullets(skull.x, skull.y, skull.halfSize);
    if (hitPoints <= 0) {
        playIfSoundOn(world, "calaveraI.mp3");
        if (dropsGem) {
            auto gem = std::make_shared<Gema>(skull.x, skull.y, skull.z, &world, skull.window,
                                              skull.camera);
            gem->hitPoints = 0;
            gem->releaseTime = platform::gameClock();
            world.gemList.push_back(std::move(gem));
        }
    }
    // The skull stays in its list for now; the world's render pass drops it and counts the kill.
    skull.alive = hitPoints > 0;
    return skull.alive;
}

} // namespace game2d
