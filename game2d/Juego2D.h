// Juego2D: one 2D game as the loop runs it: the world with its player and floor, the
// dagger spawner, the game's start time and the heads-up lines over the arena.
#pragma once

#include "game2d/GeneradorDagas.h"
#include "game2d/Mundo2D.h"
#include "platform/Clock.h"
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
    // started, and the start time taken now.
    void start();

    // One frame of a living player's game: spawner, physics, move and render, then the
    // three heads-up lines (time, kills, gems). Clears the frame first.
    void frame();

    // The dead player's last scene for the results: the camera back over the centre and
    // the world drawn once more (nothing moves).
    void drawLastScene();

    bool playerAlive() const { return world.playerIsAlive(); }
    bool hasPlayer() const { return world.getPlayer() != nullptr; }
    // Seconds from the game's start to `ticks`.
    float secondsAt(platform::Ticks ticks) const;

    Mundo2D world;
    std::unique_ptr<GeneradorDagas> spawner;
    platform::Ticks startTicks = 0;

  private:
    void drawHeadsUp();

    GLFWwindow* window_;
    render::Camera* camera_;
};

} // namespace game2d
