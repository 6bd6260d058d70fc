// The late 2D game: many daggers, skulls of the three kinds, bullets and free gems,
// with the player holding the fire button, run frame by frame as the game loop does.
#pragma once

#include "Scenario.h"

namespace bench {

struct LateGameSize {
    int daggers;
    int skulls; // split evenly between the three kinds
    int bullets;
    int freeGems;
};

// Runs `frames` timed frames (after a short untimed warm-up). Game time advances
// 16.67 ms per frame on a manual clock, so waves, shots and expiries come at their
// in-game rate whatever the machine's speed.
ScenarioReport runLateGame2D(BenchWindow& window, LateGameSize size, int frames);

// How a paced run waits between frames.
enum class Pacing {
    Deadline,         // the game's pacer: to each frame's deadline on the steady clock
    WholeMilliseconds // the rest of 16.67 ms from the frame's start, slept in whole ms
};

// The same game run as the game's loop runs it: each frame's work, the buffer swap and the
// wait for the next frame. Its frame times are the periods from one frame's start to the
// next (what a player sees), with their spread among the figures.
ScenarioReport runPaced2D(BenchWindow& window, LateGameSize size, int frames, Pacing pacing);

} // namespace bench
