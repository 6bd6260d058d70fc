// Writing synthesised sound to disk: peak normalisation, 16-bit mono WAV and MP3.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace assetgen {

// Scales `samples` so the largest magnitude sits at `peakDb` dBFS (e.g. -1.0).
// Silence (all zeros) is left untouched. Returns the gain applied.
float normalizePeak(std::vector<float>& samples, float peakDb);

// The bytes of a RIFF/WAVE file holding `samples` as 16-bit mono PCM: a 44-byte header
// ("RIFF", "WAVE", a 16-byte "fmt " chunk, then directly "data") followed by the samples.
// Samples outside [-1, 1] are clamped.
std::vector<unsigned char> encodeWavMono16(const std::vector<float>& samples, int sampleRate);

// Writes `samples` as a 16-bit mono WAV file (see encodeWavMono16). The file appears
// complete or not at all: it is written beside `path` and renamed. Returns false and
// prints one line on failure.
bool writeWavMono16(const std::string& path, const std::vector<float>& samples, int sampleRate);

// Encodes interleaved float samples in [-1, 1] as an MP3 file through libsndfile.
// Written beside `path` and renamed when complete. Returns false and prints one line
// on failure.
bool writeMp3(const std::string& path, const std::vector<float>& interleaved, int channels,
              int sampleRate);

// The largest sample magnitude of an audio file as libsndfile decodes it, or a negative
// value (after printing why) when the file cannot be read.
float decodedPeak(const std::string& path);

// Normalises `interleaved` to `peakDb` and writes it as MP3. The encoder's filtering
// overshoots sharp transients, so the result is decoded and, when it peaks above `peakDb`,
// encoded again with the level lowered by the overshoot. Returns false on failure.
bool writeMp3AtPeak(const std::string& path, std::vector<float> interleaved, int channels,
                    int sampleRate, float peakDb);

} // namespace assetgen
