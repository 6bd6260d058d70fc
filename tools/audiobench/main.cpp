// audiobench: how much resident memory and CPU the music costs. Plays a long track through
// the real media player (OpenAL's wave backend writing to /dev/null, so it runs anywhere)
// and compares the process's resident memory with the device open and nothing playing.
// Usage: audiobench [track.mp3] [seconds of playback, default 30]
// Without a track it writes a 276 s stereo MP3 into /tmp first.
#include "platform/AudioDevice.h"
#include "platform/MediaCommands.h"
#include "platform/MediaPlayer.h"

#include <sndfile.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

// Reads the VmRSS line of Linux's process status. The prefix is six characters long; atol skips
// the blanks after it and stops at the unit. Returns -1 if no such line is found.
long residentKiB() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmRSS:", 0) == 0) {
            return std::atol(line.c_str() + 6);
        }
    }
    return -1;
}

// Clock ticks of user plus system time of the thread named `name`, or -1.
long threadTicks(const std::string& name) {
    DIR* tasks = opendir("/proc/self/task");
    long ticks = -1;
    for (dirent* entry = readdir(tasks); entry != nullptr; entry = readdir(tasks)) {
        const std::string dir = std::string("/proc/self/task/") + entry->d_name;
        std::ifstream comm(dir + "/comm");
        std::string threadName;
        std::getline(comm, threadName);
        // Linux keeps at most 15 characters of a thread name, so a longer `name` would never
        // match. If several threads share the name, the last one listed counts; their times are
        // not added up.
        if (threadName != name) {
            continue;
        }
        std::ifstream stat(dir + "/stat");
        std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
        // The second field of stat is the thread name in parentheses and may itself contain spaces
        // or brackets, so splitting starts after the last closing one. The first value is then
        // field 3, which makes indices 11 and 12 fields 14 and 15.
        std::istringstream fields(text.substr(text.rfind(')') + 2));
        std::vector<std::string> values;
        for (std::string value; fields >> value;) {
            values.push_back(value);
        }
        ticks = std::atol(values[11].c_str()) + std::atol(values[12].c_str()); // utime, stime
    }
    closedir(tasks);
    return ticks;
}

// Writes in blocks of a tenth of a second, so the length rounds up to whole blocks; 276 s is
// exactly 2760 of them. Returns false if libsndfile can't open the file, as when it was built
// without MPEG support.
bool writeLongTrack(const std::string& path, double seconds) {
    SF_INFO info{};
    info.samplerate = 44100;
    info.channels = 2;
    info.format = SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III;
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    if (file == nullptr) {
        return false;
    }
    std::vector<float> block(4410 * 2);
    const long frames = long(seconds * 44100);
    for (long done = 0; done < frames; done += 4410) {
        for (int i = 0; i < 4410; ++i) {
            const double t = double(done + i) / 44100;
            // The pitch climbs 20 Hz every second: 110 Hz at first, 150 Hz at t = 2.5. Time counts
            // from the start of the track, so blocks join smoothly, and whole-number frequencies
            // complete full cycles at each second, so the steps don't click.
            const float value = float(0.3 * std::sin(2 * M_PI * (110 + 20 * std::floor(t)) * t));
            block[size_t(2 * i)] = value;
            block[size_t(2 * i + 1)] = value;
        }
        sf_writef_float(file, block.data(), 4410);
    }
    return sf_close(file) == 0;
}

void sleepSeconds(double seconds) {
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

} // namespace

int main(int argc, char** argv) {
    std::string track = argc > 1 ? argv[1] : "";
    const double playSeconds = argc > 2 ? std::atof(argv[2]) : 30.0;
    if (track.empty()) {
        // The process id keeps simultaneous runs from sharing a file.
        track = "/tmp/audiobench-" + std::to_string(getpid()) + ".mp3";
        std::printf("writing a 276 s track to %s\n", track.c_str());
        if (!writeLongTrack(track, 276.0)) {
            std::printf("could not write %s\n", track.c_str());
            return 1;
        }
    }
    const std::string conf = "/tmp/audiobench-" + std::to_string(getpid()) + ".conf";
    // The temporary stream closes at the end of this statement, so the file is complete before
    // OpenAL Soft reads it. The variable below must be set before the device is opened, or the
    // wave backend isn't chosen.
    std::ofstream(conf) << "[general]\ndrivers=wave\n[wave]\nfile=/dev/null\n";
    setenv("ALSOFT_CONF", conf.c_str(), 1);
    if (!platform::openAudioDevice().contextCurrent) {
        std::printf("no audio device\n");
        return 1;
    }
    platform::sendMediaCommand("pause " + track); // starts the streaming thread, plays nothing
    // Let the command finish and memory settle before taking the baseline, so that the cost of the
    // streaming thread itself counts as idle and not as playback.
    platform::MediaPlayer::instance().waitUntilIdle();
    sleepSeconds(3.0);
    const long idle = residentKiB();

    // The thread's time so far is subtracted later, leaving out its start-up work.
    const long ticksBefore = threadTicks("skv-media");
    const auto start = std::chrono::steady_clock::now();
    platform::sendMediaCommand("play " + track);
    // Starting from idle keeps peak - idle from going negative when playback needs no more memory.
    long peak = idle;
    long sum = 0;
    int samples = 0;
    // Takes about one sample a second. The time is checked only before each sleep, so a run can
    // overshoot by about a second; the figures below therefore use the measured time, not the
    // requested one.
    while (std::chrono::steady_clock::now() - start < std::chrono::duration<double>(playSeconds)) {
        sleepSeconds(1.0);
        const long now = residentKiB();
        peak = std::max(peak, now);
        sum += now;
        ++samples;
    }
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    const long ticks = threadTicks("skv-media") - ticksBefore;
    const platform::MediaStatus status = platform::MediaPlayer::instance().status(track);

    std::printf("track %s, played %.1f s (position %.1f s)\n", track.c_str(), elapsed.count(),
                status.seconds);
    std::printf("resident idle (device open, nothing playing): %.1f MiB\n", idle / 1024.0);
    // With zero seconds requested the loop never runs; the lower bound of 1 avoids dividing by
    // zero.
    std::printf("resident while playing: mean %.1f MiB, peak %.1f MiB, peak - idle %.2f MiB\n",
                sum / 1024.0 / std::max(samples, 1), peak / 1024.0, (peak - idle) / 1024.0);
    // Ticks over ticks per second give CPU seconds, then divided by wall time: 15 ticks at 100 per
    // second over 30 s is 0.5 %.
    std::printf("streaming thread CPU: %.2f %% of one core (%ld ticks in %.1f s)\n",
                100.0 * double(ticks) / double(sysconf(_SC_CLK_TCK)) / elapsed.count(), ticks,
                elapsed.count());
    std::remove(conf.c_str());
    // Without arguments the track is the one generated above; a file named by the user must stay.
    if (argc <= 1) {
        std::remove(track.c_str());
    }
    return 0;
}
