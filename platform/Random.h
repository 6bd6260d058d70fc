// Seeds for the game's random generators, drawn from the system's random device.
#pragma once

#include <cstdint>

namespace platform {

// One value of the system's random device. The device is opened once per process: opening
// it for every skull, piece or bullet spread would cost more than the rest of its making.
// Main thread only.
std::uint32_t systemSeed();

} // namespace platform
