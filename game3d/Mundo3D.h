// Mundo3D: everything a 3D game consists of (the player, the lists of bullets, skulls,
// gems and daggers, the floor, the steering network, the kill count, the pause flag and
// the arena's size) and the world's two steps of a frame: render() then update().
//
// Design note: every entity keeps a plain pointer to the world and reaches the others
// through its public lists, in the order the steps give; lists keep their order and a
// removal closes the gap. Entities are drawn in the state the previous frame left and then
// moved, so whatever update() creates is first drawn in the next frame.
#pragma once

#include "game3d/BulletSweep.h"
#include "nn/Network.h"
#include "render/Render3D.h"

#include <iosfwd>
#include <memory>
#include <vector>

namespace game3d {

class Personaje3D;
class Bala3D;
class CalaveraBase3D;
class Gema3D;
class Daga3D;

class Mundo3D {
  public:
    Mundo3D();
    ~Mundo3D();
    Mundo3D(const Mundo3D&) = delete;
    Mundo3D& operator=(const Mundo3D&) = delete;

    // Stores the player and builds a new floor on its window and camera. A new player
    // starts a running world: a pause left by the last game's free camera ends here.
    void setPlayer(std::shared_ptr<Personaje3D> newPlayer);

    // Draws the floor, the bullets, skulls, gems and daggers (each lit from 4 units above
    // the player) and, unless paused, the weapon; drops every entity whose draw reported it
    // finished, counting each skull dropped as a kill.
    void render();
    // Unless paused: bullets advance, then skulls, gems and daggers act (daggers then take
    // their hits). Then the living player's update, paused or not.
    void update();
    // Empties the lists, drops the player and zeroes the kills. The floor, the network,
    // the arena and the pause flag stay.
    void reset();

    // Builds and trains the steering network, printing its layers and its test table (to
    // `out`, else the console).
    void trainSteeringNetwork();
    void trainSteeringNetwork(std::ostream& out);

    std::shared_ptr<Personaje3D> player;
    std::vector<std::shared_ptr<Bala3D>> bullets;
    // The bullets sorted along x for the skulls' turn of update(); empty at other times.
    BulletSweep bulletSweep;
    std::vector<std::shared_ptr<CalaveraBase3D>> skulls;
    std::vector<std::shared_ptr<Gema3D>> gemList;
    std::vector<std::shared_ptr<Daga3D>> daggers;
    std::shared_ptr<render::Render3D> floor;
    std::unique_ptr<nn::Network> network;
    int kills = 0;
    bool paused = false;
    float arenaHalfSize = 10.0f;
};

} // namespace game3d
