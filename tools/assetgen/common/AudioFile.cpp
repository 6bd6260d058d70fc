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

void putU16(std::vector<unsigned char>& out, std::uint16_t value) {
    out.push_back(static_cast<unsigned char>(value & 0xff));
    out.push_back(static_cast<unsigned char>(value >> 8));
}

void putU32(std::vector<unsigned char>& out, std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) {
        out.push_back(static_cast<unsigned char>((value >> shift) & 0xff));
    }
}

void putTag(std::vector<unsigned char>& out, const char* tag) {
    out.insert(out.end(), tag, tag + 4);
}

std::int16_t toPcm16(float sample) {
    float clamped = std::clamp(sample, -1.0f, 1.0f);
    return static_cast<std::int16_t>(std::lround(clamped * 32767.0f));
}

bool renameInto(const std::string& temporary, const std::string& path) {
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
    if (peak <= 0.0f) {
        return 1.0f;
    }
    float gain = std::pow(10.0f, peakDb / 20.0f) / peak;
    for (float& sample : samples) {
        sample *= gain;
    }
    return gain;
}

std::vector<unsigned char> encodeWavMono16(const std::vector<float>& samples, int sampleRate) {
    const std::uint32_t dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    std::vector<unsigned char> out;
    out.reserve(44 + dataBytes);
    putTag(out, "RIFF");
    putU32(out, 36 + dataBytes);
    putTag(out, "WAVE");
    putTag(out, "fmt ");
    putU32(out, 16);
    putU16(out, 1); // integer PCM
    putU16(out, 1); // mono: OpenAL positions mono buffers only
    putU32(out, static_cast<std::uint32_t>(sampleRate));
    putU32(out, static_cast<std::uint32_t>(sampleRate) * 2);
    putU16(out, 2);
    putU16(out, 16);
    putTag(out, "data");
    putU32(out, dataBytes);
    for (float sample : samples) {
        putU16(out, static_cast<std::uint16_t>(toPcm16(sample)));
    }
    return out;
}

bool writeWavMono16(const std::string& path, const std::vector<float>& samples, int sampleRate) {
    const std::vector<unsigned char> bytes = encodeWavMono16(samples, sampleRate);
    const std::string temporary = path + ".part";
    {
        std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
        if (!file) {
            std::cerr << "assetgen: cannot write " << temporary << "\n";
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
        std::cerr << "assetgen: cannot open " << temporary << " for MP3: " << sf_strerror(nullptr)
                  << "\n";
        return false;
    }
    // About 130 kbit/s VBR: clean enough for synth music, a fair size for four minutes.
    double compression = 0.3;
    sf_command(file, SFC_SET_COMPRESSION_LEVEL, &compression, sizeof compression);
    const sf_count_t frames = static_cast<sf_count_t>(interleaved.size()) / channels;
    const sf_count_t written = sf_writef_float(file, interleaved.data(), frames);
    if (written != frames) {
        std::cerr << "assetgen: cannot write " << temporary << ": " << sf_strerror(file) << "\n";
        sf_close(file);
        std::remove(temporary.c_str());
        return false;
    }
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
    normalizePeak(interleaved, peakDb - kExpectedOvershootDb);
    const float target = std::pow(10.0f, peakDb / 20.0f);
    for (int attempt = 0; attempt < 3; ++attempt) {
        if (!writeMp3(path, interleaved, channels, sampleRate)) {
            return false;
        }
        const float peak = decodedPeak(path);
        if (peak < 0.0f) {
            return false;
        }
        if (peak <= target * 1.02f) {
            return true;
        }
        // The overshoot scales with the level, so one correction nearly always settles it.
        const float correction = target / peak;
        for (float& sample : interleaved) {
            sample *= correction;
        }
    }
    return true;
}

} // namespace assetgen
