// Pictures prepared ahead on worker threads: start-up names the pictures it will upload, the
// workers read, decode and filter them side by side while the main thread makes the window,
// and the texture cache takes each one ready when it is asked for. Nothing here prints or
// touches GL: a picture's console lines are kept in it for the upload to print in its place.
#pragma once

#include "render/PreparedPicture.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace render {

class TexturePrefetch {
  public:
    struct Request {
        std::string path;
        int channels = 4; // as in TextureOptions
    };

    // Starts preparing the requests, in their order, on `workers` threads (at least one).
    explicit TexturePrefetch(std::vector<Request> requests, unsigned workers = 2);
    // More requests, prepared after those already made. Start-up names the pictures the
    // first frames need first and the rest once those frames are up, so the rest does not
    // take the cores from them.
    void add(std::vector<Request> requests);
    // Pictures not taken yet are dropped; those in preparation are waited for.
    ~TexturePrefetch();
    TexturePrefetch(const TexturePrefetch&) = delete;
    TexturePrefetch& operator=(const TexturePrefetch&) = delete;

    // The picture prepared for `path` with `channels`: waits for a worker still at it, and
    // prepares one no worker has reached yet on the calling thread. Nullopt when it was not
    // requested or has been taken already (each request is taken once).
    std::optional<PreparedPicture> take(const std::string& path, int channels);

    // Requests not taken yet, and those of them already prepared.
    size_t untaken() const;
    size_t ready() const;

  private:
    enum class State { Waiting, Preparing, Ready, Taken };
    struct Slot {
        Request request;
        State state = State::Waiting;
        PreparedPicture prepared;
    };

    void work();
    Slot* nextWaiting();

    mutable std::mutex mutex_;
    std::condition_variable ready_;
    std::condition_variable waiting_;
    std::deque<Slot> slots_;
    bool stopping_ = false;
    std::vector<std::thread> workers_;
};

} // namespace render
