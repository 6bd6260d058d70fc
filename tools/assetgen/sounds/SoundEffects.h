// The game's one-shot sounds: game-over jingle, player death, skull death, skull scream.
#pragma once

#include <vector>

namespace sounds {

// Each returns mono samples at `sampleRate`, not yet normalised.

// Eight sombre seconds in A minor that loop: the end's reverb tail is folded onto the
// start, so a restart continues the ring instead of cutting it; both ends are at zero.
std::vector<float> gameOverJingle(int sampleRate);

// About a second: a low hit and a falling, distorted sweep.
std::vector<float> playerDeath(int sampleRate);

// About 0.4 s: a bony crack, a hollow knock and a short rattle.
std::vector<float> skullDeath(int sampleRate);

// About 0.75 s: a gliding, formant-filtered shriek with a ring-modulated edge.
std::vector<float> skullScream(int sampleRate);

} // namespace sounds
