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

} // namespace

Ticks gameClock() {
    // A recorded or replayed pass happens at one instant: its sample's.
    if (const RunTape* tape = tapeInPass()) {
        return tape->pass().clock;
    }
    return workClock();
}

Ticks workClock() {
    if (installedManualClock != nullptr) {
        return installedManualClock->now();
    }
    auto elapsed = std::chrono::steady_clock::now() - processStart;
    return static_cast<Ticks>(
        std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count());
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

ManualClock::ManualClock(Ticks start) : now_(start), previous_(installedManualClock) {
    installedManualClock = this;
}

ManualClock::~ManualClock() {
    installedManualClock = previous_;
}

} // namespace platform
