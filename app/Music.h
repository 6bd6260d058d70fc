// The background music: six tracks in random order, changed by the game's own timer, and
// the game-over jingle while the player is dead. Everything goes out as media commands.
#pragma once

#include "platform/Clock.h"
#include "platform/Opciones.h"

#include <optional>

namespace app {

struct MusicState {
    int currentTrack = 1;
    platform::Ticks trackStartTicks = 0;
    bool jinglePlaying = false;
    bool musicWasOff = false;
};

// Listed length of track n in whole seconds; n outside 1..5 is track 6, as in playTrack.
int trackLengthSeconds(int n);

// "play ../Skarnvale/videojuego/Codigo/Musica/<n>.mp3"; n outside 1..5 plays "6.mp3".
void playTrack(int n);
// "pause ..." of the same file playTrack(n) names.
void pauseTrack(int n);

// Start-up: currentTrack = rand() % 6 + 1; plays it when sound is 1; trackStartTicks = clock.
void startMusic(MusicState& music, const platform::Opciones& settings);
// Returns once the streaming thread has carried out what startMusic asked for, so the lines
// it prints (no sound device, a missing track) stand before whatever start-up prints next.
void waitForMusicStart(const platform::Opciones& settings);

// The per-pass step, run whatever the screen. playerAlive is the current game mode's player
// state, or std::nullopt when the mode has no player (the jingle steps then do nothing).
// Sound 1: jingle end when the player lives again, jingle start (every pass) while the
// player is dead, a new random track when the current one's listed time is up or the music
// was off. Sound 2: pauses the six tracks once. Any other value leaves the music alone.
void updateMusic(MusicState& music, const platform::Opciones& settings,
                 std::optional<bool> playerAlive);

} // namespace app
