// The pacer on a clock moved by hand: frames end on their deadlines, the schedule never
// drifts, a late wake-up does not shift it, and an overrun starts it again.
#include "platform/FramePacer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using platform::FramePacer;
using namespace std::chrono_literals;

// A clock that only the pacer's sleeps and yields (and the test's frame work) move.
struct HandClock {
    FramePacer::Clock::time_point now{1000s};
    FramePacer::Clock::duration wakesLate{0};
    FramePacer::Clock::duration yieldStep{20us};
    int sleeps = 0;

    FramePacer::Time time() {
        return {[this] { return now; },
                [this](FramePacer::Clock::time_point until) {
                    ++sleeps;
                    now = std::max(now, until + wakesLate);
                },
                [this] { now += yieldStep; }};
    }
};

const FramePacer::Clock::duration period = std::chrono::microseconds(16667);
const FramePacer::Clock::duration margin = 700us;

struct Case {
    std::string name;
    FramePacer::Clock::duration work;
    FramePacer::Clock::duration wakesLate;
};

TEST(FramePacer, FramesEndOnTheirDeadlinesWithoutDrift) {
    const std::vector<Case> cases = {
        {"light frames", 3ms, 0us},
        {"heavy frames", 15ms, 0us},
        {"sleep wakes late within the margin", 3ms, 500us},
        {"work inside the margin: no sleep", period - 300us, 0us},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HandClock clock;
        clock.wakesLate = c.wakesLate;
        FramePacer pacer(period, margin, clock.time());
        pacer.waitForNextFrame(); // starts the schedule
        const auto first = pacer.deadline();
        EXPECT_EQ(first, clock.now + period);
        for (int frame = 0; frame < 600; ++frame) {
            const auto deadline = pacer.deadline();
            clock.now += c.work;
            pacer.waitForNextFrame();
            ASSERT_GE(clock.now, deadline) << "frame " << frame << " ended early";
            ASSERT_LT(clock.now, deadline + clock.yieldStep) << "frame " << frame << " ended late";
            ASSERT_EQ(pacer.deadline(), deadline + period);
        }
        EXPECT_EQ(pacer.deadline(), first + 600 * period);
    }
}

TEST(FramePacer, SleepsOnlyWhenTheDeadlineIsBeyondTheMargin) {
    HandClock clock;
    FramePacer pacer(period, margin, clock.time());
    pacer.waitForNextFrame();
    clock.now += 2ms;
    pacer.waitForNextFrame();
    EXPECT_EQ(clock.sleeps, 1);
    clock.now += period - margin / 2;
    pacer.waitForNextFrame();
    EXPECT_EQ(clock.sleeps, 1) << "the last stretch is waited out finely, not slept";
}

TEST(FramePacer, WakingPastTheDeadlineKeepsTheSchedule) {
    HandClock clock;
    clock.wakesLate = 2ms; // beyond the margin: the frame ends late
    FramePacer pacer(period, margin, clock.time());
    pacer.waitForNextFrame();
    const auto deadline = pacer.deadline();
    clock.now += 1ms;
    pacer.waitForNextFrame();
    EXPECT_GT(clock.now, deadline);
    // The next frame is shorter, so the frames keep their average.
    EXPECT_EQ(pacer.deadline(), deadline + period);
}

TEST(FramePacer, AnOverrunStartsTheScheduleAgainFromNow) {
    HandClock clock;
    FramePacer pacer(period, margin, clock.time());
    pacer.waitForNextFrame();
    clock.now += 40ms; // a long frame: no wait, and no rushed frames after it
    const auto overran = clock.now;
    pacer.waitForNextFrame();
    EXPECT_EQ(clock.now, overran);
    EXPECT_EQ(pacer.deadline(), overran + period);
    EXPECT_EQ(clock.sleeps, 0);

    pacer.restart();
    clock.now += 5ms;
    pacer.waitForNextFrame();
    EXPECT_EQ(pacer.deadline(), clock.now + period);
}

} // namespace
