// Command routing: to an installed recorder, or to the streaming media player.
#include "platform/MediaCommands.h"

#include "platform/MediaPlayer.h"

#include <iostream>

namespace platform {

namespace {
MediaCommandRecorder* recorder = nullptr;
} // namespace

MediaCommandRecorder::MediaCommandRecorder() : previous_(recorder) {
    recorder = this;
}
MediaCommandRecorder::~MediaCommandRecorder() {
    recorder = previous_;
}

void sendMediaCommand(const std::string& command) {
    if (recorder != nullptr) {
        recorder->record(command);
        return;
    }
    // "<verb> <file>": the file is everything after the first space, spaces included.
    const auto space = command.find(' ');
    const std::string verb = command.substr(0, space);
    const std::string path = space == std::string::npos ? "" : command.substr(space + 1);
    if ((verb != "play" && verb != "pause") || path.empty()) {
        std::cout << "Orden de sonido desconocida: " << command << std::endl;
        return;
    }
    MediaPlayer::instance().submit(
        verb == "play" ? MediaPlayer::Verb::Play : MediaPlayer::Verb::Pause, path);
}

void waitForMediaCommands() {
    if (recorder != nullptr) {
        return;
    }
    MediaPlayer::instance().waitUntilIdle();
}

} // namespace platform
