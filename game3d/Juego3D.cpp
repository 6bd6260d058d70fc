// A 3D game's start-up, start, clock and frame.
#include "game3d/Juego3D.h"

#include "game3d/Explosion3D.h"
#include "game3d/Personaje3D.h"
#include "platform/Input.h"
#include "render/AssetPaths.h"
#include "render/RenderAssets.h"

namespace game3d {

Juego3D::Juego3D(GLFWwindow* window, render::Camera* camera, render::TextRenderer& text)
    : window_(window), camera_(camera), text_(text) {}

void Juego3D::prepare() {
    world.trainSteeringNetwork();
    render::RenderAssets& assets = render::RenderAssets::of(window_);
    weaponModel = assets.models.get(render::assetPath("3D/arma.obj"));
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
    auto player = std::make_shared<Personaje3D>(glm::vec3(0.0f, 1.0f, 0.0f), &world, window_,
                                                camera_, weaponModel);
    spawner = std::make_unique<GeneradorDagas3D>(&world, window_);
    world.setPlayer(std::move(player));
    platform::enableStickyKeys(window_);
}

void Juego3D::start() {
    world.reset();
    makePlayer();
    spawner->startTimers();
    clockStart = platform::gameClock();
    accumulatedMs = 0;
    clockRunning = true;
}

void Juego3D::stepClock() {
    if (!clockRunning) {
        return;
    }
    const platform::Ticks now = platform::gameClock();
    if (!world.paused) {
        accumulatedMs += static_cast<int>(now - clockStart);
    }
    clockStart = now;
}

void Juego3D::frame() {
    platform::setCursorCaptured(window_, true);
    if (!clockRunning) {
        clockRunning = true;
        clockStart = platform::gameClock();
    }
    {
        // Bursts drawn during the update join the same batch as the world's render.
        render::MeshBatch::Scope batch(render::RenderAssets::of(window_).meshBatch);
        world.render();
        world.update();
        spawner->update();
    }
    text_.printOverlay("TIEMPO:", 20, 550, 17);
    text_.printOverlay(platform::threeDecimals(seconds()).c_str(), 150, 550, 17);
}

bool Juego3D::playerAlive() const {
    return world.player && world.player->playerAlive;
}

} // namespace game3d
