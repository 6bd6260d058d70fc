// A scripted game of each mode recorded through the application and watched from the
// best-results screen: the replay ends with the same time, kills and gems, and the world
// reads the same at every second of play. Also: a replay fed one different seed is caught.
#include "app/Application.h"
#include "game2d/Bala.h"
#include "game2d/CalaveraBase.h"
#include "game2d/CalaveraBaseII.h"
#include "game2d/CalaveraBaseIII.h"
#include "game2d/Daga.h"
#include "game2d/Gema.h"
#include "game2d/Personaje.h"
#include "game3d/Bala3D.h"
#include "game3d/CalaveraBase3D.h"
#include "game3d/Daga3D.h"
#include "game3d/Gema3D.h"
#include "game3d/Personaje3D.h"
#include "platform/Clock.h"
#include "platform/Input.h"
#include "platform/MediaCommands.h"
#include "platform/Opciones.h"
#include "platform/ReplayFile.h"
#include "screens/MejoresPuntuaciones.h"
#include "support/GlTest.h"
#include "support/TempRunDir.h"

#include <GLFW/glfw3.h>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <functional>
#include <iostream>
#include <set>

namespace {

using screens::ScreenId;

// FNV-1a over the bytes of what the world holds.
class WorldHash {
  public:
    template <class T> void add(const T& value) {
        unsigned char bytes[sizeof(T)];
        std::memcpy(bytes, &value, sizeof(T));
        for (unsigned char byte : bytes) {
            hash_ = (hash_ ^ byte) * 1099511628211ull;
        }
    }
    void add(const glm::vec3& v) {
        add(v.x);
        add(v.y);
        add(v.z);
    }
    template <class List> void addAll3D(const List& list) {
        add(list.size());
        for (const auto& entity : list) {
            add(entity->position);
        }
    }
    template <class List> void addAll2D(const List& list) {
        add(list.size());
        for (const auto& entity : list) {
            add(entity->x);
            add(entity->y);
            add(entity->angle);
        }
    }
    std::uint64_t value() const { return hash_; }

  private:
    std::uint64_t hash_ = 1469598103934665603ull;
};

std::uint64_t hashOf(game3d::Juego3D& game) {
    WorldHash hash;
    game3d::Mundo3D& world = game.world();
    hash.add(world.kills);
    hash.add(world.paused);
    if (world.player) {
        hash.add(world.player->position);
        hash.add(world.player->direction);
        hash.add(world.player->gems);
    }
    hash.addAll3D(world.bullets);
    hash.addAll3D(world.skulls);
    hash.addAll3D(world.gemList);
    hash.addAll3D(world.daggers);
    return hash.value();
}

std::uint64_t hashOf(game2d::Juego2D& game) {
    WorldHash hash;
    game2d::Mundo2D& world = game.world();
    hash.add(world.kills);
    if (world.player) {
        hash.add(world.player->x);
        hash.add(world.player->y);
        hash.add(world.player->angle);
        hash.add(world.player->gems);
    }
    hash.addAll2D(world.bullets);
    hash.addAll2D(world.skullsI);
    hash.addAll2D(world.skullsII);
    hash.addAll2D(world.skullsIII);
    hash.addAll2D(world.daggers);
    hash.addAll2D(world.gemList);
    return hash.value();
}

// What a run looked like: the world's hash at the last pass of every second of play, and
// how it ended.
struct Trace {
    std::vector<std::pair<long, std::uint64_t>> seconds;
    platform::RunEnd end;
    long passes = 0;
};

// One scripted pass of play: sets the input for pass number `pass` before it runs.
using Script = std::function<void(int pass)>;

class ReplayDeterminism : public test::GlTest, public ::testing::WithParamInterface<int> {
  protected:
    void SetUp() override {
        GlTest::SetUp();
        input.resize(1024, 768);
        // Mode from the parameter, sound off: the world is all there is to compare.
        dir.write("opciones.txt",
                  "1024 768 1\n0\n87 83 68 65\n" + std::to_string(GetParam()) + "\n2\n30\n");
        settings = std::make_unique<platform::Opciones>();
        application = std::make_unique<app::Application>(window(), *settings);
    }
    void TearDown() override {
        application.reset();
        glfwSetWindowShouldClose(window(), GLFW_FALSE);
    }
    bool threeD() const { return GetParam() == 2; }
    void pointAt(double nx, double ny) {
        input.moveCursor((nx + 1.0) / 2.0 * 1024.0, (1.0 - ny) / 2.0 * 768.0);
    }
    void pass(platform::Ticks stepMs = 20) {
        clock.advance(stepMs);
        application->runPass();
    }
    void clickAt(double nx, double ny) {
        pointAt(nx, ny);
        input.pressButton(GLFW_MOUSE_BUTTON_LEFT);
        pass();
        input.releaseButton(GLFW_MOUSE_BUTTON_LEFT);
        pass();
    }
    bool alive() {
        return threeD() ? application->game3D().playerAlive() : application->game2D().playerAlive();
    }
    float seconds() {
        return threeD() ? application->game3D().seconds() : application->game2D().runEnd().seconds;
    }
    platform::RunEnd runEnd() {
        return threeD() ? application->game3D().runEnd() : application->game2D().runEnd();
    }
    std::uint64_t hashNow() {
        return threeD() ? hashOf(application->game3D()) : hashOf(application->game2D());
    }
    void note(Trace& trace) {
        ++trace.passes;
        if (application->currentScreen() != screens::Game || !alive()) {
            return;
        }
        const auto second = static_cast<long>(std::floor(seconds()));
        if (trace.seconds.empty() || trace.seconds.back().first != second) {
            trace.seconds.emplace_back(second, 0);
        }
        trace.seconds.back().second = hashNow();
    }

    // From the main menu: a game played by `script` until its player dies, then MENU on the
    // results, which stores the time and keeps the replay.
    Trace record(const Script& script, int passLimit) {
        Trace trace;
        clickAt(0.5, 0.7); // JUGAR
        EXPECT_EQ(application->currentScreen(), screens::Game);
        for (int k = 0; k < passLimit && alive(); ++k) {
            script(k);
            // Uneven frames, as a loaded machine gives, and long ones: a minute of play in
            // a few thousand passes.
            pass(30 + k % 11);
            note(trace);
        }
        EXPECT_FALSE(alive()) << "the script must end in a death";
        pressButton(GLFW_MOUSE_BUTTON_LEFT, false);
        pressButton(GLFW_MOUSE_BUTTON_RIGHT, false);
        for (int key : {GLFW_KEY_W, GLFW_KEY_A, GLFW_KEY_S, GLFW_KEY_D}) {
            input.releaseKey(key);
        }
        pass();
        clickAt(0.25, -0.8); // MENU: the time is stored
        EXPECT_EQ(application->currentScreen(), screens::MainMenu);
        trace.end = runEnd();
        return trace;
    }

    // From the main menu: the best-results screen, a click on the first time, and passes
    // until the replay gives the screen back. The live clock runs at another pace than the
    // recording's and the cursor stays still: neither may matter.
    Trace watchFirst() {
        Trace trace;
        clickAt(0.5, 0.0); // PUNTUACIONES
        EXPECT_EQ(application->currentScreen(), screens::BestResults);
        const screens::ClickBox box = screens::MejoresPuntuaciones::entryBox(0);
        pointAt((box.nxMin + box.nxMax) / 2.0, (box.nyMin + box.nyMax) / 2.0);
        input.pressButton(GLFW_MOUSE_BUTTON_LEFT);
        pass(5);
        EXPECT_TRUE(application->replaying());
        input.releaseButton(GLFW_MOUSE_BUTTON_LEFT);
        for (int k = 0; k < 100000 && application->replaying(); ++k) {
            pass(5);
            note(trace);
        }
        EXPECT_EQ(application->currentScreen(), screens::BestResults);
        trace.end = runEnd();
        return trace;
    }

    // The 3D script: the look turned toward the nearest skull (a sweep when there is none),
    // shots in bursts with gaps for the gems to fly in, a spread now and then, a few steps
    // and taps, the free camera with its wheel for a while, then a walk out of the arena.
    void play3D(int k) {
        game3d::Mundo3D& world = application->game3D().world();
        const game3d::Personaje3D& player = *world.player;
        const bool walkOut = k >= 1600;
        const game3d::CalaveraBase3D* nearest = nullptr;
        for (const auto& skull : world.skulls) {
            if (!skull->exploding &&
                (nearest == nullptr || glm::distance(skull->position, player.position) <
                                           glm::distance(nearest->position, player.position))) {
                nearest = skull.get();
            }
        }
        double turn = 4.0; // degrees
        double lift = 0.0;
        if (nearest != nullptr && !walkOut) {
            const glm::vec3 to = nearest->position - player.position;
            const double yaw = std::atan2(to.z, to.x) * 180.0 / M_PI;
            const double pitch = std::atan2(to.y, std::hypot(to.x, to.z)) * 180.0 / M_PI;
            turn = std::clamp(std::remainder(yaw - player.yaw, 360.0), -15.0, 15.0);
            lift = std::clamp(pitch - player.pitch, -5.0, 5.0);
        } else if (walkOut) {
            turn = 0.0;
        }
        // The look turns 0.2 degrees per pixel of cursor motion.
        cursorX += turn / 0.2;
        cursorY -= lift / 0.2;
        input.moveCursor(cursorX, cursorY);
        press(GLFW_KEY_W, walkOut || k % 300 < 6);
        if (k % 170 == 0) {
            input.tapKey(GLFW_KEY_A);
        }
        pressButton(GLFW_MOUSE_BUTTON_LEFT, !walkOut && k % 150 < 100);
        pressButton(GLFW_MOUSE_BUTTON_RIGHT, k % 600 == 590);
        if (k == 700 || k == 760) {
            input.tapKey(GLFW_KEY_C); // free camera on, then off
        }
        if (k == 730) {
            input.scroll(3.0);
        }
    }

    // The 2D script: the aim on the nearest skull (a sweep when there is none), small steps
    // in a square, shots in bursts, then a walk out of the arena.
    void play2D(int k) {
        game2d::Mundo2D& world = application->game2D().world();
        const std::shared_ptr<game2d::Personaje> player = world.getPlayer();
        const bool walkOut = k >= 1600;
        double dx = std::cos(k * 0.05);
        double dy = std::sin(k * 0.05);
        float best = 1e9f;
        auto consider = [&](const auto& list) {
            for (const auto& skull : list) {
                const float d = std::hypot(skull->x - player->x, skull->y - player->y);
                if (d < best && d > 0.0f) {
                    best = d;
                    dx = (skull->x - player->x) / d;
                    dy = (skull->y - player->y) / d;
                }
            }
        };
        consider(world.skullsI);
        consider(world.skullsII);
        consider(world.skullsIII);
        // The aim is taken from the window's centre, the height scaled by the aspect.
        cursorX = (0.25 * dx + 0.5) * 1024.0;
        cursorY = 768.0 - (0.25 * dy * (1024.0 / 768.0) + 0.5) * 768.0;
        input.moveCursor(cursorX, cursorY);
        const int side = walkOut ? 1 : (k / 90) % 4;
        const int keys[4] = {GLFW_KEY_W, GLFW_KEY_D, GLFW_KEY_S, GLFW_KEY_A};
        for (int i = 0; i < 4; ++i) {
            press(keys[i], i == side && (k % 90 < 5 || walkOut));
        }
        // Single shots, and a spread in every gap.
        pressButton(GLFW_MOUSE_BUTTON_LEFT, k % 10 < 6);
        pressButton(GLFW_MOUSE_BUTTON_RIGHT, k % 10 == 8);
    }

    void press(int key, bool down) {
        if (down) {
            input.pressKey(key);
        } else {
            input.releaseKey(key);
        }
    }
    void pressButton(int button, bool down) {
        if (down && !held.count(button)) {
            input.pressButton(button);
            held.insert(button);
        } else if (!down && held.count(button)) {
            input.releaseButton(button);
            held.erase(button);
        }
    }

    Script script() {
        return [this](int k) { threeD() ? play3D(k) : play2D(k); };
    }

    test::TempRunDir dir;
    platform::ManualClock clock{1000};
    platform::ScriptedInput input;
    platform::MediaCommandRecorder commands;
    std::unique_ptr<platform::Opciones> settings;
    std::unique_ptr<app::Application> application;
    double cursorX = 512.0;
    double cursorY = 384.0;
    std::set<int> held;
};

std::string replayFileIn(const test::TempRunDir& dir) {
    for (const auto& item : std::filesystem::directory_iterator(dir.file("repeticiones"))) {
        if (item.path().extension() == ".rep") {
            return item.path().string();
        }
    }
    return "";
}

TEST_P(ReplayDeterminism, TheReplayEndsAsTheGameDidAndMatchesEverySecond) {
    const Trace played = record(script(), 4000);
    ASSERT_GT(played.seconds.size(), 10u);
    EXPECT_GT(played.end.kills, 0);
    if (threeD()) {
        EXPECT_GT(played.end.gems, 1u) << "the script should collect gems";
    }
    const std::string scoresBefore = dir.read("puntuaciones.txt");
    const std::string replayPath = replayFileIn(dir);
    ASSERT_FALSE(replayPath.empty());

    const Trace watched = watchFirst();
    EXPECT_FALSE(application->tape().diverged());
    EXPECT_EQ(watched.end.seconds, played.end.seconds);
    EXPECT_EQ(watched.end.kills, played.end.kills);
    EXPECT_EQ(watched.end.gems, played.end.gems);
    EXPECT_EQ(watched.seconds, played.seconds);
    EXPECT_EQ(dir.read("puntuaciones.txt"), scoresBefore) << "watching changed the table";

    const auto bytes = std::filesystem::file_size(replayPath);
    std::cout << (threeD() ? "3D" : "2D") << " replay: " << played.passes << " passes, "
              << played.end.seconds << " s, " << played.end.kills << " kills, " << played.end.gems
              << " gems, " << played.seconds.size() << " seconds compared, " << bytes << " bytes ("
              << static_cast<double>(bytes) * 60.0 / played.end.seconds << " bytes per minute)"
              << std::endl;
}

TEST_P(ReplayDeterminism, AReplayFedAnotherSeedIsCaught) {
    const Trace played = record(script(), 4000);
    const std::string replayPath = replayFileIn(dir);
    ASSERT_FALSE(replayPath.empty());

    // The same file with the run's seed changed by one bit: every entity draws another.
    platform::ReplayReading reading =
        platform::decodeReplay(test::readFile(replayPath), SKARNVALE_VERSION);
    ASSERT_EQ(reading.problem, platform::ReplayProblem::None);
    reading.replay.runSeed ^= 1u;
    dir.write(std::filesystem::relative(replayPath, dir.playDir()).string(),
              platform::encodeReplay(reading.replay, SKARNVALE_VERSION));

    const Trace watched = watchFirst();
    EXPECT_NE(watched.seconds, played.seconds);
}

INSTANTIATE_TEST_SUITE_P(BothModes, ReplayDeterminism, ::testing::Values(1, 2),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return info.param == 1 ? std::string("Game2D") : std::string("Game3D");
                         });

} // namespace
