// "3d-fire" and "3d-late": the real 3D game (Juego3D: world, player, driver, heads-up
// time) in a hidden window, with a harness that keeps the scene at fixed counts.
//
// Between timed frames (untimed) the harness revives the player and puts it back, pushes
// skulls that came within reach back out, keeps the daggers' rings full, keeps a number of
// skulls bursting, and tops the lists up to (or trims them down to) the scenario's counts.
// Inside a timed frame: the clear, the game clock, the world's render and update, the
// dagger driver, the heads-up time and the buffer swap, with the player holding the fire
// button. Besides frame times it counts what a frame must never do after the first
// (compile a shader, parse a model, upload a mesh) and the triangles it draws.
#include "Scenario3D.h"

#include "audio/SoundEffects.h"
#include "game3d/Bala3D.h"
#include "game3d/CalaveraBase3D.h"
#include "game3d/Daga3D.h"
#include "game3d/Gema3D.h"
#include "game3d/Juego3D.h"
#include "game3d/Personaje3D.h"
#include "platform/Clock.h"
#include "platform/Input.h"
#include "platform/ReplayFile.h"
#include "platform/RunTape.h"
#include "render/AssetPaths.h"
#include "render/Camera.h"
#include "render/GlState.h"
#include "render/RenderAssets.h"
#include "render/TextRenderer.h"

#include <GLFW/glfw3.h>
#include <algorithm>
#include <cmath>
#include <iostream>
#include <random>
#include <thread>

namespace bench {

namespace {

constexpr int warmUpFrames = 20;
constexpr double frameMs = 1000.0 / 60.0;
const glm::vec3 playerSpot(0.0f, 0.5f, -8.0f); // at one side, looking across the arena (+z)
constexpr double lookYawDegrees = 90.0;

class Game3DLoad {
  public:
    Game3DLoad(BenchWindow& bench, LateGame3DSize size, bool recorded)
        : window_(bench.window()), assets_(bench.assets()), size_(size), clock_(600000),
          random_(20241215), recorded_(recorded) {
        input_.resize(1024, 768);
        input_.moveCursor(512.0, 384.0);
        camera_.setPerspective(60.0f, 1024.0f / 768.0f);
        text_.init(render::assetPath("Holstein.DDS").c_str());
        // As the game has it behind its first menu frame: the sound device tried before play.
        audio::prepareEffects();
        const Clock::time_point deadline = Clock::now() + std::chrono::seconds(10);
        while (!audio::effectStats().deviceTried && Clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        game_ = std::make_unique<game3d::Juego3D>(window_, &camera_, text_);
        game_->prepare();
        game_->start();
        // The harness holds the dagger count itself; the driver's own daggers would only be
        // trimmed away again.
        for (float& interval : game_->spawner().intervals) {
            interval = 1.0e9f;
        }
        player().gems = 150; // late game: magenta bullets, tough skulls and gems
        input_.pressButton(GLFW_MOUSE_BUTTON_LEFT);
        maintain();
    }

    game3d::Personaje3D& player() { return game_->player(); }
    game3d::Mundo3D& world() { return game_->world(); }

    // Untimed: brings the scene back to the scenario's counts.
    void maintain() {
        game3d::Personaje3D& p = player();
        if (!p.playerAlive) {
            p.playerAlive = true;
            ++revivals_;
        }
        p.position = playerSpot;
        p.yaw = lookYawDegrees;
        p.pitch = 0.0;
        keepSkullsOut();
        keepBursting();
        fillTo(world().daggers, size_.daggers, [&] { return dagger(); });
        for (const auto& made : world().daggers) {
            for (const auto& gem : made->ring) {
                gem->hitPoints = 1000; // full rings all along
            }
        }
        fillSkulls();
        while (static_cast<int>(world().bullets.size()) < size_.bullets) {
            world().bullets.push_back(bullet());
        }
        fillFreeGems();
    }

    struct Sample {
        double totalMs;
        double cpuMs;
        bool fired;
        bool eventful; // a scream asked for, a burst begun or a wave released
        long triangles;
        long drawCalls;
        long instances;
        long builds; // shader programs built, models parsed, meshes uploaded
    };

    // Timed: one frame of the 3D game loop.
    Sample frame(int index) {
        clock_.set(600000 + static_cast<platform::Ticks>(index * frameMs));
        const platform::Ticks lastShot = player().lastShotTime;
        const size_t skullsBefore = world().skulls.size();
        const int burstsBefore = burstCount();
        const std::uint64_t effectsBefore = audio::effectStats().requested;
        const long trianglesBefore = assets_.meshBatch.trianglesDrawn();
        const long drawsBefore = assets_.meshBatch.drawCalls();
        const long instancesBefore = assets_.meshBatch.instancesDrawn();
        const long buildsBefore = buildCount();

        const double cpuStart = processCpuMilliseconds();
        const Clock::time_point start = Clock::now();
        if (recorded_) {
            if (!tape_.recording()) {
                tape_.record(20241215u);
            }
            const Clock::time_point tapeStart = Clock::now();
            tape_.beginPass();
            tapeMs_ += millisecondsBetween(tapeStart, Clock::now());
        }
        render::clearFrame();
        game_->stepClock();
        game_->frame();
        if (recorded_) {
            const Clock::time_point tapeStart = Clock::now();
            tape_.endPass();
            tapeMs_ += millisecondsBetween(tapeStart, Clock::now());
        }
        glfwSwapBuffers(window_);
        const Clock::time_point end = Clock::now();
        const double cpuMs = processCpuMilliseconds() - cpuStart;
        glfwPollEvents();

        const bool wave = world().skulls.size() >= skullsBefore + 9;
        const bool eventful =
            wave || burstCount() > burstsBefore || audio::effectStats().requested != effectsBefore;
        return {millisecondsBetween(start, end),
                cpuMs,
                player().lastShotTime != lastShot,
                eventful,
                assets_.meshBatch.trianglesDrawn() - trianglesBefore,
                assets_.meshBatch.drawCalls() - drawsBefore,
                assets_.meshBatch.instancesDrawn() - instancesBefore,
                buildCount() - buildsBefore};
    }

    int revivals() const { return revivals_; }

  private:
    long buildCount() const {
        return assets_.programs.builds() + assets_.models.parses() + assets_.meshes.uploads();
    }

    int burstCount() {
        int bursting = 0;
        for (const auto& skull : world().skulls) {
            bursting += skull->exploding ? 1 : 0;
        }
        return bursting;
    }

    float uniform(float low, float high) {
        return std::uniform_real_distribution<float>(low, high)(random_);
    }
    // A point between `inner` and `outer` from `around`, at a height from `low` to `high`.
    glm::vec3 pointAround(glm::vec3 around, float inner, float outer, float low, float high) {
        const float radius = uniform(inner, outer);
        const float theta = uniform(0.0f, 6.2831853f);
        return {around.x + radius * std::cos(theta), uniform(low, high),
                around.z + radius * std::sin(theta)};
    }

    std::shared_ptr<game3d::Daga3D> dagger() {
        const int level = 1 + daggersMade_++ % 3;
        const glm::vec3 at = pointAround(glm::vec3(0.0f, 0.0f, 3.0f), 2.0f, 6.0f, 2.0f, 2.0f);
        auto made = std::make_shared<game3d::Daga3D>(at, glm::vec3(0.0f), &world(), window_,
                                                     &camera_, daggerModel(), level);
        made->targetChosen = true;
        made->target = at;
        // Daggers of a late game arrived at different times: their waves are spread out.
        made->spawnStart = platform::gameClock() - static_cast<platform::Ticks>(uniform(0, 15000));
        made->lastSpawnSecond = static_cast<int>((platform::gameClock() - made->spawnStart) / 1000);
        return made;
    }

    const render::Model& daggerModel() { return model("daga"); }
    const render::Model& model(const std::string& name) {
        return assets_.models.get(render::assetPath("3D/" + name + ".obj"));
    }

    std::shared_ptr<game3d::CalaveraBase3D> skull(int kind, glm::vec3 at) {
        return std::make_shared<game3d::CalaveraBase3D>(at, glm::vec3(0.0f), &world(), window_,
                                                        &camera_, model("CALAVERAREC"), kind);
    }

    void fillSkulls() {
        int blue = 0;
        int others = 0;
        for (const auto& s : world().skulls) {
            (s->kind == 3 ? blue : others) += 1;
        }
        const int wantedOthers = size_.skulls - size_.nearBlue;
        trimOldest(
            world().skulls, [](const auto& s) { return s->kind == 3; }, blue, size_.nearBlue);
        trimOldest(
            world().skulls, [](const auto& s) { return s->kind != 3; }, others, wantedOthers);
        for (; blue < size_.nearBlue; ++blue) {
            world().skulls.push_back(skull(3, pointAround(playerSpot, 3.0f, 9.0f, 0.5f, 2.0f)));
        }
        for (; others < wantedOthers; ++others) {
            const int kind = others % 2 == 0 ? 1 : 2;
            world().skulls.push_back(
                skull(kind, pointAround(glm::vec3(0.0f, 0.0f, 4.0f), 1.0f, 9.0f, 0.5f, 3.0f)));
        }
    }

    // Removes the oldest entries that `matches` picks until only `wanted` remain.
    template <class Entity, class Matches>
    void trimOldest(std::vector<std::shared_ptr<Entity>>& list, Matches matches, int& count,
                    int wanted) {
        for (size_t i = 0; i < list.size() && count > wanted;) {
            if (matches(list[i]) && !list[i]->exploding) {
                list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
                --count;
            } else {
                ++i;
            }
        }
    }

    void keepSkullsOut() {
        for (const auto& s : world().skulls) {
            if (!s->exploding && glm::distance(s->position, playerSpot) < 1.5f) {
                s->position = pointAround(playerSpot, 6.0f, 9.0f, 0.5f, 2.0f);
            }
        }
    }

    void keepBursting() {
        int bursting = burstCount();
        for (const auto& s : world().skulls) {
            if (bursting >= size_.bursts) {
                break;
            }
            if (!s->exploding && s->kind == 1) {
                s->hitPoints = 0; // dies at its next update, whatever hits it
                ++bursting;
            }
        }
    }

    std::shared_ptr<game3d::Bala3D> bullet() {
        const glm::vec3 from = pointAround(glm::vec3(0.0f), 0.0f, 9.0f, 0.5f, 2.0f);
        const glm::vec3 flight = glm::normalize(
            glm::vec3(uniform(-1.0f, 1.0f), uniform(-0.1f, 0.1f), uniform(-1.0f, 1.0f)) +
            glm::vec3(0.0f, 0.0f, 0.01f));
        auto made = std::make_shared<game3d::Bala3D>(from, flight, window_, &camera_, model("bala"),
                                                     player().level());
        made->spawnTime = platform::gameClock() - static_cast<platform::Ticks>(uniform(0, 2500));
        return made;
    }

    void fillFreeGems() {
        int free = 0;
        for (const auto& gem : world().gemList) {
            free += gem->hitPoints <= 0 ? 1 : 0;
        }
        for (size_t i = 0; i < world().gemList.size() && free > size_.freeGems;) {
            if (world().gemList[i]->hitPoints <= 0) {
                world().gemList.erase(world().gemList.begin() + static_cast<std::ptrdiff_t>(i));
                --free;
            } else {
                ++i;
            }
        }
        for (; free < size_.freeGems; ++free) {
            auto gem = std::make_shared<game3d::Gema3D>(
                pointAround(glm::vec3(0.0f, 0.0f, 2.0f), 0.0f, 8.0f, 0.5f, 3.0f),
                glm::vec3(1.0f, 1.0f, 0.0f), &world(), window_, &camera_, model("cubo"));
            gem->hitPoints = 0;
            gem->releaseTime =
                platform::gameClock() - static_cast<platform::Ticks>(uniform(0, 9000));
            world().gemList.push_back(std::move(gem));
        }
    }

    GLFWwindow* window_;
    render::RenderAssets& assets_;
    LateGame3DSize size_;
    platform::ManualClock clock_;
    platform::ScriptedInput input_;
    render::Camera camera_;
    render::TextRenderer text_;
    std::unique_ptr<game3d::Juego3D> game_;
    std::mt19937 random_;
    int daggersMade_ = 0;
    int revivals_ = 0;
    bool recorded_;
    platform::RunTape tape_;
    double tapeMs_ = 0.0; // in the tape's own sampling and coding, all frames

  public:
    double tapeMs() const { return tapeMs_; }

  public:
    // The recorded passes' bytes before and after compression, and their count.
    std::size_t recordedBytes() const { return tape_.passBytes().size(); }
    std::size_t compressedBytes() const {
        platform::Replay replay;
        replay.passes = tape_.passBytes();
        return platform::encodeReplay(replay, "bench").size();
    }
    long recordedPasses() const { return tape_.passCount(); }
};

} // namespace

ScenarioReport runGame3D(BenchWindow& bench, LateGame3DSize size, int frames, bool recorded) {
    ConsoleSilence silence;
    render::useDepthState();

    ScenarioReport report;
    FrameTimes firing;
    FrameTimes quiet;
    FrameTimes eventful;
    FrameTimes uneventful;
    double triangles = 0.0;
    double drawCalls = 0.0;
    double instances = 0.0;
    long buildsInFrames = 0;
    int revivals = 0;
    std::string recording;
    {
        Game3DLoad game(bench, size, recorded);
        for (int i = 0; i < warmUpFrames + frames; ++i) {
            game.maintain();
            const Game3DLoad::Sample sample = game.frame(i);
            if (i < warmUpFrames) {
                continue;
            }
            report.frames.ms.push_back(sample.totalMs);
            (sample.fired ? firing : quiet).ms.push_back(sample.totalMs);
            (sample.eventful ? eventful : uneventful).ms.push_back(sample.totalMs);
            report.cpu.ms.push_back(sample.cpuMs);
            triangles += static_cast<double>(sample.triangles);
            drawCalls += static_cast<double>(sample.drawCalls);
            instances += static_cast<double>(sample.instances);
            buildsInFrames += sample.builds;
        }
        revivals = game.revivals();
        if (recorded) {
            recording = std::to_string(game.recordedBytes()) + " bytes over " +
                        std::to_string(game.recordedPasses()) + " passes, " +
                        std::to_string(game.compressedBytes()) + " in a replay file; " +
                        fixed(1000.0 * game.tapeMs() / static_cast<double>(game.recordedPasses())) +
                        " us per frame sampling and coding passes";
        }
    }
    render::useFlatState();

    const double n = frames > 0 ? frames : 1;
    auto countAndMedian = [](const FrameTimes& times) {
        return std::to_string(times.ms.size()) + ", " + fixed(times.median()) + " ms";
    };
    report.figures = {
        {"frames that fire: count, median", countAndMedian(firing)},
        {"frames that do not: count, median", countAndMedian(quiet)},
        {"frames with a scream, a new burst or a wave: count, median", countAndMedian(eventful)},
        {"frames without: count, median", countAndMedian(uneventful)},
        {"triangles drawn per frame (mean)", fixed(triangles / n, 0)},
        {"instances / draw calls per frame (mean)",
         fixed(instances / n, 0) + " / " + fixed(drawCalls / n, 1)},
        {"shader builds, model parses and mesh uploads in timed frames",
         std::to_string(buildsInFrames)},
        {"player revived by the harness", std::to_string(revivals)},
    };
    if (recorded) {
        report.figures.push_back({"recorded", recording});
    }
    return report;
}

} // namespace bench
