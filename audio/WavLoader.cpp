// The WAV loader. The file is read as three fixed blocks (RIFF header, format chunk, data
// header) followed directly by the samples; any other layout is refused. The format tag is
// checked before anything else is trusted, so compressed files are refused, not played as
// noise, and OpenAL's verdict on the samples decides whether the load succeeded.
#include "audio/WavLoader.h"

#include "audio/SoundTables.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <iostream>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace audio {

namespace {

using FileHandle = std::unique_ptr<std::FILE, int (*)(std::FILE*)>;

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

// A block cut short by the end of the file stays zeroed, so it fails its id check.
template <size_t N> void readBlock(std::FILE* file, unsigned char (&block)[N]) {
    std::memset(block, 0, N);
    if (std::fread(block, 1, N, file) != N) {
        std::memset(block, 0, N);
    }
}

bool hasId(const unsigned char* bytes, const char* id) {
    return std::memcmp(bytes, id, 4) == 0;
}

// Opens `path` for reading only when it is a regular file: a FIFO or a device would block
// the effects thread for good.
FileHandle openRegularFile(const std::string& path) {
    FileHandle none(nullptr, &std::fclose);
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        return none;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return none;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    std::FILE* file = ::fdopen(fd, "rb");
    if (file == nullptr) {
        ::close(fd);
    }
    return FileHandle(file, &std::fclose);
}

// Bytes left between the read position and the end of the file.
long bytesLeft(std::FILE* file) {
    const long here = std::ftell(file);
    if (here < 0 || std::fseek(file, 0, SEEK_END) != 0) {
        return 0;
    }
    const long end = std::ftell(file);
    std::fseek(file, here, SEEK_SET);
    return end > here ? end - here : 0;
}

std::string hex4(unsigned value) {
    char text[8];
    std::snprintf(text, sizeof text, "0x%04X", value & 0xFFFF);
    return text;
}

// Empty when the samples are integer PCM, else the reason they are refused. Reads the
// extension of a WAVE_FORMAT_EXTENSIBLE chunk; skips the 2-byte extension of any other
// chunk longer than 16 bytes.
std::string refuseUnlessPcm(std::FILE* file, std::uint16_t tag, std::int32_t formatSize) {
    if (tag == extensibleTag && formatSize >= extensibleFormatSize) {
        // cbSize, valid bits, channel mask, then the sub-format GUID.
        unsigned char extension[24];
        readBlock(file, extension);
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
        std::fseek(file, 2, SEEK_CUR); // the extension-size field of an 18-byte chunk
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

int loadWav(ALuint& buffer, ALsizei& size, ALsizei& frequency, ALenum& format, std::string path) {
    const int index = takeRingSlot(nextBufferSlot);
    buffer = 0;
    auto fail = [&path](const std::string& reason) {
        std::cerr << reason + " : trying to load " + path + "\n" << std::flush;
        return -1;
    };

    FileHandle file = openRegularFile(path);
    if (!file) {
        return fail(path);
    }
    unsigned char riff[12];
    readBlock(file.get(), riff);
    if (!hasId(riff, "RIFF") || !hasId(riff + 8, "WAVE")) {
        return fail("Invalid RIFF or WAVE Header");
    }
    unsigned char formatChunk[24];
    readBlock(file.get(), formatChunk);
    if (!hasId(formatChunk, "fmt ")) {
        return fail("Invalid Wave Format");
    }
    const auto formatSize = static_cast<std::int32_t>(readU32(formatChunk + 4));
    const std::uint16_t audioFormat = readU16(formatChunk + 8);
    const std::uint16_t channels = readU16(formatChunk + 10);
    const std::uint32_t sampleRate = readU32(formatChunk + 12);
    const std::uint16_t bitsPerSample = readU16(formatChunk + 22);
    const std::string notPcm = refuseUnlessPcm(file.get(), audioFormat, formatSize);
    if (!notPcm.empty()) {
        return fail(notPcm);
    }
    const ALenum alFormat = formatFor(channels, bitsPerSample);
    if (alFormat == AL_NONE || sampleRate == 0 || sampleRate > 0x7fffffff) {
        return fail("Unsupported channel count, sample size or rate");
    }
    unsigned char dataHeader[8];
    readBlock(file.get(), dataHeader);
    if (!hasId(dataHeader, "data")) {
        return fail("Invalid data header");
    }
    const std::uint32_t dataSize = readU32(dataHeader + 4);
    // OpenAL takes whole frames only; a stray byte at the end would make it refuse them all.
    const std::uint32_t frameBytes = std::uint32_t(channels) * (bitsPerSample / 8);
    const std::uint32_t wholeFrameBytes = dataSize - dataSize % frameBytes;
    // A header that claims more than the file holds is refused before anything is allocated.
    if (wholeFrameBytes == 0 || dataSize > 0x7fffffffu ||
        dataSize > static_cast<unsigned long>(bytesLeft(file.get()))) {
        return fail("error loading WAVE data into struct!");
    }
    std::vector<unsigned char> samples(dataSize);
    if (std::fread(samples.data(), dataSize, 1, file.get()) != 1) {
        return fail("error loading WAVE data into struct!");
    }
    file.reset();

    alGetError(); // start from a clean error state so the checks below judge this load
    ALuint made = 0;
    alGenBuffers(1, &made);
    if (reportAlError() != AL_NO_ERROR || made == 0) {
        return fail("OpenAL gave no buffer");
    }
    alBufferData(made, alFormat, samples.data(), static_cast<ALsizei>(wholeFrameBytes),
                 static_cast<ALsizei>(sampleRate));
    if (reportAlError() != AL_NO_ERROR) {
        alDeleteBuffers(1, &made);
        return fail("OpenAL refused the samples");
    }
    buffer = made;
    size = static_cast<ALsizei>(wholeFrameBytes);
    frequency = static_cast<ALsizei>(sampleRate);
    format = alFormat;
    {
        std::lock_guard<std::mutex> lock(soundMutex);
        soundBuffers[index] = buffer;
    }
    return index;
}

} // namespace audio
