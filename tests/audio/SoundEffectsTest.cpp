// Positional effects heard through OpenAL's wave-file output, each scenario in a fresh
// process: panning by position and listener, emitters gone before their cry plays, one load
// per file, a caller never held up by the worker, shut-down by call and at exit, failed
// loads, the source limit, reused ring slots, a machine without sound and the device opened
// ahead of the first effect.
#include "audio/SoundEffects.h"
#include "audio/SoundTestSupport.h"
#include "platform/AudioDevice.h"
#include "platform/MediaCommands.h"
#include "platform/MediaPlayer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <future>
#include <iostream>
#include <limits>
#include <memory>
#include <sys/stat.h>

namespace {

using audio::effectStats;
using soundtest::inScenarioProcess;
using soundtest::runInFreshProcess;
using soundtest::scenarioDir;
using soundtest::scenarioPassed;
using soundtest::sleepSeconds;
using soundtest::Timeline;
using soundtest::waitUntil;

// Every test body here runs twice. The parent calls runInFreshProcess, which starts the same test
// in a child; there inScenarioProcess() holds, so the guarded branch writes its fixtures, plays
// sounds and returns. The parent then checks the child's exit, printed lines and recorded mix,
// using the child's timeline marks as offsets into the mix. Requests are only queued by
// playSoundAt, so the child waits on effectStats() before it checks results, and it holds
// soundMutex whenever it touches the worker's tables directly.
constexpr const char* loading = "CARGAAAAAAAAAAAAAAAANDO";
// Only the start of the line, since more text follows it; count it with countLinesStartingWith,
// not with the exact match of countLines.
constexpr const char* noSourceLeft = "Efecto omitido, no queda fuente de sonido: ";

// Searching backwards from position 0 can match only at the start of the line, so this is a prefix
// test that never scans the rest.
int countLinesStartingWith(const std::string& output, const std::string& prefix) {
    int count = 0;
    for (const std::string& line : soundtest::outputLines(output)) {
        count += line.rfind(prefix, 0) == 0 ? 1 : 0;
    }
    return count;
}

// Counts lines, not occurrences: a line holding the part twice still adds one.
int countLinesContaining(const std::string& output, const std::string& part) {
    int count = 0;
    for (const std::string& line : soundtest::outputLines(output)) {
        count += line.find(part) != std::string::npos ? 1 : 0;
    }
    return count;
}

// Handled requests include the skipped ones, so this also returns when nothing could be played. It
// compares with >= because the worker may pass the count between two polls, and gives false after
// waitUntil's default 30 seconds.
bool handledAtLeast(std::uint64_t count) {
    return waitUntil([count] { return effectStats().handled >= count; });
}

// Linux lists one directory per live thread under /proc/self/task, so counting the entries also
// reveals a thread that was flagged as stopped but never joined.
size_t threadsInProcess() {
    const std::filesystem::directory_iterator tasks("/proc/self/task");
    return size_t(std::distance(begin(tasks), end(tasks)));
}

// All `count` sources can be had again: no effect kept or double-deleted one.
void expectSourcesAllFree(int count) {
    // Starting from zero matters: a failed alGenSources leaves the entry untouched, and 0 then
    // marks the source that could not be had.
    std::vector<ALuint> sources(size_t(count), 0);
    // All sources are held at once before any is deleted. Freeing each one straight away would let
    // the same source come back every time and hide a leak. The check means something only when
    // `count` is the device's own limit.
    for (ALuint& source : sources) {
        alGenSources(1, &source);
        EXPECT_NE(source, 0u);
    }
    for (ALuint source : sources) {
        if (source != 0) {
            alDeleteSources(1, &source);
        }
    }
}

// One listener direction and effect position with the balance expected from them. The name serves
// both as timeline mark and as trace text, so it must be unique and free of spaces, because marks
// are parsed word by word.
struct PanCase {
    const char* name;
    glm::vec3 facing;
    glm::vec3 position;
    double left;  // expected share of the louder side's level: 1 both, 0 none
    double right; //
};

// The order and number of rows also fix the slot lines the test expects, so a new row needs
// another entry there. In the centre case the effect sits on the listener and has no direction,
// which makes both sides equally loud.
const PanCase panCases[] = {
    {"right", {0, 0, -1}, {4, 0, 0}, 0, 1},
    {"left", {0, 0, -1}, {-4, 0, 0}, 1, 0},
    {"centre", {0, 0, -1}, {0, 0, 0}, 1, 1},
    {"turned", {0, 0, 1}, {4, 0, 0}, 1, 0}, // facing +z, +x lies to the listener's left
};

TEST(SoundEffects, EffectsAreHeardOnTheSideWhereTheyHappen) {
    if (inScenarioProcess()) {
        // One channel is essential, because OpenAL places only mono buffers in space and plays
        // stereo ones unpanned. The 0.6 second length lets each effect end well inside its
        // one-second turn.
        const std::string effect = scenarioDir() + "/hit.wav";
        ASSERT_TRUE(soundtest::writeTone(effect, soundtest::wav16, 1, 0.6));
        // Timeline looks up the device through the current context in its constructor, so the
        // device has to be open first; otherwise every mark would read zero.
        ASSERT_TRUE(platform::openAudioDevice().contextCurrent);
        Timeline timeline;
        for (const PanCase& c : panCases) {
            audio::updateListener({0, 0, 0}, c.facing);
            timeline.mark(c.name);
            audio::playSoundAt(c.position, effect);
            sleepSeconds(1.0);
        }
        return;
    }
    const soundtest::ScenarioRun run = runInFreshProcess();
    ASSERT_TRUE(scenarioPassed(run));
    // One load, then the buffer is reused: source slot, load, buffer slot, source slots.
    std::vector<std::string> soundLines;
    for (const std::string& line : soundtest::outputLines(run.output)) {
        // The emptiness test is needed because find_first_not_of also returns npos for an empty
        // line, which would then pass as a number.
        const bool slotLine =
            !line.empty() && line.find_first_not_of("0123456789") == std::string::npos;
        if (slotLine || line == loading) {
            soundLines.push_back(line);
        }
    }
    // Each slot line reads as the next slot followed by the one just taken: "10" is next 1, taken
    // 0, and "43" is next 4, taken 3. The second "10" belongs to the buffer ring, which moves only
    // once.
    EXPECT_EQ(soundLines, (std::vector<std::string>{"10", loading, "10", "21", "32", "43"}));

    for (const PanCase& c : panCases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(run.marks.count(c.name), 1u);
        // The window skips the effect's start and stays inside the tone: a mark at 2.0 gives 2.15
        // to 2.45, while the 0.6 second tone lasts until about 2.6.
        const double from = run.marks.at(c.name) + 0.15;
        const double left = run.mix.rms(0, from, from + 0.3);
        const double right = run.mix.rms(1, from, from + 0.3);
        // Dividing by the louder side cancels the overall level, including the loss over distance,
        // so cases at 4 units and at 0 can share the same expected shares.
        const double louder = std::max(left, right);
        // Rules out silence first, since the ratios below would say nothing about a mix with no
        // signal.
        EXPECT_GT(louder, 0.02);
        EXPECT_NEAR(left / louder, c.left, 0.1);
        EXPECT_NEAR(right / louder, c.right, 0.1);
        // Before the next effect starts, the last one has ended.
        EXPECT_EQ(run.mix.peak(from + 0.7, from + 0.8), 0);
    }
}

// An emitter as the 3D game has them: it knows where it is and what it cries.
struct Skull {
    glm::vec3 position;
    std::string cry;
    // Passes the skull's own members, so the request has to keep its own copies to survive the
    // skull.
    void scream() const { audio::playSoundAt(position, cry); }
};

TEST(SoundEffects, EmittersRemovedRightAfterAskingAreStillHeard) {
    if (inScenarioProcess()) {
        const std::string effect = scenarioDir() + "/cry.wav";
        ASSERT_TRUE(soundtest::writeTone(effect, soundtest::wav16, 1, 0.5));
        ASSERT_TRUE(platform::openAudioDevice().contextCurrent);
        Timeline timeline;
        timeline.mark("cries");
        // Every cry is expected to start, so this count must fit both the request queue and the
        // device's sources.
        constexpr int skullCount = 32;
        {
            // Holding the tables' lock keeps the worker from starting any effect until every
            // skull is gone, whatever the scheduler does.
            std::lock_guard<std::mutex> holdWorker(audio::soundMutex);
            // Declared after the lock, so the skulls are destroyed before the worker is released,
            // however the block is left.
            std::vector<std::shared_ptr<Skull>> skulls;
            for (int i = 0; i < skullCount; ++i) {
                // The x positions cycle through -1.5, -0.5, 0.5 and 1.5, which puts cries on both
                // sides and makes both channels of the mix audible.
                skulls.push_back(
                    std::make_shared<Skull>(Skull{{float(i % 4) - 1.5f, 0.0f, -2.0f}, effect}));
                skulls.back()->scream();
            }
            // Removed, and their memory scribbled on first: a request that still pointed
            // into a skull would now ask for another file, somewhere else.
            for (const std::shared_ptr<Skull>& skull : skulls) {
                // The same length fits the string's existing storage, so the old characters are
                // overwritten in place instead of being left behind in a freed block.
                skull->cry.assign(effect.size(), 'x');
                skull->position = glm::vec3(std::numeric_limits<float>::quiet_NaN());
            }
            skulls.clear();
        }
        // Has to stand outside the block above: the worker needs the lock to handle anything, so
        // waiting while holding it would only time out.
        ASSERT_TRUE(handledAtLeast(skullCount));
        const audio::EffectStats stats = effectStats();
        EXPECT_EQ(stats.started, std::uint64_t(skullCount));
        EXPECT_EQ(stats.fileLoads, 1u);
        sleepSeconds(0.6); // the cries play out
        return;
    }
    const soundtest::ScenarioRun run = runInFreshProcess();
    ASSERT_TRUE(scenarioPassed(run));
    EXPECT_EQ(soundtest::countLines(run.output, loading), 1);
    // This text accompanies a failed load, so one such line would mean that a request had picked
    // up a scribbled name.
    EXPECT_EQ(countLinesContaining(run.output, " : trying to load "), 0) << run.output;
    const double cries = run.marks.at("cries");
    for (int channel = 0; channel < 2; ++channel) {
        EXPECT_GT(run.mix.rms(channel, cries + 0.1, cries + 0.4), 0.02) << channel;
    }
}

TEST(SoundEffects, AThousandRequestsForOneFileLoadItOnce) {
    if (inScenarioProcess()) {
        const std::string effect = scenarioDir() + "/short.wav";
        ASSERT_TRUE(soundtest::writeTone(effect, soundtest::wav16, 1, 0.1));
        constexpr int requests = 1000;
        // The device is not opened by hand here, so the first request has to bring it up. No marks
        // are taken, so nothing depends on the device clock.
        for (int i = 0; i < requests; ++i) {
            audio::playSoundAt({float(i % 7), 0.0f, -1.0f}, effect);
        }
        ASSERT_TRUE(handledAtLeast(requests));
        const audio::EffectStats stats = effectStats();
        EXPECT_EQ(stats.fileLoads, 1u);
        EXPECT_EQ(stats.dropped, 0u);
        // How many requests find a free source depends on timing, so only the sum is exact; the
        // next check makes sure that they were not all skipped.
        EXPECT_EQ(stats.started + stats.skipped, std::uint64_t(requests));
        EXPECT_GT(stats.started, 0u);
        // The worker changes the slot counter under this lock, so reading it takes the lock too.
        std::lock_guard<std::mutex> lock(audio::soundMutex);
        EXPECT_EQ(audio::nextBufferSlot, 1u); // one buffer slot taken in the whole run
        return;
    }
    const soundtest::ScenarioRun run = runInFreshProcess();
    ASSERT_TRUE(scenarioPassed(run));
    EXPECT_EQ(soundtest::countLines(run.output, loading), 1);
}

TEST(SoundEffects, RequestsReturnWhileTheWorkerIsHeld) {
    if (inScenarioProcess()) {
        ASSERT_TRUE(platform::openAudioDevice().contextCurrent);
        // Opening a FIFO for reading waits for a writer that never comes: a caller that
        // read the file itself would hang here.
        const std::string fifo = scenarioDir() + "/pipe.wav";
        ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
        constexpr int beyondRoom = 10;

        // Taken before the first request, so that the worker is certain to stop at the tables
        // before it can finish anything.
        std::unique_lock<std::mutex> holdWorker(audio::soundMutex);
        audio::playSoundAt({0, 0, 0}, fifo);
        // The worker has taken that request and now waits for the tables' lock.
        ASSERT_TRUE(waitUntil([] {
            // This thread already holds soundMutex, so effectStats() must work without that lock
            // or the poll would deadlock.
            const audio::EffectStats stats = effectStats();
            // Starting the burst with an empty queue makes the later numbers exact: of the room +
            // 10 requests, the queue keeps its room and 10 are dropped.
            return stats.requested == 1 && stats.pending == 0;
        }));
        // The burst runs on its own thread so that a blocking playSoundAt shows up as a timeout
        // instead of hanging the test.
        auto burst = std::async(std::launch::async, [&fifo] {
            for (size_t i = 0; i < audio::effectQueueRoom + beyondRoom; ++i) {
                audio::playSoundAt({0, 0, 0}, fifo);
            }
        });
        const bool returned = burst.wait_for(std::chrono::seconds(30)) == std::future_status::ready;
        // Read while the lock is still held; once it is released, the worker drains the queue and
        // the pending count no longer says how full it was.
        const audio::EffectStats held = effectStats();
        // The release must come before burst.wait(): a caller stuck on this lock could never
        // finish while it is held.
        holdWorker.unlock();
        burst.wait();
        EXPECT_TRUE(returned) << "playSoundAt waited for the effects worker";
        EXPECT_EQ(held.handled, 0u);
        EXPECT_EQ(held.pending, audio::effectQueueRoom);
        EXPECT_EQ(held.dropped, std::uint64_t(beyondRoom));

        // The one extra is the request taken before the burst; dropped requests never count as
        // handled. Reaching this number also shows that the worker did not get stuck on the FIFO.
        ASSERT_TRUE(handledAtLeast(audio::effectQueueRoom + 1));
        const audio::EffectStats done = effectStats();
        EXPECT_EQ(done.fileLoads, 1u);
        EXPECT_EQ(done.started, 0u);
        return;
    }
    const soundtest::ScenarioRun run = runInFreshProcess();
    ASSERT_TRUE(scenarioPassed(run));
    EXPECT_EQ(countLinesContaining(run.output, "pipe.wav : trying to load "), 1) << run.output;
    // The 10 is beyondRoom written out, and all the drops are reported in a single line.
    EXPECT_EQ(soundtest::countLines(run.output, "Efectos omitidos, demasiados a la vez: 10"), 1);
}

TEST(SoundEffects, StoppingWhilePlayingSilencesEffectsAndEndsTheWorker) {
    if (inScenarioProcess()) {
        const std::string effect = scenarioDir() + "/long.wav";
        ASSERT_TRUE(soundtest::writeTone(effect, soundtest::wav16, 1, 5.0));
        ASSERT_TRUE(platform::openAudioDevice().contextCurrent);
        // Counted after the device is open and before the first effect, so the effects worker is
        // the only thread that can make a later count differ.
        const size_t threadsBefore = threadsInProcess(); // OpenAL's mixer among them
        Timeline timeline;
        timeline.mark("play");
        for (int i = 0; i < 6; ++i) {
            audio::playSoundAt({float(i) - 2.5f, 0.0f, -1.0f}, effect);
        }
        ASSERT_TRUE(waitUntil([] { return effectStats().playing == 6; }));
        ALuint buffer = 0;
        {
            std::lock_guard<std::mutex> lock(audio::soundMutex);
            // The first file loaded takes buffer slot 0. The name is copied out so that OpenAL can
            // be asked about it after the table entry is cleared.
            buffer = audio::soundBuffers[0];
        }
        // Proves that the name is live now; without this, the later "no such buffer" could pass
        // for a name that never existed.
        EXPECT_TRUE(alIsBuffer(buffer));
        sleepSeconds(0.5); // let them be heard

        timeline.mark("stop");
        audio::stopAllEffects(); // a hang here runs into the scenario's deadline
        timeline.mark("stopped");
        const audio::EffectStats stats = effectStats();
        EXPECT_FALSE(stats.workerRunning);
        EXPECT_EQ(stats.playing, 0u);
        // The worker has to be gone as a thread, not merely reported as not running.
        EXPECT_EQ(threadsInProcess(), threadsBefore);
        EXPECT_FALSE(alIsBuffer(buffer));
        {
            std::lock_guard<std::mutex> lock(audio::soundMutex);
            EXPECT_EQ(audio::soundBuffers[0], 0u);
        }

        // A request after the stop must neither count nor start a new worker: `requested` stays at
        // the 6 from before, and the second stop has to return with nothing left to end.
        audio::playSoundAt({0, 0, 0}, effect);
        audio::stopAllEffects();
        EXPECT_EQ(effectStats().requested, 6u);
        EXPECT_EQ(threadsInProcess(), threadsBefore);
        sleepSeconds(0.6); // the mix runs on, and must stay silent
        return;
    }
    const soundtest::ScenarioRun run = runInFreshProcess();
    ASSERT_TRUE(scenarioPassed(run));
    const double play = run.marks.at("play");
    const double stop = run.marks.at("stop");
    const double stopped = run.marks.at("stopped");
    EXPECT_GT(run.mix.rms(0, play + 0.1, stop - 0.05), 0.02);
    // The effects had more than four seconds left when the stop came.
    ASSERT_GT(run.mix.seconds(), stopped + 0.5);
    // The first 0.1 second after the mark is left out for sound already being mixed. Exact zero
    // can be demanded because the scenario's configuration turns dithering off.
    EXPECT_EQ(run.mix.peak(stop + 0.1, stopped + 0.5), 0);
}

// Registered before the process's first effect, so it runs after the effects' own exit
// handler, where OpenAL's teardown would.
void reportEffectsAtExit() {
    const audio::EffectStats stats = effectStats();
    std::printf("AT EXIT worker %d playing %llu\n", int(stats.workerRunning),
                static_cast<unsigned long long>(stats.playing));
    std::fflush(stdout);
}

TEST(SoundEffects, EffectsStillPlayingAtExitAreStoppedBeforeOpenALGoesAway) {
    if (inScenarioProcess()) {
        const std::string effect = scenarioDir() + "/long.wav";
        ASSERT_TRUE(soundtest::writeTone(effect, soundtest::wav16, 1, 5.0));
        // Exit handlers run in reverse order of registration, so this call must stay ahead of the
        // first playSoundAt; registered later, it would report before the effects were stopped.
        std::atexit(reportEffectsAtExit);
        for (int i = 0; i < 4; ++i) {
            audio::playSoundAt({0, 0, -1}, effect);
        }
        // Returning earlier could end the process with requests still queued, which would not test
        // stopping effects that are playing.
        ASSERT_TRUE(waitUntil([] { return effectStats().playing == 4; }));
        return; // the process ends with four effects playing
    }
    const soundtest::ScenarioRun run = runInFreshProcess();
    ASSERT_TRUE(scenarioPassed(run));
    EXPECT_EQ(soundtest::countLines(run.output, "AT EXIT worker 0 playing 0"), 1) << run.output;
}

TEST(SoundEffects, FailedLoadPlaysNothingAndIsNotTriedAgain) {
    if (inScenarioProcess()) {
        ASSERT_TRUE(platform::openAudioDevice().contextCurrent);
        Timeline timeline;
        timeline.mark("start");
        // The first request tries the file and fails; the other two are answered from the
        // remembered failure. All three count as skipped, but only one as a load.
        for (int i = 0; i < 3; ++i) {
            audio::playSoundAt({0, 0, 0}, scenarioDir() + "/missing.wav");
        }
        ASSERT_TRUE(handledAtLeast(3));
        const audio::EffectStats stats = effectStats();
        EXPECT_EQ(stats.fileLoads, 1u);
        EXPECT_EQ(stats.started, 0u);
        EXPECT_EQ(stats.skipped, 3u);
        sleepSeconds(0.5);
        timeline.mark("end");
        return;
    }
    const soundtest::ScenarioRun run = runInFreshProcess();
    ASSERT_TRUE(scenarioPassed(run));
    EXPECT_EQ(soundtest::countLines(run.output, loading), 1);
    EXPECT_EQ(countLinesContaining(run.output, "missing.wav : trying to load "), 1);
    // An empty or cut-off mix also has a peak of 0, so the recording must first be shown to cover
    // the whole scenario.
    ASSERT_GT(run.mix.seconds(), run.marks.at("end") - 0.05);
    EXPECT_EQ(run.mix.peak(0.0, run.mix.seconds()), 0);
}

// Gives a 16-bit file's data chunk one byte more than its whole frames, as a cut-off
// recording might. Returns false when the file has no data chunk.
bool addStrayDataByte(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    in.close();
    const size_t data = bytes.find("data");
    // npos is tested first because npos + 8 wraps round to a small number and would pass the size
    // check. The 8 bytes are the chunk's tag and its size field.
    if (data == std::string::npos || data + 8 > bytes.size()) {
        return false;
    }
    // Copies through memcpy because the field may not be aligned for a 32-bit access. WAV sizes
    // are little-endian, so this relies on a little-endian machine.
    auto bumpU32 = [&bytes](size_t at) {
        std::uint32_t value = 0;
        std::memcpy(&value, bytes.data() + at, 4);
        ++value;
        std::memcpy(bytes.data() + at, &value, 4);
    };
    // Both enclosing sizes must count the new byte: the RIFF size at offset 4 and the data chunk's
    // own, which for half a second of mono at 44100 Hz goes from 44100 to 44101.
    bumpU32(4);
    bumpU32(data + 4);
    // Appending at the end of the file extends the samples only while the data chunk is the last
    // one.
    bytes += '\x7f';
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // caller plays it.
    std::ofstream(path, std::ios::binary) << bytes;
    return true;
}

TEST(SoundEffects, SixteenBitEffectWithAStrayByteIsHeard) {
    if (inScenarioProcess()) {
        const std::string effect = scenarioDir() + "/odd.wav";
        ASSERT_TRUE(soundtest::writeTone(effect, soundtest::wav16, 1, 0.5));
        ASSERT_TRUE(addStrayDataByte(effect));
        ASSERT_TRUE(platform::openAudioDevice().contextCurrent);
        Timeline timeline;
        timeline.mark("play");
        audio::playSoundAt({0, 0, -1}, effect);
        ASSERT_TRUE(handledAtLeast(1));
        EXPECT_EQ(effectStats().started, 1u);
        sleepSeconds(0.6);
        return;
    }
    const soundtest::ScenarioRun run = runInFreshProcess();
    ASSERT_TRUE(scenarioPassed(run));
    EXPECT_EQ(countLinesStartingWith(run.output, "PENE "), 0) << run.output;
    const double play = run.marks.at("play");
    EXPECT_GT(run.mix.rms(0, play + 0.1, play + 0.4), 0.02);
}

// Used on both sides: the parent writes it into the child's OpenAL configuration, and the child
// derives its expected counts from it.
constexpr int sourceLimit = 8;

TEST(SoundEffects, EffectsBeyondTheSourceLimitAreSkipped) {
    if (inScenarioProcess()) {
        const std::string effect = scenarioDir() + "/long.wav";
        // The tone has to outlast the handling of all twelve requests; if one ended earlier, its
        // source would be free again and fewer than four would be skipped.
        ASSERT_TRUE(soundtest::writeTone(effect, soundtest::wav16, 1, 1.0));
        ASSERT_TRUE(platform::openAudioDevice().contextCurrent);
        Timeline timeline;
        timeline.mark("start");
        constexpr int effectCount = sourceLimit + 4;
        for (int i = 0; i < effectCount; ++i) {
            audio::playSoundAt({0, 0, 0}, effect);
        }
        ASSERT_TRUE(handledAtLeast(effectCount));
        const audio::EffectStats stats = effectStats();
        EXPECT_EQ(stats.started, std::uint64_t(sourceLimit));
        EXPECT_EQ(stats.skipped, 4u);
        // Sources come back only when their effects end, so asking for all eight any sooner would
        // fail.
        ASSERT_TRUE(waitUntil([] { return effectStats().playing == 0; }));
        expectSourcesAllFree(sourceLimit);
        return;
    }
    soundtest::ScenarioOptions options;
    options.extraGeneral = "sources=" + std::to_string(sourceLimit);
    const soundtest::ScenarioRun run = runInFreshProcess(options);
    ASSERT_TRUE(scenarioPassed(run));
    EXPECT_EQ(countLinesStartingWith(run.output, noSourceLeft), 4);
    const double start = run.marks.at("start");
    EXPECT_GT(run.mix.rms(0, start + 0.2, start + 0.8), 0.02);
}

TEST(SoundEffects, RingSlotHandedOutAgainLeavesThePlayingEffectItsSource) {
    if (inScenarioProcess()) {
        const std::string longEffect = scenarioDir() + "/long.wav";
        const std::string shortEffect = scenarioDir() + "/short.wav";
        ASSERT_TRUE(soundtest::writeTone(longEffect, soundtest::wav16, 1, 1.2));
        ASSERT_TRUE(soundtest::writeTone(shortEffect, soundtest::wav16, 1, 0.2, 880.0));
        ASSERT_TRUE(platform::openAudioDevice().contextCurrent);
        Timeline timeline;
        // Winds the ring back to its last slot, under the lock because the worker uses the same
        // counter.
        auto handOutSlot255 = [] {
            std::lock_guard<std::mutex> lock(audio::soundMutex);
            audio::nextSourceSlot = 255; // as if 256 effects had started since
        };
        handOutSlot255();
        timeline.mark("long");
        audio::playSoundAt({0, 0, 0}, longEffect);
        // The long effect must have taken its slot before the counter is set again; otherwise the
        // two requests would not share slot 255.
        ASSERT_TRUE(waitUntil([] { return effectStats().started == 1; }));
        handOutSlot255();
        audio::playSoundAt({0, 0, 0}, shortEffect);
        ASSERT_TRUE(waitUntil([] { return effectStats().started == 2; }));
        ASSERT_TRUE(waitUntil([] { return effectStats().playing == 0; }));
        {
            std::lock_guard<std::mutex> lock(audio::soundMutex);
            // The slot must end up cleared, although two effects were put in it one after the
            // other.
            EXPECT_EQ(audio::soundSources[255], 0u);
        }
        expectSourcesAllFree(sourceLimit);
        return;
    }
    soundtest::ScenarioOptions options;
    options.extraGeneral = "sources=" + std::to_string(sourceLimit);
    const soundtest::ScenarioRun run = runInFreshProcess(options);
    ASSERT_TRUE(scenarioPassed(run));
    // Slot 255 is the last, so the next one wraps to 0 and the line reads "0255", once for each
    // effect.
    EXPECT_EQ(soundtest::countLines(run.output, "0255"), 2);
    // The long effect plays on after the short one has ended and given its source back.
    const double start = run.marks.at("long");
    // By 0.7 seconds the 0.2 second tone is over and the 1.2 second one is still running, so any
    // sound here comes from the long effect.
    EXPECT_GT(run.mix.rms(0, start + 0.7, start + 1.1), 0.02);
}

TEST(SoundEffects, WithoutADeviceEverythingRunsSilentlyAndReturns) {
    if (inScenarioProcess()) {
        const std::string music = scenarioDir() + "/music.wav";
        ASSERT_TRUE(soundtest::writeTone(music, soundtest::wav16, 2, 1.0));
        for (int i = 0; i < 3; ++i) {
            audio::playSoundAt({1, 0, 0}, music);
        }
        ASSERT_TRUE(waitUntil([] {
            const audio::EffectStats stats = effectStats();
            // The worker may learn that there is no device before or after the other requests
            // arrive, so only one handled request and an empty queue can be relied on.
            return stats.handled >= 1 && stats.pending == 0;
        }));
        // Once the worker knows, requests end in the caller at once.
        const std::uint64_t requested = effectStats().requested;
        audio::playSoundAt({1, 0, 0}, music);
        EXPECT_EQ(effectStats().requested, requested);
        audio::updateListener({0, 0, 0}, {0, 0, -1});
        platform::sendMediaCommand("play " + music);
        platform::MediaPlayer::instance().waitUntilIdle();
        platform::sendMediaCommand("pause " + music);
        // Played a second time so that the parent can check that the missing device is reported
        // once and not for each command.
        platform::sendMediaCommand("play " + music);
        platform::MediaPlayer::instance().waitUntilIdle();
        EXPECT_EQ(effectStats().started, 0u);
        EXPECT_FALSE(platform::audioReady());
        audio::stopAllEffects();
        return;
    }
    soundtest::ScenarioOptions options;
    // No OpenAL backend has this name, so opening a device fails.
    options.drivers = "nowhere";
    options.timeoutSeconds = 20; // only a hang takes this long
    const soundtest::ScenarioRun run = runInFreshProcess(options);
    ASSERT_TRUE(scenarioPassed(run));
    EXPECT_EQ(soundtest::countLines(run.output, "errorcito"), 1);
    EXPECT_EQ(soundtest::countLines(run.output, "Error de contexto"), 1);
    EXPECT_EQ(soundtest::countLines(run.output, loading), 0);
    EXPECT_EQ(soundtest::countLines(run.output, "Sin dispositivo de sonido: la musica no suena"),
              1);
}

struct PrepareCase {
    const char* name;
    const char* drivers;
    bool device;
    std::vector<std::string> firstRequestLines; // what the first request prints, in order
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name; without it,
// failures would show the struct as raw bytes.
void PrintTo(const PrepareCase& prepareCase, std::ostream* out) {
    *out << prepareCase.name;
}

class PreparedEffects : public ::testing::TestWithParam<PrepareCase> {};

// Preparing opens the device with no effect asked for, and prints nothing: the first request
// prints what it always printed, in its place among the program's own lines.
TEST_P(PreparedEffects, OpenTheDeviceAheadAndSayNothingUntilTheFirstRequest) {
    const PrepareCase& expected = GetParam();
    if (inScenarioProcess()) {
        const std::string effect = scenarioDir() + "/short.wav";
        ASSERT_TRUE(soundtest::writeTone(effect, soundtest::wav16, 1, 0.2));
        audio::prepareEffects();
        // Called twice on purpose: a repeated call must change nothing and print nothing.
        audio::prepareEffects();
        // Waits for the attempt, not for a handled request, because none has been made, and not
        // for success, because one case has no device.
        ASSERT_TRUE(waitUntil([] { return effectStats().deviceTried; }));
        EXPECT_EQ(platform::audioReady(), expected.device);
        EXPECT_TRUE(effectStats().workerRunning);
        EXPECT_EQ(effectStats().handled, 0u);
        // Splits the output for the parent, and the flush puts it in the file ahead of whatever
        // the first request prints.
        std::cout << "PREPARED" << std::endl;
        audio::playSoundAt({0, 0, -1}, effect);
        // Even without a device the first request still reaches the worker, which prints the
        // failure lines then; it is handled but not started.
        ASSERT_TRUE(handledAtLeast(1));
        EXPECT_EQ(effectStats().started, expected.device ? 1u : 0u);
        audio::stopAllEffects();
        return;
    }
    soundtest::ScenarioOptions options;
    options.drivers = expected.drivers;
    const soundtest::ScenarioRun run = runInFreshProcess(options);
    ASSERT_TRUE(scenarioPassed(run));
    std::vector<std::string> effectLines;
    bool prepared = false;
    for (const std::string& line : soundtest::outputLines(run.output)) {
        if (line == "PREPARED") {
            prepared = true;
        } else if (line == loading || line == "errorcito" || line == "Error de contexto") {
            // A line that came too early gets a prefix, so the comparison below fails and shows
            // which line it was.
            effectLines.push_back(prepared ? line : "before PREPARED: " + line);
        }
    }
    EXPECT_TRUE(prepared) << run.output;
    EXPECT_EQ(effectLines, expected.firstRequestLines) << run.output;
}

// The generated name becomes part of the test's name and so of the filter given to the child,
// which therefore runs only its own case. GoogleTest allows only letters, digits and underscores
// in it.
INSTANTIATE_TEST_SUITE_P(
    SoundEffects, PreparedEffects,
    ::testing::Values(PrepareCase{"withDevice", "wave", true, {loading}},
                      PrepareCase{
                          "withoutDevice", "nowhere", false, {"errorcito", "Error de contexto"}}),
    [](const ::testing::TestParamInfo<PrepareCase>& info) { return info.param.name; });

} // namespace
