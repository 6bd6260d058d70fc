// The 3D game under load: the player firing across the arena through hundreds of bullets
// ("3d-fire"), and the late game with daggers, skulls of the three kinds, free gems and
// bursts ("3d-late"), run frame by frame through the real 3D game.
#pragma once

#include "Scenario.h"

namespace bench {

struct LateGame3DSize {
    int daggers;  // with full rings, levels 1, 2, 3 in turn
    int skulls;   // red and green, plus `nearBlue` blue ones
    int nearBlue; // blue skulls kept within 10 units of the player (the network steers them)
    int bullets;
    int freeGems;
    int bursts; // skulls kept bursting at any time
};

// Runs `frames` timed frames (after a short untimed warm-up). Game time advances 16.67 ms
// per frame on a manual clock. Between frames (untimed) the harness tops the lists up to
// `size`; everything inside a frame is the game's own work, the buffer swap included.
// With `recorded`, every frame is also a recorded pass, as the game records its runs: the
// tape's sampling and coding are inside the timed frame.
ScenarioReport runGame3D(BenchWindow& window, LateGame3DSize size, int frames,
                         bool recorded = false);

} // namespace bench
