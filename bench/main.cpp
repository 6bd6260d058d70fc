// skarnvale_bench: runs the benchmark scenarios in a hidden window and prints, per
// scenario, the per-frame work time (median, p99, max, frames over 16.67 ms) and the
// peak resident memory. Usage: skarnvale_bench [--scenario NAME] [--frames N] [--list]
#include "BenchSupport.h"
#include "Scenario.h"
#include "Scenario2D.h"
#include "Scenario3D.h"
#include "platform/MemoryReuse.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>

namespace bench {

// The list is built on the first call and lives until the program ends, so `--list` and the run
// loop in main read the same entries. Its order is the run order. Names are matched exactly by
// `--scenario`, and an entry that repeated a name would run as well.
const std::vector<Scenario>& allScenarios() {
    static const std::vector<Scenario> scenarios = {
        {"2d-late", "40 daggers, 600 skulls, 150 bullets, 100 free gems, firing every frame",
         [](BenchWindow& window, int frames) {
             // The braces fill LateGameSize by position: daggers, skulls, bullets, free gems. Here
             // 600 skulls means 200 of each kind. Reordering the struct's fields would change the
             // load without a compile error.
             return runLateGame2D(window, {40, 600, 150, 100}, frames);
         }},
        {"2d-late-x4", "2d-late with four times the entities",
         [](BenchWindow& window, int frames) {
             return runLateGame2D(window, {160, 2400, 600, 400}, frames);
         }},
        {"2d-floor", "the floor and the player alone: the fixed cost of a 2D frame",
         [](BenchWindow& window, int frames) {
             return runLateGame2D(window, {0, 0, 0, 0}, frames);
         }},
        {"pacing-2d-floor", "2d-floor run as the game loop runs it, paced to 60 Hz deadlines",
         [](BenchWindow& window, int frames) {
             return runPaced2D(window, {0, 0, 0, 0}, frames, Pacing::Deadline);
         }},
        {"pacing-2d-late", "2d-late run as the game loop runs it, paced to 60 Hz deadlines",
         [](BenchWindow& window, int frames) {
             return runPaced2D(window, {40, 600, 150, 100}, frames, Pacing::Deadline);
         }},
        {"pacing-2d-floor-ms", "pacing-2d-floor slept in whole milliseconds, as the loop was",
         [](BenchWindow& window, int frames) {
             return runPaced2D(window, {0, 0, 0, 0}, frames, Pacing::WholeMilliseconds);
         }},
        {"pacing-2d-late-ms", "pacing-2d-late slept in whole milliseconds, as the loop was",
         [](BenchWindow& window, int frames) {
             return runPaced2D(window, {40, 600, 150, 100}, frames, Pacing::WholeMilliseconds);
         }},
        {"3d-fire", "3D: the player firing across the arena with 300 bullets alive",
         [](BenchWindow& window, int frames) {
             // In LateGame3DSize the bullets come fourth, after `nearBlue`, so this is 300 bullets
             // and nothing else.
             return runGame3D(window, {0, 0, 0, 300, 0, 0}, frames);
         }},
        {"3d-late",
         "3D: 15 daggers with full rings, 400 skulls (50 blue near the player), 300 bullets, "
         "100 free gems, 5 bursts, firing",
         [](BenchWindow& window, int frames) {
             // The 50 blue skulls are part of the 400, which leaves 350 for red and green
             // together.
             return runGame3D(window, {15, 400, 50, 300, 100, 5}, frames);
         }},
        {"3d-late-rec", "3d-late, every frame recorded as a game's pass",
         [](BenchWindow& window, int frames) {
             return runGame3D(window, {15, 400, 50, 300, 100, 5}, frames, true);
         }},
        {"3d-late-x4", "3d-late with four times the entities",
         [](BenchWindow& window, int frames) {
             // `nearBlue` and `bursts` are scaled too (50 to 200, 5 to 20), so the mix stays that
             // of 3d-late.
             return runGame3D(window, {60, 1600, 200, 1200, 400, 20}, frames);
         }},
    };
    return scenarios;
}

} // namespace bench

namespace {

// Kept unrounded at 16.666... ms; the 16.67 in the printed labels is only its rounded form.
constexpr double frameBudgetMs = 1000.0 / 60.0;

void printReport(const bench::Scenario& scenario, const bench::ScenarioReport& report) {
    const bench::FrameTimes& frames = report.frames;
    std::printf("\n%s: %s\n", scenario.name.c_str(), scenario.description.c_str());
    std::printf("  frames %zu | median %.2f ms | p99 %.2f ms | max %.2f ms | over 16.67 ms: %d\n",
                frames.ms.size(), frames.median(), frames.percentile(0.99), frames.max(),
                frames.over(frameBudgetMs));
    // A scenario that leaves `report.cpu` empty skips this block. runGame3D adds one CPU sample
    // beside each frame time, so the two lists correspond index by index.
    if (!report.cpu.ms.empty()) {
        // Whether the slowest frames had more to do or waited for the cores.
        auto countAndCpu = [&](double wallMs) {
            const bench::FrameTimes slow = bench::cpuOfFramesOver(frames, report.cpu, wallMs);
            // With no slow frames there is no median to give, so the line reads "0, -".
            return std::to_string(slow.ms.size()) + ", " +
                   (slow.ms.empty() ? std::string("-") : bench::fixed(slow.median()) + " ms");
        };
        std::printf("  CPU time per frame, all threads: median, p99: %.2f, %.2f ms\n",
                    report.cpu.median(), report.cpu.percentile(0.99));
        // This threshold comes from the run itself, so it can single out the slowest frames even
        // when none exceeds the fixed budget used next.
        std::printf("  frames over the p99: count, median CPU: %s\n",
                    countAndCpu(frames.percentile(0.99)).c_str());
        std::printf("  frames over 16.67 ms: count, median CPU: %s\n",
                    countAndCpu(frameBudgetMs).c_str());
    }
    for (const auto& [label, value] : report.figures) {
        std::printf("  %s: %s\n", label.c_str(), value.c_str());
    }
    // A process's peak never falls, so in a full run a later scenario's figure includes the
    // earlier ones. Run one alone with `--scenario` to get its own peak.
    std::printf("  peak resident memory so far: %.1f MB\n", bench::peakResidentMegabytes());
    // When output goes to a file or pipe it is buffered; flushing here keeps finished reports if a
    // later scenario crashes.
    std::fflush(stdout);
}

} // namespace

// Returns 0 after a run or a listing, 1 when no window could be made, and 2 for bad arguments or
// an unknown scenario name.
int main(int argc, char** argv) {
    std::string only;
    int frames = 1000;
    for (int i = 1; i < argc; ++i) {
        // An option given last, without its value, fails the `i + 1 < argc` test and ends in the
        // usage message.
        if (std::strcmp(argv[i], "--scenario") == 0 && i + 1 < argc) {
            only = argv[++i];
        } else if (std::strcmp(argv[i], "--frames") == 0 && i + 1 < argc) {
            // atoi gives 0 for text that is not a number, so "abc", "0" and "-5" all become one
            // frame.
            frames = std::max(1, std::atoi(argv[++i]));
        } else if (std::strcmp(argv[i], "--list") == 0) {
            // Acts as soon as it is reached: later arguments are not read and no window is opened.
            for (const bench::Scenario& scenario : bench::allScenarios()) {
                std::printf("%s\t%s\n", scenario.name.c_str(), scenario.description.c_str());
            }
            return 0;
        } else {
            std::fprintf(stderr, "usage: %s [--scenario NAME] [--frames N] [--list]\n", argv[0]);
            return 2;
        }
    }

    platform::keepFreedMemory(); // as the game does
    // Declared before the window, so it is destroyed after it.
    bench::RunDir runDir;
    bench::BenchWindow window(1024, 768);
    if (window.window() == nullptr) {
        return 1;
    }
    bool ran = false;
    for (const bench::Scenario& scenario : bench::allScenarios()) {
        if (!only.empty() && scenario.name != only) {
            continue;
        }
        ran = true;
        // The scenario finishes before its report is printed, so console output stays out of the
        // timed frames.
        printReport(scenario, scenario.run(window, frames));
    }
    // Reached only with a name that matched nothing, since an empty `only` runs every entry.
    if (!ran) {
        std::fprintf(stderr, "unknown scenario \"%s\" (see --list)\n", only.c_str());
        return 2;
    }
    return 0;
}
