// The world's passes, dead-entity removal and frame-phase statistics.
//
// Entities append to the lists and erase bullets while a pass walks the lists, so every
// walk goes by index, re-reads the size each step and holds the entity it calls.
#include "game2d/Mundo2D.h"

#include "render/RenderAssets.h"

#include <algorithm>
#include <iostream>
#include <optional>

namespace game2d {

namespace {

template <class Entity> void updateAll(std::vector<std::shared_ptr<Entity>>& list) {
    for (size_t i = 0; i < list.size(); ++i) {
        std::shared_ptr<Entity> entity = list[i];
        entity->update();
    }
}

template <class Entity> void checkAll(std::vector<std::shared_ptr<Entity>>& list) {
    for (size_t i = 0; i < list.size(); ++i) {
        std::shared_ptr<Entity> entity = list[i];
        entity->checkCollisions();
    }
}

// Draws every entity and drops those whose draw() reports them dead, keeping the order
// of the rest. Returns how many were dropped.
template <class Entity> int drawAndDrop(std::vector<std::shared_ptr<Entity>>& list) {
    size_t kept = 0;
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i]->draw()) {
            if (kept != i) {
                list[kept] = std::move(list[i]);
            }
            ++kept;
        }
    }
    int dropped = static_cast<int>(list.size() - kept);
    list.resize(kept);
    return dropped;
}

// Folds one pass duration (work time, so measured past a recording's frozen instant) into its
// statistics and prints the new maximum when it grows.
void recordPass(const char* label, platform::Ticks start, bool counted, int& maxMs, int& meanMs,
                int& count, long& total) {
    auto duration = static_cast<int>(platform::wallClock() - start);
    if (counted) {
        ++count;
        total += duration;
        meanMs = static_cast<int>(total / count);
    }
    if (duration > maxMs) {
        maxMs = duration;
        std::cout << label << maxMs << " media = " << meanMs << std::endl;
    }
}

} // namespace

void Mundo2D::reset() {
    skullsI.clear();
    skullsII.clear();
    skullsIII.clear();
    daggers.clear();
    bullets.clear();
    gemList.clear();
    player.reset();
    background.reset();
    maxPhysicsMs = maxMoveMs = maxRenderMs = 0;
    meanPhysicsMs = meanMoveMs = meanRenderMs = 0;
    physicsCount = moveCount = renderCount = 0;
    totals_ = PassTotals{};
    kills = 0;
}

float Mundo2D::arenaBound() const {
    return background ? background->halfSize : 2.0f;
}

unsigned Mundo2D::playerGems() const {
    return player ? player->gems : 1u;
}

int Mundo2D::absorbBullets(float x, float y, float halfSize) {
    if (bulletSpotsCurrent_ && bulletSpots_.size() == bullets.size()) {
        return absorbFromSpots(x, y, halfSize);
    }
    bulletSpotsCurrent_ = false; // the list changed behind the spots: scan the bullets
    int damage = 0;
    auto spent = std::remove_if(bullets.begin(), bullets.end(), [&](const auto& bullet) {
        float dx = x - bullet->x;
        float dy = y - bullet->y;
        if (dx * dx + dy * dy <= halfSize * halfSize + bullet->halfSize * bullet->halfSize) {
            damage += bullet->damage;
            return true;
        }
        return false;
    });
    bullets.erase(spent, bullets.end());
    return damage;
}

void Mundo2D::collectBulletSpots() {
    bulletSpots_.clear();
    for (const auto& bullet : bullets) {
        bulletSpots_.push_back({bullet->x, bullet->y, bullet->halfSize * bullet->halfSize});
    }
    bulletSweep_.build(bulletSpots_);
    bulletSpotsCurrent_ = true;
}

int Mundo2D::absorbFromSpots(float x, float y, float halfSize) {
    // Most targets reach no bullet. The sweep says so from the few bullets near them; when it
    // finds some, the same test picks them out of the spots in the list's order.
    if (bulletSweep_.take(x, y, halfSize) == 0) {
        return 0;
    }
    auto hits = [&](const BulletSpot& spot) { return reaches(spot, x, y, halfSize); };
    size_t count = bulletSpots_.size();
    size_t first = 0;
    while (first < count && !hits(bulletSpots_[first])) {
        ++first;
    }
    if (first == count) {
        return 0;
    }
    // Stable compaction of both arrays from the first hit on.
    int damage = 0;
    size_t kept = first;
    for (size_t i = first; i < count; ++i) {
        if (hits(bulletSpots_[i])) {
            damage += bullets[i]->damage;
        } else {
            bullets[kept] = std::move(bullets[i]);
            bulletSpots_[kept] = bulletSpots_[i];
            ++kept;
        }
    }
    bullets.resize(kept);
    bulletSpots_.resize(kept);
    return damage;
}

void Mundo2D::physics() {
    platform::Ticks start = platform::wallClock();
    bool counted = playerIsAlive();
    if (counted) {
        collectBulletSpots();
        std::shared_ptr<Personaje> current = player;
        current->checkCollisions();
        checkAll(daggers);
        checkAll(skullsIII);
        checkAll(skullsII);
        checkAll(skullsI);
        current->checkCollisions();
        bulletSpotsCurrent_ = false;
    }
    recordPass("FISICAS: max = ", start, counted, maxPhysicsMs, meanPhysicsMs, physicsCount,
               totals_.physics);
}

void Mundo2D::move() {
    platform::Ticks start = platform::wallClock();
    if (playerIsAlive()) {
        std::shared_ptr<Personaje> current = player;
        updateAll(skullsI);
        updateAll(skullsII);
        updateAll(skullsIII);
        updateAll(daggers);
        updateAll(gemList);
        current->update();
    }
    updateAll(bullets);
    recordPass("MOVER: max = ", start, true, maxMoveMs, meanMoveMs, moveCount, totals_.move);
}

void Mundo2D::render() {
    GLFWwindow* window = background ? background->window : player ? player->window : nullptr;
    render::SpriteBatch* batch =
        window != nullptr ? &render::RenderAssets::of(window).sprites : nullptr;
    // One scope for the whole pass: every run of sprites of one kind is one draw call.
    std::optional<render::SpriteBatch::Scope> scope;
    if (batch != nullptr) {
        scope.emplace(*batch);
    }
    if (background) {
        background->draw();
    }

    platform::Ticks start = platform::wallClock();
    drawAndDrop(bullets);
    kills += drawAndDrop(skullsI);
    kills += drawAndDrop(skullsII);
    kills += drawAndDrop(skullsIII);
    drawAndDrop(daggers);
    drawAndDrop(gemList);
    if (playerIsAlive()) {
        player->draw();
    }
    if (batch != nullptr) {
        batch->flush(); // the drawing itself belongs to the measured time
    }
    recordPass("RENDERIZAR: max = ", start, true, maxRenderMs, meanRenderMs, renderCount,
               totals_.render);
}

} // namespace game2d
