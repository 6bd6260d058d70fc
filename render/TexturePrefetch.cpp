// Worker threads handing out prepared pictures.
#include "render/TexturePrefetch.h"

#include <algorithm>

namespace render {

// Prepares pictures on worker threads so that a later take can collect them ready. Each request
// gets a slot that goes from Waiting through Preparing and Ready to Taken, or straight from
// Waiting to Taken when take gets there first. One mutex guards the slots and the stop flag;
// waiting_ wakes the workers and ready_ wakes callers of take.
TexturePrefetch::TexturePrefetch(std::vector<Request> requests, unsigned workers) {
    add(std::move(requests));
    for (unsigned i = 0; i < std::max(1u, workers); ++i) {
        workers_.emplace_back([this] { work(); });
    }
}

TexturePrefetch::~TexturePrefetch() {
    {
        // The flag is set under the lock, so a worker that has just found nothing to do cannot
        // miss the wake-up before it sleeps.
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    waiting_.notify_all();
    for (std::thread& worker : workers_) {
        // A worker busy with a picture finishes it before it sees the flag; requests still waiting
        // are dropped.
        worker.join();
    }
}

void TexturePrefetch::add(std::vector<Request> requests) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        for (Request& request : requests) {
            slots_.push_back(Slot{std::move(request), State::Waiting, {}});
        }
    }
    waiting_.notify_all();
}

// The caller must hold mutex_. Requests are served in the order they were added.
TexturePrefetch::Slot* TexturePrefetch::nextWaiting() {
    auto next = std::find_if(slots_.begin(), slots_.end(),
                             [](const Slot& slot) { return slot.state == State::Waiting; });
    return next != slots_.end() ? &*next : nullptr;
}

void TexturePrefetch::work() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        waiting_.wait(lock, [this] { return stopping_ || nextWaiting() != nullptr; });
        if (stopping_) {
            return;
        }
        // A deque's elements stay where they are as requests are added.
        Slot& slot = *nextWaiting();
        // Claimed before the lock is released, so no other worker picks the same slot, and take
        // waits for it instead of preparing the picture again.
        slot.state = State::Preparing;
        const Request request = slot.request;
        lock.unlock();
        PreparedPicture prepared = preparePicture(request.path, request.channels);
        lock.lock();
        slot.prepared = std::move(prepared);
        slot.state = State::Ready;
        // Callers may be waiting for different slots, so all are woken to check their own.
        ready_.notify_all();
    }
}

std::optional<PreparedPicture> TexturePrefetch::take(const std::string& path, int channels) {
    std::unique_lock<std::mutex> lock(mutex_);
    // Taken slots are skipped, so a picture requested twice can be taken twice.
    auto found = std::find_if(slots_.begin(), slots_.end(), [&](const Slot& candidate) {
        return candidate.state != State::Taken && candidate.request.path == path &&
               candidate.request.channels == channels;
    });
    if (found == slots_.end()) {
        return std::nullopt;
    }
    Slot* slot = &*found;
    if (slot->state == State::Waiting) {
        // No worker has reached it: waiting would only add their queue to this thread's wait.
        slot->state = State::Taken;
        lock.unlock();
        return preparePicture(path, channels);
    }
    ready_.wait(lock, [&] { return slot->state == State::Ready; });
    slot->state = State::Taken;
    return std::move(slot->prepared);
}

size_t TexturePrefetch::untaken() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return static_cast<size_t>(std::count_if(
        slots_.begin(), slots_.end(), [](const Slot& slot) { return slot.state != State::Taken; }));
}

size_t TexturePrefetch::ready() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return static_cast<size_t>(std::count_if(
        slots_.begin(), slots_.end(), [](const Slot& slot) { return slot.state == State::Ready; }));
}

} // namespace render
