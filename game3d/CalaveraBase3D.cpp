// A 3D skull's kinds, steering, screams, hits and burst.
#include "game3d/CalaveraBase3D.h"

#include "audio/SoundEffects.h"
#include "game3d/Bala3D.h"
#include "game3d/Gema3D.h"
#include "game3d/Mundo3D.h"
#include "game3d/Personaje3D.h"
#include "game3d/Steering.h"
#include "platform/Random.h"
#include "render/AssetPaths.h"
#include "render/RenderAssets.h"

#include <algorithm>
#include <cmath>

namespace game3d {

namespace {
// Flies a skull until bullets kill it, then plays its burst. Each update of a living skull steers
// first and tests bullets second, so a skull shot in this update may still have touched the
// player. The steering methods work out a heading and step() turns it into movement and facing;
// steerByNetwork() adds a little sinking of its own. Hits go through the world's bullet sweep,
// which also takes spent bullets off the world's list. Once `exploding` is set, `explosion` exists
// and later updates run playBurst() alone.
const double pi = 4.0 * std::atan(1.0);
} // namespace

CalaveraBase3D::CalaveraBase3D(glm::vec3 position, glm::vec3 direction, Mundo3D* world,
                               GLFWwindow* window, render::Camera* camera,
                               const render::Model& skullModel, int kind)
    : Render3D(window, camera, skullModel, glm::vec3(1.0f, 0.0f, 0.0f), 0.15f,
               render::shaderPath("3D.vert"), render::shaderPath("3D.frag")),
      kind(kind), lastSoundTime(platform::gameClock()), rng(platform::systemSeed()), world(world) {
    this->position = position;
    this->direction = direction;
    render::ModelCache& models = render::RenderAssets::of(window).models;
    useMiddleModel(models.get(render::assetPath("3D/CALAVERAREC_medio.obj")));
    useDistantModel(models.get(render::assetPath("3D/CALAVERAREC_lejos.obj")));
    soundInterval = soundIntervalDistribution(rng);
    if (kind <= 1) {
        setColour(glm::vec3(1.0f, 0.0f, 0.0f));
        hitPoints = 25;
    } else {
        setColour(kind == 2 ? glm::vec3(0.0f, 1.0f, 0.0f) : glm::vec3(0.0f, 0.0f, 1.0f));
        // Without a player the count falls back to 1, whose logarithm is 0, which gives one hit
        // point. Ten gems give 51 and a hundred give 101.
        const int gems = world->player ? world->player->gems : 1;
        hitPoints = static_cast<int>(std::log10(static_cast<double>(gems)) * 50.0 + 1.0);
    }
    // Lies between 0.08 and 0.09; steerHoming() adds 0.9 to it. The speed below lies between 3.5
    // and 4.5, which step() turns into 0.035 to 0.045 units an update.
    turnInertia = static_cast<float>(0.085 + 0.005 * unitDistribution(rng));
    speed = static_cast<float>(4.0 + 0.5 * unitDistribution(rng));
    const float x = unitDistribution(rng);
    const float y = std::abs(unitDistribution(rng));
    const float z = unitDistribution(rng);
    this->direction = towards(glm::vec3(0.0f), glm::vec3(x, y, z));
}

void CalaveraBase3D::update() {
    if (!exploding) {
        move();
        exploding = !checkHits();
        if (exploding) {
            // Must be made in the same update that sets `exploding`: the next one goes straight to
            // playBurst(), which reads it unchecked.
            explosion = std::make_unique<Explosion3D>(position, window, camera, colour);
            scale = 0.001f; // hides the skull itself while its pieces fly
        }
        return;
    }
    playBurst();
}

void CalaveraBase3D::playBurst() {
    // The pieces shrink by the clock: 125 ms into a 250 ms burst, a piece of scale 0.1 is drawn at
    // 0.05.
    const auto elapsed = static_cast<int>(platform::gameClock() - explosion->startTime);
    // After a long pause the formula runs far below zero; a piece never turns inside out.
    const float pieceScale =
        std::max(0.0f, (1.0f - static_cast<float>(elapsed) / explosion->durationMs) *
                           explosion->initialScale);
    for (Fragmento3D& piece : explosion->pieces) {
        piece.lightPosition = world->player->lightPosition;
        piece.scale = pieceScale;
        // Movement goes by updates, not by the clock, so the spread of the burst depends on the
        // frame rate.
        piece.position += piece.direction * 0.25f;
        piece.draw();
    }
    visible = explosion->durationMs > static_cast<float>(elapsed);
}

void CalaveraBase3D::move() {
    Personaje3D& player = *world->player;
    if (static_cast<double>(platform::gameClock() - lastSoundTime) / 1000.0 >= soundInterval) {
        lastSoundTime = platform::gameClock();
        if (player.settings.sound == 1) {
            audio::playSoundAt(position, render::assetPath("Musica/calavera2.wav"));
        }
    }
    if (kind == 1) {
        steerHoming(player.position);
    } else if (kind == 2) {
        steerStraight(player.position);
    } else if (glm::distance(position, player.position) <= world->arenaHalfSize) {
        steerByNetwork(player.position, player.direction);
    } else {
        wander();
    }
    // Tested after the step, so it uses the new position. At scale 0.15 contact begins at 0.3
    // units.
    if (glm::distance(position, player.position) <= 2.0f * scale) {
        player.die();
    }
}

// A zero heading leaves the facing alone too, so steerHoming() still has a direction to blend from
// next time.
void CalaveraBase3D::step(glm::vec3 heading) {
    if (heading == glm::vec3(0.0f)) {
        return;
    }
    position += heading * (speed * 0.01f);
    direction = heading;
}

void CalaveraBase3D::steerHoming(glm::vec3 playerPosition) {
    const glm::vec3 t = towards(position, playerPosition);
    // With a keep of 0.985 the heading is 98.5 percent the old one and 1.5 percent the way to the
    // player, so the skull curves in rather than turning at once.
    const double keep = static_cast<double>(turnInertia) + 0.9;
    glm::dvec3 heading = glm::dvec3(t) + (glm::dvec3(direction) - glm::dvec3(t)) * keep;
    // A downward heading is mirrored upward, not flattened, so a low skull climbs away from the
    // floor.
    if (position.y < 0.5f && heading.y < 0.0) {
        heading.y = std::abs(heading.y);
    }
    step(towards(glm::vec3(0.0f), glm::vec3(heading)));
}

void CalaveraBase3D::steerStraight(glm::vec3 playerPosition) {
    step(towards(position, playerPosition));
}

// Works in the horizontal plane. It measures the signed angle between the player's gaze and the
// line from skull to player, then turns that line by the angle itself or by the network's answer.
// An angle near half a turn means the player is facing the skull. Setting `chasing` makes wander()
// draw a new target once the player is out of range.
void CalaveraBase3D::steerByNetwork(glm::vec3 playerPosition, glm::vec3 playerFacing) {
    chasing = true;
    const glm::vec3 v = towards(glm::vec3(0.0f), glm::vec3(playerFacing.x, 0.0f, playerFacing.z));
    const glm::vec3 offset = playerPosition - position;
    const glm::vec3 t = towards(glm::vec3(0.0f), glm::vec3(offset.x, 0.0f, offset.z));
    // Rounding can push the dot product of two unit vectors just past 1, where acos would give
    // NaN.
    const double cosine = std::clamp(static_cast<double>(glm::dot(v, t)), -1.0, 1.0);
    double angle = std::acos(cosine);
    // acos gives only 0 to pi; the sign of this cross product tells the two sides apart.
    const double side = static_cast<double>(v.z) * t.x - static_cast<double>(t.z) * v.x;
    if (side > 0.0) {
        angle = -angle;
    }
    // Seen from within 20 degrees of the player's gaze, the skull is pushed along the gaze
    // instead of asking the network.
    const bool inSight = std::abs(angle) > pi * 160.0 / 180.0;
    const double turn = inSight ? angle : pi * networkTurn(angle / pi);
    step(towards(glm::vec3(0.0f), turnedAboutY(t, turn)));
    if (position.y > 0.5f) {
        position.y += speed * -0.5f * 0.01f; // sinks toward the player's height
    }
}

// Angles pass in half turns: 90 degrees goes in as 0.5, and an answer of 0.5 becomes a quarter
// turn in the caller. A result of 0 sends the skull straight at the player.
double CalaveraBase3D::networkTurn(double normalisedAngle) {
    if (!world->network) {
        return 0.0;
    }
    networkInput_(0) = normalisedAngle;
    const double answer = world->network->predict(networkInput_)(0);
    return std::isnan(answer) ? 0.0 : answer;
}

void CalaveraBase3D::wander() {
    // Here `chasing` means that the old target is used up. A skull that has never chased heads for
    // the origin first, the initial target.
    if (chasing) {
        chasing = false;
        const float x = wanderXZDistribution(rng);
        const float y = wanderYDistribution(rng);
        const float z = wanderXZDistribution(rng);
        target = glm::vec3(x, y, z);
    }
    step(towards(position, target));
    if (glm::distance(target, position) <= scale) {
        chasing = true; // the next wander step draws a new target
    }
}

bool CalaveraBase3D::checkHits() {
    // The hit test below must use this same reach, because the sweep may skip any bullet farther
    // away than it plus the bullet's scale.
    const float reach = scale + 0.25f;
    world->bulletSweep.take(
        world->bullets, position, reach,
        [&](const Bala3D& bullet) {
            return glm::distance(position, bullet.position) < reach + bullet.scale;
        },
        [&](const Bala3D& bullet) { hitPoints -= bullet.damage; });
    if (hitPoints > 0) {
        return true;
    }
    if (kind > 1) {
        const render::Model& cube =
            render::RenderAssets::of(window).models.get(render::assetPath("3D/cubo.obj"));
        auto gem = std::make_shared<Gema3D>(position, glm::vec3(1.0f, 1.0f, 0.0f), world, window,
                                            camera, cube);
        // Zero hit points make the gem free from the start. The release time has to be set with
        // it, since the default of 0 would count as expired once the clock is past ten seconds.
        gem->hitPoints = 0;
        gem->releaseTime = platform::gameClock();
        world->gemList.push_back(std::move(gem));
    }
    return false;
}

} // namespace game3d
