// The shared audio device: users that arrive together open one device, not one each.
#include "platform/AudioDevice.h"
#include "audio/SoundTestSupport.h"

#include <gtest/gtest.h>

#include <AL/alc.h>

#include <atomic>
#include <thread>
#include <vector>

namespace {

// Checks that openAudioDevice gives every caller in a process the same device, and what it gives
// when no device can be opened. Each test body runs in two roles: the ordinary test process starts
// a fresh one through runInFreshProcess, and there inScenarioProcess is true and the real checks
// run. The fresh process matters because an opened device stays shared for later callers, so an
// earlier test could spoil the audioReady check at the start.
TEST(AudioDevice, ThreadsArrivingTogetherShareOneDevice) {
    if (soundtest::inScenarioProcess()) {
        EXPECT_FALSE(platform::audioReady());
        constexpr int threadCount = 8;
        std::atomic<bool> go{false};
        std::vector<const platform::AudioDevice*> seen(threadCount, nullptr);
        std::vector<ALCdevice*> devices(threadCount, nullptr);
        std::vector<std::thread> threads;
        for (int i = 0; i < threadCount; ++i) {
            threads.emplace_back([&, i] {
                // Threads spin until all have been created, so that their first calls overlap
                // instead of running one after another.
                while (!go) {
                    std::this_thread::yield();
                }
                // Each thread writes only its own preallocated slot, so no lock is needed; the
                // slots are read after the joins.
                seen[size_t(i)] = &platform::openAudioDevice();
                devices[size_t(i)] = seen[size_t(i)]->device;
            });
        }
        go = true;
        for (std::thread& thread : threads) {
            thread.join();
        }
        ASSERT_NE(devices[0], nullptr);
        for (int i = 1; i < threadCount; ++i) {
            EXPECT_EQ(devices[size_t(i)], devices[0]);
        }
        EXPECT_TRUE(platform::audioReady());
        EXPECT_EQ(alcGetCurrentContext(), seen[0]->context);
        EXPECT_EQ(alcGetContextsDevice(alcGetCurrentContext()), devices[0]);
        return;
    }
    ASSERT_TRUE(soundtest::scenarioPassed(soundtest::runInFreshProcess()));
}

TEST(AudioDevice, WithoutASoundCardOpeningFailsOnceAndQuickly) {
    if (soundtest::inScenarioProcess()) {
        const platform::AudioDevice& first = platform::openAudioDevice();
        EXPECT_EQ(first.device, nullptr);
        EXPECT_FALSE(first.contextCurrent);
        // Comparing addresses shows that a second call hands back the same failed result.
        EXPECT_EQ(&platform::openAudioDevice(), &first);
        EXPECT_FALSE(platform::audioReady());
        return;
    }
    soundtest::ScenarioOptions options;
    options.drivers = "nowhere";
    options.timeoutSeconds = 10;
    ASSERT_TRUE(soundtest::scenarioPassed(soundtest::runInFreshProcess(options)));
}

} // namespace
