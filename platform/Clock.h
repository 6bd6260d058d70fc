// The game clock: wall-clock milliseconds since the process started.
// Every timer of the game reads time here, so tests can swap in a manual clock.
#pragma once

#include <string>

namespace platform {

// Milliseconds. Wide enough that a long session never wraps.
using Ticks = long;

// Milliseconds since the process started, or the manual clock's time while one is installed.
Ticks gameClock();

// The game clock as it runs now, even inside a recorded or replayed pass (whose reads all
// answer the pass's one sampled instant): for measuring how long work takes, never for a
// rule of play.
Ticks workClock();

// Sleeps the calling thread; a no-op for ms <= 0.
void sleepMs(Ticks ms);

// How the game shows a time: the "%f" text of the seconds less its last three
// characters, so always three decimals.
std::string threeDecimals(float seconds);

// Replaces the game clock for its lifetime; time moves only when told to.
// Only one may be installed at a time (the previous clock comes back on destruction).
class ManualClock {
  public:
    explicit ManualClock(Ticks start = 0);
    ~ManualClock();
    ManualClock(const ManualClock&) = delete;
    ManualClock& operator=(const ManualClock&) = delete;

    void advance(Ticks ms) { now_ += ms; }
    void set(Ticks ms) { now_ = ms; }
    Ticks now() const { return now_; }

  private:
    Ticks now_;
    ManualClock* previous_;
};

} // namespace platform
