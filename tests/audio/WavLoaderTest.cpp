// The WAV loader against hand-laid files: accepted layouts, every refusal and its console
// line, compressed formats, partial frames, headers that lie about their size, files that
// are not files, OpenAL's refusal, and the slot ring it shares with other threads.
#include "audio/WavLoader.h"
#include "audio/SoundTables.h"
#include "audio/SoundTestSupport.h"
#include "platform/AudioDevice.h"
#include "support/HostileFiles.h"
#include "support/TempRunDir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fcntl.h>
#include <future>
#include <set>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

// A WAV file byte by byte, so each field can be broken on its own.
struct WavLayout {
    std::string riffId = "RIFF";
    std::string waveId = "WAVE";
    std::string formatId = "fmt ";
    std::int32_t formatSize = 16;
    std::uint16_t audioFormat = 1;
    std::uint16_t subFormat = 1; // of a WAVE_FORMAT_EXTENSIBLE chunk (formatSize 40)
    std::uint16_t channels = 1;
    std::uint32_t sampleRate = 22050;
    std::uint16_t bitsPerSample = 16;
    bool listChunkBeforeData = false;
    std::string dataId = "data";
    std::uint32_t sampleBytes = 200;
    // Signed and 64 bits wide so that -1 can mark the true size while claims near the top of the
    // 32-bit field, such as 0xfffffff0, still fit.
    std::int64_t claimedBytes = -1; // the data size in the header; -1: the true size
    size_t cutAt = std::string::npos;

    // Lays the fields out in file order. The default layout gives a 44-byte header (12 bytes of
    // RIFF header, 24 of format chunk, 8 of data header) followed by the samples, and the cut
    // offsets in the table count on those positions.
    std::string bytes() const {
        std::string out;
        // WAV numbers are little-endian, so the low byte goes first; 22050 (0x5622) comes out as
        // 0x22, 0x56. Bits above the sixteenth are dropped.
        auto u16 = [&out](unsigned value) {
            out += char(value & 0xff);
            out += char(value >> 8 & 0xff);
        };
        auto u32 = [&](std::uint32_t value) {
            u16(value & 0xffff);
            u16(value >> 16);
        };
        out += riffId;
        u32(36 + sampleBytes);
        out += waveId;
        out += formatId;
        u32(std::uint32_t(formatSize));
        u16(audioFormat);
        u16(channels);
        u32(sampleRate);
        // Bytes per second, then bytes per frame: the default mono 16-bit layout at 22050 Hz gives
        // 44100 and 2.
        u32(sampleRate * channels * bitsPerSample / 8);
        u16(channels * bitsPerSample / 8);
        u16(bitsPerSample);
        if (formatSize > 16) {
            // Beyond the 16 fixed bytes come a two-byte extension length and the extension itself,
            // so 18 means an empty extension, 30 one of 12 bytes and 40 one of 22. formatSize must
            // be 16 or at least 18: 17 would make the subtraction negative and the size_t
            // enormous.
            const size_t extension = size_t(formatSize - 18);
            u16(unsigned(extension));
            // The extensible fields take 2 + 4 + 2 + 14 = 22 bytes. A shorter extension has no
            // room for the sub-format and is filled with zeros instead.
            if (audioFormat == 0xFFFE && extension >= 22) {
                u16(bitsPerSample); // valid bits
                u32(channels == 1 ? 0x4 : 0x3);
                u16(subFormat);
                // The explicit length is needed because the literal starts with a zero byte; built
                // from the pointer alone, the string would be empty.
                out += std::string("\x00\x00\x00\x00\x10\x00\x80\x00\x00\xAA\x00\x38\x9B\x71", 14);
                out += std::string(extension - 22, '\0');
            } else {
                out += std::string(extension, '\0');
            }
        }
        // Puts 12 bytes (id, size, "INFO") between the format chunk and the data header.
        if (listChunkBeforeData) {
            out += "LIST";
            u32(4);
            out += "INFO";
        }
        out += dataId;
        u32(claimedBytes < 0 ? sampleBytes : std::uint32_t(claimedBytes));
        for (std::uint32_t i = 0; i < sampleBytes; ++i) {
            // The conversion to char keeps the low eight bits, so the pattern wraps: byte 36 is
            // 252 and byte 37 is 259 - 256 = 3.
            out += char(i * 7);
        }
        // With cutAt at npos this is the whole file. A cut of 6 ends inside the RIFF size, 20 just
        // before the format fields, and 40 between the data id and its size.
        return out.substr(0, cutAt);
    }
};

// One row of the table. A refusal row sets reason and leaves format at 0, which is then not
// compared; a success row sets format, and playedBytes only where the loader drops trailing bytes.
struct LoadCase {
    const char* name;
    WavLayout layout;
    const char* reason; // nullptr: the load succeeds
    ALenum format;
    std::int64_t playedBytes = -1; // what the buffer holds on success; -1: all sample bytes
};

// Takes a plain function pointer, so the lambdas in the table must capture nothing. Each call
// starts from a fresh default layout, and a row states only what it changes.
WavLayout with(void (*change)(WavLayout&)) {
    WavLayout layout;
    change(layout);
    return layout;
}

// A stereo 16-bit extensible chunk with the given sub-format, as recorders write them.
WavLayout extensible(std::uint16_t subFormat, std::uint16_t bitsPerSample) {
    WavLayout layout;
    layout.audioFormat = 0xFFFE;
    // 40 is the smallest size at which bytes() writes the sub-format.
    layout.formatSize = 40;
    layout.channels = 2;
    layout.subFormat = subFormat;
    layout.bitsPerSample = bitsPerSample;
    return layout;
}

// A compressed file with the fields its format tag brings (8-bit companding, or MPEG
// layer III with its 12-byte extension).
WavLayout compressed(std::uint16_t tag, std::uint16_t bitsPerSample, std::int32_t formatSize) {
    WavLayout layout;
    layout.audioFormat = tag;
    layout.bitsPerSample = bitsPerSample;
    // The size decides what follows the fixed fields: nothing at 16, an empty extension at 18, 12
    // zero bytes at 30.
    layout.formatSize = formatSize;
    return layout;
}

// Both the full load and the bare parser run through these rows. The name also serves as test name
// and file name, so it must be unique and hold only letters, digits and underscores.
const LoadCase loadCases[] = {
    {"Mono16", {}, nullptr, AL_FORMAT_MONO16},
    {"Mono8", with([](WavLayout& w) { w.bitsPerSample = 8; }), nullptr, AL_FORMAT_MONO8},
    {"Stereo16", with([](WavLayout& w) { w.channels = 2; }), nullptr, AL_FORMAT_STEREO16},
    {"Stereo8WithFormatChunkOf18", with([](WavLayout& w) {
         w.channels = 2;
         w.bitsPerSample = 8;
         // An 18-byte chunk with its empty extension is accepted, whereas the 20-byte one further
         // down is refused.
         w.formatSize = 18;
     }),
     nullptr, AL_FORMAT_STEREO8},
    {"ExtensiblePcm", extensible(1, 16), nullptr, AL_FORMAT_STEREO16},
    {"SixteenBitOddByteCount", with([](WavLayout& w) { w.sampleBytes = 201; }), nullptr,
     AL_FORMAT_MONO16, 200},
    {"Stereo16PartialFrame", with([](WavLayout& w) {
         w.channels = 2;
         // A frame is 4 bytes, so 203 bytes hold 50 whole frames; the last 3 bytes must not reach
         // the buffer.
         w.sampleBytes = 203;
     }),
     nullptr, AL_FORMAT_STEREO16, 200},
    {"LessThanOneFrame", with([](WavLayout& w) { w.sampleBytes = 1; }),
     "error loading WAVE data into struct!", 0},
    {"MuLaw", compressed(0x0007, 8, 18), "Audio format 0x0007 is not integer PCM", 0},
    {"ALaw", compressed(0x0006, 8, 18), "Audio format 0x0006 is not integer PCM", 0},
    {"Mp3InWav", compressed(0x0055, 0, 30), "Audio format 0x0055 is not integer PCM", 0},
    {"AdpcmOfPlausibleLayout", compressed(0x0002, 16, 16), "Audio format 0x0002 is not integer PCM",
     0},
    {"Float", compressed(0x0003, 32, 16), "Audio format 0x0003 is not integer PCM", 0},
    {"ExtensibleFloat", extensible(3, 32),
     "Audio format 0xFFFE (sub-format 0x0003) is not integer PCM", 0},
    {"ExtensibleCutShort", with([](WavLayout& w) {
         w.audioFormat = 0xFFFE;
         // Without room for a sub-format, the expected message names only the outer tag.
         w.formatSize = 18;
     }),
     "Audio format 0xFFFE is not integer PCM", 0},
    {"FormatChunkOf20", with([](WavLayout& w) { w.formatSize = 20; }), "Invalid data header", 0},
    {"ListChunkBeforeData", with([](WavLayout& w) { w.listChunkBeforeData = true; }),
     "Invalid data header", 0},
    {"EmptyDataChunk", with([](WavLayout& w) { w.sampleBytes = 0; }),
     "error loading WAVE data into struct!", 0},
    {"DataShorterThanClaimed", with([](WavLayout& w) {
         w.sampleBytes = 10;
         // A claim larger than the file is refused outright, not shortened to the 10 bytes
         // present.
         w.claimedBytes = 1000;
     }),
     "error loading WAVE data into struct!", 0},
    {"HugeClaimedDataSize", with([](WavLayout& w) {
         w.sampleBytes = 10;
         // Close enough to 2^32 that adding the 44 header bytes in 32-bit arithmetic would wrap to
         // 28 and look as if it fitted.
         w.claimedBytes = 0xfffffff0;
     }),
     "error loading WAVE data into struct!", 0},
    {"BadRiffId", with([](WavLayout& w) { w.riffId = "RIFX"; }), "Invalid RIFF or WAVE Header", 0},
    {"BadWaveId", with([](WavLayout& w) { w.waveId = "AVI "; }), "Invalid RIFF or WAVE Header", 0},
    {"BadFormatId", with([](WavLayout& w) { w.formatId = "fmt_"; }), "Invalid Wave Format", 0},
    {"BadDataId", with([](WavLayout& w) { w.dataId = "DATA"; }), "Invalid data header", 0},
    {"CutInsideRiffHeader", with([](WavLayout& w) { w.cutAt = 6; }), "Invalid RIFF or WAVE Header",
     0},
    {"CutInsideFormatChunk", with([](WavLayout& w) { w.cutAt = 20; }), "Invalid Wave Format", 0},
    {"CutInsideDataHeader", with([](WavLayout& w) { w.cutAt = 40; }), "Invalid data header", 0},
    {"ThreeChannels", with([](WavLayout& w) { w.channels = 3; }),
     "Unsupported channel count, sample size or rate", 0},
    {"TwentyFourBitSamples", with([](WavLayout& w) {
         w.bitsPerSample = 24;
         // 204 is 68 whole 3-byte frames, so the sample size is the only thing wrong with this
         // row.
         w.sampleBytes = 204;
     }),
     "Unsupported channel count, sample size or rate", 0},
};

class WavLoaderTest : public ::testing::TestWithParam<LoadCase> {
  protected:
    // Runs once before the suite's cases; a load that should succeed needs a current OpenAL
    // context to create its buffer.
    static void SetUpTestSuite() { ASSERT_TRUE(platform::openAudioDevice().contextCurrent); }

    // GoogleTest builds a new fixture object for each case, so no case sees another's files.
    test::TempRunDir dir{false};
};

std::string testName(const ::testing::TestParamInfo<LoadCase>& info) {
    return info.param.name;
}

TEST_P(WavLoaderTest, LoadsOrRefusesWithItsReason) {
    const LoadCase& c = GetParam();
    const std::string path = dir.file(std::string(c.name) + ".wav");
    dir.write(std::string(c.name) + ".wav", c.layout.bytes());
    // Read before the call, because loadWav advances the counter even when it refuses the file.
    const int expectedSlot = int(audio::nextBufferSlot);
    const ALuint sentinel = 0xdeadbeef;
    // A recognisable value in the slot shows whether a refused load wrote to it.
    audio::soundBuffers[expectedSlot] = sentinel;

    ALuint buffer = 0;
    ALsizei size = -1;
    ALsizei frequency = -1;
    ALenum format = -1;
    ::testing::internal::CaptureStderr();
    const int slot = audio::loadWav(buffer, size, frequency, format, path);
    const std::string errors = ::testing::internal::GetCapturedStderr();

    if (c.reason != nullptr) {
        EXPECT_EQ(slot, -1);
        EXPECT_EQ(errors, std::string(c.reason) + " : trying to load " + path + "\n");
        EXPECT_EQ(audio::soundBuffers[expectedSlot], sentinel);
        EXPECT_EQ(buffer, 0u);
    } else {
        EXPECT_EQ(errors, "");
        // An assertion that stops the test, since slot indexes soundBuffers next and -1 would read
        // outside it.
        ASSERT_EQ(slot, expectedSlot);
        EXPECT_EQ(audio::soundBuffers[slot], buffer);
        EXPECT_TRUE(alIsBuffer(buffer));
        EXPECT_EQ(format, c.format);
        const std::int64_t played = c.playedBytes < 0 ? c.layout.sampleBytes : c.playedBytes;
        EXPECT_EQ(size, ALsizei(played));
        EXPECT_EQ(frequency, ALsizei(c.layout.sampleRate));
        ALint storedSize = 0;
        // Asks OpenAL for the size it stored, so the upload itself is checked and not just the
        // number loadWav reports.
        alGetBufferi(buffer, AL_SIZE, &storedSize);
        EXPECT_EQ(storedSize, ALint(played));
    }
    // The slot stays taken whatever the outcome.
    EXPECT_EQ(audio::nextBufferSlot, std::uint32_t(expectedSlot + 1) % 256);
}

INSTANTIATE_TEST_SUITE_P(Files, WavLoaderTest, ::testing::ValuesIn(loadCases), testName);

// Runs the parser alone, with no file or audio device. On success it returns an empty reason.
TEST(WavLoader, ParsedSamplesLieInsideTheBytesGiven) {
    for (const LoadCase& c : loadCases) {
        SCOPED_TRACE(c.name);
        // Must outlive samples, whose data pointer refers into this string.
        const std::string bytes = c.layout.bytes();
        audio::WavSamples samples;
        const std::string reason = audio::parseWav(bytes, samples);
        EXPECT_EQ(reason, c.reason != nullptr ? c.reason : "");
        if (c.reason == nullptr) {
            const auto* start = reinterpret_cast<const unsigned char*>(bytes.data());
            EXPECT_GE(samples.data, start);
            // Together with the check before it, this keeps the whole sample range inside the
            // string, even when the header claims more.
            EXPECT_LE(samples.data + samples.size, start + bytes.size());
            // The layout's samples count up in sevens from the first byte after the header.
            EXPECT_EQ(samples.data[0], 0);
            EXPECT_EQ(samples.data[1], 7);
            EXPECT_EQ(samples.format, c.format);
        } else {
            EXPECT_EQ(samples.data, nullptr) << "a refused file fills nothing";
        }
    }
}

TEST(WavLoader, MissingFileNamesItselfAsTheReason) {
    const std::string path = "../Skarnvale/videojuego/Codigo/Musica/no-such-effect.wav";
    // The path is never created, and the path itself stands where other refusals give a reason.
    ALuint buffer = 0;
    ALsizei size = 0;
    ALsizei frequency = 0;
    ALenum format = 0;
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(audio::loadWav(buffer, size, frequency, format, path), -1);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), path + " : trying to load " + path + "\n");
}

TEST(WavLoader, FilesThatAreNotRegularOrTooLargeAreRefusedWithoutWaiting) {
    test::TempRunDir dir(false);
    for (const test::HostileCase& c : test::hostileCases()) {
        SCOPED_TRACE(c.name);
        // The same path is reused in every round, so the entry must be removed at the end of each
        // one.
        const std::string path = dir.file("effect.wav");
        test::makeHostile(c.kind, path, audio::wavFileCap);
        // Compared again after the load, which must leave the entry as it found it.
        const std::string before = test::describePath(path);
        const int expectedSlot = int(audio::nextBufferSlot);
        const ALuint sentinel = 0xdeadbeef;
        audio::soundBuffers[expectedSlot] = sentinel;
        int slot = 0;
        // Starts at a value other than 0 so the check below proves that a refusal clears it; slot
        // likewise starts away from -1.
        ALuint buffer = 7;
        std::string errors;
        // The limit turns a load that blocks into a failure; a plain open of a named pipe without
        // a writer, for instance, would wait for one.
        test::mustReturnWithin(std::chrono::seconds(30), std::string("effect: ") + c.name, [&] {
            ALsizei size = 0;
            ALsizei frequency = 0;
            ALenum format = 0;
            ::testing::internal::CaptureStderr();
            slot = audio::loadWav(buffer, size, frequency, format, path);
            errors = ::testing::internal::GetCapturedStderr();
        });
        EXPECT_EQ(slot, -1);
        EXPECT_EQ(buffer, 0u);
        // The refusal, then the line of a missing file.
        EXPECT_EQ(errors, test::refusalLine(c.kind, path, audio::wavFileCap) + "\n" + path +
                              " : trying to load " + path + "\n");
        EXPECT_EQ(audio::soundBuffers[expectedSlot], sentinel);
        EXPECT_EQ(test::describePath(path), before);
        test::removeHostile(path);
    }
}

// The body runs in two processes: the parent starts a fresh one with an unusable driver, and that
// one takes the first branch.
TEST(WavLoader, WithoutADeviceAGoodFileFailsWithOpenALsError) {
    if (soundtest::inScenarioProcess()) {
        const std::string path = soundtest::scenarioDir() + "/good.wav";
        ASSERT_TRUE(soundtest::writeTone(path, soundtest::wav16, 1, 0.2));
        // Confirms the premise: if a device did open, the load could succeed and the test would
        // prove nothing.
        ASSERT_FALSE(platform::openAudioDevice().contextCurrent);
        ALuint buffer = 0;
        ALsizei size = 0;
        ALsizei frequency = 0;
        ALenum format = 0;
        EXPECT_EQ(audio::loadWav(buffer, size, frequency, format, path), -1);
        EXPECT_EQ(buffer, 0u);
        EXPECT_EQ(audio::soundBuffers[0], 0u);
        // Ends the child's part here; going on would start yet another process.
        return;
    }
    soundtest::ScenarioOptions options;
    options.drivers = "nowhere";
    const soundtest::ScenarioRun run = soundtest::runInFreshProcess(options);
    // Checked first, because the child's own expectations are reported only through this result.
    ASSERT_TRUE(soundtest::scenarioPassed(run));
    // Without a context OpenAL answers every call with AL_INVALID_OPERATION.
    EXPECT_EQ(soundtest::countLines(run.output, "PENE " + std::to_string(AL_INVALID_OPERATION)), 1)
        << run.output;
    EXPECT_NE(run.output.find("OpenAL gave no buffer : trying to load "), std::string::npos)
        << run.output;
}

struct SlotLineCase {
    std::uint32_t counter;
    const char* line;
    std::uint32_t after;
};

// The two numbers are printed with nothing between them: counter 9 becomes 10 and slot 9 is taken,
// giving "109", while 255 wraps to 0 and gives "0255".
TEST(WavLoader, SlotLineShowsTheNewCounterThenTheSlotTaken) {
    const SlotLineCase cases[] = {
        {0, "10\n", 1}, {9, "109\n", 10}, {254, "255254\n", 255}, {255, "0255\n", 0}};
    for (const SlotLineCase& c : cases) {
        SCOPED_TRACE(c.line);
        audio::nextBufferSlot = c.counter;
        ALuint buffer = 0;
        ALsizei size = 0;
        ALsizei frequency = 0;
        ALenum format = 0;
        ::testing::internal::CaptureStdout();
        ::testing::internal::CaptureStderr();
        // A missing file is enough, since the slot is taken and its line printed even when the
        // load fails, and no audio device is needed.
        audio::loadWav(buffer, size, frequency, format, "no-such-file.wav");
        ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(::testing::internal::GetCapturedStdout(), c.line);
        EXPECT_EQ(audio::nextBufferSlot, c.after);
    }
}

TEST(WavLoader, ConcurrentLoadsTakeDistinctSlotsAndKeepTheirOwnBuffers) {
    ASSERT_TRUE(platform::openAudioDevice().contextCurrent);
    test::TempRunDir dir(false);
    dir.write("effect.wav", WavLayout{}.bytes());
    const std::string path = dir.file("effect.wav");
    audio::nextBufferSlot = 250; // the ring wraps in the middle of the burst

    constexpr int threadCount = 12;
    // Each thread writes only its own element, so these arrays need no lock; they are read after
    // the joins.
    int slots[threadCount];
    ALuint buffers[threadCount];
    ::testing::internal::CaptureStdout();
    std::vector<std::thread> threads;
    for (int i = 0; i < threadCount; ++i) {
        threads.emplace_back([&, i] {
            ALsizei size = 0;
            ALsizei frequency = 0;
            ALenum format = 0;
            slots[i] = audio::loadWav(buffers[i], size, frequency, format, path);
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    // Read only after all threads have joined, so every line is in the capture.
    const std::string lines = ::testing::internal::GetCapturedStdout();

    std::set<int> distinct(slots, slots + threadCount);
    EXPECT_EQ(distinct.size(), size_t(threadCount));
    std::set<std::string> expectedLines;
    for (int i = 0; i < threadCount; ++i) {
        // Twelve loads from 250 take 250 to 255 and then 0 to 5; i = 6 gives slot 0. Which thread
        // gets which slot is left open.
        const int slot = (250 + i) % 256;
        EXPECT_EQ(distinct.count(slot), 1u) << slot;
        expectedLines.insert(std::to_string((slot + 1) % 256) + std::to_string(slot));
    }
    for (int i = 0; i < threadCount; ++i) {
        // Catches a thread whose buffer was stored under another thread's slot.
        EXPECT_EQ(audio::soundBuffers[slots[i]], buffers[i]);
    }
    const std::vector<std::string> printed = soundtest::outputLines(lines);
    // Compared as sets because the threads may print in any order. The count that follows catches
    // a repeated line, which a set would hide.
    EXPECT_EQ(std::set<std::string>(printed.begin(), printed.end()), expectedLines);
    EXPECT_EQ(printed.size(), size_t(threadCount));
}

} // namespace
