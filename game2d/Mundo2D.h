// Mundo2D: every live object of a 2D game (player, floor and six lists) and the three
// passes of a frame: physics (hits), move (one step each) and render (draw, drop the
// dead, count killed skulls). Each pass keeps its longest and mean duration and prints
// a line whenever its longest grows.
#pragma once

#include "game2d/Bala.h"
#include "game2d/BulletSpots.h"
#include "game2d/CalaveraBase.h"
#include "game2d/CalaveraBaseII.h"
#include "game2d/CalaveraBaseIII.h"
#include "game2d/Daga.h"
#include "game2d/Gema.h"
#include "game2d/Personaje.h"
#include "platform/Clock.h"
#include "render/Fondo.h"

#include <memory>
#include <vector>

namespace game2d {

class Mundo2D {
  public:
    // Empties every list, releases the player and the floor, zeroes kills and statistics.
    void reset();
    void setPlayer(std::shared_ptr<Personaje> newPlayer) { player = std::move(newPlayer); }
    void setBackground(std::shared_ptr<render::Fondo> floor) { background = std::move(floor); }
    std::shared_ptr<Personaje> getPlayer() const { return player; }

    // While the player lives: the player's bound, daggers (with their rings), skulls of the
    // third, second and first kind, the player's bound again. Prints
    // "FISICAS: max = <ms> media = <ms>" when its longest duration grows.
    void physics();
    // While the player lives: skulls of the first, second, third kind, daggers, gems, then
    // the player; bullets always. Prints "MOVER: max = ..." when its longest grows.
    void move();
    // Draws the floor and every entity in one sprite batch, drops those that are no longer
    // alive (each skull dropped is a kill) and draws a living player last.
    // Prints "RENDERIZAR: max = ..." when its longest grows.
    void render();

    // Half side of the arena: the floor's half size, 2 without a floor.
    float arenaBound() const;
    // The player's gem count, 1 (the count a game starts with) without a player.
    unsigned playerGems() const;
    bool playerIsAlive() const { return player && player->playerAlive; }
    // Erases every bullet that touches the square at (x, y) of the given half size and
    // returns the sum of their damage. The order of the remaining bullets is kept.
    // During the physics pass, bullets may leave the list only through this call.
    int absorbBullets(float x, float y, float halfSize);

    std::vector<std::shared_ptr<Bala>> bullets;
    std::vector<std::shared_ptr<CalaveraBase>> skullsI;
    std::vector<std::shared_ptr<CalaveraBaseII>> skullsII;
    std::vector<std::shared_ptr<CalaveraBaseIII>> skullsIII;
    std::vector<std::shared_ptr<Daga>> daggers;
    std::vector<std::shared_ptr<Gema>> gemList;
    std::shared_ptr<Personaje> player;
    std::shared_ptr<render::Fondo> background;
    int maxPhysicsMs = 0;
    int maxMoveMs = 0;
    int maxRenderMs = 0;
    int meanPhysicsMs = 0;
    int meanMoveMs = 0;
    int meanRenderMs = 0;
    int physicsCount = 0;
    int moveCount = 0;
    int renderCount = 0;
    int kills = 0;

  private:
    // Bullets stand still during the physics pass, while hundreds of targets each look for
    // them (see BulletSpots.h): the spots are kept in step with `bullets`, and the sweep
    // tells a target whether any of them is within its reach before the spots are scanned.
    void collectBulletSpots();
    int absorbFromSpots(float x, float y, float halfSize);

    std::vector<BulletSpot> bulletSpots_;
    BulletSpotSweep bulletSweep_;
    bool bulletSpotsCurrent_ = false;

    struct PassTotals {
        long physics = 0;
        long move = 0;
        long render = 0;
    };
    PassTotals totals_;
};

} // namespace game2d
