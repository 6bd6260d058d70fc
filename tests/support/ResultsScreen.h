// The results screen as a screenshot shows it, for tests that act on it: a click made
// before the results are up is a press the results never see (a screen reads only presses
// made while it is shown), so a test waits for them rather than pausing and hoping.
#pragma once

#include "support/GameProcess.h"

namespace test {

// The game-over overlay is up: its retry and menu plates stand in their click boxes at the
// bottom, whatever the last scene behind them was.
bool showsResults(const Screenshot& shot);

// Waits, to a deadline, for the results; `shown` gets the screenshot that showed them.
bool waitForResults(GameProcess& game, Screenshot* shown = nullptr,
                    GameProcess::Seconds timeout = GameProcess::Seconds(30));

} // namespace test
