// RunTape: a game's passes as they read the platform, recorded or played back.
//
// While a tape is installed and inside a pass, the clock, the cursor, the sizes and the focus
// answer from the pass's sample; key and button reads, seeds, wheel turns and the settings
// file read answer live and are noted (recording) or answer from the recording (playing).
// Outside a pass (music, pacing, the replay's own ESC) everything reads live. Playing, live
// wheel turns and cursor capture are ignored: the recording owns the game's view.
#pragma once

#include "platform/PassSample.h"

#include <cstdint>
#include <random>
#include <string>

struct GLFWwindow;

namespace platform {

class RunTape {
  public:
    enum class Mode { Idle, Recording, Playing };

    // Installs the tape (one at a time; the previous one comes back on destruction).
    RunTape();
    ~RunTape();
    RunTape(const RunTape&) = delete;
    RunTape& operator=(const RunTape&) = delete;

    // The installed tape, or null.
    static RunTape* installed();

    // Starts an empty recording whose seeds come from a generator seeded with `runSeed`.
    void record(std::uint32_t runSeed);
    // Plays `passes`, the bytes a recording with `runSeed` produced (see passBytes).
    void play(std::string passes, std::uint32_t runSeed);
    // Back to idle. A recorded pass under way joins the bytes first; a replayed one just
    // ends. The bytes recorded so far stay.
    void stop();

    // Recording: samples the clock and focus now; the cursor and sizes are sampled at their
    // first read in the pass (each costs the window system a round trip, so only what the
    // game reads). Playing: takes the next recorded pass; false (and idle) when there is none
    // left or it cannot be read.
    bool beginPass();
    // Recording: the pass joins the bytes. Playing: its recorded wheel turns are delivered.
    void endPass();

    Mode mode() const { return mode_; }
    bool inPass() const { return inPass_; }
    bool recording() const { return mode_ == Mode::Recording; }
    bool playing() const { return mode_ == Mode::Playing; }
    // Playing asked something the recording did not answer at that point (another key,
    // one seed too many): the game no longer follows the recording.
    bool diverged() const { return diverged_; }
    const PassSample& pass() const { return pass_; }
    // The recorded passes, coded one after the other.
    const std::string& passBytes() const { return bytes_; }
    long passCount() const { return passCount_; }

    // What the platform's reads call. `live` reads the real source.
    template <class Live> bool read(InputQuery query, int code, Live live) {
        if (mode_ == Mode::Playing) {
            return playedRead(query, code);
        }
        const bool answer = live();
        pass_.reads.push_back({query, code, answer});
        return answer;
    }
    // Inside a pass, the run's next seed; outside, `live`'s.
    std::uint32_t seed(std::uint32_t (*live)());
    FileProblem fileRead(const std::string& path, std::uint64_t cap, std::string& text);
    // True when a wheel turn from the window is to reach the game; notes it while recording.
    bool passWheel(double yOffset);
    bool capturesCursor() const { return mode_ != Mode::Playing; }
    // The pass's cursor and sizes; recording, `live` gives them at their first read.
    CursorPosition cursor(CursorPosition (*live)(GLFWwindow*), GLFWwindow* window);
    PixelSize windowSize(PixelSize (*live)(GLFWwindow*), GLFWwindow* window);
    PixelSize framebufferSize(PixelSize (*live)(GLFWwindow*), GLFWwindow* window);

  private:
    bool playedRead(InputQuery query, int code);

    Mode mode_ = Mode::Idle;
    bool inPass_ = false;
    bool diverged_ = false;
    bool deliveringWheel_ = false;
    bool cursorTaken_ = false;
    bool windowTaken_ = false;
    bool framebufferTaken_ = false;
    PassSample pass_;
    PassSample previous_;
    std::string bytes_;
    std::size_t readAt_ = 0;
    std::size_t inputAt_ = 0;
    std::uint32_t seedAt_ = 0;
    std::mt19937 seeds_;
    std::size_t fileAt_ = 0;
    long passCount_ = 0;
    RunTape* before_;
};

// The tape's reads for the platform's own functions: live when no tape is in a pass.
template <class Live> bool tapedRead(InputQuery query, int code, Live live) {
    RunTape* tape = RunTape::installed();
    if (tape == nullptr || !tape->inPass()) {
        return live();
    }
    return tape->read(query, code, live);
}

// The tape while it is in a pass, else null.
RunTape* tapeInPass();

} // namespace platform
