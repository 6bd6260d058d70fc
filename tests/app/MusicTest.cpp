// The music step against a manual clock and a recording command sink, then through the real
// player with OpenAL's wave-file output, and the real tracks against their listed lengths.
#include "app/Music.h"
#include "audio/SoundTestSupport.h"
#include "platform/AudioDevice.h"
#include "platform/MediaCommands.h"
#include "platform/MediaPlayer.h"
#include "support/TempRunDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace {

using Commands = std::vector<std::string>;

// Relative to the working directory. The recorder tests only compare this text, but the output
// tests really open it: from root/play it resolves to root/Skarnvale/videojuego/Codigo/Musica/.
const std::string musica = "../Skarnvale/videojuego/Codigo/Musica/";

std::string play(const std::string& file) {
    return "play " + musica + file;
}
std::string pause(const std::string& file) {
    return "pause " + musica + file;
}
std::string track(int n) {
    return std::to_string(n) + ".mp3";
}

// The tracks rand() will choose after srand(seed), computed the same way the step does.
std::vector<int> tracksAfterSeed(unsigned seed, int count) {
    // Seeded twice: the first seeding looks ahead at the draws, the second rewinds rand() so the
    // code under test draws the same numbers. Nothing else may call rand() between this helper and
    // the pass being checked.
    std::srand(seed);
    std::vector<int> tracks;
    for (int i = 0; i < count; ++i) {
        tracks.push_back(std::rand() % 6 + 1);
    }
    std::srand(seed);
    return tracks;
}

// Feeds app::updateMusic one pass at a time under a clock that moves only when a test advances it,
// so each change of track can be pinned to the millisecond. Tests set the fields of music directly
// to begin from any state.
class MusicStep : public ::testing::Test {
  protected:
    // Runs one pass and returns the commands it sent.
    Commands pass(std::optional<bool> playerAlive) {
        // Cleared first, so the result holds this pass's commands alone and an empty list means
        // the pass sent nothing.
        recorder.clear();
        app::updateMusic(music, settings, playerAlive);
        return recorder.commands();
    }

    // Declared before settings, so the folder is there when settings is built and outlives it on
    // destruction.
    test::TempRunDir runDir; // the settings record reads and writes its file here
    platform::ManualClock clock{5000};
    platform::MediaCommandRecorder recorder;
    platform::Opciones settings;
    app::MusicState music;
};

TEST(MusicTracks, TrackNumbersOutsideOneToFiveNameTheSixthTrack) {
    const std::pair<int, const char*> cases[] = {{-1, "6.mp3"}, {0, "6.mp3"}, {1, "1.mp3"},
                                                 {2, "2.mp3"},  {3, "3.mp3"}, {4, "4.mp3"},
                                                 {5, "5.mp3"},  {6, "6.mp3"}, {7, "6.mp3"}};
    for (const auto& [n, file] : cases) {
        // A new recorder for each case, so the expected list is just this number's play and pause.
        platform::MediaCommandRecorder recorder;
        app::playTrack(n);
        app::pauseTrack(n);
        EXPECT_EQ(recorder.commands(), (Commands{play(file), pause(file)})) << n;
    }
    const int seconds[] = {276, 146, 210, 205, 245, 219};
    for (int n = 1; n <= 6; ++n) {
        EXPECT_EQ(app::trackLengthSeconds(n), seconds[n - 1]);
    }
    // The length falls back like the file name does: 0 gets the sixth track's 219 seconds.
    EXPECT_EQ(app::trackLengthSeconds(0), 219);
}

TEST_F(MusicStep, StartPlaysARandomTrackOnlyWithSoundOn) {
    const int chosen = tracksAfterSeed(11, 1)[0];
    app::startMusic(music, settings);
    EXPECT_EQ(recorder.commands(), Commands{play(track(chosen))});
    EXPECT_EQ(music.currentTrack, chosen);
    EXPECT_EQ(music.trackStartTicks, 5000);

    recorder.clear();
    settings.sound = 2;
    clock.advance(10);
    // Called for its reseeding alone, the result is dropped: a draw in startMusic gives the same
    // track as before. With sound off nothing is played, yet the track and its start time are
    // still set.
    tracksAfterSeed(11, 1);
    app::startMusic(music, settings);
    EXPECT_TRUE(recorder.commands().empty());
    EXPECT_EQ(music.currentTrack, chosen);
    EXPECT_EQ(music.trackStartTicks, 5010);
}

TEST_F(MusicStep, TrackChangesAfterExactlyItsListedWholeSeconds) {
    for (int n = 1; n <= 6; ++n) {
        SCOPED_TRACE(n);
        music.currentTrack = n;
        music.trackStartTicks = clock.now();
        // For track 1 this is 276 * 1000 - 1 = 275999 ms, still silent; the single millisecond
        // added below reaches 276000 and brings the change.
        clock.advance(app::trackLengthSeconds(n) * 1000 - 1);
        EXPECT_TRUE(pass(true).empty());

        const int next = tracksAfterSeed(unsigned(n), 1)[0];
        clock.advance(1);
        EXPECT_EQ(pass(true), Commands{play(track(next))});
        EXPECT_EQ(music.currentTrack, next);
        EXPECT_EQ(music.trackStartTicks, clock.now());
        // A second pass at the same tick sends nothing, because the change restarted the timer.
        EXPECT_TRUE(pass(true).empty());
    }
}

TEST_F(MusicStep, JingleStartsOnDeathRepeatsWhileDeadAndEndsWithALivingPlayer) {
    music.currentTrack = 3;
    music.trackStartTicks = clock.now();
    clock.advance(20000);
    EXPECT_TRUE(pass(true).empty());

    // The order matters in the comparison: the track is paused before the jingle is played.
    const Commands jingle = {pause("3.mp3"), play("gameOver.wav")};
    EXPECT_EQ(pass(false), jingle);
    EXPECT_TRUE(music.jinglePlaying);
    clock.advance(16);
    EXPECT_EQ(pass(false), jingle); // every pass, so an ended jingle starts again
    // Back at the menu, the mode's player is still dead: the jingle goes on.
    clock.advance(16);
    EXPECT_EQ(pass(false), jingle);

    const int next = tracksAfterSeed(5, 1)[0];
    clock.advance(16);
    // A living player does not get track 3 back: the jingle is paused and a newly drawn track
    // starts with a fresh timer. Only 20048 ms of its 210 seconds have gone, so the timer is not
    // the cause.
    EXPECT_EQ(pass(true), (Commands{pause("gameOver.wav"), play(track(next))}));
    EXPECT_FALSE(music.jinglePlaying);
    EXPECT_EQ(music.currentTrack, next);
    EXPECT_EQ(music.trackStartTicks, clock.now());
    EXPECT_TRUE(pass(true).empty());
}

TEST_F(MusicStep, TrackTimerRunsOnWhileTheJingleHoldsTheTrack) {
    music.currentTrack = 1;
    music.trackStartTicks = clock.now();
    clock.advance(270000);
    pass(false);
    clock.advance(5999);
    // 270000 + 5999 = 275999 ms, one short of track 1's length, so only the jingle pair is sent.
    EXPECT_EQ(pass(false), (Commands{pause("1.mp3"), play("gameOver.wav")}));

    const int next = tracksAfterSeed(8, 1)[0];
    clock.advance(1); // 276 s since the track started, dead the whole last 6 s
    // The timer is checked even in a pass that repeats the jingle, and its play command comes
    // after the jingle pair.
    EXPECT_EQ(pass(false), (Commands{pause("1.mp3"), play("gameOver.wav"), play(track(next))}));
    EXPECT_EQ(music.trackStartTicks, clock.now());
}

TEST_F(MusicStep, SoundOffPausesTheSixTracksOnceAndSoundOnStartsANewTrack) {
    music.currentTrack = 2;
    music.trackStartTicks = clock.now();
    settings.sound = 2;
    // All six are paused, not just the current track 2. musicWasOff then keeps later passes from
    // sending the pauses again.
    EXPECT_EQ(pass(true), (Commands{pause("1.mp3"), pause("2.mp3"), pause("3.mp3"), pause("4.mp3"),
                                    pause("5.mp3"), pause("6.mp3")}));
    EXPECT_TRUE(music.musicWasOff);
    EXPECT_TRUE(pass(true).empty());
    EXPECT_TRUE(pass(false).empty()); // no jingle either while sound is off

    settings.sound = 1;
    clock.advance(1000); // the old track had most of its time left
    const int next = tracksAfterSeed(3, 1)[0];
    // Only 1000 ms of track 2's 146000 have passed, so this new track comes from the switch and
    // not from the timer.
    EXPECT_EQ(pass(true), Commands{play(track(next))});
    EXPECT_FALSE(music.musicWasOff);
    EXPECT_EQ(music.trackStartTicks, clock.now());
    EXPECT_TRUE(pass(true).empty());
}

TEST_F(MusicStep, NoPlayerAndUnknownSoundValuesLeaveTheJingleAlone) {
    music.currentTrack = 4;
    music.trackStartTicks = clock.now();
    // Set by hand so that a missing player can be told from a living one, who would end the
    // jingle, and from a dead one, who would repeat it.
    music.jinglePlaying = true;
    EXPECT_TRUE(pass(std::nullopt).empty());
    EXPECT_TRUE(music.jinglePlaying);

    // The track timer still works without a player.
    clock.advance(205000);
    const int next = tracksAfterSeed(4, 1)[0];
    EXPECT_EQ(pass(std::nullopt), Commands{play(track(next))});

    settings.sound = 0;
    // Longer than any listed track, so a timer still working under sound value 0 would show up as
    // a play command.
    clock.advance(1000000);
    EXPECT_TRUE(pass(false).empty());
    EXPECT_TRUE(pass(true).empty());
    EXPECT_FALSE(music.musicWasOff);
}

// A run folder like the game's, with short fixture tracks, entered by the scenario process.
void enterFixtureRunFolder() {
    const std::string root = soundtest::scenarioDir();
    const std::string folder = root + "/Skarnvale/videojuego/Codigo/Musica/";
    std::filesystem::create_directories(folder);
    std::filesystem::create_directories(root + "/play");
    for (int n = 1; n <= 6; ++n) {
        ASSERT_TRUE(soundtest::writeTone(folder + track(n), soundtest::mp3, 2, 3.0, 220.0 * n));
    }
    ASSERT_TRUE(soundtest::writeTone(folder + "gameOver.wav", soundtest::wav16, 1, 0.5));
    // From here on the relative path in musica leads to the fixture tracks written above.
    std::filesystem::current_path(root + "/play");
}

// Runs the loop's music step for `seconds` at about 60 passes a second.
void runPasses(app::MusicState& music, const platform::Opciones& settings, bool alive,
               double seconds) {
    // Real time, not a manual clock: the output tests listen to what the player produces while
    // these passes run.
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < end) {
        app::updateMusic(music, settings, alive);
        soundtest::sleepSeconds(0.016);
    }
}

TEST(MusicOutput, GameRunWithSoundOffWritesSilence) {
    // The test body runs in two processes: the scenario process plays and returns early, while the
    // parent starts it and measures the sound it wrote.
    if (soundtest::inScenarioProcess()) {
        enterFixtureRunFolder();
        ASSERT_TRUE(platform::openAudioDevice().contextCurrent);
        platform::Opciones settings;
        settings.sound = 2;
        app::MusicState music;
        app::startMusic(music, settings);
        runPasses(music, settings, true, 0.6);
        runPasses(music, settings, false, 0.6); // a death: no jingle with sound off
        runPasses(music, settings, true, 0.3);
        platform::MediaPlayer::instance().waitUntilIdle();
        return;
    }
    const soundtest::ScenarioRun run = soundtest::runInFreshProcess();
    ASSERT_TRUE(soundtest::scenarioPassed(run));
    // The passes last 0.6 + 0.6 + 0.3 = 1.5 seconds. Without this check an empty recording would
    // also count as silence.
    ASSERT_GT(run.mix.seconds(), 1.3);
    EXPECT_EQ(run.mix.peak(0.0, run.mix.seconds()), 0);
}

TEST(MusicOutput, SwitchingSoundOffSilencesTheMusicAtOnce) {
    if (soundtest::inScenarioProcess()) {
        enterFixtureRunFolder();
        ASSERT_TRUE(platform::openAudioDevice().contextCurrent);
        soundtest::Timeline timeline;
        // The sound value is left as a fresh record has it; the first stretch needs that to be on.
        platform::Opciones settings;
        app::MusicState music;
        app::startMusic(music, settings);
        runPasses(music, settings, true, 0.8);
        timeline.mark("off");
        settings.sound = 2;
        runPasses(music, settings, true, 0.8);
        timeline.mark("on");
        settings.sound = 1;
        runPasses(music, settings, true, 0.8);
        return;
    }
    const soundtest::ScenarioRun run = soundtest::runInFreshProcess();
    ASSERT_TRUE(soundtest::scenarioPassed(run));
    const double off = run.marks.at("off");
    const double on = run.marks.at("on");
    EXPECT_GT(run.mix.rms(0, 0.2, off - 0.05), 0.1);
    // The first 0.2 seconds after the switch are left out to let the pause take effect; from then
    // on every sample must be exactly zero.
    EXPECT_EQ(run.mix.peak(off + 0.2, on), 0);
    EXPECT_GT(run.mix.rms(0, on + 0.3, on + 0.75), 0.1);
}

TEST(MusicAssets, EveryTrackLastsItsListedWholeSeconds) {
    const std::string folder = std::string(SKARNVALE_ASSET_TREE) + "/Musica/";
    for (int n = 1; n <= 6; ++n) {
        SCOPED_TRACE(track(n));
        SF_INFO info{};
        // libsndfile wants the format field zero when opening a file for reading, hence the empty
        // braces.
        SNDFILE* file = sf_open((folder + track(n)).c_str(), SFM_READ, &info);
        ASSERT_NE(file, nullptr) << sf_strerror(nullptr);
        // The open call has already filled info, so the file is closed before an assertion can
        // leave the test.
        sf_close(file);
        ASSERT_GT(info.samplerate, 0);
        // A frame holds one sample for every channel, so stereo and mono files give the same
        // length without dividing by the channel count.
        const double seconds = double(info.frames) / info.samplerate;
        EXPECT_NEAR(seconds, app::trackLengthSeconds(n), 1.0);
    }
}

} // namespace
