// Time from process start to the first presented menu frame, over several starts of the
// real game under the current X display, then the share of one core the game uses while
// the main menu stands open, and the time the start-up training of the steering network
// takes (the game's own training, run here several times). Prints each figure.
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

} // namespace

int main(int argc, char** argv) {
    int starts = argc > 1 ? std::atoi(argv[1]) : 7;
    std::vector<double> times;
    for (int i = 0; i < starts; ++i) {
        auto begin = std::chrono::steady_clock::now();
        GameProcess game;
        if (!game.waitForWindow(GameProcess::Seconds(60))) {
            std::fprintf(stderr, "start %d: no window\n%s", i + 1, game.output().c_str());
            return 1;
        }
        while (!menuShown(game.screenshot())) {
            if (std::chrono::steady_clock::now() - begin > std::chrono::seconds(60)) {
                std::fprintf(stderr, "start %d: the menu never showed\n", i + 1);
                return 1;
            }
            GameProcess::pause(GameProcess::Seconds(0.005));
        }
        double ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin)
                .count();
        times.push_back(ms);
        std::printf("start %d: %.0f ms\n", i + 1, ms);
    }
    std::sort(times.begin(), times.end());
    std::printf(
        "startup to first menu frame: median %.0f ms, min %.0f ms, max %.0f ms (%d starts)\n",
        times[times.size() / 2], times.front(), times.back(), starts);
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
