// The WAV loader. The file is read as three fixed blocks (RIFF header, format chunk, data
// header) followed directly by the samples; any other layout is refused. The format tag is
// checked before anything else is trusted, so compressed files are refused, not played as
// noise, and OpenAL's verdict on the samples decides whether the load succeeded.
#include "audio/WavLoader.h"

#include "audio/SoundTables.h"
#include "platform/RegularFile.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <iostream>

namespace audio {

namespace {

constexpr std::uint16_t pcmTag = 0x0001;
constexpr std::uint16_t extensibleTag = 0xFFFE;
constexpr std::int32_t extensibleFormatSize = 40;
// The last 14 bytes of every KSDATAFORMAT_SUBTYPE_* GUID; the first two name the format tag.
constexpr unsigned char subFormatGuidTail[14] = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80,
                                                 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};

std::uint16_t readU16(const unsigned char* bytes) {
    return static_cast<std::uint16_t>(bytes[0] | bytes[1] << 8);
}

std::uint32_t readU32(const unsigned char* bytes) {
    return static_cast<std::uint32_t>(bytes[0]) | static_cast<std::uint32_t>(bytes[1]) << 8 |
           static_cast<std::uint32_t>(bytes[2]) << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
}

// The file's bytes read front to back, as the loader always read its file.
class Cursor {
  public:
    explicit Cursor(std::string_view bytes) : bytes_(bytes) {}

    // A block cut short by the end of the file stays zeroed, so it fails its id check; the
    // cursor then stands at the end, as a short read leaves a file.
    template <size_t N> void block(unsigned char (&into)[N]) {
        std::memset(into, 0, N);
        if (left() >= N) {
            std::memcpy(into, bytes_.data() + position_, N);
            position_ += N;
        } else {
            position_ = bytes_.size();
        }
    }

    // Moves on without reading; may pass the end, after which nothing is left.
    void skip(size_t count) { position_ += count; }

    size_t left() const { return position_ < bytes_.size() ? bytes_.size() - position_ : 0; }
    const unsigned char* here() const {
        return reinterpret_cast<const unsigned char*>(bytes_.data()) + position_;
    }

  private:
    std::string_view bytes_;
    size_t position_ = 0;
};

bool hasId(const unsigned char* bytes, const char* id) {
    return std::memcmp(bytes, id, 4) == 0;
}

std::string hex4(unsigned value) {
    char text[8];
    std::snprintf(text, sizeof text, "0x%04X", value & 0xFFFF);
    return text;
}

// Empty when the samples are integer PCM, else the reason they are refused. Reads the
// extension of a WAVE_FORMAT_EXTENSIBLE chunk; skips the 2-byte extension of any other
// chunk longer than 16 bytes.
std::string refuseUnlessPcm(Cursor& file, std::uint16_t tag, std::int32_t formatSize) {
    if (tag == extensibleTag && formatSize >= extensibleFormatSize) {
        // cbSize, valid bits, channel mask, then the sub-format GUID.
        unsigned char extension[24];
        file.block(extension);
        const unsigned char* guid = extension + 8;
        if (std::memcmp(guid + 2, subFormatGuidTail, sizeof subFormatGuidTail) != 0) {
            return "Audio format " + hex4(tag) + " (unknown sub-format) is not integer PCM";
        }
        const std::uint16_t subFormat = readU16(guid);
        if (subFormat != pcmTag) {
            return "Audio format " + hex4(tag) + " (sub-format " + hex4(subFormat) +
                   ") is not integer PCM";
        }
        return "";
    }
    if (tag != pcmTag) {
        return "Audio format " + hex4(tag) + " is not integer PCM";
    }
    if (formatSize > 16) {
        file.skip(2); // the extension-size field of an 18-byte chunk
    }
    return "";
}

ALenum formatFor(std::uint16_t channels, std::uint16_t bitsPerSample) {
    if (channels == 1 && bitsPerSample == 8) {
        return AL_FORMAT_MONO8;
    }
    if (channels == 1 && bitsPerSample == 16) {
        return AL_FORMAT_MONO16;
    }
    if (channels == 2 && bitsPerSample == 8) {
        return AL_FORMAT_STEREO8;
    }
    if (channels == 2 && bitsPerSample == 16) {
        return AL_FORMAT_STEREO16;
    }
    return AL_NONE;
}

// The error OpenAL recorded since the last query, printed when there is one. The error
// state is the context's, shared with the music thread; a stray error from there can only
// make a good load fail, never let a refused one pass.
ALenum reportAlError() {
    const ALenum error = alGetError();
    if (error != AL_NO_ERROR) {
        std::cerr << "PENE " << error << std::endl;
    }
    return error;
}

} // namespace

std::string parseWav(std::string_view bytes, WavSamples& samples) {
    Cursor file(bytes);
    unsigned char riff[12];
    file.block(riff);
    if (!hasId(riff, "RIFF") || !hasId(riff + 8, "WAVE")) {
        return "Invalid RIFF or WAVE Header";
    }
    unsigned char formatChunk[24];
    file.block(formatChunk);
    if (!hasId(formatChunk, "fmt ")) {
        return "Invalid Wave Format";
    }
    const auto formatSize = static_cast<std::int32_t>(readU32(formatChunk + 4));
    const std::uint16_t audioFormat = readU16(formatChunk + 8);
    const std::uint16_t channels = readU16(formatChunk + 10);
    const std::uint32_t sampleRate = readU32(formatChunk + 12);
    const std::uint16_t bitsPerSample = readU16(formatChunk + 22);
    const std::string notPcm = refuseUnlessPcm(file, audioFormat, formatSize);
    if (!notPcm.empty()) {
        return notPcm;
    }
    const ALenum alFormat = formatFor(channels, bitsPerSample);
    if (alFormat == AL_NONE || sampleRate == 0 || sampleRate > 0x7fffffff) {
        return "Unsupported channel count, sample size or rate";
    }
    unsigned char dataHeader[8];
    file.block(dataHeader);
    if (!hasId(dataHeader, "data")) {
        return "Invalid data header";
    }
    const std::uint32_t dataSize = readU32(dataHeader + 4);
    // OpenAL takes whole frames only; a stray byte at the end would make it refuse them all.
    const std::uint32_t frameBytes = std::uint32_t(channels) * (bitsPerSample / 8);
    const std::uint32_t wholeFrameBytes = dataSize - dataSize % frameBytes;
    // A header that claims more than the file holds is refused before anything is used.
    if (wholeFrameBytes == 0 || dataSize > 0x7fffffffu || dataSize > file.left()) {
        return "error loading WAVE data into struct!";
    }
    samples.format = alFormat;
    samples.frequency = static_cast<ALsizei>(sampleRate);
    samples.data = file.here();
    samples.size = static_cast<ALsizei>(wholeFrameBytes);
    return "";
}

int loadWav(ALuint& buffer, ALsizei& size, ALsizei& frequency, ALenum& format, std::string path) {
    const int index = takeRingSlot(nextBufferSlot);
    buffer = 0;
    auto fail = [&path](const std::string& reason) {
        std::cerr << reason + " : trying to load " + path + "\n" << std::flush;
        return -1;
    };

    std::string bytes;
    if (platform::readRegularFile(path, wavFileCap, bytes, std::cerr) !=
        platform::FileProblem::None) {
        return fail(path);
    }
    WavSamples samples;
    const std::string refused = parseWav(bytes, samples);
    if (!refused.empty()) {
        return fail(refused);
    }

    alGetError(); // start from a clean error state so the checks below judge this load
    ALuint made = 0;
    alGenBuffers(1, &made);
    if (reportAlError() != AL_NO_ERROR || made == 0) {
        return fail("OpenAL gave no buffer");
    }
    alBufferData(made, samples.format, samples.data, samples.size, samples.frequency);
    if (reportAlError() != AL_NO_ERROR) {
        alDeleteBuffers(1, &made);
        return fail("OpenAL refused the samples");
    }
    buffer = made;
    size = samples.size;
    frequency = samples.frequency;
    format = samples.format;
    {
        std::lock_guard<std::mutex> lock(soundMutex);
        soundBuffers[index] = buffer;
    }
    return index;
}

} // namespace audio
