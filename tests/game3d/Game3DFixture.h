// A 3D game ready to drive in tests: a private run folder (sound off), the manual clock,
// scripted input with the cursor at the window's centre, a camera, and a world with a
// player at (0, 1, 0) on the real weapon model.
#pragma once

#include "game3d/Bala3D.h"
#include "game3d/CalaveraBase3D.h"
#include "game3d/Daga3D.h"
#include "game3d/Gema3D.h"
#include "game3d/Mundo3D.h"
#include "game3d/Personaje3D.h"
#include "nn/SteeringTraining.h"
#include "platform/Clock.h"
#include "platform/Input.h"
#include "render/AssetPaths.h"
#include "render/Camera.h"
#include "render/MeshBatch.h"
#include "support/GlTest.h"
#include "support/TempRunDir.h"

#include <memory>
#include <sstream>
#include <string>

namespace test {

// Six lines of "opciones.txt": the default keys (W S D A), 2D mode, sound off, fov 30.
inline const std::string quietSettings = "1024 768 1\n0\n87 83 68 65\n1\n2\n30\n";

class Game3DTest : public GlTest {
  protected:
    void SetUp() override {
        GlTest::SetUp();
        runDir.write("opciones.txt", quietSettings);
        input.resize(1024, 768);
        input.moveCursor(512.0, 384.0);
        camera.setPerspective(60.0f, 1024.0f / 768.0f);
        camera.lookAt(glm::vec3(4.0f, 3.0f, 8.0f), glm::vec3(0.0f));
        startGame();
    }

    // What a new 3D game does before its driver: an empty world and a new player.
    void startGame() {
        world.reset();
        world.setPlayer(std::make_shared<game3d::Personaje3D>(glm::vec3(0.0f, 1.0f, 0.0f), &world,
                                                              window(), &camera, model("arma")));
    }

    const render::Model& model(const std::string& name) {
        return assets().models.get(render::assetPath("3D/" + name + ".obj"));
    }

    game3d::Personaje3D& player() { return *world.player; }

    std::shared_ptr<game3d::Bala3D> addBullet(glm::vec3 position, glm::vec3 flight = {1, 0, 0},
                                              int level = 1) {
        auto bullet = std::make_shared<game3d::Bala3D>(position, flight, window(), &camera,
                                                       model("bala"), level);
        world.bullets.push_back(bullet);
        return bullet;
    }
    std::shared_ptr<game3d::CalaveraBase3D> addSkull(glm::vec3 position, int kind) {
        auto skull = std::make_shared<game3d::CalaveraBase3D>(
            position, glm::vec3(0.0f), &world, window(), &camera, model("CALAVERAREC"), kind);
        world.skulls.push_back(skull);
        return skull;
    }
    std::shared_ptr<game3d::Daga3D> addDagger(glm::vec3 position, int level) {
        auto dagger = std::make_shared<game3d::Daga3D>(position, glm::vec3(0.0f), &world, window(),
                                                       &camera, model("daga"), level);
        world.daggers.push_back(dagger);
        return dagger;
    }
    // A free gem, as a dying skull drops it.
    std::shared_ptr<game3d::Gema3D> addFreeGem(glm::vec3 position) {
        auto gem = std::make_shared<game3d::Gema3D>(position, glm::vec3(1.0f, 1.0f, 0.0f), &world,
                                                    window(), &camera, model("cubo"));
        gem->hitPoints = 0;
        gem->releaseTime = platform::gameClock();
        world.gemList.push_back(gem);
        return gem;
    }
    // The trained steering network, its console table swallowed.
    void trainNetwork() {
        std::ostringstream table;
        world.network = nn::trainSteeringNetwork(table);
    }

    // One frame of the world as the game runs it: render, then update, in one mesh batch.
    void frame() {
        render::MeshBatch::Scope batch(assets().meshBatch);
        world.render();
        world.update();
    }

    TempRunDir runDir;
    platform::ManualClock clock{100000};
    platform::ScriptedInput input;
    render::Camera camera;
    game3d::Mundo3D world;
};

} // namespace test
