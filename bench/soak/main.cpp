// skarnvale_soak: plays the real game for a long time with scripted input (see
// SoakPlayer.h) and prints, per minute, the frame time (median and p99 of the time between
// pass starts, so it includes the 60 Hz pacing), the CPU time per frame, the resident memory
// and how the runs went. Memory should be flat after the first minute.
// Usage: skarnvale_soak [--minutes N] [--mode 3d|2d|both] [--life SECONDS]
// Run it under xvfb-run; with both, the 3D game plays first, then the 2D game.
#include "../BenchSupport.h"
#include "SoakPlayer.h"

#include "app/Application.h"
#include "audio/SoundEffects.h"
#include "platform/Input.h"
#include "platform/MemoryReuse.h"
#include "platform/Opciones.h"
#include "platform/Window.h"
#include "render/BitmapText.h"
#include "render/GlContext.h"
#include "render/GlState.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#define SOAK_LEAK_CHECK 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define SOAK_LEAK_CHECK 1
#endif
#endif
#ifdef SOAK_LEAK_CHECK
#include <sanitizer/lsan_interface.h>
#endif

namespace {

struct Options {
    int minutes = 30;
    bool play3D = true;
    bool play2D = true;
    double lifeSeconds = 150.0;
};

// The resident set size now (not the peak), in megabytes.
double residentMegabytes() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    long resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) /
           (1024.0 * 1024.0);
}

// The settings file both the application and each new player read: a 1024 x 768 window,
// the default keys, sound on, and the mode to play.
void writeSettings(bool mode3D) {
    std::ofstream file("opciones.txt", std::ios::trunc);
    file << "1024 768 1\n0\n87 83 68 65\n" << (mode3D ? 2 : 1) << "\n1\n30\n";
}

// Plays one mode for `minutes` and prints its lines. Returns false when the window closed.
bool soakMode(GLFWwindow* window, bool mode3D, const Options& options) {
    const char* name = mode3D ? "3d" : "2d";
    writeSettings(mode3D);
    platform::Opciones settings;
    std::unique_ptr<app::Application> application;
    {
        bench::ConsoleSilence quiet; // the network's training table and the game's lines
        application = std::make_unique<app::Application>(window, settings);
    }
    soak::SoakPlayer player(*application, mode3D, options.lifeSeconds);

    const soak::Clock::time_point start = soak::Clock::now();
    soak::Clock::time_point lastPass = start;
    double minuteCpuStart = bench::processCpuMilliseconds();
    double firstMinuteResident = 0.0;
    double lastResident = 0.0;
    bench::FrameTimes minute;
    int minutesDone = 0;
    bench::ConsoleSilence quiet;
    while (minutesDone < options.minutes) {
        if (platform::windowShouldClose(window)) {
            std::fprintf(stderr, "skarnvale_soak: the window closed\n");
            return false;
        }
        const soak::Clock::time_point now = soak::Clock::now();
        if (now != start && lastPass != start) {
            minute.ms.push_back(bench::millisecondsBetween(lastPass, now));
        }
        lastPass = now;
        player.step(now);
        application->runPass();

        if (now - start < std::chrono::minutes(minutesDone + 1)) {
            continue;
        }
        ++minutesDone;
        const double cpu = bench::processCpuMilliseconds();
        const double resident = residentMegabytes();
        const soak::RunTotals& runs = player.totals();
        std::printf("%s minute %d: frames %zu | frame median %.2f ms p99 %.2f ms | "
                    "cpu %.2f ms/frame | resident %.1f MB | runs ended %d (retried %d, "
                    "menu %d), kills %ld, gems %ld\n",
                    name, minutesDone, minute.ms.size(), minute.median(), minute.percentile(0.99),
                    minute.ms.empty() ? 0.0 : (cpu - minuteCpuStart) / minute.ms.size(), resident,
                    runs.deaths, runs.retries, runs.menuReturns, runs.kills, runs.gems);
        std::fflush(stdout);
        if (minutesDone == 1) {
            firstMinuteResident = resident;
        }
        lastResident = resident;
        minute.ms.clear();
        minuteCpuStart = cpu;
    }
    if (options.minutes > 1) {
        std::printf("%s: resident %.1f MB after the first minute, %.1f MB after the last: "
                    "growth %.1f MB\n",
                    name, firstMinuteResident, lastResident, lastResident - firstMinuteResident);
        std::fflush(stdout);
    }
    return true;
}

bool parse(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        const bool hasValue = i + 1 < argc;
        if (std::strcmp(argv[i], "--minutes") == 0 && hasValue) {
            options.minutes = std::max(1, std::atoi(argv[++i]));
        } else if (std::strcmp(argv[i], "--life") == 0 && hasValue) {
            options.lifeSeconds = std::max(5.0, std::atof(argv[++i]));
        } else if (std::strcmp(argv[i], "--mode") == 0 && hasValue) {
            const std::string mode = argv[++i];
            if (mode != "3d" && mode != "2d" && mode != "both") {
                return false;
            }
            options.play3D = mode != "2d";
            options.play2D = mode != "3d";
        } else {
            return false;
        }
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    Options options;
    if (!parse(argc, argv, options)) {
        std::fprintf(stderr, "usage: %s [--minutes N] [--mode 3d|2d|both] [--life SECONDS]\n",
                     argv[0]);
        return 2;
    }
    platform::keepFreedMemory(); // as the game does
    bench::RunDir runDir;
    if (!platform::initWindowSystem()) {
        std::fprintf(stderr, "skarnvale_soak: no display (run it under xvfb-run)\n");
        return 1;
    }
    GLFWwindow* window = platform::createGameWindow(1024, 768, "Skarnvale soak");
    char* glutArguments[] = {argv[0], nullptr};
    int glutArgumentCount = 1;
    render::initBitmapFonts(glutArgumentCount, glutArguments);
    if (window == nullptr) {
        platform::shutdownWindowSystem();
        return 1;
    }
    platform::makeContextCurrent(window);
    if (!render::initGlEntryPoints()) {
        std::fprintf(stderr, "skarnvale_soak: GLEW could not be initialised\n");
        return 1;
    }
    render::setViewport(1024, 768);

    bool open = true;
    if (options.play3D) {
        open = soakMode(window, true, options);
    }
    if (open && options.play2D) {
        soakMode(window, false, options);
    }
    audio::stopAllEffects();
#ifdef SOAK_LEAK_CHECK
    // Under ASan: the leak check runs now, with every game gone but the GL driver still
    // loaded. At exit the driver has been unloaded, and what it allocated would be reported
    // from "<unknown module>", with no name to tell it from ours.
    __lsan_do_leak_check();
#endif
    platform::shutdownWindowSystem();
    return 0;
}
