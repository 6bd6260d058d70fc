// The 3D world's render and update steps, its reset and its floor.
#include "game3d/Mundo3D.h"

#include "game3d/Bala3D.h"
#include "game3d/CalaveraBase3D.h"
#include "game3d/Daga3D.h"
#include "game3d/Gema3D.h"
#include "game3d/Personaje3D.h"
#include "nn/SteeringTraining.h"
#include "render/AssetPaths.h"

#include <iostream>

namespace game3d {

namespace {

// Draws every entity of a list with this frame's light and drops those whose draw reports
// them finished (drawn once more in their last frame). Returns how many were dropped.
template <typename Entity>
int drawAndDropFinished(std::vector<std::shared_ptr<Entity>>& list, glm::vec3 light) {
    size_t kept = 0;
    for (size_t i = 0; i < list.size(); ++i) {
        list[i]->lightPosition = light;
        if (list[i]->draw()) {
            if (kept != i) {
                list[kept] = std::move(list[i]);
            }
            ++kept;
        }
    }
    const int dropped = static_cast<int>(list.size() - kept);
    list.resize(kept);
    return dropped;
}

} // namespace

Mundo3D::Mundo3D() = default;
Mundo3D::~Mundo3D() = default;

void Mundo3D::setPlayer(std::shared_ptr<Personaje3D> newPlayer) {
    player = std::move(newPlayer);
    paused = false;
    if (player) {
        floor = std::make_shared<render::Render3D>(player->window, player->camera,
                                                   render::assetPath("suelo.png"), arenaHalfSize,
                                                   arenaHalfSize);
    }
}

void Mundo3D::render() {
    if (!player) {
        return;
    }
    const glm::vec3 light = player->position + glm::vec3(0.0f, 4.0f, 0.0f);
    if (floor) {
        floor->lightPosition = light;
        floor->draw();
    }
    drawAndDropFinished(bullets, light);
    kills += drawAndDropFinished(skulls, light);
    drawAndDropFinished(gemList, light);
    drawAndDropFinished(daggers, light);
    player->lightPosition = light;
    if (!paused) {
        player->draw();
    }
}

void Mundo3D::update() {
    if (!paused) {
        for (const std::shared_ptr<Bala3D>& bullet : bullets) {
            bullet->advance();
        }
        // Skulls and daggers take bullets out of the list as they hit, and a skull may
        // drop a gem: index loops see those changes as they happen. Gems and daggers move
        // no bullet, so the sweep holds until the daggers and their rings have taken theirs.
        bulletSweep.build(bullets);
        for (size_t i = 0; i < skulls.size(); ++i) {
            skulls[i]->update();
        }
        for (size_t i = 0; i < gemList.size(); ++i) {
            gemList[i]->update();
        }
        for (size_t i = 0; i < daggers.size(); ++i) {
            daggers[i]->update();
            daggers[i]->checkHits();
        }
        bulletSweep.clear();
    }
    if (player && player->playerAlive) {
        player->update();
    }
}

void Mundo3D::reset() {
    skulls.clear();
    daggers.clear();
    gemList.clear();
    player.reset();
    bullets.clear();
    kills = 0;
}

void Mundo3D::trainSteeringNetwork() {
    trainSteeringNetwork(std::cout);
}

void Mundo3D::trainSteeringNetwork(std::ostream& out) {
    network = nn::trainSteeringNetwork(out);
}

} // namespace game3d
