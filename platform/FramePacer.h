// Paces a loop to a fixed frame period on the steady clock's own resolution. Each frame
// has a deadline one period after the last; the pacer sleeps to just before it (a sleep
// may wake late, by more on a loaded machine) and finishes the wait by yielding. A frame
// that overran starts the schedule again from now, rather than rushing the next frames
// to catch up. The game clock stays in milliseconds; only the waiting is finer.
#pragma once

#include <chrono>
#include <functional>

namespace platform {

class FramePacer {
  public:
    using Clock = std::chrono::steady_clock;

    // What the pacer reads and how it waits; tests give it a clock they move by hand.
    struct Time {
        std::function<Clock::time_point()> now;
        std::function<void(Clock::time_point)> sleepUntil;
        std::function<void()> yield;
    };

    explicit FramePacer(Clock::duration period = defaultPeriod(),
                        Clock::duration sleepMargin = std::chrono::microseconds(700));
    FramePacer(Clock::duration period, Clock::duration sleepMargin, Time time);

    // Waits until the current frame's deadline, then sets the next one. The first call
    // only starts the schedule.
    void waitForNextFrame();
    // Forgets the schedule: the next wait starts it again from then.
    void restart() { started_ = false; }

    Clock::time_point deadline() const { return deadline_; }

    // One sixtieth of a second.
    static Clock::duration defaultPeriod() {
        return std::chrono::duration_cast<Clock::duration>(
            std::chrono::duration<double>(1.0 / 60.0));
    }

  private:
    Clock::duration period_;
    Clock::duration sleepMargin_;
    Time time_;
    Clock::time_point deadline_{};
    bool started_ = false;
};

} // namespace platform
