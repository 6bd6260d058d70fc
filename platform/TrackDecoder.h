// One music track or jingle opened for streaming: its file checked like every asset, its
// decoder, and the size of the buffers it is streamed in, set by time within fixed bounds
// so that no header can make the stream allocate in proportion to what it claims.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

struct sf_private_tag;

namespace platform {

// The largest track file opened. Tracks are decoded a quarter second at a time, so this
// only bounds what a file may claim to hold; an hour of uncompressed stereo fits.
constexpr std::uint64_t trackFileCap = 1024u << 20;

// Sample rates the stream accepts: no audio device plays above 384 kHz.
constexpr int maxTrackRate = 384000;
constexpr int buffersPerSecond = 4; // each streaming buffer holds about a quarter second
constexpr std::int64_t minBufferFrames = 1024;
constexpr std::int64_t maxBufferFrames = maxTrackRate / buffersPerSecond;

// Frames in one streaming buffer at `rate`: a quarter second, kept within
// minBufferFrames and maxBufferFrames.
std::int64_t bufferFramesFor(int rate);

class TrackDecoder {
  public:
    // Opens `path` for decoding (MP3 or WAV through libsndfile). Returns null with `refusal`
    // set to the console line when the file is missing, not a regular file, above
    // trackFileCap, not decodable, not mono or stereo, or at a rate outside 1 to
    // maxTrackRate Hz. The file's descriptor is closed exactly once, whatever happens.
    static std::unique_ptr<TrackDecoder> open(const std::string& path, std::string& refusal);

    ~TrackDecoder();
    TrackDecoder(const TrackDecoder&) = delete;
    TrackDecoder& operator=(const TrackDecoder&) = delete;

    int channels() const { return channels_; }
    int rate() const { return rate_; }
    std::int64_t framesPerBuffer() const { return bufferFramesFor(rate_); }

    // Decodes up to `frames` frames of 16-bit samples into `into` (frames x channels()
    // values); returns the frames decoded, 0 at the end or on an error.
    std::int64_t read(short* into, std::int64_t frames);
    // Back to the first frame; false when the decoder cannot seek.
    bool rewind();

  private:
    TrackDecoder() = default;

    sf_private_tag* file_ = nullptr; // owns the descriptor it was opened on
    int channels_ = 0;
    int rate_ = 0;
};

} // namespace platform
