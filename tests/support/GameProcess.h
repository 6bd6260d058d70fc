// End-to-end driver: starts the built game in a private run folder, finds its window,
// clicks and types with xdotool (real X input through the real GLFW path), takes
// screenshots of the window and reads what the game printed.
#pragma once

#include "support/Launch.h"
#include "support/TempRunDir.h"

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace test {

struct Screenshot {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgb; // row 0 at the top

    struct Rgb {
        int r, g, b;
    };
    Rgb at(int x, int y) const;
    // Pixel at normalised screen coordinates (ny = 1 at the top).
    Rgb atNormalised(double nx, double ny) const;
    // Mean brightness (0..255) over a normalised box.
    double meanBrightness(double nx0, double ny0, double nx1, double ny1) const;
    // Pixels that differ clearly (summed channel difference above `threshold`) from the
    // same pixels of `other`; all of them when the sizes differ.
    size_t pixelsDifferingFrom(const Screenshot& other, int threshold = 30) const;
    // Writes a binary PPM, for looking at a failure.
    void save(const std::string& path) const;
};

// The screen shows something: a menu, a game, anything brighter than a black window.
bool showsPicture(const Screenshot& shot);
// Pixels of one normalised box that differ clearly between two screenshots, sampled on a
// grid of 0.005.
size_t differingPixels(const Screenshot& first, const Screenshot& second, double nx0, double ny0,
                       double nx1, double ny1);

// For GameProcess::waitForLines: the first line holds a number above zero, as the scores
// file does once a time is stored.
inline bool startsWithAStoredTime(const std::vector<std::string>& lines) {
    return !lines.empty() && std::strtof(lines[0].c_str(), nullptr) > 0.0f;
}

class GameProcess {
  public:
    using Seconds = std::chrono::duration<double>;

    // Starts the game with `options` as opciones.txt (none when empty), standard input closed.
    explicit GameProcess(const std::string& options = "");
    // The same, after `prepare` has changed the run folder (its asset tree, its files).
    GameProcess(const std::string& options, const std::function<void(const TempRunDir&)>& prepare);
    // Starts `how` instead (another binary, environment or folder); with no working folder
    // given it starts in the run folder, like the constructor above.
    explicit GameProcess(const Launch& how);
    ~GameProcess();
    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;

    const TempRunDir& runDir() const { return runDir_; }

    // Waits for the game's window to be mapped, looking every `poll`; false on time-out or
    // early exit.
    bool waitForWindow(Seconds timeout = Seconds(30), Seconds poll = Seconds(0.1));
    int windowWidth() const { return width_; }
    int windowHeight() const { return height_; }
    // Reads the window's size again (after a switch to or from fullscreen): clicks and
    // screenshots use it from here on.
    void readWindowSize();
    // Gives the game's window the keyboard focus.
    void focusWindow();

    // Moves the pointer to a normalised point and clicks the left button.
    void click(double nx, double ny);
    void moveTo(double nx, double ny);
    // Moves the pointer by a number of pixels from where it is (mouse look in a 3D game).
    void moveBy(int dx, int dy);
    void keyDown(const std::string& key);
    void keyUp(const std::string& key);
    void tapKey(const std::string& key);

    Screenshot screenshot() const;
    // Waits until `predicate` holds for a screenshot; false on time-out.
    template <typename Predicate>
    bool waitForScreen(Predicate predicate, Seconds timeout = Seconds(10)) {
        auto end = std::chrono::steady_clock::now() + timeout;
        while (std::chrono::steady_clock::now() < end) {
            if (predicate(screenshot())) {
                return true;
            }
            pause(Seconds(0.1));
        }
        return false;
    }

    // Waits until `predicate` holds for the lines of a file in the run folder (a save lands
    // a moment after the console line that announces it); returns the lines last read.
    template <typename Predicate>
    std::vector<std::string> waitForLines(const std::string& name, Predicate predicate,
                                          Seconds timeout = Seconds(10)) {
        return waitForFileLines(runDir_.file(name), predicate, timeout);
    }
    // The same for a file anywhere (a game started in a folder of its own choosing).
    template <typename Predicate>
    static std::vector<std::string> waitForFileLines(const std::string& path, Predicate predicate,
                                                     Seconds timeout = Seconds(10)) {
        auto end = std::chrono::steady_clock::now() + timeout;
        std::vector<std::string> lines = readFileLines(path);
        while (!predicate(lines) && std::chrono::steady_clock::now() < end) {
            pause(Seconds(0.1));
            lines = readFileLines(path);
        }
        return lines;
    }

    // Everything the game wrote to standard output and error so far.
    std::string output() const;
    bool waitForOutput(const std::string& text, Seconds timeout = Seconds(10));
    // How often `text` stands in the output so far, and a wait until it stands `count` times.
    size_t outputCount(const std::string& text) const;
    bool waitForOutputCount(const std::string& text, size_t count, Seconds timeout = Seconds(10));

    // Waits for the process to end and returns its exit status (-1000 on time-out or a signal).
    int waitForExit(Seconds timeout = Seconds(10));
    bool running();
    pid_t pid() const { return pid_; }

    static void pause(Seconds duration);

  private:
    void launch();
    std::string xdotool(const std::string& arguments) const;

    TempRunDir runDir_;
    Launch launch_;
    std::string outputPath_;
    pid_t pid_ = -1;
    int exitStatus_ = -1000;
    unsigned long windowId_ = 0;
    int width_ = 0;
    int height_ = 0;
};

} // namespace test
