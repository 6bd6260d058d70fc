// "2d-late": the 2D world at its busiest, kept at fixed entity counts.
//
// Between timed frames (untimed) the harness keeps the scene steady: it revives the
// player, moves skulls that came within reach of it back to the border, and tops the
// lists up to, or trims them down to, the scenario's counts. Everything inside a timed
// frame is the game's own work: the dagger spawner, the physics, move and render passes
// (the player fires whenever its 25 ms interval allows, daggers release their waves),
// the clear and the buffer swap.
#include "Scenario2D.h"

#include "game2d/GeneradorDagas.h"
#include "game2d/Mundo2D.h"
#include "platform/Clock.h"
#include "platform/FramePacer.h"
#include "platform/Input.h"
#include "render/AssetPaths.h"
#include "render/Camera.h"
#include "render/GlState.h"

#include <GLFW/glfw3.h>
#include <cmath>
#include <iostream>
#include <random>

namespace bench {

namespace {

constexpr int warmUpFrames = 20;
constexpr double frameMs = 1000.0 / 60.0;
constexpr float reachKept = 0.35f; // skulls closer than this to the player go back out

// One running 2D game under a scripted clock and input. Callers alternate maintain() and frame(),
// passing a frame index that keeps growing, since the game's time is computed from it.
class LateGame {
  public:
    // The bench window must have been created successfully, because its assets are dereferenced
    // here. Starting the clock at 600000 leaves room to date daggers and gems back by up to 15000
    // ticks without going below zero. The fixed seed repeats the same sequence of random draws in
    // each run.
    LateGame(BenchWindow& bench, LateGameSize size)
        : window_(bench.window()), assets_(bench.assets()), size_(size), clock_(600000),
          random_(20240601) {
        input_.resize(1024, 768);
        camera_.setPerspective(60.0f, 1024.0f / 768.0f);
        camera_.lookAt(glm::vec3(0.0f, 0.0f, 3.0f), glm::vec3(0.0f));
        world_.setPlayer(std::make_shared<game2d::Personaje>(&world_, window_, &camera_));
        world_.setBackground(std::make_shared<render::Fondo>(
            window_, render::assetPath("suelo.png"), 10.0f, &camera_, 2.0f));
        player().gems = 150; // late game: level-3 bullets, tough skulls and gems

        spawner_ = std::make_unique<game2d::GeneradorDagas>(&world_);
        spawner_->startTimers();
        // The last spawn times move back by 1000, 2000 and 3000 ticks, so the levels get different
        // head starts, even the two that share the 6.5 interval.
        for (int level = 0; level < 3; ++level) {
            spawner_->firstSpawnPending[level] = false;
            spawner_->intervals[level] = level == 0 ? 5.0f : 6.5f;
            spawner_->lastSpawnTime[level] -= 1000 * (level + 1);
        }
        skullPrograms_[0] = program("calavera");
        skullPrograms_[1] = program("calaveraII");
        skullPrograms_[2] = program("calaveraIII");
        // The button is never released, so the player keeps firing for the whole run.
        input_.pressButton(GLFW_MOUSE_BUTTON_LEFT);
        // This has to come last: it builds skulls and daggers from skullPrograms_ and the
        // spawner's dagger program.
        maintain();
    }

    game2d::Personaje& player() { return *world_.player; }

    // Untimed: brings the scene back to the scenario's counts.
    void maintain() {
        // Without this a dead player would change the work of the frames that follow. The count is
        // reported, so a run with many revivals can be recognised.
        if (!player().playerAlive) {
            player().playerAlive = true;
            ++revivals_;
        }
        keepOut(world_.skullsI);
        keepOut(world_.skullsII);
        keepOut(world_.skullsIII);
        // The third kind takes the remainder of the division: 100 skulls become 33, 33 and 34.
        int perKind = size_.skulls / 3;
        fillTo(world_.skullsI, perKind, [&] { return skull<game2d::CalaveraBase>(0); });
        fillTo(world_.skullsII, perKind, [&] { return skull<game2d::CalaveraBaseII>(1); });
        fillTo(world_.skullsIII, size_.skulls - 2 * perKind,
               [&] { return skull<game2d::CalaveraBaseIII>(2); });
        fillTo(world_.daggers, size_.daggers, [&] { return dagger(); });
        // Bullets are only topped up, never trimmed here, so the player's own shots may carry the
        // list above the scenario's count.
        while (static_cast<int>(world_.bullets.size()) < size_.bullets) {
            world_.bullets.push_back(bullet());
        }
        fillFreeGems();
    }

    // The four phase times share their boundary readings and so add up to totalMs. The last three
    // fields are the growth of the sprite batch's running counters during this frame.
    struct Sample {
        double totalMs;
        double physicsMs;
        double moveMs;
        double renderMs;
        double swapMs;
        double cpuMs;
        bool fired;
        long drawCalls;
        long quads;
        long oneLevelQuads;
    };

    // Timed: one frame of the 2D game loop.
    Sample frame(int index) {
        // Game time follows the index instead of the wall clock, so a slow machine simulates the
        // same time steps as a fast one. Index 60 lies about 1000 ticks after index 0.
        clock_.set(600000 + static_cast<platform::Ticks>(index * frameMs));
        double angle = index * 0.05;
        // The cursor circles the window centre at a radius of 300 pixels. At 0.05 radians per
        // frame a full turn takes about 126 frames, so the aim sweeps in every direction.
        input_.moveCursor(512 + 300 * std::cos(angle), 384 + 300 * std::sin(angle));
        // Taken before the game runs: a changed lastShotTime afterwards marks the frame as one
        // that fired.
        platform::Ticks lastShot = player().lastShotTime;
        long drawCallsBefore = assets_.sprites.drawCalls();
        long quadsBefore = assets_.sprites.quads();
        long oneLevelBefore = assets_.sprites.oneLevelQuads();

        // The CPU reading starts before the wall clock and ends after it, so its own cost stays
        // out of the wall times.
        double cpuStart = processCpuMilliseconds();
        Clock::time_point start = Clock::now();
        // The clear and the spawner have no figure of their own; their time falls under physicsMs.
        render::clearFlatFrame();
        spawner_->update();
        world_.physics();
        Clock::time_point afterPhysics = Clock::now();
        world_.move();
        Clock::time_point afterMove = Clock::now();
        world_.render();
        Clock::time_point afterRender = Clock::now();
        // OpenGL may put off queued drawing until the swap, so swapMs can include work that the
        // render pass issued.
        glfwSwapBuffers(window_);
        Clock::time_point end = Clock::now();
        double cpuMs = processCpuMilliseconds() - cpuStart;

        // Window events are handled after the last reading, which keeps them out of both the wall
        // and the CPU time.
        glfwPollEvents();
        // The values are matched to the fields of Sample by position, so a reordered or added
        // field needs the same change here.
        return {millisecondsBetween(start, end),
                millisecondsBetween(start, afterPhysics),
                millisecondsBetween(afterPhysics, afterMove),
                millisecondsBetween(afterMove, afterRender),
                millisecondsBetween(afterRender, end),
                cpuMs,
                player().lastShotTime != lastShot,
                assets_.sprites.drawCalls() - drawCallsBefore,
                assets_.sprites.quads() - quadsBefore,
                assets_.sprites.oneLevelQuads() - oneLevelBefore};
    }

    // Untimed: the pixels blended per frame over `frames` more frames, with the floor
    // blended (as before) or not, and with sprites as whole quads or as outlines.
    double blendedPixelsPerFrame(bool unblendOpaque, bool outlines, int frames, int& index) {
        // These passes run real frames through maintain() and frame(), and advance the caller's
        // index so that game time carries on from one pass to the next. `frames` must be above
        // zero because it divides the total.
        render::SpriteBatch& sprites = assets_.sprites;
        sprites.unblendOpaque(unblendOpaque);
        sprites.useOutlines(outlines);
        sprites.countBlendedPixels(true);
        // The counter is cumulative, so only its growth over this pass is used.
        const long before = sprites.blendedPixels();
        for (int i = 0; i < frames; ++i) {
            maintain();
            frame(index++);
        }
        const long blended = sprites.blendedPixels() - before;
        // Counting is switched off and both drawing options go back to true, so one pass does not
        // affect what is drawn after it.
        sprites.countBlendedPixels(false);
        sprites.unblendOpaque(true);
        sprites.useOutlines(true);
        return static_cast<double>(blended) / frames;
    }

    int revivals() const { return revivals_; }
    // Gems of both sorts count, free or not; the player and the background do not.
    size_t entityCount() const {
        return world_.bullets.size() + world_.skullsI.size() + world_.skullsII.size() +
               world_.skullsIII.size() + world_.daggers.size() + world_.gemList.size();
    }

  private:
    GLuint program(const std::string& name) {
        return assets_.programs.get(render::shaderPath(name + ".vert"),
                                    render::shaderPath(name + ".frag"));
    }

    // All placement draws from one generator, so adding or removing a single call shifts every
    // later random value and changes the scene being compared.
    float uniform(float low, float high) {
        return std::uniform_real_distribution<float>(low, high)(random_);
    }
    // A point at a distance from the centre between `inner` and `outer`, inside the arena.
    void ringPoint(float inner, float outer, float& x, float& y) {
        // The radius itself is drawn evenly, so points lie denser towards the inner edge. The
        // clamp then pulls outlying points onto the border: radius 2.5 at angle 0 ends at (1.95,
        // 0).
        float radius = uniform(inner, outer);
        float theta = uniform(0.0f, 6.2831853f);
        x = std::clamp(radius * std::cos(theta), -1.95f, 1.95f);
        y = std::clamp(radius * std::sin(theta), -1.95f, 1.95f);
    }

    // `kind` picks the shader program and must fit the Skull type: 0 for CalaveraBase, 1 for
    // CalaveraBaseII, 2 for CalaveraBaseIII.
    template <class Skull> std::shared_ptr<Skull> skull(int kind) {
        float x = 0.0f;
        float y = 0.0f;
        ringPoint(0.6f, 2.5f, x, y);
        return std::make_shared<Skull>(x, y, 0.0f, &world_, window_, &camera_,
                                       skullPrograms_[kind]);
    }

    std::shared_ptr<game2d::Daga> dagger() {
        float x = 0.0f;
        float y = 0.0f;
        ringPoint(1.0f, 1.9f, x, y);
        // Levels repeat as 1, 2, 3, 1 in order of creation, which keeps the mix even as daggers
        // are replaced.
        int level = 1 + daggersMade_++ % 3;
        auto made = std::make_shared<game2d::Daga>(x, y, 0.0f, &world_, level, window_, &camera_,
                                                   spawner_->daggerProgram);
        // The target is preset on the line to the centre, at 70% of the dagger's distance: one at
        // (1.0, -1.5) gets (0.7, -1.05).
        made->targetChosen = true;
        made->targetX = x * 0.7f;
        made->targetY = y * 0.7f;
        // Daggers of a late game arrived at different times: their waves are spread out.
        made->spawnStart = platform::gameClock() - static_cast<platform::Ticks>(uniform(0, 15000));
        // Has to agree with the backdated start: a dagger set back by 7000 ticks stores 7 here.
        made->lastSpawnSecond = (platform::gameClock() - made->spawnStart) / 1000;
        return made;
    }

    std::shared_ptr<game2d::Bala> bullet() {
        // Bullets start anywhere in the arena with any heading, at the level the player has now,
        // instead of all leaving from the player.
        return std::make_shared<game2d::Bala>(uniform(-3.14159f, 3.14159f), uniform(-1.9f, 1.9f),
                                              uniform(-1.9f, 1.9f), 0.0f, window_, &camera_,
                                              player().bulletProgram, player().level());
    }

    void fillFreeGems() {
        // A gem counts as free once its hitPoints are at or below zero. The others stay in the
        // list untouched and do not count towards the limit.
        int free = 0;
        for (const auto& gem : world_.gemList) {
            free += gem->hitPoints <= 0 ? 1 : 0;
        }
        // The oldest free gems go first.
        for (size_t i = 0; i < world_.gemList.size() && free > size_.freeGems;) {
            // Erasing moves the next gem into slot i, so the index advances only past gems that
            // are kept; otherwise the gem after each erased one would be skipped.
            if (world_.gemList[i]->hitPoints <= 0) {
                world_.gemList.erase(world_.gemList.begin() + static_cast<std::ptrdiff_t>(i));
                --free;
            } else {
                ++i;
            }
        }
        for (; free < size_.freeGems; ++free) {
            float x = 0.0f;
            float y = 0.0f;
            ringPoint(0.3f, 2.5f, x, y);
            auto gem = std::make_shared<game2d::Gema>(x, y, 0.0f, &world_, window_, &camera_);
            // Zero hitPoints make the new gem count as free at once. Its release is dated up to
            // 9000 ticks back, so the gems are not all the same age.
            gem->hitPoints = 0;
            gem->releaseTime =
                platform::gameClock() - static_cast<platform::Ticks>(uniform(0, 9000));
            world_.gemList.push_back(std::move(gem));
        }
    }

    template <class Entity> void keepOut(std::vector<std::shared_ptr<Entity>>& list) {
        for (const auto& entity : list) {
            float dx = entity->x - player().x;
            float dy = entity->y - player().y;
            // Squared distances avoid a square root; the limit is 0.35 * 0.35 = 0.1225. The new
            // position is measured from the arena's centre, not from the player, and each skull is
            // moved at most once per call.
            if (dx * dx + dy * dy < reachKept * reachKept) {
                ringPoint(1.6f, 2.5f, entity->x, entity->y);
            }
        }
    }

    GLFWwindow* window_;
    render::RenderAssets& assets_;
    LateGameSize size_;
    platform::ManualClock clock_;
    platform::ScriptedInput input_;
    render::Camera camera_;
    // Members are destroyed in reverse order, so the camera must be declared before the world that
    // is given its address, and the world before the spawner that points to it.
    game2d::Mundo2D world_;
    std::unique_ptr<game2d::GeneradorDagas> spawner_;
    GLuint skullPrograms_[3] = {};
    std::mt19937 random_;
    int daggersMade_ = 0;
    int revivals_ = 0;
};

} // namespace

// Runs the warm-up, then the measured frames, then three untimed passes that count blended pixels.
// With `frames` at 0 the timing lists stay empty and their statistics read 0.
ScenarioReport runLateGame2D(BenchWindow& bench, LateGameSize size, int frames) {
    ConsoleSilence silence;

    ScenarioReport report;
    FrameTimes firing;
    FrameTimes quiet;
    FrameTimes firingCpu;
    FrameTimes quietCpu;
    FrameTimes physics;
    FrameTimes move;
    FrameTimes render;
    FrameTimes swap;
    double drawCalls = 0.0;
    double quads = 0.0;
    double oneLevelQuads = 0.0;
    double entities = 0.0;
    int revivals = 0;
    double blendedBefore = 0.0;
    double blendedNow = 0.0;
    double blendedOutlined = 0.0;
    {
        LateGame game(bench, size);
        // Declared outside the loop because the pixel passes continue from the same index;
        // starting again at 0 would set the game clock back.
        int i = 0;
        for (; i < warmUpFrames + frames; ++i) {
            game.maintain();
            LateGame::Sample sample = game.frame(i);
            // Warm-up frames do the full work but leave no record, which keeps first-use costs out
            // of the statistics.
            if (i < warmUpFrames) {
                continue;
            }
            report.frames.ms.push_back(sample.totalMs);
            (sample.fired ? firing : quiet).ms.push_back(sample.totalMs);
            (sample.fired ? firingCpu : quietCpu).ms.push_back(sample.cpuMs);
            physics.ms.push_back(sample.physicsMs);
            move.ms.push_back(sample.moveMs);
            render.ms.push_back(sample.renderMs);
            swap.ms.push_back(sample.swapMs);
            report.cpu.ms.push_back(sample.cpuMs);
            drawCalls += static_cast<double>(sample.drawCalls);
            quads += static_cast<double>(sample.quads);
            oneLevelQuads += static_cast<double>(sample.oneLevelQuads);
            // Counted before the next maintain(), so it includes what the frame itself spawned and
            // leaves out what it removed.
            entities += static_cast<double>(game.entityCount());
        }
        // Read before the pixel passes, whose revivals would otherwise be added to those of the
        // timed run.
        revivals = game.revivals();
        constexpr int countedFrames = 20;
        // Each pass changes one option from the one before, so the differences show first what
        // leaving the floor unblended saves and then what outlines save.
        blendedBefore = game.blendedPixelsPerFrame(false, false, countedFrames, i);
        blendedNow = game.blendedPixelsPerFrame(true, false, countedFrames, i);
        blendedOutlined = game.blendedPixelsPerFrame(true, true, countedFrames, i);
    }

    // Keeps the means below from dividing by zero when no frames were asked for.
    double n = frames > 0 ? frames : 1;
    // Each phase's median is taken on its own, possibly from a different frame, so the four need
    // not add up to the median of the whole frame.
    report.figures = {
        {"frames that fire: count, median, median CPU", std::to_string(firing.ms.size()) + ", " +
                                                            fixed(firing.median()) + " ms, " +
                                                            fixed(firingCpu.median()) + " ms"},
        {"frames that do not: count, median, median CPU", std::to_string(quiet.ms.size()) + ", " +
                                                              fixed(quiet.median()) + " ms, " +
                                                              fixed(quietCpu.median()) + " ms"},
        {"median physics / move / render / swap",
         fixed(physics.median()) + " / " + fixed(move.median()) + " / " + fixed(render.median()) +
             " / " + fixed(swap.median()) + " ms"},
        {"p99 physics / move / render / swap",
         fixed(physics.percentile(0.99)) + " / " + fixed(move.percentile(0.99)) + " / " +
             fixed(render.percentile(0.99)) + " / " + fixed(swap.percentile(0.99)) + " ms"},
        {"entities per frame (mean, after the move pass)", fixed(entities / n, 0)},
        {"sprite draw calls per frame (mean)", fixed(drawCalls / n, 1)},
        {"sprites per frame, and of them drawn from a mipmap level chosen ahead (mean)",
         fixed(quads / n, 0) + ", " + fixed(oneLevelQuads / n, 0)},
        {"blended pixels per frame (mean, untimed): all blended, floor unblended, with "
         "outlines (as the game draws)",
         fixed(blendedBefore, 0) + ", " + fixed(blendedNow, 0) + ", " + fixed(blendedOutlined, 0)},
        {"player revived by the harness", std::to_string(revivals)},
    };
    return report;
}

} // namespace bench

namespace bench {

// Measures how evenly frames start under the chosen pacing. The period from start to start goes
// into report.frames, while the work inside a frame is kept apart in `work`.
ScenarioReport runPaced2D(BenchWindow& bench, LateGameSize size, int frames, Pacing pacing) {
    ConsoleSilence silence;
    ScenarioReport report;
    FrameTimes work;
    {
        LateGame game(bench, size);
        platform::FramePacer pacer;
        Clock::time_point previousStart{};
        for (int i = 0; i < warmUpFrames + frames; ++i) {
            const Clock::time_point start = Clock::now();
            // A period needs two measured starts, so the first measured frame only sets
            // previousStart. With 100 frames there are 99 periods but 100 work samples.
            if (i > warmUpFrames) {
                report.frames.ms.push_back(millisecondsBetween(previousStart, start));
            }
            previousStart = start;
            // Upkeep falls inside the frame period, and the wait must absorb it, but it is not
            // part of the reported work.
            game.maintain();
            const LateGame::Sample sample = game.frame(i);
            if (i >= warmUpFrames) {
                work.ms.push_back(sample.totalMs);
            }
            if (pacing == Pacing::Deadline) {
                pacer.waitForNextFrame();
            } else {
                // What the loop did before: whole milliseconds from a millisecond clock.
                const double spent = millisecondsBetween(start, Clock::now());
                // Rounding happens twice: 5.8 ms spent counts as 5, and the remaining 11.67 is cut
                // to an 11 ms sleep.
                const auto wait = static_cast<long>(frameMs - std::floor(spent));
                platform::sleepMs(wait);
            }
        }
    }
    double sum = 0.0;
    for (double ms : report.frames.ms) {
        sum += ms;
    }
    // With one measured frame or none there is no period, and dividing by 1 gives a mean and
    // deviation of 0.
    const double n = report.frames.ms.empty() ? 1.0 : static_cast<double>(report.frames.ms.size());
    const double mean = sum / n;
    // The squares are later divided by n, not n - 1, so the figure is the deviation of exactly
    // these periods, not an estimate for a longer run.
    double squares = 0.0;
    for (double ms : report.frames.ms) {
        squares += (ms - mean) * (ms - mean);
    }
    report.figures = {
        {"frame period: median, p1, p99, standard deviation",
         fixed(report.frames.median(), 3) + ", " + fixed(report.frames.percentile(0.01), 3) + ", " +
             fixed(report.frames.percentile(0.99), 3) + ", " + fixed(std::sqrt(squares / n), 3) +
             " ms"},
        {"frame period: mean", fixed(mean, 3) + " ms"},
        {"work per frame (start to swap): median, p99",
         fixed(work.median()) + ", " + fixed(work.percentile(0.99)) + " ms"},
    };
    return report;
}

} // namespace bench
