// A game's own clock: the milliseconds a run has been played, counted on the game clock in
// steps, so time the game does not want counted (a paused world, the results) never is.
#pragma once

#include "platform/Clock.h"

namespace platform {

class PlayClock {
  public:
    // Zero, and counting from now.
    void start();
    // Counting ends at the last step: later steps add nothing until resume().
    void stop() { running_ = false; }
    // Counts again from now, keeping what was counted; nothing while running.
    void resume();
    // Closes the span since the last step (or start or resume): added when `counts`, left
    // out when not. A stopped clock ignores steps.
    void step(bool counts = true);

    bool running() const { return running_; }
    // Counted up to the last step.
    Ticks elapsedMs() const { return countedMs_; }
    float seconds() const { return static_cast<float>(countedMs_) / 1000.0f; }

  private:
    Ticks since_ = 0;
    Ticks countedMs_ = 0;
    bool running_ = false;
};

} // namespace platform
