// One-time opening of the OpenAL device and context.
#include "platform/AudioDevice.h"

#include <atomic>
#include <mutex>

namespace platform {

namespace {

std::once_flag openOnce;
AudioDevice openedDevice;
// Kept apart from openedDevice so that audioReady can poll it without entering call_once, where it
// could wait for a slow open.
std::atomic<bool> contextReady{false};

} // namespace

const AudioDevice& openAudioDevice() {
    std::call_once(openOnce, [] {
        openedDevice.device = alcOpenDevice(nullptr);
        if (openedDevice.device != nullptr) {
            openedDevice.context = alcCreateContext(openedDevice.device, nullptr);
        }
        if (openedDevice.context != nullptr) {
            openedDevice.contextCurrent = alcMakeContextCurrent(openedDevice.context) == ALC_TRUE;
        }
        // Stored last, also after a failure: a thread that reads true through the acquire load
        // sees the finished openedDevice.
        contextReady.store(openedDevice.contextCurrent, std::memory_order_release);
    });
    return openedDevice;
}

bool audioReady() {
    return contextReady.load(std::memory_order_acquire);
}

} // namespace platform
