// The process's one random device.
#include "platform/Random.h"

#include "platform/RunTape.h"

#include <random>

namespace platform {

namespace {
std::uint32_t deviceSeed() {
    static std::random_device device;
    return device();
}
} // namespace

std::uint32_t systemSeed() {
    if (RunTape* tape = RunTape::installed()) {
        return tape->seed(deviceSeed);
    }
    return deviceSeed();
}

} // namespace platform
