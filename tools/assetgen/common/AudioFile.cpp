// Writing synthesised sound to disk: peak normalisation, 16-bit mono WAV and MP3.
#include "common/AudioFile.h"

#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>

namespace assetgen {

namespace {

// Little-endian fields written at fixed offsets into storage sized up front: growing a
// vector byte by byte here made GCC 12 at -O3 warn falsely of an overflow.
void storeU16(unsigned char* at, std::uint16_t value) {
    // Shifting and masking the value, instead of copying its memory, gives the same file bytes
    // whatever the byte order of the machine running the tool.
    at[0] = static_cast<unsigned char>(value & 0xff);
    at[1] = static_cast<unsigned char>(value >> 8);
}

// Lowest byte first: 0x12345678 is stored as 78 56 34 12.
void storeU32(unsigned char* at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) {
        at[i] = static_cast<unsigned char>((value >> (8 * i)) & 0xff);
    }
}

// The array reference of five chars admits only a four-character literal with its terminator, so a
// tag of the wrong length fails to compile. The terminator is not copied.
void storeTag(unsigned char* at, const char (&tag)[5]) {
    std::copy(tag, tag + 4, at);
}

std::int16_t toPcm16(float sample) {
    // Clamping comes before scaling because a value beyond the 16-bit range would not survive the
    // narrowing cast. Scaling by 32767 keeps both ends symmetric: 1.0 gives 32767, -1.0 gives
    // -32767, and 0.5 gives 16383.5, which rounds to 16384.
    float clamped = std::clamp(sample, -1.0f, 1.0f);
    return static_cast<std::int16_t>(std::lround(clamped * 32767.0f));
}

bool renameInto(const std::string& temporary, const std::string& path) {
    // The temporary name is the final path with a suffix, so both lie in the same directory and
    // the rename does not have to cross file systems. On failure the temporary is removed, so
    // callers have nothing left to tidy.
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        std::cerr << "assetgen: cannot rename " << temporary << " to " << path << "\n";
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}

} // namespace

float normalizePeak(std::vector<float>& samples, float peakDb) {
    float peak = 0.0f;
    for (float sample : samples) {
        peak = std::max(peak, std::fabs(sample));
    }
    // Silence has no level to scale from, and the division below would be by zero; a gain of 1
    // reports that nothing changed.
    if (peak <= 0.0f) {
        return 1.0f;
    }
    // Decibels become a linear amplitude first: -1 dB is about 0.891, so samples peaking at 0.5
    // get a gain of about 1.78.
    float gain = std::pow(10.0f, peakDb / 20.0f) / peak;
    for (float& sample : samples) {
        sample *= gain;
    }
    return gain;
}

std::vector<unsigned char> encodeWavMono16(const std::vector<float>& samples, int sampleRate) {
    constexpr size_t headerBytes = 44;
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    std::vector<unsigned char> out(headerBytes + dataBytes);
    unsigned char* header = out.data();
    storeTag(header, "RIFF");
    // The RIFF size leaves out its own tag and size field, hence 44 - 8 = 36 plus the data. For
    // 100 samples that is 236 in a file of 244 bytes.
    storeU32(header + 4, 36 + dataBytes);
    storeTag(header + 8, "WAVE");
    storeTag(header + 12, "fmt ");
    storeU32(header + 16, 16);
    storeU16(header + 20, 1); // integer PCM
    storeU16(header + 22, 1); // mono: OpenAL positions mono buffers only
    storeU32(header + 24, static_cast<std::uint32_t>(sampleRate));
    // Bytes per second: one channel of two bytes per sample, so 44100 Hz gives 88200. This field,
    // the block size of 2 and the 16 bits below must agree with each other.
    storeU32(header + 28, static_cast<std::uint32_t>(sampleRate) * 2);
    storeU16(header + 32, 2);
    storeU16(header + 34, 16);
    storeTag(header + 36, "data");
    storeU32(header + 40, dataBytes);
    for (size_t i = 0; i < samples.size(); ++i) {
        // The cast to unsigned keeps the two's complement bit pattern, so -1 is stored as FF FF.
        storeU16(header + headerBytes + 2 * i, static_cast<std::uint16_t>(toPcm16(samples[i])));
    }
    return out;
}

bool writeWavMono16(const std::string& path, const std::vector<float>& samples, int sampleRate) {
    const std::vector<unsigned char> bytes = encodeWavMono16(samples, sampleRate);
    const std::string temporary = path + ".part";
    {
        // The stream lives in an inner block so that it is closed, and its buffer flushed, before
        // the file is renamed.
        std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
        if (!file) {
            std::cerr << "assetgen: cannot write " << temporary << "\n";
            // Closed by hand because some platforms refuse to remove a file that is still open.
            file.close();
            std::remove(temporary.c_str());
            return false;
        }
    }
    return renameInto(temporary, path);
}

bool writeMp3(const std::string& path, const std::vector<float>& interleaved, int channels,
              int sampleRate) {
    const std::string temporary = path + ".part";
    SF_INFO info{};
    info.samplerate = sampleRate;
    info.channels = channels;
    info.format = SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III;
    SNDFILE* file = sf_open(temporary.c_str(), SFM_WRITE, &info);
    if (file == nullptr) {
        // There is no handle to ask after a failed open; passing null makes libsndfile report the
        // error of that open.
        std::cerr << "assetgen: cannot open " << temporary << " for MP3: " << sf_strerror(nullptr)
                  << "\n";
        return false;
    }
    // About 130 kbit/s VBR: clean enough for synth music, a fair size for four minutes.
    double compression = 0.3;
    // The setting has to reach the encoder before the first samples do, and libsndfile expects a
    // pointer to a double here.
    sf_command(file, SFC_SET_COMPRESSION_LEVEL, &compression, sizeof compression);
    // sf_writef_float counts frames, one sample for each channel: 8 floats in stereo are 4 frames.
    const sf_count_t frames = static_cast<sf_count_t>(interleaved.size()) / channels;
    const sf_count_t written = sf_writef_float(file, interleaved.data(), frames);
    if (written != frames) {
        std::cerr << "assetgen: cannot write " << temporary << ": " << sf_strerror(file) << "\n";
        sf_close(file);
        std::remove(temporary.c_str());
        return false;
    }
    // Closing makes the encoder write out what it still holds, so it can fail even after every
    // frame was accepted. The file is renamed only once this has succeeded.
    const int closeError = sf_close(file);
    if (closeError != 0) {
        std::cerr << "assetgen: cannot finish " << temporary << ": " << sf_error_number(closeError)
                  << "\n";
        std::remove(temporary.c_str());
        return false;
    }
    return renameInto(temporary, path);
}

float decodedPeak(const std::string& path) {
    SF_INFO info{};
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
    if (file == nullptr) {
        std::cerr << "assetgen: cannot read back " << path << ": " << sf_strerror(nullptr) << "\n";
        return -1.0f;
    }
    std::vector<float> block(4096 * static_cast<std::size_t>(info.channels));
    float peak = 0.0f;
    sf_count_t frames;
    while ((frames = sf_readf_float(file, block.data(), 4096)) > 0) {
        // The last block is usually short, so only the frames just read are examined; the rest of
        // the buffer still holds older samples.
        for (sf_count_t i = 0; i < frames * info.channels; ++i) {
            peak = std::max(peak, std::fabs(block[static_cast<std::size_t>(i)]));
        }
    }
    sf_close(file);
    return peak;
}

bool writeMp3AtPeak(const std::string& path, std::vector<float> interleaved, int channels,
                    int sampleRate, float peakDb) {
    // Encoded transients usually come out about half a decibel hotter; starting that much
    // lower saves most tracks a second encoding.
    constexpr float kExpectedOvershootDb = 0.5f;
    // The vector was taken by value, so this scaling and the corrections below leave the caller's
    // samples alone. For a peakDb of -1 the first encoding starts at -1.5 dB, about 0.841, against
    // a target of about 0.891.
    normalizePeak(interleaved, peakDb - kExpectedOvershootDb);
    const float target = std::pow(10.0f, peakDb / 20.0f);
    for (int attempt = 0; attempt < 3; ++attempt) {
        if (!writeMp3(path, interleaved, channels, sampleRate)) {
            return false;
        }
        const float peak = decodedPeak(path);
        // Only a failed read gives a negative peak; a silent file gives 0 and passes the test
        // below.
        if (peak < 0.0f) {
            return false;
        }
        // Two percent is about 0.17 dB of tolerance, so a tiny excess does not cost another
        // encoding.
        if (peak <= target * 1.02f) {
            return true;
        }
        // The overshoot scales with the level, so one correction nearly always settles it.
        const float correction = target / peak;
        // The unencoded samples are scaled, not the decoded ones, so encoding losses do not pile
        // up over attempts. With a target of 0.891 and a decoded peak of 0.95 the factor is about
        // 0.938.
        for (float& sample : interleaved) {
            sample *= correction;
        }
    }
    return true;
}

} // namespace assetgen
