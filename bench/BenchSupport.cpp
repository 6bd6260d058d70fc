// Hidden window, run folder, frame statistics and memory for the benchmarks.
#include "BenchSupport.h"

#include <sstream>

#include "render/GlContext.h"

#include <GLFW/glfw3.h>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <iostream>
#include <stdexcept>
#include <sys/resource.h>

namespace bench {

namespace fs = std::filesystem;

// The order matters: hints apply only to windows created after them, and GLEW and the render
// assets need a current context. Each early return leaves both window_ and assets_ null, so
// callers must check window() before they use assets().
BenchWindow::BenchWindow(int width, int height) {
    if (!glfwInit()) {
        std::cerr << "skarnvale_bench: no display (run it under xvfb-run)" << std::endl;
        return;
    }
    glfwWindowHint(GLFW_VISIBLE, GLFW_FALSE);
    window_ = glfwCreateWindow(width, height, "Skarnvale bench", nullptr, nullptr);
    if (window_ == nullptr) {
        std::cerr << "skarnvale_bench: the window could not be created" << std::endl;
        return;
    }
    glfwMakeContextCurrent(window_);
    // Swaps must not wait for the display's refresh, or that wait would be counted as frame time.
    glfwSwapInterval(0);
    if (!render::initGlEntryPoints()) {
        std::cerr << "skarnvale_bench: GLEW could not be initialised" << std::endl;
        glfwDestroyWindow(window_);
        window_ = nullptr;
        return;
    }
    assets_ = std::make_unique<render::RenderAssets>();
    render::RenderAssets::attach(window_, assets_.get());
    glViewport(0, 0, width, height);
}

BenchWindow::~BenchWindow() {
    assets_.reset(); // GL objects go while the context is still current
    if (window_ != nullptr) {
        glfwDestroyWindow(window_);
    }
    glfwTerminate();
}

RunDir::RunDir() {
    // mkdtemp overwrites the six X characters in place, so it needs this writable string, which
    // afterwards holds the real folder name.
    std::string pattern = (fs::temp_directory_path() / "skarnvale-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("mkdtemp failed");
    }
    root_ = pattern;
    fs::create_directories(root_ + "/play");
    fs::create_directories(root_ + "/Skarnvale/videojuego");
    // Seen from play, ../Skarnvale/videojuego/Codigo now leads to the built assets without copying
    // them.
    fs::create_directory_symlink(SKARNVALE_ASSET_TREE, root_ + "/Skarnvale/videojuego/Codigo");
    previous_ = fs::current_path().string();
    fs::current_path(root_ + "/play");
}

// Steps out of the folder before deleting it. The error_code overloads report failures without
// throwing from a destructor, and remove_all deletes the link itself, not the asset tree behind
// it.
RunDir::~RunDir() {
    std::error_code ignored;
    fs::current_path(previous_, ignored);
    fs::remove_all(root_, ignored);
}

double FrameTimes::percentile(double fraction) const {
    if (ms.empty()) {
        return 0.0;
    }
    std::vector<double> sorted = ms;
    std::sort(sorted.begin(), sorted.end());
    // The rank counts from 1: with 10 frames, 0.25 gives ceil(2.5) = 3, the third fastest, at
    // index 2. A fraction of 0 gives rank 0, which the clamp raises to the fastest frame.
    auto rank = static_cast<size_t>(std::ceil(fraction * static_cast<double>(sorted.size())));
    return sorted[std::clamp<size_t>(rank, 1, sorted.size()) - 1];
}

int FrameTimes::over(double budgetMs) const {
    return static_cast<int>(
        std::count_if(ms.begin(), ms.end(), [budgetMs](double t) { return t > budgetMs; }));
}

FrameTimes cpuOfFramesOver(const FrameTimes& wall, const FrameTimes& cpu, double wallMs) {
    FrameTimes slow;
    const size_t frames = std::min(wall.ms.size(), cpu.ms.size());
    for (size_t i = 0; i < frames; ++i) {
        if (wall.ms[i] > wallMs) {
            slow.ms.push_back(cpu.ms[i]);
        }
    }
    return slow;
}

double processCpuMilliseconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1000.0 + static_cast<double>(now.tv_nsec) / 1e6;
}

double peakResidentMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // Linux reports ru_maxrss in kilobytes.
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

std::string fixed(double value, int decimals) {
    std::ostringstream text;
    text.setf(std::ios::fixed);
    text.precision(decimals);
    text << value;
    return text.str();
}

} // namespace bench
