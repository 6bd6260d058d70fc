// The WAV loader: one RIFF/WAVE file of integer PCM samples into an OpenAL buffer.
#pragma once

#include <AL/al.h>

#include <cstdint>
#include <string>
#include <string_view>

namespace audio {

// The largest effect file read: the game's are well under a megabyte, and every byte of
// an effect is held in memory while it loads.
constexpr std::uint64_t wavFileCap = 64u << 20;

// Where the playable samples of a WAV file lie.
struct WavSamples {
    ALenum format = AL_NONE;
    ALsizei frequency = 0;
    const unsigned char* data = nullptr; // inside the bytes given to parseWav
    ALsizei size = 0;                    // whole frames only, never 0 on success
};

// Every check loadWav makes on a file's bytes: returns "" and fills `samples` when they can
// be played, else the reason loadWav prints (and `samples` is left alone).
std::string parseWav(std::string_view bytes, WavSamples& samples);

// Takes the next soundBuffers slot (printing the slot line), reads `path` and fills a new
// OpenAL buffer with its samples. Returns the slot, where the buffer name is then stored,
// or -1 when the file cannot be used; the slot stays taken either way. A failure prints
// "<reason> : trying to load <path>" to the error stream and leaves no buffer behind.
// Only integer PCM is accepted (format tag 1, or WAVE_FORMAT_EXTENSIBLE with the PCM
// sub-format), 1 or 2 channels of 8 or 16 bits. Data ending in a partial frame is cut to
// its whole frames. Never reads past the end of the file, whatever its header claims. A
// path that is not a regular file (never waited on) or a file above wavFileCap prints
// "No se puede leer <path>: ..." to the error stream and then fails as a missing file
// does, with the path as the reason. An OpenAL error while making or filling the
// buffer prints "PENE <code>" and fails the load. On success the four out-values hold the
// buffer name, the bytes it holds, the sample rate and the format; `buffer` is 0 on failure.
int loadWav(ALuint& buffer, ALsizei& size, ALsizei& frequency, ALenum& format, std::string path);

} // namespace audio
