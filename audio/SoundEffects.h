// Positional one-shot sound effects, played by one effects worker thread, and the listener
// that follows the 3D player.
#pragma once

#include "audio/SoundTables.h"

#include <glm/vec3.hpp>

#include <cstddef>
#include <cstdint>
#include <string>

namespace audio {

// Requests waiting for the worker beyond this many are skipped (and counted in `dropped`).
constexpr std::size_t effectQueueRoom = 1024;

// Asks the effects worker to play the WAV file `path` once at `position` (world
// coordinates, fixed for the whole effect) and returns at once: it never reads a file,
// opens the device or waits for the worker, and keeps nothing of the caller's. The first
// request of a file loads it ("CARGAAAAAAAAAAAAAAAANDO"); every later one, from any
// emitter, plays the same buffer. A file that failed to load is not tried again and plays
// nothing. Each effect takes a ring slot (printing the slot line). When OpenAL has no
// source left the effect is skipped with one console line. Without a device, the first
// request prints "errorcito" and "Error de contexto" and the rest are ignored. After
// stopAllEffects() it does nothing.
void playSoundAt(glm::vec3 position, const std::string& path);

// Starts the effects worker and has it open the device now, so that the first effect of a
// game neither waits for it nor takes the cores from that frame: opening a device loads and
// sets up the sound system, several milliseconds of CPU on a thread beside the game's.
// Returns at once and prints nothing (a missing device is still reported by the first
// request, as without it). Later calls, and calls after stopAllEffects(), do nothing.
void prepareEffects();

// Stops every effect still playing, finishes the worker thread and releases the effects'
// buffers, then returns; later requests play nothing. Safe to call more than once and from
// any thread but the worker. Runs by itself at process exit (before OpenAL's own
// teardown) for programs that never call it.
void stopAllEffects();

// Places the listener at `position` looking along `facing`, up being +y. Does nothing
// until the device is open; never opens it itself, so it is cheap on the main thread.
void updateListener(glm::vec3 position, glm::vec3 facing);

// What the effects worker has done so far in this process; `started + skipped == handled`.
struct EffectStats {
    std::uint64_t requested = 0; // taken into the queue by playSoundAt
    std::uint64_t dropped = 0;   // refused by playSoundAt with the queue full
    std::uint64_t pending = 0;   // in the queue, not yet taken by the worker
    std::uint64_t handled = 0;   // taken by the worker and started or skipped
    std::uint64_t started = 0;   // began to play
    std::uint64_t skipped = 0;   // no device, a file that failed to load, no source left
    std::uint64_t fileLoads = 0; // effect files loaded or tried: once per file per run
    std::uint64_t playing = 0;   // playing now
    bool workerRunning = false;  // the worker thread exists and has not been joined
    bool deviceTried = false;    // the worker has tried to open the device, or found it open
};

// A snapshot of the counters; never waits, and stays valid after stopAllEffects().
EffectStats effectStats();

} // namespace audio
