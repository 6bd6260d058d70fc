// Personaje: the player of the 2D game. Moves with the bound keys, turns toward the
// mouse, fires a stream of bullets (left button) or a three-bullet spread (right button)
// and dies on leaving the arena or when a skull or a dagger touches it.
#pragma once

#include "platform/Clock.h"
#include "platform/Opciones.h"
#include "render/Renderizable.h"

#include <memory>
#include <random>

namespace game2d {

class Mundo2D;

class Personaje : public render::Renderizable {
  public:
    static constexpr float size = 0.1f;

    // At the centre of the arena. Reads "opciones.txt" for its keys and sound switch
    // (creating the file with defaults when it is missing).
    Personaje(Mundo2D* world, GLFWwindow* window, render::Camera* camera);

    // Centres the camera on the position before this update's movement, then reads input.
    void update() override;
    // Kills the player once it stands beyond the floor's half size on either axis.
    void checkCollisions() override;

    // Movement keys, aim toward the cursor, shots.
    void handleInput();
    // Three bullets from straight ahead, each turned by up to 15 degrees either way.
    void fireSpread();
    // Prints "muerto", marks the player dead and, with sound on, plays the death sound.
    // Every call does all three, also on an already dead player.
    void die();

    // Level of the bullets fired now (number of digits of `gems`).
    int level() const;

    float speed = 3.75f;
    unsigned gems = 1;
    platform::Ticks lastShotTime;
    float fireIntervalMs = 25.0f;
    std::mt19937 rng;
    std::uniform_real_distribution<float> spreadDistribution{0.0f, 1.0f};
    bool spreadArmed = true;
    bool playerAlive = true;
    bool firing = false;
    GLuint bulletProgram = 0;
    std::unique_ptr<platform::Opciones> settings;
    Mundo2D* world;
    int keyUp;
    int keyDown;
    int keyLeft;
    int keyRight;

  private:
    void move();
    void aim();
    void fireSingle();
};

} // namespace game2d
