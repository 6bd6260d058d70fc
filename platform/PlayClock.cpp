// Starting, stepping and stopping a game's clock.
#include "platform/PlayClock.h"

namespace platform {

void PlayClock::start() {
    countedMs_ = 0;
    since_ = gameClock();
    running_ = true;
}

void PlayClock::resume() {
    if (!running_) {
        since_ = gameClock();
        running_ = true;
    }
}

void PlayClock::step(bool counts) {
    if (!running_) {
        return;
    }
    const Ticks now = gameClock();
    if (counts) {
        countedMs_ += now - since_;
    }
    // Moved even when the span is left out; otherwise the next counted step would add the
    // uncounted time as well.
    since_ = now;
}

} // namespace platform
