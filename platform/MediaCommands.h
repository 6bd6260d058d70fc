// The text command interface for music and one-shot sounds: "play <file>" and
// "pause <file>". A command names its file; the file is opened on first use,
// "play" starts it or resumes it where it was paused, "pause" holds it.
#pragma once

#include <string>
#include <vector>

namespace platform {

// Runs one command. Unknown commands and unreadable files print one diagnostic
// line and change nothing; without an audio device commands are accepted silently.
// Never blocks on audio: decoding and streaming happen on the streaming thread.
void sendMediaCommand(const std::string& command);
// Returns once the streaming thread has carried out every command sent so far, its lines
// printed. At once while a recorder is installed. Only for a caller that has sent a command:
// the first one starts the streaming thread.
void waitForMediaCommands();

// While alive, commands are recorded here instead of being played. For tests.
class MediaCommandRecorder {
  public:
    MediaCommandRecorder();
    ~MediaCommandRecorder();
    MediaCommandRecorder(const MediaCommandRecorder&) = delete;
    MediaCommandRecorder& operator=(const MediaCommandRecorder&) = delete;

    const std::vector<std::string>& commands() const { return commands_; }
    void clear() { commands_.clear(); }
    void record(const std::string& command) { commands_.push_back(command); }

  private:
    std::vector<std::string> commands_;
    MediaCommandRecorder* previous_;
};

} // namespace platform
