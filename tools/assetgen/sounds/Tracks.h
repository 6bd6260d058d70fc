// The six background tracks of the game: file name, exact length and the song itself.
#pragma once

#include "sounds/Song.h"

#include <vector>

namespace sounds {

struct MusicTrack {
    const char* fileName;
    int seconds; // the game switches tracks by its own timer at exactly this length
    Song song;
};

// In the order of the game's track table, "1.mp3" to "6.mp3".
std::vector<MusicTrack> musicTracks();

} // namespace sounds
