// Turns a song description into audio: arranges it, schedules every note, mixes it.
#pragma once

#include "sounds/Song.h"

#include <vector>

namespace sounds {

// Renders `song` as exactly `seconds` seconds of interleaved stereo at `sampleRate`. The
// arrangement fills all but the last few seconds, where a final chord rings out and fades
// to silence. The level is not normalised.
std::vector<float> renderSong(const Song& song, int seconds, int sampleRate);

} // namespace sounds
