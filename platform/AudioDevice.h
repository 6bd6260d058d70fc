// The process's one OpenAL device and context, opened by whichever user comes first
// (the media player's streaming thread or the effects worker) and never released.
#pragma once

#include <AL/alc.h>

namespace platform {

struct AudioDevice {
    ALCdevice* device = nullptr;   // null when no output device could be opened
    ALCcontext* context = nullptr; // created on `device`, current for the whole process
    bool contextCurrent = false;   // true when OpenAL calls reach a device
};

// Opens the default device and makes a context on it current, once per process: callers
// that arrive together wait for that single attempt and all get its result. A failure is
// not retried, so a machine without sound stays silent. Prints nothing: each user prints
// its own diagnostics. May wait for the device: never call it on the main thread.
const AudioDevice& openAudioDevice();

// True once a context is current. Never opens the device and never waits.
bool audioReady();

} // namespace platform
