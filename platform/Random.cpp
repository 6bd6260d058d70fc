// The process's one random device.
#include "platform/Random.h"

#include <random>

namespace platform {

std::uint32_t systemSeed() {
    static std::random_device device;
    return device();
}

} // namespace platform
