// The media commands through the real streaming player, each device scenario in a fresh
// process writing OpenAL's mix to a file: music is heard, pause silences and resumes where it
// held, "play" leaves a playing file alone and restarts a finished one, and files that
// cannot be played are reported once without blocking the player.
#include "platform/MediaPlayer.h"
#include "audio/SoundTestSupport.h"
#include "platform/AudioDevice.h"
#include "platform/MediaCommands.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>

namespace {

using platform::MediaPlayer;
using platform::MediaState;
using platform::sendMediaCommand;
using soundtest::inScenarioProcess;
using soundtest::runInFreshProcess;
using soundtest::scenarioDir;
using soundtest::scenarioPassed;
using soundtest::sleepSeconds;
using soundtest::waitUntil;

// Drives the player through text commands and judges it in two ways: by the state and position
// that status reports, and by the sound that reached the mix. A device test's body runs twice: the
// test process starts a fresh one, in which inScenarioProcess is true, and that one plays the
// files and returns early. Back in the first process the test requires scenarioPassed and, where
// needed, examines the run's marks, mix and output. Commands are carried out on another thread, so
// command() waits for the player to be idle before a status or mark is taken, while
// sendMediaCommand alone does not wait.
MediaPlayer& player() {
    return MediaPlayer::instance();
}

// Sends a command and waits until the streaming thread has carried it out.
void command(const std::string& text) {
    sendMediaCommand(text);
    player().waitUntilIdle();
}

// Matching is exact: capitals, a missing path and an empty path are all unknown. The text is
// echoed unchanged, so "pause " keeps its trailing space and "" prints the prefix alone.
TEST(MediaCommands, UnknownCommandsAreReportedAndIgnored) {
    for (const char* text :
         {"stop musica.mp3", "PLAY musica.mp3", "play", "pause ", "", "open x"}) {
        ::testing::internal::CaptureStdout();
        sendMediaCommand(text);
        EXPECT_EQ(::testing::internal::GetCapturedStdout(),
                  std::string("Orden de sonido desconocida: ") + text + "\n");
    }
}

TEST(MediaPlayer, MusicIsHeardAndPauseSilencesIt) {
    if (inScenarioProcess()) {
        const std::string track = scenarioDir() + "/track.mp3";
        // Three seconds of tone outlast the two 0.8 s stretches of playing, so the silence
        // measured later comes from the pause and not from the track's end.
        ASSERT_TRUE(soundtest::writeTone(track, soundtest::mp3, 2, 3.0));
        ASSERT_TRUE(platform::openAudioDevice().contextCurrent);
        soundtest::Timeline timeline;
        // Each mark follows the command's completion by the streaming thread.
        command("play " + track);
        timeline.mark("play");
        sleepSeconds(0.8);
        command("pause " + track);
        timeline.mark("pause");
        sleepSeconds(0.8);
        command("play " + track);
        timeline.mark("resume");
        sleepSeconds(0.8);
        return;
    }
    const soundtest::ScenarioRun run = runInFreshProcess();
    ASSERT_TRUE(scenarioPassed(run));
    // Marks are looked up only after scenarioPassed, since at() throws for a mark that a
    // broken-off scenario never set.
    const double play = run.marks.at("play");
    const double pause = run.marks.at("pause");
    const double resume = run.marks.at("resume");
    for (int channel = 0; channel < 2; ++channel) {
        // The margins keep starting and stopping out of the measurement: with play at 1.0 and
        // pause at 1.8, the window is 1.2 to 1.7.
        EXPECT_GT(run.mix.rms(channel, play + 0.2, pause - 0.1), 0.1);
        EXPECT_GT(run.mix.rms(channel, resume + 0.2, resume + 0.7), 0.1);
    }
    // Silence has to be exact, not just quiet. The window closes before the resume mark because
    // that mark is set after the command was carried out, when sound may already have begun.
    EXPECT_EQ(run.mix.peak(pause + 0.1, resume - 0.05), 0);
}

TEST(MediaPlayer, PlayLeavesAPlayingFileAlonePauseHoldsAndPlayResumes) {
    if (inScenarioProcess()) {
        const std::string track = scenarioDir() + "/track.mp3";
        ASSERT_TRUE(soundtest::writeTone(track, soundtest::mp3, 2, 4.0));
        EXPECT_EQ(player().status(track).state, MediaState::Closed);
        command("pause " + track); // nothing to hold yet
        EXPECT_EQ(player().status(track).state, MediaState::Closed);

        command("play " + track);
        waitUntil([&track] { return player().status(track).seconds > 0.4; });
        // A position past 0.4 s makes a restart visible: if the second play began the file again,
        // the position would drop below this value.
        const double beforeSecondPlay = player().status(track).seconds;
        EXPECT_GT(beforeSecondPlay, 0.4);
        command("play " + track);
        EXPECT_GE(player().status(track).seconds, beforeSecondPlay);

        command("pause " + track);
        const platform::MediaStatus held = player().status(track);
        EXPECT_EQ(held.state, MediaState::Paused);
        sleepSeconds(0.3);
        // Exact equality is intended: a paused position must not move at all during the 0.3 s.
        EXPECT_DOUBLE_EQ(player().status(track).seconds, held.seconds);

        command("play " + track);
        // Resuming takes a moment to show in the position, so wait until it moves past the held
        // one. If it was held at 0.5, the reading must then lie between 0.5 and 1.0.
        waitUntil([&] { return player().status(track).seconds > held.seconds; });
        const platform::MediaStatus resumed = player().status(track);
        EXPECT_EQ(resumed.state, MediaState::Playing);
        EXPECT_GT(resumed.seconds, held.seconds);
        EXPECT_LT(resumed.seconds, held.seconds + 0.5);
        return;
    }
    ASSERT_TRUE(scenarioPassed(runInFreshProcess()));
}

TEST(MediaPlayer, FinishedFileStartsAgainOnPlay) {
    if (inScenarioProcess()) {
        const std::string jingle = scenarioDir() + "/gameOver.wav";
        ASSERT_TRUE(soundtest::writeTone(jingle, soundtest::wav16, 1, 0.3));
        command("play " + jingle);
        waitUntil([&jingle] { return player().status(jingle).state == MediaState::Finished; });
        const platform::MediaStatus ended = player().status(jingle);
        EXPECT_EQ(ended.state, MediaState::Finished);
        // A finished file keeps reporting its end position, here the 0.3 s length of the tone.
        EXPECT_NEAR(ended.seconds, 0.3, 0.01);
        command("pause " + jingle); // a finished file has nothing to hold
        EXPECT_EQ(player().status(jingle).state, MediaState::Finished);
        command("play " + jingle);
        const platform::MediaStatus again = player().status(jingle);
        EXPECT_EQ(again.state, MediaState::Playing);
        // The position was about 0.3 at the end, so a value under 0.2 means that the file started
        // again from its beginning. This has to be read promptly, as the tone lasts only 0.3 s.
        EXPECT_LT(again.seconds, 0.2);
        return;
    }
    ASSERT_TRUE(scenarioPassed(runInFreshProcess()));
}

TEST(MediaPlayer, JingleSentEveryFrameRepeatsWithoutGaps) {
    if (inScenarioProcess()) {
        const std::string jingle = scenarioDir() + "/gameOver.wav";
        ASSERT_TRUE(soundtest::writeTone(jingle, soundtest::wav16, 1, 0.4));
        ASSERT_TRUE(platform::openAudioDevice().contextCurrent);
        soundtest::Timeline timeline;
        timeline.mark("dead");
        int restarts = 0;
        double last = 0.0;
        for (int frame = 0; frame < 100; ++frame) { // 1.6 s of frames
            // Sent without waiting for the player, as a game loop would do; a play that meets a
            // playing file changes nothing, so only one that comes after the end restarts it.
            sendMediaCommand("play " + jingle);
            const double now = player().status(jingle).seconds;
            // A restart shows as a fall in position of more than 0.2 s, for instance from 0.39 to
            // 0.01; smaller steps back are not counted.
            restarts += now < last - 0.2 ? 1 : 0;
            last = now;
            sleepSeconds(0.016);
        }
        timeline.mark("alive");
        command("pause " + jingle);
        // Keeps the mix running after the pause, so that the silent window from 0.1 to 0.4 s after
        // "alive" exists.
        sleepSeconds(0.5);
        // 1.6 s hold about four runs of the 0.4 s jingle, so about three restarts; asking for two
        // leaves room for timing.
        EXPECT_GE(restarts, 2);
        return;
    }
    const soundtest::ScenarioRun run = runInFreshProcess();
    ASSERT_TRUE(scenarioPassed(run));
    const double dead = run.marks.at("dead");
    const double alive = run.marks.at("alive");
    // Every tenth of a second while dead holds jingle: each repeat follows the last at once.
    for (double from = dead + 0.1; from + 0.1 < alive; from += 0.1) {
        EXPECT_GT(run.mix.rms(0, from, from + 0.1), 0.05) << "at " << from;
    }
    EXPECT_EQ(run.mix.peak(alive + 0.1, alive + 0.4), 0);
}

TEST(MediaPlayer, UnplayableFilesAreReportedOnceAndNeverBlock) {
    if (inScenarioProcess()) {
        const std::string dir = scenarioDir();
        const std::string fifo = dir + "/pipe.mp3";
        // Opening a FIFO for reading normally blocks until a writer appears, and none does here. A
        // player that opened it that way would hang, and command() would never return.
        ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
        // The temporary stream is destroyed at the end of the statement, which flushes and closes
        // the file before it is played.
        std::ofstream(dir + "/notes.mp3") << "not a sound at all";
        ASSERT_TRUE(soundtest::writeTone(dir + "/surround.wav", soundtest::wav16, 3, 0.5));
        // A rate no device plays: streamed, it would size buffers of gigabytes.
        const int absurdRate = 2147483647;
        // The length is given in seconds, so 4.5 / absurdRate asks for only about four samples per
        // channel: the file stays tiny despite its rate. The half keeps rounding in the division
        // from tipping the count to a neighbouring whole number.
        ASSERT_TRUE(soundtest::writeTone(dir + "/absurd.wav", soundtest::wav16, 2, 4.5 / absurdRate,
                                         440.0, 0.5, absurdRate));
        const std::string good = dir + "/good.wav";
        ASSERT_TRUE(soundtest::writeTone(good, soundtest::wav16, 2, 2.0));
        const std::string unplayable[] = {
            dir + "/missing.mp3", dir, fifo, dir + "/notes.mp3", dir + "/surround.wav",
            dir + "/absurd.wav"};
        // Three rounds over six paths make 18 failed plays, enough to show whether a repeated
        // failure is reported again.
        for (int round = 0; round < 3; ++round) {
            for (const std::string& path : unplayable) {
                command("play " + path);
                EXPECT_EQ(player().status(path).state, MediaState::Closed) << path;
            }
        }
        // A good file after all the failures shows that the streaming thread still carries out
        // commands.
        command("play " + good);
        EXPECT_EQ(player().status(good).state, MediaState::Playing);
        return;
    }
    const soundtest::ScenarioRun run = runInFreshProcess();
    ASSERT_TRUE(scenarioPassed(run));
    int reports = 0;
    for (const std::string& line : soundtest::outputLines(run.output)) {
        // rfind with position 0 can match only at the start of the line, so it serves as a prefix
        // test. The path that follows the prefix is not compared.
        reports += line.rfind("No se puede abrir el sonido ", 0) == 0 ||
                           line.rfind("Sonido no soportado (3 canales): ", 0) == 0 ||
                           line.rfind("Sonido no soportado (2147483647 Hz): ", 0) == 0
                       ? 1
                       : 0;
    }
    // One report for each of the six paths; reporting every attempt would give 18.
    EXPECT_EQ(reports, 6) << run.output;
}

} // namespace
