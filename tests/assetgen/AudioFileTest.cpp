// The sound writers: the exact WAV layout the game's loader accepts, sample conversion,
// peak normalisation and MP3 files that decode to full length without clipping.
#include "common/AudioFile.h"
#include "support/TempRunDir.h"

#include <gtest/gtest.h>
#include <sndfile.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// Checks the sound writers by reading their output back: WAV bytes through small little-endian
// readers at fixed offsets, MP3 files through libsndfile and the decoded peak. The readers do not
// check bounds, so a test has to be sure of the size before it uses them. Encoding in memory is
// tested first and the file writer is then compared with it, so the layout is checked in one
// place. Peak targets are in decibels below full scale and are turned into amplitudes where they
// are compared.
std::uint32_t u32At(const std::vector<unsigned char>& bytes, std::size_t offset) {
    return static_cast<std::uint32_t>(bytes[offset]) |
           static_cast<std::uint32_t>(bytes[offset + 1]) << 8 |
           static_cast<std::uint32_t>(bytes[offset + 2]) << 16 |
           static_cast<std::uint32_t>(bytes[offset + 3]) << 24;
}

std::uint16_t u16At(const std::vector<unsigned char>& bytes, std::size_t offset) {
    // Both bytes widen to int before the shift, so the high one loses no bits: 0x00, 0x40 gives
    // 16384.
    return static_cast<std::uint16_t>(bytes[offset] | bytes[offset + 1] << 8);
}

std::int16_t sampleAt(const std::vector<unsigned char>& bytes, std::size_t index) {
    // Samples start after the 44-byte header and take two bytes each, so sample 3 is at offset 50.
    // The cast brings back the sign: 0xC000 reads as -16384.
    return static_cast<std::int16_t>(u16At(bytes, 44 + 2 * index));
}

std::string tagAt(const std::vector<unsigned char>& bytes, std::size_t offset) {
    // Tags have no closing zero, so the length of four is fixed here.
    return std::string(bytes.begin() + static_cast<long>(offset),
                       bytes.begin() + static_cast<long>(offset) + 4);
}

std::vector<unsigned char> readFile(const std::string& path) {
    // Binary mode keeps line-ending bytes as they are. A file that does not open gives an empty
    // vector.
    std::ifstream in(path, std::ios::binary);
    return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), {});
}

struct WavCase {
    std::size_t samples;
    int sampleRate;
};

class WavLayoutTest : public ::testing::TestWithParam<WavCase> {};

TEST_P(WavLayoutTest, HeaderIsRiffWaveFmt16ThenDataDirectly) {
    const WavCase& c = GetParam();
    const std::vector<float> samples(c.samples, 0.25f);
    const std::vector<unsigned char> bytes = assetgen::encodeWavMono16(samples, c.sampleRate);

    // Stops the test on a wrong size, since the reads below index without checks. With no samples
    // the file is the header alone.
    ASSERT_EQ(bytes.size(), 44 + 2 * c.samples);
    EXPECT_EQ(tagAt(bytes, 0), "RIFF");
    // The RIFF size leaves out the tag and the size field itself: one sample makes 46 bytes and a
    // size of 38.
    EXPECT_EQ(u32At(bytes, 4), bytes.size() - 8);
    EXPECT_EQ(tagAt(bytes, 8), "WAVE");
    EXPECT_EQ(tagAt(bytes, 12), "fmt ");
    EXPECT_EQ(u32At(bytes, 16), 16u);
    EXPECT_EQ(u16At(bytes, 20), 1u); // integer PCM
    EXPECT_EQ(u16At(bytes, 22), 1u); // mono
    EXPECT_EQ(u32At(bytes, 24), static_cast<std::uint32_t>(c.sampleRate));
    // Bytes per second: one channel of two bytes, so 88200 at 44100 Hz.
    EXPECT_EQ(u32At(bytes, 28), static_cast<std::uint32_t>(c.sampleRate) * 2);
    EXPECT_EQ(u16At(bytes, 32), 2u);
    EXPECT_EQ(u16At(bytes, 34), 16u);
    EXPECT_EQ(tagAt(bytes, 36), "data");
    EXPECT_EQ(u32At(bytes, 40), 2 * c.samples);
}

INSTANTIATE_TEST_SUITE_P(Lengths, WavLayoutTest,
                         ::testing::Values(WavCase{0, 44100}, WavCase{1, 44100},
                                           WavCase{33075, 44100}, WavCase{1001, 22050}));

TEST(WavSamples, ConvertToSixteenBitsRoundedAndClamped) {
    struct Case {
        float in;
        std::int16_t out;
    };
    // On a scale of 32767, 0.5 is 16383.5 and rounds away from zero to 16384, and 0.00002 is about
    // 0.66 and becomes 1. Values beyond full scale stop at 32767 or -32767, so -32768 does not
    // appear and both signs have the same range.
    const Case cases[] = {{0.0f, 0},       {0.5f, 16384},   {-0.5f, -16384},
                          {1.0f, 32767},   {-1.0f, -32767}, {1.7f, 32767},
                          {-3.0f, -32767}, {0.00002f, 1},   {-0.00001f, 0}};
    std::vector<float> samples;
    for (const Case& c : cases) {
        samples.push_back(c.in);
    }
    const std::vector<unsigned char> bytes = assetgen::encodeWavMono16(samples, 44100);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(sampleAt(bytes, i), cases[i].out) << "input " << cases[i].in;
    }
}

TEST(WavFile, WritesTheEncodedBytesAndLeavesNoPartialFile) {
    test::TempRunDir dir(false);
    const std::string path = dir.file("effect.wav");
    const std::vector<float> samples = {0.0f, 0.1f, -0.2f, 0.3f};

    ASSERT_TRUE(assetgen::writeWavMono16(path, samples, 22050));
    EXPECT_EQ(readFile(path), assetgen::encodeWavMono16(samples, 22050));
    // The .part name must not remain beside the finished file.
    EXPECT_FALSE(std::filesystem::exists(path + ".part"));
}

TEST(WavFile, MissingFolderFailsWithAMessage) {
    test::TempRunDir dir(false);
    // Captured so that the message can be checked for the name of the file that failed.
    testing::internal::CaptureStderr();
    EXPECT_FALSE(assetgen::writeWavMono16(dir.file("no/such/folder/x.wav"), {0.1f}, 44100));
    EXPECT_NE(testing::internal::GetCapturedStderr().find("x.wav"), std::string::npos);
}

TEST(NormalizePeak, ScalesTheLargestMagnitudeToTheTarget) {
    std::vector<float> samples = {0.1f, -0.4f, 0.2f};
    assetgen::normalizePeak(samples, -1.0f);
    // -1 dB is an amplitude of about 0.891. The largest magnitude is the negative -0.4, so it
    // becomes -0.891, and the others keep their ratios to it of a quarter and a half.
    const float target = std::pow(10.0f, -1.0f / 20.0f);
    EXPECT_NEAR(samples[1], -target, 1e-6f);
    EXPECT_NEAR(samples[0], target / 4.0f, 1e-6f);
    EXPECT_NEAR(samples[2], target / 2.0f, 1e-6f);
}

TEST(NormalizePeak, LeavesSilenceSilent) {
    std::vector<float> samples(100, 0.0f);
    // Silence has no peak to scale by, so the result is 1 and the samples must stay exactly zero.
    EXPECT_EQ(assetgen::normalizePeak(samples, -1.0f), 1.0f);
    for (float sample : samples) {
        EXPECT_EQ(sample, 0.0f);
    }
}

// A second of stereo with sharp clicks over a tone: the kind of transient the encoder
// overshoots on.
std::vector<float> clickyStereo(int sampleRate) {
    // Two interleaved floats for each frame, left then right.
    std::vector<float> audio(static_cast<std::size_t>(sampleRate) * 2);
    for (int i = 0; i < sampleRate; ++i) {
        float tone = 0.3f * std::sin(2.0f * 3.14159265f * 220.0f * static_cast<float>(i) /
                                     static_cast<float>(sampleRate));
        // A click lasts 20 frames and comes every 5000. It is added on the left and taken away on
        // the right, so both polarities are tried, and tone and click together stay within 1.0.
        float click = i % 5000 < 20 ? 0.7f : 0.0f;
        audio[2 * static_cast<std::size_t>(i)] = tone + click;
        audio[2 * static_cast<std::size_t>(i) + 1] = tone - click;
    }
    return audio;
}

TEST(Mp3File, DecodesToTheExactLengthAndPeaksAtTheTargetWithoutClipping) {
    test::TempRunDir dir(false);
    const std::string path = dir.file("track.mp3");
    const int sampleRate = 44100;

    ASSERT_TRUE(assetgen::writeMp3AtPeak(path, clickyStereo(sampleRate), 2, sampleRate, -1.0f));

    SF_INFO info{};
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
    ASSERT_NE(file, nullptr);
    // Opening has already filled in the info, so no samples need to be read.
    sf_close(file);
    // Frames count both channels together, so one second is 44100 and not 88200. The exact match
    // shows that no encoder padding is left in the length.
    EXPECT_EQ(info.frames, sampleRate);
    EXPECT_EQ(info.channels, 2);
    EXPECT_EQ(info.samplerate, sampleRate);
    EXPECT_EQ(info.format & SF_FORMAT_TYPEMASK, SF_FORMAT_MPEG);

    const float peak = assetgen::decodedPeak(path);
    const float target = std::pow(10.0f, -1.0f / 20.0f);
    // MP3 is lossy, so the peak may lie from about 0.71 to 0.91; the upper bound is still below
    // full scale.
    EXPECT_LE(peak, target * 1.02f);
    EXPECT_GE(peak, target * 0.8f);
    EXPECT_FALSE(std::filesystem::exists(path + ".part"));
}

TEST(Mp3File, UnreadableFileHasNoPeak) {
    test::TempRunDir dir(false);
    testing::internal::CaptureStderr();
    // A real peak is a magnitude and cannot be negative, which leaves negative values free to mean
    // failure.
    EXPECT_LT(assetgen::decodedPeak(dir.file("missing.mp3")), 0.0f);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("missing.mp3"), std::string::npos);
}

} // namespace
