// Opening tracks for the streaming thread. Design note: libsndfile 1.2 closes a descriptor
// it fails to decode whatever sf_open_fd's close_desc says, yet closes one it accepts (at
// sf_close) and one it refuses before parsing only when close_desc is set. With close_desc
// set, the descriptor is the library's from the call on in every case; so it is handed
// over at that call and never touched here again, and no number is ever closed twice.
#include "platform/TrackDecoder.h"

#include "platform/RegularFile.h"

#include <sndfile.h>

#include <algorithm>

namespace platform {

std::int64_t bufferFramesFor(int rate) {
    return std::clamp<std::int64_t>(rate / buffersPerSecond, minBufferFrames, maxBufferFrames);
}

std::unique_ptr<TrackDecoder> TrackDecoder::open(const std::string& path, std::string& refusal) {
    RegularFile file = RegularFile::open(path, trackFileCap);
    if (!file.isOpen()) {
        refusal = "No se puede abrir el sonido " + path + ": " + file.reason();
        return nullptr;
    }
    SF_INFO info{};
    SNDFILE* decoder = sf_open_fd(file.release(), SFM_READ, &info, SF_TRUE);
    if (decoder == nullptr) {
        refusal = "No se puede abrir el sonido " + path + ": " + sf_strerror(nullptr);
        return nullptr;
    }
    std::unique_ptr<TrackDecoder> track(new TrackDecoder);
    track->file_ = decoder;
    track->channels_ = info.channels;
    track->rate_ = info.samplerate;
    if (info.channels != 1 && info.channels != 2) {
        refusal = "Sonido no soportado (" + std::to_string(info.channels) + " canales): " + path;
        return nullptr;
    }
    if (info.samplerate <= 0 || info.samplerate > maxTrackRate) {
        refusal = "Sonido no soportado (" + std::to_string(info.samplerate) + " Hz): " + path;
        return nullptr;
    }
    return track;
}

TrackDecoder::~TrackDecoder() {
    if (file_ != nullptr) {
        sf_close(file_);
    }
}

std::int64_t TrackDecoder::read(short* into, std::int64_t frames) {
    const sf_count_t got = sf_readf_short(file_, into, frames);
    return got > 0 ? got : 0;
}

bool TrackDecoder::rewind() {
    return sf_seek(file_, 0, SEEK_SET) >= 0;
}

} // namespace platform
