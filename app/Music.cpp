// The music step and the track commands.
#include "app/Music.h"

#include "platform/MediaCommands.h"

#include <cstdlib>
#include <string>

namespace app {

namespace {

const std::string musicFolder = "../Skarnvale/videojuego/Codigo/Musica/";
const std::string jingleFile = musicFolder + "gameOver.wav";
constexpr int trackCount = 6;
constexpr int trackSeconds[trackCount] = {276, 146, 210, 205, 245, 219};

int trackIndex(int n) {
    return n >= 1 && n <= trackCount - 1 ? n - 1 : trackCount - 1;
}

std::string trackFile(int n) {
    return musicFolder + std::to_string(trackIndex(n) + 1) + ".mp3";
}

int randomTrack() {
    return std::rand() % trackCount + 1;
}

// The track timer runs on real time, held game clock or not: the streamed track plays on
// while a game is paused.
void startRandomTrack(MusicState& music) {
    music.trackStartTicks = platform::wallClock();
    music.currentTrack = randomTrack();
    playTrack(music.currentTrack);
}

} // namespace

int trackLengthSeconds(int n) {
    return trackSeconds[trackIndex(n)];
}

void playTrack(int n) {
    platform::sendMediaCommand("play " + trackFile(n));
}

void pauseTrack(int n) {
    platform::sendMediaCommand("pause " + trackFile(n));
}

void startMusic(MusicState& music, const platform::Opciones& settings) {
    music.currentTrack = randomTrack();
    if (settings.sound == 1) {
        playTrack(music.currentTrack);
    }
    music.trackStartTicks = platform::wallClock();
}

void waitForMusicStart(const platform::Opciones& settings) {
    if (settings.sound == 1) {
        platform::waitForMediaCommands();
    }
}

void updateMusic(MusicState& music, const platform::Opciones& settings,
                 std::optional<bool> playerAlive) {
    if (settings.sound == 2) {
        if (!music.musicWasOff) {
            music.musicWasOff = true;
            for (int n = 1; n <= trackCount; ++n) {
                pauseTrack(n);
            }
        }
        return;
    }
    if (settings.sound != 1) {
        return;
    }
    if (music.jinglePlaying && playerAlive == true) {
        platform::sendMediaCommand("pause " + jingleFile);
        music.jinglePlaying = false;
        startRandomTrack(music);
    }
    if (playerAlive == false) {
        // Sent on every pass while the player stays dead: the player restarts the jingle
        // once it has ended and ignores the command while it plays.
        music.jinglePlaying = true;
        pauseTrack(music.currentTrack);
        platform::sendMediaCommand("play " + jingleFile);
    }
    // The timer runs on while the jingle holds the track.
    const platform::Ticks elapsedSeconds = (platform::wallClock() - music.trackStartTicks) / 1000;
    if (elapsedSeconds >= trackLengthSeconds(music.currentTrack) || music.musicWasOff) {
        startRandomTrack(music);
    }
    music.musicWasOff = false;
}

} // namespace app
