// Command routing: to an installed recorder, or to the media player.
#include "platform/MediaCommands.h"

#include <iostream>

namespace platform {

namespace {
MediaCommandRecorder* recorder = nullptr;
} // namespace

MediaCommandRecorder::MediaCommandRecorder() : previous_(recorder) { recorder = this; }
MediaCommandRecorder::~MediaCommandRecorder() { recorder = previous_; }

void sendMediaCommand(const std::string& command) {
    if (recorder != nullptr) {
        recorder->record(command);
        return;
    }
    // Streaming playback lands with the audio device; until then commands are dropped.
    std::cout << "Orden de sonido ignorada: " << command << std::endl;
}

} // namespace platform
