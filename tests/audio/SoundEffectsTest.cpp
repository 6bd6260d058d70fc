// Positional effects heard through OpenAL's wave-file output, each scenario in a fresh
// process: panning by position and listener, reuse of a loaded buffer, failed loads, the
// source limit, reused ring slots and a machine without sound.
#include "audio/SoundEffects.h"
#include "audio/SoundTestSupport.h"
#include "audio/WavLoader.h"
#include "platform/AudioDevice.h"
#include "platform/MediaCommands.h"
#include "platform/MediaPlayer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace {

using soundtest::inScenarioProcess;
using soundtest::runInFreshProcess;
using soundtest::scenarioDir;
using soundtest::scenarioPassed;
using soundtest::sleepSeconds;
using soundtest::Timeline;

constexpr const char* loading = "CARGAAAAAAAAAAAAAAAANDO";

struct PanCase {
    const char* name;
    glm::vec3 facing;
    glm::vec3 position;
    double left;  // expected share of the louder side's level: 1 both, 0 none
    double right; //
};

const PanCase panCases[] = {
    {"right", {0, 0, -1}, {4, 0, 0}, 0, 1},
    {"left", {0, 0, -1}, {-4, 0, 0}, 1, 0},
    {"centre", {0, 0, -1}, {0, 0, 0}, 1, 1},
    {"turned", {0, 0, 1}, {4, 0, 0}, 1, 0}, // facing +z, +x lies to the listener's left
};

TEST(SoundEffects, EffectsAreHeardOnTheSideWhereTheyHappen) {
    if (inScenarioProcess()) {
        const std::string effect = scenarioDir() + "/hit.wav";
        ASSERT_TRUE(soundtest::writeTone(effect, soundtest::wav16, 1, 0.6));
        ASSERT_TRUE(platform::openAudioDevice().contextCurrent);
        Timeline timeline;
        int bufferSlot = -1;
        for (const PanCase& c : panCases) {
            audio::updateListener({0, 0, 0}, c.facing);
            timeline.mark(c.name);
            audio::playSoundAt(&bufferSlot, 0, c.position, effect);
            sleepSeconds(1.0);
        }
        return;
    }
    const soundtest::ScenarioRun run = runInFreshProcess();
    ASSERT_TRUE(scenarioPassed(run));
    // One load for the emitter, then the buffer is reused: source slot, load, buffer slot.
    std::vector<std::string> soundLines;
    for (const std::string& line : soundtest::outputLines(run.output)) {
        const bool slotLine =
            !line.empty() && line.find_first_not_of("0123456789") == std::string::npos;
        if (slotLine || line == loading) {
            soundLines.push_back(line);
        }
    }
    EXPECT_EQ(soundLines, (std::vector<std::string>{"10", loading, "10", "21", "32", "43"}));

    for (const PanCase& c : panCases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(run.marks.count(c.name), 1u);
        const double from = run.marks.at(c.name) + 0.15;
        const double left = run.mix.rms(0, from, from + 0.3);
        const double right = run.mix.rms(1, from, from + 0.3);
        const double louder = std::max(left, right);
        EXPECT_GT(louder, 0.02);
        EXPECT_NEAR(left / louder, c.left, 0.1);
        EXPECT_NEAR(right / louder, c.right, 0.1);
        // Before the next effect starts, the last one has ended.
        EXPECT_EQ(run.mix.peak(from + 0.7, from + 0.8), 0);
    }
}

TEST(SoundEffects, FailedLoadPlaysNothingAndIsTriedAgain) {
    if (inScenarioProcess()) {
        const std::string effect = scenarioDir() + "/hit.wav";
        ASSERT_TRUE(soundtest::writeTone(effect, soundtest::wav16, 1, 0.5));
        ASSERT_TRUE(platform::openAudioDevice().contextCurrent);
        // A good buffer in every table entry: playing any of them would be heard.
        for (int i = 0; i < audio::soundTableSize; ++i) {
            ALuint buffer = 0;
            ALsizei size = 0;
            ALsizei frequency = 0;
            ALenum format = 0;
            ASSERT_EQ(audio::loadWav(buffer, size, frequency, format, effect), i);
        }
        Timeline timeline;
        int bufferSlot = -1;
        for (int attempt = 0; attempt < 2; ++attempt) {
            const auto start = std::chrono::steady_clock::now();
            audio::soundTask(&bufferSlot, 0, {0, 0, 0}, scenarioDir() + "/missing.wav");
            EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(100));
            EXPECT_EQ(bufferSlot, -1);
        }
        sleepSeconds(0.5);
        timeline.mark("end");
        return;
    }
    const soundtest::ScenarioRun run = runInFreshProcess();
    ASSERT_TRUE(scenarioPassed(run));
    EXPECT_EQ(soundtest::countLines(run.output, loading), 2);
    EXPECT_NE(run.output.find("missing.wav : trying to load "), std::string::npos);
    ASSERT_GT(run.mix.seconds(), 0.4);
    EXPECT_EQ(run.mix.peak(0.0, run.mix.seconds()), 0);
}

// Loads the effect once and hands each play a copy of its table index, so plays load nothing.
int loadedSlot(const std::string& effect) {
    ALuint buffer = 0;
    ALsizei size = 0;
    ALsizei frequency = 0;
    ALenum format = 0;
    return audio::loadWav(buffer, size, frequency, format, effect);
}

// All `count` sources can be had again: no effect kept or double-deleted one.
void expectSourcesAllFree(int count) {
    std::vector<ALuint> sources(size_t(count), 0);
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

constexpr int sourceLimit = 8;

TEST(SoundEffects, EffectsBeyondTheSourceLimitAreSkipped) {
    if (inScenarioProcess()) {
        const std::string effect = scenarioDir() + "/long.wav";
        ASSERT_TRUE(soundtest::writeTone(effect, soundtest::wav16, 1, 1.0));
        ASSERT_TRUE(platform::openAudioDevice().contextCurrent);
        const int slot = loadedSlot(effect);
        ASSERT_GE(slot, 0);

        constexpr int effectCount = sourceLimit + 4;
        std::atomic<bool> go{false};
        std::vector<std::thread> threads;
        std::vector<int> slots(effectCount, slot);
        for (int i = 0; i < effectCount; ++i) {
            threads.emplace_back([&, i] {
                while (!go) {
                    std::this_thread::yield();
                }
                audio::soundTask(&slots[size_t(i)], 0, {0, 0, 0}, effect);
            });
        }
        go = true;
        for (std::thread& thread : threads) {
            thread.join();
        }
        expectSourcesAllFree(sourceLimit);
        return;
    }
    soundtest::ScenarioOptions options;
    options.extraGeneral = "sources=" + std::to_string(sourceLimit);
    const soundtest::ScenarioRun run = runInFreshProcess(options);
    ASSERT_TRUE(scenarioPassed(run));
    int skipped = 0;
    for (const std::string& line : soundtest::outputLines(run.output)) {
        skipped += line.rfind("Efecto omitido, no queda fuente de sonido: ", 0) == 0 ? 1 : 0;
    }
    EXPECT_EQ(skipped, 4);
    EXPECT_GT(run.mix.rms(0, 0.2, 0.8), 0.02);
}

TEST(SoundEffects, RingSlotHandedOutAgainLeavesThePlayingEffectItsSource) {
    if (inScenarioProcess()) {
        const std::string longEffect = scenarioDir() + "/long.wav";
        const std::string shortEffect = scenarioDir() + "/short.wav";
        ASSERT_TRUE(soundtest::writeTone(longEffect, soundtest::wav16, 1, 1.2));
        ASSERT_TRUE(soundtest::writeTone(shortEffect, soundtest::wav16, 1, 0.2, 880.0));
        ASSERT_TRUE(platform::openAudioDevice().contextCurrent);
        int longSlot = loadedSlot(longEffect);
        int shortSlot = loadedSlot(shortEffect);

        audio::nextSourceSlot = 255;
        std::chrono::duration<double> longTook{};
        std::thread first([&] {
            const auto start = std::chrono::steady_clock::now();
            audio::soundTask(&longSlot, 0, {0, 0, 0}, longEffect);
            longTook = std::chrono::steady_clock::now() - start;
        });
        sleepSeconds(0.3);
        {
            std::lock_guard<std::mutex> lock(audio::soundMutex);
            audio::nextSourceSlot = 255; // as if 256 effects had started since
        }
        audio::soundTask(&shortSlot, 0, {0, 0, 0}, shortEffect);
        first.join();
        EXPECT_GE(longTook.count(), 1.15);
        EXPECT_EQ(audio::soundSources[255], 0u);
        expectSourcesAllFree(sourceLimit);
        return;
    }
    soundtest::ScenarioOptions options;
    options.extraGeneral = "sources=" + std::to_string(sourceLimit);
    const soundtest::ScenarioRun run = runInFreshProcess(options);
    ASSERT_TRUE(scenarioPassed(run));
    EXPECT_EQ(soundtest::countLines(run.output, "0255"), 2);
    EXPECT_GT(run.mix.rms(0, 0.7, 1.1), 0.02); // the long effect plays on after the short one
}

TEST(SoundEffects, WithoutADeviceEverythingRunsSilentlyAndReturns) {
    if (inScenarioProcess()) {
        const std::string music = scenarioDir() + "/music.wav";
        ASSERT_TRUE(soundtest::writeTone(music, soundtest::wav16, 2, 1.0));
        const auto start = std::chrono::steady_clock::now();
        int bufferSlot = -1;
        for (int i = 0; i < 3; ++i) {
            audio::playSoundAt(&bufferSlot, 0, {1, 0, 0}, music);
        }
        audio::soundTask(&bufferSlot, 0, {0, 0, 0}, music);
        audio::updateListener({0, 0, 0}, {0, 0, -1});
        platform::sendMediaCommand("play " + music);
        platform::MediaPlayer::instance().waitUntilIdle();
        platform::sendMediaCommand("pause " + music);
        platform::sendMediaCommand("play " + music);
        platform::MediaPlayer::instance().waitUntilIdle();
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
        EXPECT_EQ(bufferSlot, -1);
        EXPECT_FALSE(platform::audioReady());
        sleepSeconds(0.3); // the detached effects print their lines
        return;
    }
    soundtest::ScenarioOptions options;
    options.drivers = "nowhere";
    options.timeoutSeconds = 20;
    const soundtest::ScenarioRun run = runInFreshProcess(options);
    ASSERT_TRUE(scenarioPassed(run));
    EXPECT_EQ(soundtest::countLines(run.output, "errorcito"), 4);
    EXPECT_EQ(soundtest::countLines(run.output, "Error de contexto"), 4);
    EXPECT_EQ(soundtest::countLines(run.output, loading), 0);
    EXPECT_EQ(soundtest::countLines(run.output, "Sin dispositivo de sonido: la musica no suena"),
              1);
}

} // namespace
