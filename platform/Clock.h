// The game clock: wall-clock milliseconds since the process started.
// Every timer of the game reads time here, so tests can swap in a manual clock.
#pragma once

#include <string>

namespace platform {

// Milliseconds. Wide enough that a long session never wraps.
using Ticks = long;

// Milliseconds since the process started, or the manual clock's time while one is installed,
// less every span the clock was held: while held it stands still, and on release it goes on
// from where it stood. Inside a recorded or replayed pass, the pass's one sampled instant.
Ticks gameClock();

// Milliseconds since the process started (or the manual clock's time), neither held nor
// answered from a recorded pass: for what runs on in real time while a game is paused or
// replayed (the music's track timer) and for measuring how long work takes, never for a rule
// of play.
Ticks wallClock();

// Holds the game clock (the game looks away: every timer of the world stops with it), and lets
// it go again. Holding a held clock or releasing a running one changes nothing.
void holdGameClock();
void releaseGameClock();
bool gameClockHeld();

// Sleeps the calling thread; a no-op for ms <= 0.
void sleepMs(Ticks ms);

// How the game shows a time: the "%f" text of the seconds less its last three
// characters, so always three decimals.
std::string threeDecimals(float seconds);

// Replaces the game clock for its lifetime; time moves only when told to.
// Only one may be installed at a time (the previous clock comes back on destruction).
// Installing and removing one also lets go of any hold of the game clock.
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
