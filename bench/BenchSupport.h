// What every benchmark scenario needs: a hidden 1024 x 768 GL window with render assets,
// a private run folder where the game's asset path resolves, frame timing statistics
// and the peak resident memory.
#pragma once

#include "render/RenderAssets.h"

#include <chrono>
#include <iostream>
#include <memory>
#include <streambuf>
#include <string>
#include <vector>

struct GLFWwindow;

namespace bench {

using Clock = std::chrono::steady_clock;

// Milliseconds between two steady-clock readings.
inline double millisecondsBetween(Clock::time_point start, Clock::time_point end) {
    return std::chrono::duration<double, std::milli>(end - start).count();
}

// The hidden window with its context current, GLEW loaded and render assets attached.
class BenchWindow {
  public:
    // Prints a diagnostic and leaves window() null when there is no display or no GL.
    BenchWindow(int width, int height);
    ~BenchWindow();
    BenchWindow(const BenchWindow&) = delete;
    BenchWindow& operator=(const BenchWindow&) = delete;

    GLFWwindow* window() const { return window_; }
    render::RenderAssets& assets() { return *assets_; }

  private:
    GLFWwindow* window_ = nullptr;
    std::unique_ptr<render::RenderAssets> assets_;
};

// <tmp>/play as the working directory, <tmp>/Skarnvale/videojuego/Codigo linking the
// built asset tree, removed again on destruction.
class RunDir {
  public:
    RunDir();
    ~RunDir();
    RunDir(const RunDir&) = delete;
    RunDir& operator=(const RunDir&) = delete;

  private:
    std::string root_;
    std::string previous_;
};

// Per-frame work times of one scenario run.
struct FrameTimes {
    std::vector<double> ms;

    double percentile(double fraction) const; // nearest-rank; 0 for no frames
    double median() const { return percentile(0.5); }
    double max() const { return percentile(1.0); }
    int over(double budgetMs) const;
};

// The CPU time of the frames whose work took longer than `wallMs`; `wall` and `cpu` hold the
// same frames in the same order. A slow frame that used no more CPU than the median frame had
// no more to do: it waited for the cores.
FrameTimes cpuOfFramesOver(const FrameTimes& wall, const FrameTimes& cpu, double wallMs);

// CPU time used by all threads of the process so far, in milliseconds. Unlike wall time
// it barely moves when other programs compete for the cores.
double processCpuMilliseconds();

// Peak resident set size of the process so far, in megabytes.
double peakResidentMegabytes();

// `value` with a fixed number of decimals.
std::string fixed(double value, int decimals = 2);

// Swallows the game's console lines while it lives (scenarios time frames, not printing).
class ConsoleSilence {
  public:
    ConsoleSilence() : console_(std::cout.rdbuf(&silence_)) {}
    ~ConsoleSilence() { std::cout.rdbuf(console_); }
    ConsoleSilence(const ConsoleSilence&) = delete;
    ConsoleSilence& operator=(const ConsoleSilence&) = delete;

  private:
    class NullBuffer : public std::streambuf {
      protected:
        int overflow(int c) override { return traits_type::not_eof(c); }
        std::streamsize xsputn(const char*, std::streamsize n) override { return n; }
    };
    NullBuffer silence_;
    std::streambuf* console_;
};

// Tops `list` up to `count` entries made by `make()`, or trims its oldest down to it.
template <class Entity, class Make>
void fillTo(std::vector<std::shared_ptr<Entity>>& list, int count, Make make) {
    const auto wanted = static_cast<size_t>(count);
    if (list.size() > wanted) {
        list.erase(list.begin(), list.begin() + static_cast<std::ptrdiff_t>(list.size() - wanted));
    }
    while (list.size() < wanted) {
        list.push_back(make());
    }
}

} // namespace bench
