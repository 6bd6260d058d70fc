// What one pass of a recorded game read from the platform, and its compact byte form.
//
// Design note: a pass is sampled once (clock, cursor, window and framebuffer sizes, focus)
// and every read of those in the pass answers from the sample. Key and button reads answer
// live while recording and are kept in the order they were made, with their answers, so a
// replay answers them exactly as they were answered, sticky presses included; a replay that
// asks in another order has diverged. Seeds, wheel turns and the settings file read during
// the pass are kept the same way, except the seeds: a recorded run draws them from one
// generator seeded once (the tape keeps that seed), so a pass keeps only how many it drew.
#pragma once

#include "platform/Clock.h"
#include "platform/Input.h"
#include "platform/RegularFile.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The kinds of key and button reads a game makes.
enum class InputQuery : std::uint8_t {
    KeyPressed,
    ButtonPressed,
    KeyPressedSinceMark,
    ButtonPressedSinceMark,
    KeyHeldDown,
    AnyPressSinceMark,
};

struct InputRead {
    InputQuery query = InputQuery::KeyPressed;
    int code = 0;
    bool answer = false;
    bool operator==(const InputRead& other) const {
        return query == other.query && code == other.code && answer == other.answer;
    }
};

struct FileRead {
    FileProblem problem = FileProblem::None;
    std::string text;
    bool operator==(const FileRead& other) const {
        return problem == other.problem && text == other.text;
    }
};

struct PassSample {
    Ticks clock = 0;
    CursorPosition cursor;
    PixelSize window;
    PixelSize framebuffer;
    bool focused = true;
    std::vector<InputRead> reads;
    std::uint32_t seedsDrawn = 0;
    std::vector<double> wheel; // vertical offsets, in arrival order
    std::vector<FileRead> files;

    bool operator==(const PassSample& other) const;
};

// Appends `pass` to `out`, coded against the pass before it (a default one for the first):
// unchanged cursor and sizes cost a bit each, the clock its difference.
void appendPass(std::string& out, const PassSample& pass, const PassSample& previous);

// Reads the pass at `at` (advanced past it) coded against `previous`. False, with `pass`
// unspecified, when the bytes end early or hold impossible counts.
bool readPass(std::string_view bytes, std::size_t& at, const PassSample& previous,
              PassSample& pass);

} // namespace platform
