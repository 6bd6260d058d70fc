// Opening music tracks and jingles: what is refused and with which line, buffers sized by
// time within fixed bounds whatever rate a header claims, and every descriptor closed
// exactly once, by us or by the decoding library, never by both.
#include "platform/TrackDecoder.h"
#include "audio/SoundTestSupport.h"
#include "support/HostileFiles.h"
#include "support/TempRunDir.h"

#include <fcntl.h>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

// The descriptor number whose closes are counted, on the counting thread only.
thread_local int countedDescriptor = -1;
thread_local int closesOfCounted = 0;

} // namespace

// This binary's own close(): the executable's symbol comes before libc's for every library,
// so the closes libsndfile makes are counted as well as ours. Forwards to the system call.
extern "C" int close(int fd) {
    if (fd == countedDescriptor) {
        ++closesOfCounted;
    }
    return static_cast<int>(::syscall(SYS_close, fd));
}

namespace {

using platform::TrackDecoder;

// Counts the closes of the next descriptor the process will be given (the lowest free
// number, which the track's open takes) until destruction.
class CloseCounter {
  public:
    CloseCounter() {
        const int probe = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
        ::syscall(SYS_close, probe);
        countedDescriptor = probe;
        closesOfCounted = 0;
    }
    ~CloseCounter() { countedDescriptor = -1; }
    CloseCounter(const CloseCounter&) = delete;
    CloseCounter& operator=(const CloseCounter&) = delete;

    int descriptor() const { return countedDescriptor; }
    int closes() const { return closesOfCounted; }
    bool stillOpen() const { return ::fcntl(countedDescriptor, F_GETFD) != -1; }
};

struct Opened {
    std::unique_ptr<TrackDecoder> track;
    std::string refusal;
};

Opened openTrack(const std::string& path) {
    Opened opened;
    opened.track = TrackDecoder::open(path, opened.refusal);
    return opened;
}

// A stereo 16-bit WAV claiming `rate`, holding a few frames.
bool writeWavAt(const std::string& path, int rate, int channels = 2) {
    return soundtest::writeTone(path, soundtest::wav16, channels, 4.5 / rate, 440.0, 0.5, rate);
}

TEST(TrackDecoder, BufferFramesFollowTheRateWithinFixedBounds) {
    const struct {
        int rate;
        std::int64_t frames;
    } cases[] = {{-5, 1024},      {0, 1024},        {1, 1024},          {4096, 1024},
                 {8000, 2000},    {44100, 11025},   {48000, 12000},     {384000, 96000},
                 {384001, 96000}, {1 << 30, 96000}, {2147483647, 96000}};
    for (const auto& c : cases) {
        EXPECT_EQ(platform::bufferFramesFor(c.rate), c.frames) << c.rate << " Hz";
    }
    // At most about 384 kB of stereo 16-bit samples per buffer, whatever the header says.
    EXPECT_EQ(platform::maxBufferFrames * 2 * 2, 384000);
}

TEST(TrackDecoder, RatesNoDeviceCanPlayAreRefusedOthersStreamInBoundedBuffers) {
    test::TempRunDir dir(false);
    const struct {
        int rate;
        bool accepted;
    } cases[] = {{1, true},      {8000, true},    {44100, true},
                 {384000, true}, {384001, false}, {2147483647, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rate);
        const std::string path = dir.file("track" + std::to_string(c.rate) + ".wav");
        ASSERT_TRUE(writeWavAt(path, c.rate));
        Opened opened = openTrack(path);
        if (c.accepted) {
            ASSERT_TRUE(opened.track) << opened.refusal;
            EXPECT_EQ(opened.track->rate(), c.rate);
            EXPECT_LE(opened.track->framesPerBuffer(), platform::maxBufferFrames);
            EXPECT_EQ(opened.refusal, "");
        } else {
            EXPECT_FALSE(opened.track);
            EXPECT_EQ(opened.refusal,
                      "Sonido no soportado (" + std::to_string(c.rate) + " Hz): " + path);
        }
    }
}

TEST(TrackDecoder, AcceptedTrackDecodesAndRewinds) {
    test::TempRunDir dir(false);
    const std::string path = dir.file("track.mp3");
    ASSERT_TRUE(soundtest::writeTone(path, soundtest::mp3, 2, 1.0));
    Opened opened = openTrack(path);
    ASSERT_TRUE(opened.track) << opened.refusal;
    EXPECT_EQ(opened.track->channels(), 2);
    EXPECT_EQ(opened.track->framesPerBuffer(), 44100 / 4);
    std::vector<short> samples(static_cast<size_t>(opened.track->framesPerBuffer() * 2));
    const std::int64_t first = opened.track->read(samples.data(), opened.track->framesPerBuffer());
    EXPECT_EQ(first, opened.track->framesPerBuffer());
    const std::vector<short> firstSamples = samples;
    ASSERT_TRUE(opened.track->rewind());
    EXPECT_EQ(opened.track->read(samples.data(), opened.track->framesPerBuffer()), first);
    EXPECT_EQ(samples, firstSamples);
}

TEST(TrackDecoder, WhatIsNotARegularFileIsRefusedAtOnceNamingIt) {
    test::TempRunDir dir(false);
    for (const test::HostileCase& c : test::hostileCases()) {
        SCOPED_TRACE(c.name);
        const std::string path = dir.file("1.mp3");
        test::makeHostile(c.kind, path, platform::trackFileCap);
        const std::string before = test::describePath(path);
        Opened opened;
        test::mustReturnWithin(std::chrono::seconds(30), std::string("track: ") + c.name,
                               [&] { opened = openTrack(path); });
        EXPECT_FALSE(opened.track);
        EXPECT_EQ(opened.refusal, "No se puede abrir el sonido " + path + ": " +
                                      test::hostileReason(c.kind, platform::trackFileCap));
        EXPECT_EQ(test::describePath(path), before);
        test::removeHostile(path);
    }
}

TEST(TrackDecoder, EveryDescriptorIsClosedExactlyOnce) {
    test::TempRunDir dir(false);
    std::ofstream(dir.file("empty.mp3")).flush();
    std::ofstream(dir.file("notes.mp3")) << "not a sound at all";
    ASSERT_TRUE(writeWavAt(dir.file("surround.wav"), 44100, 3));
    ASSERT_TRUE(writeWavAt(dir.file("absurd.wav"), 2147483647));
    test::makeHostile(test::HostileKind::OverCap, dir.file("huge.mp3"), platform::trackFileCap);
    ASSERT_TRUE(writeWavAt(dir.file("good.wav"), 44100));
    const struct {
        const char* name;
        const char* refusalStart; // nullptr: accepted
    } cases[] = {
        {"empty.mp3", "No se puede abrir el sonido "},         // refused by libsndfile
        {"notes.mp3", "No se puede abrir el sonido "},         // refused by libsndfile
        {"surround.wav", "Sonido no soportado (3 canales): "}, // refused after decoding began
        {"absurd.wav", "Sonido no soportado (2147483647 Hz): "},
        {"huge.mp3", "No se puede abrir el sonido "}, // refused before libsndfile sees it
        {"good.wav", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CloseCounter counter;
        Opened opened = openTrack(dir.file(c.name));
        if (c.refusalStart != nullptr) {
            EXPECT_FALSE(opened.track);
            EXPECT_EQ(opened.refusal.rfind(c.refusalStart, 0), 0u) << opened.refusal;
        } else {
            ASSERT_TRUE(opened.track) << opened.refusal;
            EXPECT_TRUE(counter.stillOpen()) << "a playing track keeps its descriptor";
            EXPECT_EQ(counter.closes(), 0);
            opened.track.reset();
        }
        EXPECT_EQ(counter.closes(), 1) << "descriptor " << counter.descriptor();
        EXPECT_FALSE(counter.stillOpen());
    }
    // A path that opens nothing closes nothing.
    CloseCounter counter;
    EXPECT_FALSE(openTrack(dir.file("missing.mp3")).track);
    EXPECT_EQ(counter.closes(), 0);
}

} // namespace
