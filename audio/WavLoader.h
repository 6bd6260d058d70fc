// The WAV loader: one RIFF/WAVE file of uncompressed samples into an OpenAL buffer.
#pragma once

#include <AL/al.h>

#include <string>

namespace audio {

// Takes the next soundBuffers slot (printing the slot line), reads `path` and fills a new
// OpenAL buffer with its samples. Returns the slot, where the buffer name is then stored,
// or -1 when the file cannot be used; the slot stays taken either way. A failure prints
// "<reason> : trying to load <path>" to the error stream. The four out-values hold the
// buffer name, the data size, the sample rate and the format on success. Never reads past
// the end of the file, whatever its header claims. OpenAL errors print "PENE <code>" and
// do not stop the load.
int loadWav(ALuint& buffer, ALsizei& size, ALsizei& frequency, ALenum& format, std::string path);

} // namespace audio
