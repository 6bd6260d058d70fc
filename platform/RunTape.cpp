// Recording and playing back a game's passes.
#include "platform/RunTape.h"

#include "platform/InputEvents.h"

namespace platform {

namespace {
RunTape* installedTape = nullptr;
} // namespace

RunTape::RunTape() : before_(installedTape) {
    installedTape = this;
}

// Puts back the tape found at construction, so nested tapes must be destroyed in reverse order of
// their making.
RunTape::~RunTape() {
    installedTape = before_;
}

RunTape* RunTape::installed() {
    return installedTape;
}

RunTape* tapeInPass() {
    return installedTape != nullptr && installedTape->inPass() ? installedTape : nullptr;
}

// Only the first call in a recorded pass asks the window; later ones repeat that answer, so the
// whole pass sees one position. Playing, `live` is not called.
CursorPosition RunTape::cursor(CursorPosition (*live)(GLFWwindow*), GLFWwindow* window) {
    if (mode_ == Mode::Recording && !cursorTaken_) {
        pass_.cursor = live(window);
        cursorTaken_ = true;
    }
    return pass_.cursor;
}

PixelSize RunTape::windowSize(PixelSize (*live)(GLFWwindow*), GLFWwindow* window) {
    if (mode_ == Mode::Recording && !windowTaken_) {
        pass_.window = live(window);
        windowTaken_ = true;
    }
    return pass_.window;
}

PixelSize RunTape::framebufferSize(PixelSize (*live)(GLFWwindow*), GLFWwindow* window) {
    if (mode_ == Mode::Recording && !framebufferTaken_) {
        pass_.framebuffer = live(window);
        framebufferTaken_ = true;
    }
    return pass_.framebuffer;
}

// Clears the earlier bytes, so passBytes() must be taken before recording again. The seed
// generator and previous_ start here just as they do in play(), which lets the first pass decode
// against the same empty sample.
void RunTape::record(std::uint32_t runSeed) {
    stop();
    mode_ = Mode::Recording;
    seeds_.seed(runSeed);
    bytes_.clear();
    previous_ = PassSample{};
    passCount_ = 0;
    diverged_ = false;
}

void RunTape::play(std::string passes, std::uint32_t runSeed) {
    stop();
    mode_ = Mode::Playing;
    seeds_.seed(runSeed);
    bytes_ = std::move(passes);
    readAt_ = 0;
    previous_ = PassSample{};
    passCount_ = 0;
    diverged_ = false;
}

// endPass looks at both inPass_ and mode_, so it has to run before either is reset.
void RunTape::stop() {
    if (inPass_ && mode_ == Mode::Recording) {
        endPass();
    }
    // A replay stopped inside a pass ends there: what it did not ask is not a divergence.
    inPass_ = false;
    mode_ = Mode::Idle;
}

bool RunTape::beginPass() {
    if (inPass_) {
        endPass();
    }
    if (mode_ == Mode::Recording) {
        pass_ = PassSample{};
        // inPass_ is still false here, so the clock and focus come from the real sources and not
        // from the sample being filled.
        pass_.clock = gameClock();
        // What the pass does not read stays as it was: the coding then spends nothing on it.
        pass_.cursor = previous_.cursor;
        pass_.window = previous_.window;
        pass_.framebuffer = previous_.framebuffer;
        cursorTaken_ = windowTaken_ = framebufferTaken_ = false;
        pass_.focused = windowFocused() && !windowIconified();
    } else if (mode_ == Mode::Playing) {
        // Each pass is decoded against the one before it, so passes can only be taken in order. At
        // the end or on a bad pass the tape goes idle and reads turn live again.
        if (readAt_ >= bytes_.size() || !readPass(bytes_, readAt_, previous_, pass_)) {
            mode_ = Mode::Idle;
            return false;
        }
        inputAt_ = seedAt_ = fileAt_ = 0;
    } else {
        return false;
    }
    inPass_ = true;
    return true;
}

// Does nothing outside a pass, so a second call neither counts nor codes a pass twice.
void RunTape::endPass() {
    if (!inPass_) {
        return;
    }
    inPass_ = false;
    ++passCount_;
    if (mode_ == Mode::Recording) {
        // Must come before previous_ is replaced below, since the pass is coded against its
        // predecessor.
        appendPass(bytes_, pass_, previous_);
    } else if (mode_ == Mode::Playing) {
        // Reads the recording made that this replay did not: it asked less than the game did.
        if (inputAt_ != pass_.reads.size() || seedAt_ != pass_.seedsDrawn ||
            fileAt_ != pass_.files.size()) {
            diverged_ = true;
        }
        // While playing, passWheel lets turns through only while this flag is up, which tells the
        // recorded turns from live ones.
        deliveringWheel_ = true;
        for (double offset : pass_.wheel) {
            deliverScroll(nullptr, 0.0, offset);
        }
        deliveringWheel_ = false;
    }
    previous_ = std::move(pass_);
    // A moved-from sample has unspecified contents, so it is reset explicitly.
    pass_ = PassSample{};
}

// Reads are matched by position, not searched for. If A then B were recorded and the game asks B
// first, A's entry is used up, the answer is false and the replay counts as diverged.
bool RunTape::playedRead(InputQuery query, int code) {
    if (inputAt_ >= pass_.reads.size()) {
        diverged_ = true;
        return false;
    }
    const InputRead& read = pass_.reads[inputAt_++];
    if (read.query != query || read.code != code) {
        diverged_ = true;
        return false;
    }
    return read.answer;
}

// Only the number of seeds is recorded: the same runSeed makes the generator repeat their values.
// Outside a pass the generator is not advanced, so such calls cannot shift the run's sequence.
std::uint32_t RunTape::seed(std::uint32_t (*live)()) {
    if (!inPass_) {
        return live();
    }
    if (mode_ == Mode::Playing) {
        if (seedAt_ >= pass_.seedsDrawn) {
            diverged_ = true;
        }
        ++seedAt_;
    } else {
        ++pass_.seedsDrawn;
    }
    return static_cast<std::uint32_t>(seeds_());
}

// A played read gives back the recorded text and problem without touching the disk. One read more
// than was recorded marks the divergence and reads the real file.
FileProblem RunTape::fileRead(const std::string& path, std::uint64_t cap, std::string& text) {
    if (!inPass_) {
        return readRegularFile(path, cap, text);
    }
    if (mode_ == Mode::Playing) {
        if (fileAt_ >= pass_.files.size()) {
            diverged_ = true;
            return readRegularFile(path, cap, text);
        }
        const FileRead& read = pass_.files[fileAt_++];
        text = read.text;
        return read.problem;
    }
    const FileProblem problem = readRegularFile(path, cap, text);
    // A failed read is noted with empty text, so only its problem is played back.
    pass_.files.push_back({problem, problem == FileProblem::None ? text : std::string()});
    return problem;
}

bool RunTape::passWheel(double yOffset) {
    if (mode_ == Mode::Playing) {
        return deliveringWheel_;
    }
    if (inPass_ && mode_ == Mode::Recording) {
        pass_.wheel.push_back(yOffset);
    }
    return true;
}

} // namespace platform
