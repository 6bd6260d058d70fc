// The state the effects worker and the WAV loader share: the buffer and source tables,
// their ring counters and the one mutex that guards them.
#pragma once

#include <AL/al.h>

#include <array>
#include <cstdint>
#include <mutex>

namespace audio {

constexpr int soundTableSize = 256;

// Buffer names filled by loadWav, one slot per load. The effects worker remembers the
// buffer of each file itself, so a slot handed out again after 256 loads loses nothing.
extern std::array<ALuint, soundTableSize> soundBuffers;
// The source each playing effect generated, by ring slot (a record only: the worker plays,
// polls and deletes the name it generated itself, never one read back from here).
extern std::array<ALuint, soundTableSize> soundSources;
extern std::uint32_t nextBufferSlot;
extern std::uint32_t nextSourceSlot;
// Guards both counters, both tables and the slot lines. Constant-initialised, so it exists
// before any static initialiser or thread can use it.
extern std::mutex soundMutex;

// Hands out the ring slot `next` names and advances it (wrapping after 255), printing the
// new counter directly followed by the slot taken, on one line. Takes soundMutex itself.
int takeRingSlot(std::uint32_t& next);

} // namespace audio
