// The game clock over std::chrono::steady_clock, with a manual override for tests.
#include "platform/Clock.h"

#include "platform/RunTape.h"

#include <chrono>
#include <cstdio>
#include <thread>

namespace platform {

namespace {

const std::chrono::steady_clock::time_point processStart = std::chrono::steady_clock::now();
ManualClock* installedManualClock = nullptr;

// The held spans so far, and while held the game time it stands at.
struct Hold {
    Ticks heldTotal = 0;
    Ticks standsAt = 0;
    bool held = false;
};
Hold hold;

} // namespace

Ticks wallClock() {
    if (installedManualClock != nullptr) {
        return installedManualClock->now();
    }
    auto elapsed = std::chrono::steady_clock::now() - processStart;
    return static_cast<Ticks>(
        std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count());
}

namespace {

// The game clock outside a recorded or replayed pass.
Ticks heldClock() {
    return hold.held ? hold.standsAt : wallClock() - hold.heldTotal;
}

} // namespace

Ticks gameClock() {
    // A recorded or replayed pass happens at one instant: its sample's (the sample was read
    // from the held clock, so a pause replays as it was played).
    if (const RunTape* tape = tapeInPass()) {
        return tape->pass().clock;
    }
    return heldClock();
}

void holdGameClock() {
    if (!hold.held) {
        hold.standsAt = heldClock();
        hold.held = true;
    }
}

void releaseGameClock() {
    if (hold.held) {
        hold.heldTotal = wallClock() - hold.standsAt;
        hold.held = false;
    }
}

bool gameClockHeld() {
    return hold.held;
}

void sleepMs(Ticks ms) {
    if (ms > 0) {
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
    }
}

std::string threeDecimals(float seconds) {
    char text[64];
    std::snprintf(text, sizeof(text), "%f", static_cast<double>(seconds));
    std::string shown = text;
    return shown.substr(0, shown.size() >= 3 ? shown.size() - 3 : 0);
}

// A clock of another time base starts without a hold: spans held on the old one would
// otherwise shift the new one's time.
ManualClock::ManualClock(Ticks start) : now_(start), previous_(installedManualClock) {
    installedManualClock = this;
    hold = Hold{};
}

ManualClock::~ManualClock() {
    installedManualClock = previous_;
    hold = Hold{};
}

} // namespace platform
