// The WAV loader. The file is read as three fixed blocks (RIFF header, format chunk, data
// header) followed directly by the samples; any other layout is refused.
#include "audio/WavLoader.h"

#include "audio/SoundTables.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <memory>
#include <vector>

namespace audio {

namespace {

using FileHandle = std::unique_ptr<std::FILE, int (*)(std::FILE*)>;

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

void reportAlError() {
    const ALenum error = alGetError();
    if (error != AL_NO_ERROR) {
        std::cerr << "PENE " << error << std::endl;
    }
}

} // namespace

int loadWav(ALuint& buffer, ALsizei& size, ALsizei& frequency, ALenum& format, std::string path) {
    const int index = takeRingSlot(nextBufferSlot);
    auto fail = [&path](const std::string& reason) {
        std::cerr << reason + " : trying to load " + path + "\n" << std::flush;
        return -1;
    };

    FileHandle file(std::fopen(path.c_str(), "rb"), &std::fclose);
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
    const std::uint16_t channels = readU16(formatChunk + 10);
    const std::uint32_t sampleRate = readU32(formatChunk + 12);
    const std::uint16_t bitsPerSample = readU16(formatChunk + 22);
    if (formatSize > 16) {
        std::fseek(file.get(), 2, SEEK_CUR); // the extension-size field of an 18-byte chunk
    }
    unsigned char dataHeader[8];
    readBlock(file.get(), dataHeader);
    if (!hasId(dataHeader, "data")) {
        return fail("Invalid data header");
    }
    const std::uint32_t dataSize = readU32(dataHeader + 4);
    // A header that claims more than the file holds is refused before anything is allocated.
    if (dataSize == 0 || dataSize > 0x7fffffffu ||
        dataSize > static_cast<unsigned long>(bytesLeft(file.get()))) {
        return fail("error loading WAVE data into struct!");
    }
    std::vector<unsigned char> samples(dataSize);
    if (std::fread(samples.data(), dataSize, 1, file.get()) != 1) {
        return fail("error loading WAVE data into struct!");
    }
    const ALenum alFormat = formatFor(channels, bitsPerSample);
    if (alFormat == AL_NONE || sampleRate == 0 || sampleRate > 0x7fffffff) {
        return fail("Unsupported channel count, sample size or rate");
    }

    size = static_cast<ALsizei>(dataSize);
    frequency = static_cast<ALsizei>(sampleRate);
    format = alFormat;
    alGetError(); // start from a clean error state so the checks below report this load
    alGenBuffers(1, &buffer);
    reportAlError();
    alBufferData(buffer, format, samples.data(), size, frequency);
    reportAlError();
    {
        std::lock_guard<std::mutex> lock(soundMutex);
        soundBuffers[index] = buffer;
    }
    return index;
}

} // namespace audio
