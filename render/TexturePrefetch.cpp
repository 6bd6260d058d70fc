// Worker threads handing out prepared pictures.
#include "render/TexturePrefetch.h"

#include <algorithm>

namespace render {

TexturePrefetch::TexturePrefetch(std::vector<Request> requests, unsigned workers) {
    for (Request& request : requests) {
        slots_.push_back(Slot{std::move(request), State::Waiting, {}});
    }
    const size_t count = std::min<size_t>(std::max(1u, workers), slots_.size());
    for (size_t i = 0; i < count; ++i) {
        workers_.emplace_back([this] { work(); });
    }
}

TexturePrefetch::~TexturePrefetch() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    for (std::thread& worker : workers_) {
        worker.join();
    }
}

void TexturePrefetch::work() {
    std::unique_lock<std::mutex> lock(mutex_);
    while (!stopping_) {
        auto next = std::find_if(slots_.begin(), slots_.end(),
                                 [](const Slot& slot) { return slot.state == State::Waiting; });
        if (next == slots_.end()) {
            return;
        }
        next->state = State::Preparing;
        const Request request = next->request;
        lock.unlock();
        PreparedPicture prepared = preparePicture(request.path, request.channels);
        lock.lock();
        // The slots never move once made, so the iterator still names this request.
        next->prepared = std::move(prepared);
        next->state = State::Ready;
        ready_.notify_all();
    }
}

std::optional<PreparedPicture> TexturePrefetch::take(const std::string& path, int channels) {
    std::unique_lock<std::mutex> lock(mutex_);
    auto slot = std::find_if(slots_.begin(), slots_.end(), [&](const Slot& candidate) {
        return candidate.state != State::Taken && candidate.request.path == path &&
               candidate.request.channels == channels;
    });
    if (slot == slots_.end()) {
        return std::nullopt;
    }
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
