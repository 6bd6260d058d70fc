// Juego3D: one 3D game as the loop runs it: the world with its trained network, the weapon
// model, the dagger driver, the game clock that leaves paused time out, and the time shown
// over the view. The 2D game's sibling: the loop serves one or the other by the settings.
#pragma once

#include "game3d/GeneradorDagas3D.h"
#include "game3d/Mundo3D.h"
#include "platform/PlayClock.h"
#include "platform/RunEnd.h"
#include "render/Camera.h"
#include "render/Model.h"
#include "render/TextRenderer.h"

#include <iosfwd>
#include <memory>

struct GLFWwindow;

namespace game3d {

class Personaje3D;

class Juego3D {
  public:
    // The world (its network not yet trained). `camera` and `text` outlive the game.
    Juego3D(GLFWwindow* window, render::Camera* camera, render::TextRenderer& text);

    // Start-up: trains the network (printing its table), loads the weapon model and makes
    // the first player and driver, so the menus' music knows a living 3D player. The same
    // as trainNetwork() then prepareWorld().
    void prepare();
    // The network's training, its layers and table printed to `out`.
    void trainNetwork(std::ostream& out);
    // Every model and program the game will use, parsed and uploaded, and the first player.
    void prepareWorld();
    // A new game: empty world, a new player at (0, 1, 0), sticky keys, a new driver with its
    // timers started, the game clock back to zero and running.
    void start();

    // The clock step of every pass while a 3D game is served: the time since the last step
    // counts unless the world is paused now.
    void stepClock() { clock_.step(!world_.paused); }
    // The clock stops counting (the results are shown); the next frame, or resumeClock(),
    // sets it going again from that moment.
    void stopClock() { clock_.stop(); }
    void resumeClock() { clock_.resume(); }
    // One frame of a living player's game: captured cursor, the world's render and update
    // and the driver, all meshes in one batch, then "TIEMPO:" and the seconds.
    void frame();

    // The world as it stands and the time, nothing updated (a paused game).
    void drawStill();

    bool playerAlive() const;
    bool hasPlayer() const { return world_.player != nullptr; }
    Personaje3D& player() const { return *world_.player; }
    Mundo3D& world() { return world_; }
    GeneradorDagas3D& spawner() { return *spawner_; }
    const platform::PlayClock& clock() const { return clock_; }
    float seconds() const { return clock_.seconds(); }
    // The unpaused time played, the kills and the player's gems.
    platform::RunEnd runEnd() const;

  private:
    void makePlayer();
    void drawTime();

    Mundo3D world_;
    render::Model weaponModel_;
    std::unique_ptr<GeneradorDagas3D> spawner_;
    platform::PlayClock clock_;
    GLFWwindow* window_;
    render::Camera* camera_;
    render::TextRenderer& text_;
};

} // namespace game3d
