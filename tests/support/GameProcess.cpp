// Process control with fork/exec, input with xdotool, screenshots with XGetImage.
#include "support/GameProcess.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace test {

namespace {
// Xlib's default handler exits the process; a window that vanished is an ordinary
// outcome here (the game may have just closed), so report nothing and carry on.
int ignoreXError(Display*, XErrorEvent*) {
    return 0;
}
} // namespace

// Coordinates outside the picture are clamped to its nearest edge, so in a picture 1024 wide x =
// 1024 reads column 1023 and x = -3 reads column 0. Each pixel takes three bytes, stored row by
// row.
Screenshot::Rgb Screenshot::at(int x, int y) const {
    x = std::max(0, std::min(width - 1, x));
    y = std::max(0, std::min(height - 1, y));
    size_t i = (static_cast<size_t>(y) * width + x) * 3;
    return {rgb[i], rgb[i + 1], rgb[i + 2]};
}

// Maps -1..1 onto the picture: at 1024 by 768, (-0.25, -0.8) becomes column 384, row 691. The
// point (1, -1) lands one past the last column and row, and at() pulls it back inside.
Screenshot::Rgb Screenshot::atNormalised(double nx, double ny) const {
    return at(static_cast<int>((nx + 1.0) / 2.0 * width),
              static_cast<int>((1.0 - ny) / 2.0 * height));
}

double Screenshot::meanBrightness(double nx0, double ny0, double nx1, double ny1) const {
    int x0 = static_cast<int>((nx0 + 1.0) / 2.0 * width);
    int x1 = static_cast<int>((nx1 + 1.0) / 2.0 * width);
    // Rows count downwards while ny grows upwards, so the upper bound ny1 gives the first row. For
    // ny from -1 to 0 in a picture 768 high, rows 384 to 767 are read.
    int y0 = static_cast<int>((1.0 - ny1) / 2.0 * height);
    int y1 = static_cast<int>((1.0 - ny0) / 2.0 * height);
    double sum = 0.0;
    long count = 0;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            Rgb p = at(x, y);
            sum += (p.r + p.g + p.b) / 3.0;
            ++count;
        }
    }
    // A box too thin to hold a pixel, or an empty screenshot, gives 0 instead of a division by
    // zero.
    return count > 0 ? sum / count : 0.0;
}

bool showsPicture(const Screenshot& shot) {
    return shot.width > 0 && shot.meanBrightness(-1, -1, 1, 1) > 5.0;
}

// Both pictures are sampled by normalised position, so they may differ in size. The result counts
// grid points, not real pixels: the full box from -1 to 1 has about 400 steps each way, whatever
// the window size.
size_t differingPixels(const Screenshot& first, const Screenshot& second, double nx0, double ny0,
                       double nx1, double ny1) {
    size_t different = 0;
    for (double ny = ny0; ny < ny1; ny += 0.005) {
        for (double nx = nx0; nx < nx1; nx += 0.005) {
            Screenshot::Rgb p = first.atNormalised(nx, ny);
            Screenshot::Rgb q = second.atNormalised(nx, ny);
            if (std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) > 30) {
                ++different;
            }
        }
    }
    return different;
}

size_t Screenshot::pixelsDifferingFrom(const Screenshot& other, int threshold) const {
    if (width != other.width || height != other.height) {
        return static_cast<size_t>(width) * static_cast<size_t>(height);
    }
    size_t different = 0;
    for (size_t i = 0; i + 2 < rgb.size(); i += 3) {
        // The bytes are promoted to int before the subtraction, so 10 - 20 is -10 and doesn't
        // wrap. With a threshold of 30, differences of 10, 10 and 10 do not count, but 10, 10 and
        // 11 do.
        if (std::abs(rgb[i] - other.rgb[i]) + std::abs(rgb[i + 1] - other.rgb[i + 1]) +
                std::abs(rgb[i + 2] - other.rgb[i + 2]) >
            threshold) {
            ++different;
        }
    }
    return different;
}

// The rgb bytes go out unchanged, because P6 also expects rows from the top and red, green, blue
// order.
void Screenshot::save(const std::string& path) const {
    std::ofstream out(path, std::ios::binary);
    out << "P6\n" << width << " " << height << "\n255\n";
    out.write(reinterpret_cast<const char*>(rgb.data()), static_cast<std::streamsize>(rgb.size()));
}

GameProcess::GameProcess(const std::string& options) : GameProcess(options, nullptr) {}

GameProcess::GameProcess(const std::string& options,
                         const std::function<void(const TempRunDir&)>& prepare)
    : runDir_(false) {
    if (!options.empty()) {
        runDir_.write("opciones.txt", options);
    }
    // This runs after opciones.txt is written, so the callback can still replace it, and before
    // launch(), so the game starts with its changes in place.
    if (prepare) {
        prepare(runDir_);
    }
    launch_.workingFolder = runDir_.playDir();
    outputPath_ = runDir_.file("console.log");
    launch();
}

GameProcess::GameProcess(const Launch& how) : runDir_(false), launch_(how) {
    if (launch_.workingFolder.empty()) {
        launch_.workingFolder = runDir_.playDir();
    }
    // The console log stays in the run folder even when the caller chose another working folder.
    outputPath_ = runDir_.file("console.log");
    launch();
}

void GameProcess::launch() {
    const PreparedLaunch prepared(launch_);
    pid_ = ::fork();
    if (pid_ == 0) {
        int devNull = ::open("/dev/null", O_RDONLY);
        // O_TRUNC empties the log at each start, so a second launch isn't judged by the first
        // one's messages. Standard output and error share this one descriptor and its file
        // position, so neither overwrites the other.
        int log = ::open(outputPath_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ::dup2(devNull, STDIN_FILENO);
        ::dup2(log, STDOUT_FILENO);
        ::dup2(log, STDERR_FILENO);
        prepared.exec();
    }
}

// running() first collects a game that has already ended. One still alive is killed and waited for
// here, before the members, the run folder among them, are destroyed.
GameProcess::~GameProcess() {
    if (running()) {
        ::kill(pid_, SIGKILL);
        int status = 0;
        ::waitpid(pid_, &status, 0);
    }
}

void GameProcess::pause(Seconds duration) {
    std::this_thread::sleep_for(std::chrono::duration_cast<std::chrono::milliseconds>(duration));
}

// Blocks until the command ends and returns what it printed. The arguments pass through a shell,
// so quoting in them counts. Errors are discarded, and a failed command shows only as missing
// text.
std::string GameProcess::xdotool(const std::string& arguments) const {
    std::string command = "xdotool " + arguments + " 2>/dev/null";
    std::string result;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        char buffer[256];
        while (std::fgets(buffer, sizeof(buffer), pipe) != nullptr) {
            result += buffer;
        }
        ::pclose(pipe);
    }
    return result;
}

bool GameProcess::waitForWindow(Seconds timeout, Seconds poll) {
    auto end = std::chrono::steady_clock::now() + timeout;
    // Two retries allow three starts in all. They share the one deadline set above.
    int retries = 2;
    while (std::chrono::steady_clock::now() < end) {
        if (!running()) {
            // A heavily loaded X server now and then refuses a new client; the game then
            // says so and exits before any window. That is the test machine, not the game.
            if (retries-- > 0 && output().find("Failed to open display") != std::string::npos) {
                std::fprintf(stderr, "the X server refused the game; starting it again\n");
                pause(Seconds(0.5));
                launch();
                continue;
            }
            return false;
        }
        std::istringstream ids(xdotool("search --onlyvisible --pid " + std::to_string(pid_) +
                                       " --name '^Skarnvale$'"));
        unsigned long id = 0;
        if (ids >> id) {
            windowId_ = id;
            readWindowSize();
            return width_ > 0 && height_ > 0;
        }
        pause(poll);
    }
    return false;
}

void GameProcess::readWindowSize() {
    std::istringstream geometry(xdotool("getwindowgeometry --shell " + std::to_string(windowId_)));
    std::string line;
    // When the window is gone no line matches, and the previous size stays.
    while (std::getline(geometry, line)) {
        if (line.rfind("WIDTH=", 0) == 0) {
            width_ = std::stoi(line.substr(6));
        } else if (line.rfind("HEIGHT=", 0) == 0) {
            height_ = std::stoi(line.substr(7));
        }
    }
}

void GameProcess::focusWindow() {
    xdotool("windowfocus " + std::to_string(windowId_));
    pause(Seconds(0.05));
}

void GameProcess::moveTo(double nx, double ny) {
    int x = static_cast<int>(std::lround((nx + 1.0) / 2.0 * width_));
    int y = static_cast<int>(std::lround((1.0 - ny) / 2.0 * height_));
    xdotool("mousemove --window " + std::to_string(windowId_) + " " + std::to_string(x) + " " +
            std::to_string(y));
    pause(Seconds(0.05));
}

// The bare -- ends the options, so a negative offset such as -40 is not read as one.
void GameProcess::moveBy(int dx, int dy) {
    xdotool("mousemove_relative -- " + std::to_string(dx) + " " + std::to_string(dy));
    pause(Seconds(0.05));
}

void GameProcess::click(double nx, double ny) {
    moveTo(nx, ny);
    xdotool("mousedown 1");
    // The button stays down for a while so that the game has time to see it pressed before the
    // release.
    pause(Seconds(0.1));
    xdotool("mouseup 1");
    pause(Seconds(0.05));
}

void GameProcess::keyDown(const std::string& key) {
    xdotool("keydown " + key);
}
void GameProcess::keyUp(const std::string& key) {
    xdotool("keyup " + key);
}

void GameProcess::tapKey(const std::string& key) {
    keyDown(key);
    pause(Seconds(0.1));
    keyUp(key);
}

Screenshot GameProcess::screenshot() const {
    Screenshot shot;
    // The handler applies to the whole process and must be in place before the requests below,
    // since the window may vanish at any moment.
    XSetErrorHandler(ignoreXError);
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr || windowId_ == 0) {
        if (display != nullptr) {
            XCloseDisplay(display);
        }
        return shot;
    }
    // The size comes from the last readWindowSize(). If the window has shrunk since, the request
    // reaches outside it and fails, and the caller gets an empty screenshot.
    XImage* image = XGetImage(display, windowId_, 0, 0, static_cast<unsigned>(width_),
                              static_cast<unsigned>(height_), AllPlanes, ZPixmap);
    if (image != nullptr) {
        shot.width = width_;
        shot.height = height_;
        shot.rgb.resize(static_cast<size_t>(width_) * height_ * 3);
        for (int y = 0; y < height_; ++y) {
            for (int x = 0; x < width_; ++x) {
                unsigned long pixel = XGetPixel(image, x, y);
                size_t i = (static_cast<size_t>(y) * width_ + x) * 3;
                // The fixed shifts fit a layout with eight bits per channel and red on top: pixel
                // 0x336699 gives 0x33, 0x66 and 0x99.
                shot.rgb[i] = static_cast<uint8_t>((pixel & image->red_mask) >> 16);
                shot.rgb[i + 1] = static_cast<uint8_t>((pixel & image->green_mask) >> 8);
                shot.rgb[i + 2] = static_cast<uint8_t>(pixel & image->blue_mask);
            }
        }
        XDestroyImage(image);
    }
    XCloseDisplay(display);
    return shot;
}

std::string GameProcess::output() const {
    std::ifstream in(outputPath_);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

bool GameProcess::waitForOutput(const std::string& text, Seconds timeout) {
    auto end = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < end) {
        if (output().find(text) != std::string::npos) {
            return true;
        }
        pause(Seconds(0.1));
    }
    // A last look catches text that arrived during the final pause.
    return output().find(text) != std::string::npos;
}

size_t GameProcess::outputCount(const std::string& text) const {
    const std::string all = output();
    size_t count = 0;
    // Searching on from at + 1 also counts overlapping matches: "aa" stands twice in "aaa".
    for (size_t at = all.find(text); at != std::string::npos; at = all.find(text, at + 1)) {
        ++count;
    }
    return count;
}

bool GameProcess::waitForOutputCount(const std::string& text, size_t count, Seconds timeout) {
    auto end = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < end) {
        if (outputCount(text) >= count) {
            return true;
        }
        pause(Seconds(0.1));
    }
    return outputCount(text) >= count;
}

bool GameProcess::running() {
    // Once the game is collected pid_ is -1, which waitpid would take to mean any child.
    if (pid_ <= 0) {
        return false;
    }
    int status = 0;
    pid_t done = ::waitpid(pid_, &status, WNOHANG);
    if (done == pid_) {
        exitStatus_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1000;
        // The system keeps only the low eight bits of an exit status, so an exit with -1 arrives
        // as 255 and is turned back here: 255 - 256 = -1. Statuses up to 127 stay as they are.
        if (WIFEXITED(status) && WEXITSTATUS(status) > 127) {
            exitStatus_ = WEXITSTATUS(status) - 256;
        }
        // A status can be collected only once, so it is kept in exitStatus_ and later calls stop
        // at the check above.
        pid_ = -1;
        return false;
    }
    return done == 0;
}

int GameProcess::waitForExit(Seconds timeout) {
    auto end = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < end) {
        if (!running()) {
            return exitStatus_;
        }
        pause(Seconds(0.05));
    }
    // A time-out leaves the game running, so running() tells it apart from a death by signal,
    // which gives the same number.
    return -1000;
}

} // namespace test
