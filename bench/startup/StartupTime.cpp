// Time from process start to the first presented menu frame, over several starts of the
// real game under the current X display, interleaved with starts of a bare window (a GLFW
// window and GL context presenting one cleared frame, started and detected the same way):
// the difference of the two medians is what the game adds to the start-up the window system
// and driver cost anyway. Then the share of one core the game uses while the main menu
// stands open, and the time the start-up training of the steering network takes (the game's
// own training, run here several times). Prints each figure.
#include "nn/SteeringTraining.h"
#include "support/GameProcess.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using test::GameProcess;
using test::Screenshot;

// The menu picture is up once the JUGAR button's plate shows over the dark wall.
bool menuShown(const Screenshot& shot) {
    return shot.width > 0 && shot.meanBrightness(0.2, 0.6, 0.8, 0.85) > 40.0;
}

// User plus system CPU time of a process so far, in seconds; negative when unreadable.
double cpuSeconds(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    size_t close = text.rfind(')'); // the command name may hold spaces
    if (close == std::string::npos) {
        return -1.0;
    }
    std::istringstream fields(text.substr(close + 2));
    std::string field;
    long utime = 0;
    long stime = 0;
    for (int index = 3; fields >> field; ++index) {
        if (index == 14) {
            utime = std::stol(field);
        } else if (index == 15) {
            stime = std::stol(field);
            break;
        }
    }
    return static_cast<double>(utime + stime) / static_cast<double>(::sysconf(_SC_CLK_TCK));
}

// The game's CPU use over `seconds` of an untouched main menu, as a share of one core.
double menuCpuShare(double seconds) {
    GameProcess game;
    if (!game.waitForWindow(GameProcess::Seconds(60)) ||
        !game.waitForScreen(menuShown, GameProcess::Seconds(60))) {
        return -1.0;
    }
    GameProcess::pause(GameProcess::Seconds(1.0)); // let the music thread settle
    double before = cpuSeconds(game.pid());
    auto begin = std::chrono::steady_clock::now();
    GameProcess::pause(GameProcess::Seconds(seconds));
    double after = cpuSeconds(game.pid());
    double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    return before < 0.0 || after < 0.0 ? -1.0 : (after - before) / wall;
}

// From process start to the first frame `shown` accepts, in milliseconds; negative when the
// window or the frame never came. The window is looked for as often as the frame, so the
// bare window's early frame is not rounded up to the window search.
template <typename Shown> double timeToFirstFrame(GameProcess& process, Shown shown) {
    const auto begin = std::chrono::steady_clock::now();
    const auto poll = GameProcess::Seconds(0.005);
    if (!process.waitForWindow(GameProcess::Seconds(60), poll)) {
        return -1.0;
    }
    while (!shown(process.screenshot())) {
        if (std::chrono::steady_clock::now() - begin > std::chrono::seconds(60)) {
            return -1.0;
        }
        GameProcess::pause(poll);
    }
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin)
        .count();
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

// Usage: skarnvale_startup_bench [rounds] [game binary...]. Every round starts each game
// binary (the one built beside this benchmark when none is named: naming an older build too
// compares the two in the same run) and the bare window once, in an order that turns by one
// each round.
int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::atoi(argv[1]) : 7;
    std::vector<std::string> games(argv + std::min(argc, 2), argv + argc);
    if (games.empty()) {
        games.push_back(SKARNVALE_BINARY);
    }
    // One start not counted: the files and libraries every program loads are then in the
    // page cache for every counted start alike, and it gives the window's size.
    int width = 0;
    int height = 0;
    {
        GameProcess warmUp;
        if (timeToFirstFrame(warmUp, menuShown) < 0.0) {
            std::fprintf(stderr, "warm-up start: the menu never showed\n%s",
                         warmUp.output().c_str());
            return 1;
        }
        width = warmUp.windowWidth();
        height = warmUp.windowHeight();
    }
    std::vector<test::Launch> launches;
    std::vector<std::string> names;
    for (const std::string& game : games) {
        test::Launch launch;
        launch.binary = game;
        launches.push_back(launch);
        names.push_back(game);
    }
    test::Launch bare;
    bare.binary = SKARNVALE_BARE_WINDOW;
    bare.arguments = {std::to_string(width), std::to_string(height)};
    launches.push_back(bare);
    names.push_back("bare window");

    std::vector<std::vector<double>> times(launches.size());
    for (int round = 0; round < rounds; ++round) {
        std::vector<double> thisRound(launches.size());
        for (size_t turn = 0; turn < launches.size(); ++turn) {
            const size_t which = (turn + static_cast<size_t>(round)) % launches.size();
            GameProcess process(launches[which]);
            const double ms = timeToFirstFrame(process, menuShown);
            if (ms < 0.0) {
                std::fprintf(stderr, "round %d: %s never showed its frame\n%s", round + 1,
                             names[which].c_str(), process.output().c_str());
                return 1;
            }
            thisRound[which] = ms;
            times[which].push_back(ms);
        }
        std::printf("round %d:", round + 1);
        for (size_t which = 0; which < launches.size(); ++which) {
            std::printf("  %s %.0f ms", names[which].c_str(), thisRound[which]);
        }
        std::printf("\n");
    }
    const double bareWindow = median(times.back());
    for (size_t which = 0; which < launches.size(); ++which) {
        const std::vector<double>& all = times[which];
        std::printf("%s to its first frame: median %.0f ms, min %.0f ms, max %.0f ms (%d starts)",
                    names[which].c_str(), median(all), *std::min_element(all.begin(), all.end()),
                    *std::max_element(all.begin(), all.end()), rounds);
        if (which + 1 < launches.size()) {
            std::printf(", %.0f ms over the bare window (difference of the medians)",
                        median(all) - bareWindow);
        }
        std::printf("\n");
    }
    double share = menuCpuShare(5.0);
    if (share < 0.0) {
        std::fprintf(stderr, "menu CPU share: could not be measured\n");
        return 1;
    }
    std::printf("main menu left open for 5 s: %.1f %% of one core\n", share * 100.0);

    std::vector<double> training;
    for (int run = 0; run < 9; ++run) {
        std::ostringstream table;
        auto begin = std::chrono::steady_clock::now();
        nn::trainSteeringNetwork(table);
        training.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin)
                .count());
    }
    std::sort(training.begin(), training.end());
    std::printf("steering network training: median %.1f ms, min %.1f ms, max %.1f ms (9 runs)\n",
                training[training.size() / 2], training.front(), training.back());
    return 0;
}
