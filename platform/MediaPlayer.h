// The player behind the media commands: one streaming thread that keeps, per named file,
// an open libsndfile decoder and an OpenAL source fed with a few queued buffers, so no
// file is ever decoded whole and a slow main thread never starves the music.
#pragma once

#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace platform {

enum class MediaState { Closed, Playing, Paused, Finished };

struct MediaStatus {
    MediaState state = MediaState::Closed;
    double seconds = 0.0; // how far into the file playback has come
};

class MediaPlayer {
  public:
    enum class Verb { Play, Pause };

    // The process's player. Its streaming thread starts on the first call and opens the
    // audio device; it is stopped and joined when the process exits.
    static MediaPlayer& instance();

    // Queues a command for the streaming thread and returns at once: never decodes, never
    // waits for the stream. "Play" opens the file on first use, resumes a paused file,
    // restarts a finished one and leaves a playing one alone; "Pause" holds a playing file.
    // Files that cannot be played get one diagnostic line each, printed by the thread.
    // Without an audio device commands are dropped.
    void submit(Verb verb, const std::string& path);

    // Waits until every command submitted so far has been carried out. For tests and tools.
    void waitUntilIdle();

    // What the streaming thread knows of `path`; Closed for a file never opened.
    MediaStatus status(const std::string& path);

    ~MediaPlayer();
    MediaPlayer(const MediaPlayer&) = delete;
    MediaPlayer& operator=(const MediaPlayer&) = delete;

  private:
    struct Command {
        Verb verb;
        std::string path;
    };
    struct Stream;

    MediaPlayer();
    void run();
    void apply(const Command& command);
    void serviceStreams();
    std::unique_ptr<Stream> openStream(const std::string& path);
    void reportOnce(const std::string& path, const std::string& line);

    // Main thread <-> streaming thread hand-over.
    std::mutex queueMutex_;
    std::condition_variable queueChanged_;
    std::condition_variable idle_;
    std::vector<Command> queue_;
    bool busy_ = false;
    bool stopping_ = false;
    bool noDevice_ = false;

    // Owned by the streaming thread; status() reads it under streamsMutex_.
    std::mutex streamsMutex_;
    std::map<std::string, std::unique_ptr<Stream>> streams_;
    std::set<std::string> reported_;
    std::vector<short> decodeScratch_;

    std::thread thread_;
};

} // namespace platform
