// The 2D player: camera follow, movement, aim, the two ways of firing and death.
#include "game2d/Personaje.h"

#include "game2d/Bala.h"
#include "game2d/Mundo2D.h"
#include "game2d/Rules2D.h"
#include "platform/ContentArea.h"
#include "platform/Input.h"
#include "platform/MediaCommands.h"
#include "render/AssetPaths.h"
#include "render/RenderAssets.h"

#include <cmath>
#include <iostream>

namespace game2d {

namespace {
// Turns key and mouse state into the player's position, angle and bullets. In each update() the
// camera is placed first, then handleInput() moves, aims and fires in that order, so a shot starts
// from the new position along the new angle. New bullets go into the world's list, which moves and
// draws them from then on. The arena check runs separately, in the world's physics pass.
constexpr int leftButton = 0;
constexpr int rightButton = 1;
} // namespace

// The keys are read through `settings`, which works because members are initialised in the order
// they are declared: `settings` must stay above the four key fields in the class.
Personaje::Personaje(Mundo2D* world, GLFWwindow* window, render::Camera* camera)
    : Renderizable(window, camera, render::assetPath("CARETO.png"),
                   render::shaderPath("nuevo.vert"), render::shaderPath("nuevo.frag"), size),
      lastShotTime(platform::gameClock()), rng(systemSeed()),
      bulletProgram(render::RenderAssets::of(window).programs.get(render::shaderPath("gema.vert"),
                                                                  render::shaderPath("gema.frag"))),
      settings(std::make_unique<platform::Opciones>()), world(world), keyUp(settings->keyUp),
      keyDown(settings->keyDown), keyLeft(settings->keyLeft), keyRight(settings->keyRight) {}

void Personaje::update() {
    camera->lookAt(glm::vec3(x, y, 3.0f), glm::vec3(x, y, 0.0f));
    handleInput();
}

void Personaje::checkCollisions() {
    float bound = world->arenaBound();
    // Strict comparisons keep a player standing exactly on the bound alive: with a bound of 2, x =
    // 2 lives and x = 2.01 dies.
    if (x > bound || x < -bound || y > bound || y < -bound) {
        die();
    }
}

void Personaje::handleInput() {
    move();
    aim();

    bool left = platform::isMouseButtonPressed(window, leftButton);
    bool right = platform::isMouseButtonPressed(window, rightButton);
    firing = left;
    if (left) {
        // At most one bullet per update, and only after more than `fireIntervalMs`: with 25, a gap
        // of 25 holds fire and 26 shoots.
        if (static_cast<float>(platform::gameClock() - lastShotTime) > fireIntervalMs) {
            fireSingle();
            lastShotTime = platform::gameClock();
        }
        // The left button also disarms the spread, so letting go of it with the right one still
        // down fires nothing. Only an update with both buttons up arms it again, which makes a
        // held right button fire once.
        spreadArmed = false;
    } else if (right) {
        if (spreadArmed) {
            fireSpread();
            firing = true;
            spreadArmed = false;
        }
    } else {
        spreadArmed = true;
    }
}

void Personaje::move() {
    // Net steps per axis first, so opposite keys cancel exactly.
    int across = 0;
    int along = 0;
    along += platform::isKeyPressed(window, keyUp) ? 1 : 0;
    across -= platform::isKeyPressed(window, keyLeft) ? 1 : 0;
    along -= platform::isKeyPressed(window, keyDown) ? 1 : 0;
    across += platform::isKeyPressed(window, keyRight) ? 1 : 0;
    // A fixed distance per update, whatever time has passed: 3.75 * 0.005 = 0.01875. Each axis
    // gets the full step, so a diagonal covers about 0.0265.
    double step = speed * 0.005;
    if (across != 0) {
        x = static_cast<float>(x + across * step);
    }
    if (along != 0) {
        y = static_cast<float>(y + along * step);
    }
}

void Personaje::aim() {
    // Measured over the picture as drawn, bars left out.
    const platform::ContentPointer pointer =
        platform::contentPointer(window, platform::PointerMeasure::Window);
    // A minimised window reports 0 x 0: keep the last aim rather than turn toward NaN.
    if (pointer.width <= 0.0 || pointer.height <= 0.0) {
        return;
    }
    const platform::CursorPosition cursor = pointer.cursor;
    double w = pointer.width;
    double h = pointer.height;
    double nx = (cursor.x / w - 0.5) * 2.0;
    float aspect = static_cast<float>(h / w);
    // Cursor y grows downward, so it is flipped here, then scaled by height over width to measure
    // both axes in half widths. In an 800 x 600 picture the top centre gives (0, 0.75) and angle
    // 0, facing up; the middle of the right edge gives (1, 0) and -pi/2.
    double ny = aspect * ((std::abs(cursor.y - h) / h - 0.5) * 2.0);
    angle = static_cast<float>(std::atan2(-nx, ny));
}

int Personaje::level() const {
    return bulletLevel(gems);
}

void Personaje::fireSingle() {
    float h = halfSize;
    float c = std::cos(angle);
    float s = std::sin(angle);
    // Forward is (-s, c) and left is (-c, -s). The bullet starts h ahead and h / 2 to the left: at
    // angle 0 that is (x - h / 2, y + h).
    float startX = x - (h / 2) * c - h * s;
    float startY = y - (h / 2) * s + h * c;
    auto flight = static_cast<float>(pi * 0.5 + angle);
    world->bullets.push_back(
        std::make_shared<Bala>(flight, startX, startY, z, window, camera, bulletProgram, level()));
}

void Personaje::fireSpread() {
    float h = halfSize;
    float c = std::cos(angle);
    float s = std::sin(angle);
    float startX = x - h * s;
    float startY = y + h * c;
    int bulletsLevel = level();
    std::shared_ptr<Bala> spread[3];
    for (auto& bullet : spread) {
        double u = spreadDistribution(rng);
        // Maps 0..1 onto -pi/12..pi/12: u = 0.5 flies straight ahead, u = 0.25 turns by -pi/24, or
        // -7.5 degrees.
        double turn = u * pi / 6 - pi / 12;
        auto flight = static_cast<float>(pi / 2 + angle + turn);
        bullet = std::make_shared<Bala>(flight, startX, startY, z, window, camera, bulletProgram,
                                        bulletsLevel);
    }
    world->bullets.insert(world->bullets.end(), std::begin(spread), std::end(spread));
}

void Personaje::die() {
    std::cout << "muerto" << std::endl;
    // The world's later passes read this flag: physics stops, only bullets still move, and the
    // player is no longer drawn. The object itself stays, so its gems can still be read for the
    // results.
    playerAlive = false;
    if (settings->sound == 1) {
        platform::sendMediaCommand("play " + render::assetPath("Musica/muerte.wav"));
    }
}

} // namespace game2d
