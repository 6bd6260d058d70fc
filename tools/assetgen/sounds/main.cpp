// Synthesises the music tracks and sound effects of the game into the asset tree.
#include "common/AudioFile.h"
#include "common/OutputDir.h"
#include "sounds/SongRenderer.h"
#include "sounds/SoundEffects.h"
#include "sounds/Tracks.h"

#include <atomic>
#include <chrono>
#include <iostream>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

// Passed both to the renderer and to the encoder; if the two calls used different rates, the track
// would play at the wrong pitch and length.
constexpr int kMusicRate = 44100;
constexpr int kEffectRate = 44100;
constexpr float kPeakDb = -1.0f;

std::mutex logMutex;

// Both music workers log through here; holding the lock for the whole line keeps their output from
// mixing.
void report(const std::string& line) {
    std::lock_guard<std::mutex> lock(logMutex);
    std::cout << line << std::endl;
}

bool writeTrack(const std::string& dir, const sounds::MusicTrack& track) {
    const auto start = std::chrono::steady_clock::now();
    // Rendering happens while the arguments are evaluated, so the measured time covers synthesis
    // as well as encoding.
    const bool written = assetgen::writeMp3AtPeak(
        assetgen::joinPath(dir, track.fileName),
        sounds::renderSong(track.song, track.seconds, kMusicRate), 2, kMusicRate, kPeakDb);
    const double elapsed =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (written) {
        // Cutting the text to four characters truncates rather than rounds: 12.345678 shows as
        // 12.3.
        report("assetgen-sounds: " + std::string(track.fileName) + " (" + track.song.title + ", " +
               std::to_string(track.seconds) + " s) in " + std::to_string(elapsed).substr(0, 4) +
               " s");
    }
    return written;
}

// The tracks are independent; two workers keep both cores busy without crowding them.
bool writeMusic(const std::string& dir) {
    const std::vector<sounds::MusicTrack> tracks = sounds::musicTracks();
    std::atomic<std::size_t> next{0};
    std::atomic<bool> ok{true};
    auto work = [&] {
        // The atomic increment hands each index to one worker. They start with tracks 0 and 1, and
        // whoever finishes first takes 2; a worker stops when its index reaches the track count. A
        // failed track clears ok but doesn't stop the rest.
        for (std::size_t n = next++; n < tracks.size(); n = next++) {
            if (!writeTrack(dir, tracks[n])) {
                ok = false;
            }
        }
    };
    std::thread helper(work);
    work();
    // The helper uses this function's locals by reference, so it must end before ok is read and
    // the locals disappear.
    helper.join();
    return ok;
}

// Effects are mono: OpenAL places only mono buffers in space.
bool writeEffect(const std::string& dir, const char* name, std::vector<float> samples) {
    const std::string path = assetgen::joinPath(dir, name);
    const std::string fileName(name);
    // The length check comes first because size() - 4 would wrap around for shorter names.
    const bool isMp3 = fileName.size() > 4 && fileName.substr(fileName.size() - 4) == ".mp3";
    bool written;
    if (isMp3) {
        written = assetgen::writeMp3AtPeak(path, std::move(samples), 1, kEffectRate, kPeakDb);
    } else {
        // The WAV writer takes no peak level, so scaling happens here, on this function's own copy
        // of the samples.
        assetgen::normalizePeak(samples, kPeakDb);
        written = assetgen::writeWavMono16(path, samples, kEffectRate);
    }
    if (written) {
        report("assetgen-sounds: " + fileName);
    }
    return written;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: assetgen-sounds <asset tree>\n";
        return 2;
    }
    const std::string dir = std::string(argv[1]) + "/Musica";
    if (!assetgen::makeDirectories(dir)) {
        return 1;
    }
    bool ok = writeEffect(dir, "gameOver.wav", sounds::gameOverJingle(kEffectRate));
    // The call stands left of && so that it runs even after an earlier failure; with ok first, one
    // failed file would skip all later ones.
    ok = writeEffect(dir, "muerte.wav", sounds::playerDeath(kEffectRate)) && ok;
    ok = writeEffect(dir, "calaveraI.mp3", sounds::skullDeath(kEffectRate)) && ok;
    ok = writeEffect(dir, "calavera2.wav", sounds::skullScream(kEffectRate)) && ok;
    ok = writeMusic(dir) && ok;
    return ok ? 0 : 1;
}
