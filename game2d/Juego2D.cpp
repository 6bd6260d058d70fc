// A 2D game's start, frame, heads-up lines and last scene.
#include "game2d/Juego2D.h"

#include "platform/Input.h"
#include "render/AssetPaths.h"
#include "render/BitmapText.h"
#include "render/GlState.h"

#include <string>

namespace game2d {

Juego2D::Juego2D(GLFWwindow* window, render::Camera* camera) : window_(window), camera_(camera) {
    auto firstPlayer = std::make_shared<Personaje>(&world, window_, camera_);
    platform::enableStickyKeys(window_);
    world.setPlayer(firstPlayer);
    spawner = std::make_unique<GeneradorDagas>(&world);
    startTicks = platform::gameClock();
}

void Juego2D::start() {
    world.reset();
    auto player = std::make_shared<Personaje>(&world, window_, camera_);
    platform::enableStickyKeys(window_);
    world.setPlayer(player);
    world.setBackground(std::make_shared<render::Fondo>(window_, render::assetPath("suelo.png"),
                                                        10.0f, camera_, 2.0f));
    spawner = std::make_unique<GeneradorDagas>(&world);
    spawner->startTimers();
    startTicks = platform::gameClock();
}

void Juego2D::frame() {
    render::clearFrame();
    spawner->update();
    world.physics();
    world.move();
    world.render();
    drawHeadsUp();
}

void Juego2D::drawHeadsUp() {
    float seconds = secondsAt(platform::gameClock());
    render::drawBitmapText("Tiempo: " + platform::threeDecimals(seconds), -0.1f, 0.8f, 1, 1);
    render::drawBitmapText("Asesinadas: " + std::to_string(world.kills), -0.5f, 0.8f, 0, 0);
    render::drawBitmapText("Gemas: " + std::to_string(world.getPlayer()->gems), 0.35f, 0.8f, 1, 1);
}

void Juego2D::drawLastScene() {
    camera_->lookAt(glm::vec3(0.0f, 0.0f, 3.0f), glm::vec3(0.0f));
    world.render();
}

float Juego2D::secondsAt(platform::Ticks ticks) const {
    return static_cast<float>(ticks - startTicks) / 1000.0f;
}

} // namespace game2d
