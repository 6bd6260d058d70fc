// A 2D game's start, frame, heads-up lines and last scene.
#include "game2d/Juego2D.h"

#include "platform/Input.h"
#include "render/AssetPaths.h"
#include "render/BitmapText.h"
#include "render/GlState.h"

#include <string>

namespace game2d {

// Holds one game's world, spawner and clock and sets the order of a frame: spawner, hits,
// movement, drawing, clock, text. start() replaces the player, floor and spawner before the first
// frame(). drawStill() and drawLastScene() draw the same world without stepping it, and runEnd()
// reads the clock and counts that the next start() zeroes.
Juego2D::Juego2D(GLFWwindow* window, render::Camera* camera) : window_(window), camera_(camera) {
    auto firstPlayer = std::make_shared<Personaje>(&world_, window_, camera_);
    platform::enableStickyKeys(window_);
    world_.setPlayer(firstPlayer);
    spawner_ = std::make_unique<GeneradorDagas>(&world_);
    clock_.start();
}

void Juego2D::start() {
    // Comes before the setters: reset() releases the player and the floor, so a later call would
    // throw away the new ones.
    world_.reset();
    auto player = std::make_shared<Personaje>(&world_, window_, camera_);
    platform::enableStickyKeys(window_);
    world_.setPlayer(player);
    world_.setBackground(std::make_shared<render::Fondo>(window_, render::assetPath("suelo.png"),
                                                         10.0f, camera_, 2.0f));
    spawner_ = std::make_unique<GeneradorDagas>(&world_);
    spawner_->startTimers();
    clock_.start();
}

void Juego2D::frame() {
    render::clearFlatFrame();
    spawner_->update();
    world_.physics();
    world_.move();
    // Skulls are counted as kills while they are drawn, so the text below already includes this
    // frame's kills.
    world_.render();
    clock_.step();
    drawHeadsUp();
}

void Juego2D::drawStill() {
    render::clearFlatFrame();
    world_.render();
    drawHeadsUp();
}

void Juego2D::drawHeadsUp() {
    render::drawBitmapText("Tiempo: " + platform::threeDecimals(clock_.seconds()), -0.1f, 0.8f, 1,
                           1);
    render::drawBitmapText("Asesinadas: " + std::to_string(world_.kills), -0.5f, 0.8f, 0, 0);
    render::drawBitmapText("Gemas: " + std::to_string(world_.getPlayer()->gems), 0.35f, 0.8f, 1, 1);
}

void Juego2D::drawLastScene() {
    camera_->lookAt(glm::vec3(0.0f, 0.0f, 3.0f), glm::vec3(0.0f));
    world_.render();
}

platform::RunEnd Juego2D::runEnd() const {
    const std::shared_ptr<Personaje> player = world_.getPlayer();
    return {clock_.seconds(), world_.kills, player ? player->gems : 0u};
}

} // namespace game2d
