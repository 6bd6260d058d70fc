// The shared sound tables and their ring counters.
#include "audio/SoundTables.h"

#include <iostream>
#include <string>

namespace audio {

std::array<ALuint, soundTableSize> soundBuffers{};
std::array<ALuint, soundTableSize> soundSources{};
std::uint32_t nextBufferSlot = 0;
std::uint32_t nextSourceSlot = 0;
std::mutex soundMutex;

int takeRingSlot(std::uint32_t& next) {
    std::lock_guard<std::mutex> lock(soundMutex);
    // The modulo keeps a counter that was set out of range inside the table.
    const std::uint32_t slot = next % soundTableSize;
    next = slot + 1 > soundTableSize - 1 ? 0 : slot + 1;
    std::cout << std::to_string(next) + std::to_string(slot) + "\n" << std::flush;
    return static_cast<int>(slot);
}

} // namespace audio
