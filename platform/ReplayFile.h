// A replay file: a recorded game's passes behind a small header, compressed with zlib.
//
// Layout: the magic "SKRNREPL", the format version (one byte), the game's version (a length
// byte and its text), the mode (1 for 2D, 2 for 3D), the run's time as the table writes it
// (a length byte and its "%f" text), the run's seed (4 bytes), the steering network's values (a
// count and doubles), the length of the pass bytes (8 bytes), then the pass bytes compressed as one
// zlib stream. Numbers are little-endian.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

constexpr std::uint8_t replayFormatVersion = 1;
// The largest replay read: an hour of the busiest 3D play stays well under it.
constexpr std::uint64_t replayFileCap = 64u << 20;

struct Replay {
    int mode = 1;
    std::string timeText;
    std::uint32_t runSeed = 0;
    std::vector<double> network;
    std::string passes; // see RunTape::passBytes
};

// The file's bytes for `replay`, stamped with `gameVersion`.
std::string encodeReplay(const Replay& replay, const std::string& gameVersion);

enum class ReplayProblem { None, NotAReplay, OtherVersion, Damaged };

struct ReplayReading {
    ReplayProblem problem = ReplayProblem::None;
    std::string reason; // the refusal in a few words, empty when read
    Replay replay;
};

// Reads a replay written by this `gameVersion`. Anything else is refused without reading
// further: no magic (not a replay), another format or game version, a header or stream cut
// short or corrupt (damaged).
ReplayReading decodeReplay(std::string_view bytes, const std::string& gameVersion);

} // namespace platform
