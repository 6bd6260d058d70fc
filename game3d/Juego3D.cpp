// A 3D game's start-up, start, clock and frame.
#include "game3d/Juego3D.h"

#include "game3d/Explosion3D.h"
#include "game3d/Personaje3D.h"
#include "platform/Input.h"
#include "render/AssetPaths.h"
#include "render/RenderAssets.h"

#include <iostream>

namespace game3d {

Juego3D::Juego3D(GLFWwindow* window, render::Camera* camera, render::TextRenderer& text)
    : window_(window), camera_(camera), text_(text) {}

void Juego3D::prepare() {
    trainNetwork(std::cout);
    prepareWorld();
}

void Juego3D::trainNetwork(std::ostream& out) {
    world_.trainSteeringNetwork(out);
}

void Juego3D::prepareWorld() {
    render::RenderAssets& assets = render::RenderAssets::of(window_);
    weaponModel_ = assets.models.get(render::assetPath("3D/arma.obj"));
    // Every model the game will make entities of, parsed and uploaded now: the first wave,
    // burst or gem of a game then costs a frame no more than the thousandth.
    for (const char* name : {"bala", "bala_lejos", "CALAVERAREC", "CALAVERAREC_medio",
                             "CALAVERAREC_lejos", "cubo", "daga", "gema"}) {
        const render::Model& model = assets.models.get(render::assetPath("3D/") + name + ".obj");
        assets.meshes.get(model.vertices, model.normals);
    }
    assets.meshes.get(Explosion3D::cubeModel().vertices, Explosion3D::cubeModel().normals);
    assets.programs.get(render::shaderPath("3D.vert"), render::shaderPath("3D.frag"));
    makePlayer();
}

void Juego3D::makePlayer() {
    auto player = std::make_shared<Personaje3D>(glm::vec3(0.0f, 1.0f, 0.0f), &world_, window_,
                                                camera_, weaponModel_);
    spawner_ = std::make_unique<GeneradorDagas3D>(&world_, window_);
    world_.setPlayer(std::move(player));
    platform::enableStickyKeys(window_);
}

void Juego3D::start() {
    world_.reset();
    makePlayer();
    spawner_->startTimers();
    clock_.start();
}

void Juego3D::frame() {
    platform::setCursorCaptured(window_, true);
    clock_.resume();
    {
        // Bursts drawn during the update join the same batch as the world's render.
        render::MeshBatch::Scope batch(render::RenderAssets::of(window_).meshBatch);
        world_.render();
        world_.update();
        spawner_->update();
    }
    drawTime();
}

void Juego3D::drawStill() {
    {
        render::MeshBatch::Scope batch(render::RenderAssets::of(window_).meshBatch);
        world_.render();
    }
    drawTime();
}

void Juego3D::drawTime() {
    text_.printOverlay("TIEMPO:", 20, 550, 17);
    text_.printOverlay(platform::threeDecimals(seconds()).c_str(), 150, 550, 17);
}

bool Juego3D::playerAlive() const {
    return world_.player && world_.player->playerAlive;
}

platform::RunEnd Juego3D::runEnd() const {
    const unsigned gems = world_.player ? static_cast<unsigned>(world_.player->gems) : 0u;
    return {clock_.seconds(), world_.kills, gems};
}

} // namespace game3d
