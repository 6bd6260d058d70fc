// The WAV loader: one RIFF/WAVE file of integer PCM samples into an OpenAL buffer.
#pragma once

#include <AL/al.h>

#include <string>

namespace audio {

// Takes the next soundBuffers slot (printing the slot line), reads `path` and fills a new
// OpenAL buffer with its samples. Returns the slot, where the buffer name is then stored,
// or -1 when the file cannot be used; the slot stays taken either way. A failure prints
// "<reason> : trying to load <path>" to the error stream and leaves no buffer behind.
// Only integer PCM is accepted (format tag 1, or WAVE_FORMAT_EXTENSIBLE with the PCM
// sub-format), 1 or 2 channels of 8 or 16 bits. Data ending in a partial frame is cut to
// its whole frames. Never reads past the end of the file, whatever its header claims, and
// never waits on anything but a regular file. An OpenAL error while making or filling the
// buffer prints "PENE <code>" and fails the load. On success the four out-values hold the
// buffer name, the bytes it holds, the sample rate and the format; `buffer` is 0 on failure.
int loadWav(ALuint& buffer, ALsizei& size, ALsizei& frequency, ALenum& format, std::string path);

} // namespace audio
