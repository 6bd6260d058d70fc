// Deadline pacing: coarse sleep, fine finish.
#include "platform/FramePacer.h"

#include <thread>

namespace platform {

namespace {

// Works from one stored deadline: the first call sets it, a call in good time sleeps and then
// yields up to it, and a late call replaces it. Clock and waits are reached only through Time, for
// which this supplies the real steady clock.
FramePacer::Time steadyTime() {
    return {[] { return FramePacer::Clock::now(); },
            [](FramePacer::Clock::time_point until) { std::this_thread::sleep_until(until); },
            [] { std::this_thread::yield(); }};
}

} // namespace

FramePacer::FramePacer(Clock::duration period, Clock::duration sleepMargin)
    : FramePacer(period, sleepMargin, steadyTime()) {}

FramePacer::FramePacer(Clock::duration period, Clock::duration sleepMargin, Time time)
    : period_(period), sleepMargin_(sleepMargin), time_(std::move(time)) {}

void FramePacer::waitForNextFrame() {
    Clock::time_point now = time_.now();
    if (!started_) {
        started_ = true;
        deadline_ = now + period_;
        return;
    }
    if (now >= deadline_) {
        // Overran: this frame ends now and the next gets a whole period.
        deadline_ = now + period_;
        return;
    }
    if (deadline_ - now > sleepMargin_) {
        time_.sleepUntil(deadline_ - sleepMargin_);
    }
    while (time_.now() < deadline_) {
        time_.yield();
    }
    // Counted from the old deadline, not from the wake time, so waking 0.2 ms late shortens the
    // next wait and the error does not add up.
    deadline_ += period_;
}

} // namespace platform
