// Time from process start to the first presented menu frame, over several starts of the
// real game under the current X display. Prints each start and the median.
#include "support/GameProcess.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

using test::GameProcess;
using test::Screenshot;

// The menu picture is up once the JUGAR button's plate shows over the dark wall.
bool menuShown(const Screenshot& shot) {
    return shot.width > 0 && shot.meanBrightness(0.2, 0.6, 0.8, 0.85) > 40.0;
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
    return 0;
}
