// A 2D game ready to drive in tests: a private run folder, the manual clock, scripted
// input, recorded media commands, a camera, and a world with a player and a floor.
#pragma once

#include "game2d/GeneradorDagas.h"
#include "game2d/Mundo2D.h"
#include "platform/Clock.h"
#include "platform/Input.h"
#include "platform/MediaCommands.h"
#include "render/AssetPaths.h"
#include "render/Camera.h"
#include "render/SpriteBatch.h"
#include "support/GlTest.h"
#include "support/TempRunDir.h"

#include <cmath>
#include <memory>
#include <random>
#include <string>

namespace test {

class Game2DTest : public GlTest {
  protected:
    void SetUp() override {
        GlTest::SetUp();
        camera.setPerspective(60.0f, 1024.0f / 768.0f);
        camera.lookAt(glm::vec3(0.0f, 0.0f, 3.0f), glm::vec3(0.0f));
        startGame();
    }

    // What the application does at the start of a 2D game, without the spawner.
    void startGame() {
        world.reset();
        world.setPlayer(std::make_shared<game2d::Personaje>(&world, window(), &camera));
        world.setBackground(std::make_shared<render::Fondo>(
            window(), render::assetPath("suelo.png"), 10.0f, &camera, 2.0f));
    }

    game2d::Personaje& player() { return *world.player; }

    // Clears the bound frame and draws the world, counting the pixels the sprite batch blends
    // on the way (the batch's switches as the caller set them).
    long renderWorldCountingBlended() {
        render::SpriteBatch& sprites = assets().sprites;
        sprites.countBlendedPixels(true);
        const long before = sprites.blendedPixels();
        glClearColor(0.2f, 0.3f, 0.4f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        world.render();
        const long blended = sprites.blendedPixels() - before;
        sprites.countBlendedPixels(false);
        return blended;
    }

    GLuint program(const std::string& name) {
        return assets().programs.get(render::shaderPath(name + ".vert"),
                                     render::shaderPath(name + ".frag"));
    }

    std::shared_ptr<game2d::Bala> addBullet(float x, float y, int level = 1, float angle = 0.0f) {
        auto bullet = std::make_shared<game2d::Bala>(angle, x, y, 0.0f, window(), &camera,
                                                     player().bulletProgram, level);
        world.bullets.push_back(bullet);
        return bullet;
    }
    std::shared_ptr<game2d::CalaveraBase> addSkullI(float x, float y) {
        auto skull = std::make_shared<game2d::CalaveraBase>(x, y, 0.0f, &world, window(), &camera,
                                                            program("calavera"));
        world.skullsI.push_back(skull);
        return skull;
    }
    std::shared_ptr<game2d::CalaveraBaseII> addSkullII(float x, float y) {
        auto skull = std::make_shared<game2d::CalaveraBaseII>(x, y, 0.0f, &world, window(), &camera,
                                                              program("calaveraII"));
        world.skullsII.push_back(skull);
        return skull;
    }
    std::shared_ptr<game2d::CalaveraBaseIII> addSkullIII(float x, float y) {
        auto skull = std::make_shared<game2d::CalaveraBaseIII>(x, y, 0.0f, &world, window(),
                                                               &camera, program("calaveraIII"));
        world.skullsIII.push_back(skull);
        return skull;
    }
    // A free gem, as a dying skull drops it.
    std::shared_ptr<game2d::Gema> addFreeGem(float x, float y) {
        auto gem = std::make_shared<game2d::Gema>(x, y, 0.0f, &world, window(), &camera);
        gem->hitPoints = 0;
        gem->releaseTime = platform::gameClock();
        world.gemList.push_back(gem);
        return gem;
    }
    std::shared_ptr<game2d::Daga> addDagger(float x, float y, int level) {
        auto dagger = std::make_shared<game2d::Daga>(x, y, 0.0f, &world, level, window(), &camera,
                                                     program("daga"));
        world.daggers.push_back(dagger);
        return dagger;
    }

    // A crowded late game: 60 skulls of each kind, 60 free gems and 60 bullets of every level,
    // turned every way, and 12 daggers, many overlapping; the same scene for the same seed.
    void fillLateGame(unsigned seed) {
        std::mt19937 random(seed);
        auto uniform = [&](float low, float high) {
            return std::uniform_real_distribution<float>(low, high)(random);
        };
        auto turn = [&](render::Renderizable& sprite) { sprite.angle = uniform(0.0f, 6.2832f); };
        for (int i = 0; i < 60; ++i) {
            turn(*addSkullI(uniform(-1.9f, 1.9f), uniform(-1.9f, 1.9f)));
            turn(*addSkullII(uniform(-1.9f, 1.9f), uniform(-1.9f, 1.9f)));
            turn(*addSkullIII(uniform(-1.9f, 1.9f), uniform(-1.9f, 1.9f)));
            turn(*addFreeGem(uniform(-1.9f, 1.9f), uniform(-1.9f, 1.9f)));
            turn(*addBullet(uniform(-1.9f, 1.9f), uniform(-1.9f, 1.9f), 1 + i % 4,
                            uniform(-3.1f, 3.1f)));
        }
        for (int level = 1; level <= 3; ++level) {
            for (int i = 0; i < 4; ++i) {
                turn(*addDagger(uniform(-1.7f, 1.7f), uniform(-1.7f, 1.7f), level));
            }
        }
        player().angle = 0.7f;
    }

    // One frame of the game loop after the spawner: physics, move, render.
    void frame() {
        world.physics();
        world.move();
        world.render();
    }

    TempRunDir runDir;
    platform::ManualClock clock{100000};
    platform::ScriptedInput input;
    platform::MediaCommandRecorder media;
    render::Camera camera;
    game2d::Mundo2D world;
};

inline const std::string killSound = "play ../Skarnvale/videojuego/Codigo/Musica/calaveraI.mp3";
inline const std::string deathSound = "play ../Skarnvale/videojuego/Codigo/Musica/muerte.wav";

inline bool finite(const render::Renderizable& sprite) {
    return std::isfinite(sprite.x) && std::isfinite(sprite.y) && std::isfinite(sprite.angle);
}

} // namespace test
