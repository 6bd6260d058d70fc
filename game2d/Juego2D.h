// Juego2D: one 2D game as the loop runs it: the world with its player and floor, the
// dagger spawner, the game's clock and the heads-up lines over the arena.
#pragma once

#include "game2d/GeneradorDagas.h"
#include "game2d/Mundo2D.h"
#include "platform/PlayClock.h"
#include "platform/RunEnd.h"
#include "render/Camera.h"

#include <memory>

struct GLFWwindow;

namespace game2d {

class Juego2D {
  public:
    // The world with a first player (no floor yet) and a spawner whose timers are not
    // started: what the menus show behind them before any game. Turns sticky keys on.
    Juego2D(GLFWwindow* window, render::Camera* camera);

    // A new game: empty world, new player, the floor, a new spawner with its timers
    // started, and the clock counting from zero.
    void start();

    // One frame of a living player's game: spawner, physics, move and render, then the
    // three heads-up lines (time, kills, gems). Clears the frame first. The clock steps
    // here, so a run's time ends with the last frame its player lived through.
    void frame();

    // The world as it stands and the heads-up lines, nothing stepped (a paused game).
    // Clears the frame first.
    void drawStill();

    // The dead player's last scene for the results: the camera back over the centre and
    // the world drawn once more (nothing moves).
    void drawLastScene();

    bool playerAlive() const { return world_.playerIsAlive(); }
    bool hasPlayer() const { return world_.getPlayer() != nullptr; }
    Mundo2D& world() { return world_; }
    // The run's time up to its last frame, the kills and the player's gems.
    platform::RunEnd runEnd() const;

  private:
    void drawHeadsUp();

    Mundo2D world_;
    std::unique_ptr<GeneradorDagas> spawner_;
    platform::PlayClock clock_;
    GLFWwindow* window_;
    render::Camera* camera_;
};

} // namespace game2d
