// Sound-test helpers: a silent OpenAL device for every test process, a fresh process per
// device scenario (OpenAL's device is opened once per process), the mix OpenAL's wave-file
// backend writes, and tone fixtures written with libsndfile.
#pragma once

#include <AL/alc.h>
#include <AL/alext.h>
#include <gtest/gtest.h>
#include <sndfile.h>

#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <map>
#include <spawn.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace soundtest {

constexpr const char* scenarioVariable = "SKARNVALE_SOUND_SCENARIO";
constexpr const char* scenarioDirVariable = "SKARNVALE_SOUND_DIR";

// True inside a process started by runInFreshProcess: the test body plays its scenario.
inline bool inScenarioProcess() {
    return std::getenv(scenarioVariable) != nullptr;
}

// The scenario's private folder (fixtures, the mix), set by the parent.
inline std::string scenarioDir() {
    const char* dir = std::getenv(scenarioDirVariable);
    return dir != nullptr ? dir : "/tmp";
}

// Outside scenarios every device these binaries open is OpenAL's null device, so no test
// ever sounds on the machine's speakers. Runs before main, before OpenAL reads its
// configuration.
inline const bool quietDeviceConfigured = [] {
    if (inScenarioProcess()) {
        return false;
    }
    const std::string path = (std::filesystem::temp_directory_path() /
                              ("skarnvale-quiet-" + std::to_string(::getpid()) + ".conf"))
                                 .string();
    std::ofstream(path) << "[general]\ndrivers=null\n";
    ::setenv("ALSOFT_CONF", path.c_str(), 1);
    static const std::string removeAtExit = path;
    std::atexit([] { std::remove(removeAtExit.c_str()); });
    return true;
}();

// The interleaved 16-bit mix of a wave-file device.
struct Mix {
    int rate = 0;
    int channels = 0;
    std::vector<std::int16_t> samples;

    double seconds() const {
        return channels > 0 && rate > 0 ? double(samples.size()) / channels / rate : 0.0;
    }
    // Root mean square of one channel between two times, as a fraction of full scale.
    double rms(int channel, double from, double to) const {
        const size_t first = frameAt(from);
        const size_t last = frameAt(to);
        if (last <= first) {
            return 0.0;
        }
        double sum = 0.0;
        for (size_t frame = first; frame < last; ++frame) {
            const double value = samples[frame * channels + channel] / 32768.0;
            sum += value * value;
        }
        return std::sqrt(sum / double(last - first));
    }
    // Largest absolute sample over all channels between two times.
    int peak(double from, double to) const {
        int largest = 0;
        for (size_t frame = frameAt(from); frame < frameAt(to); ++frame) {
            for (int channel = 0; channel < channels; ++channel) {
                largest = std::max(largest, std::abs(int(samples[frame * channels + channel])));
            }
        }
        return largest;
    }

  private:
    size_t frameAt(double time) const {
        const double frame = std::max(0.0, time) * rate;
        const size_t frames = channels > 0 ? samples.size() / channels : 0;
        return std::min(frames, size_t(frame));
    }
};

// Reads the wave backend's file. A device never closed leaves placeholder sizes in the
// header, so the data chunk is taken to run to the end of the file.
inline Mix readMix(const std::string& path) {
    Mix mix;
    std::ifstream in(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto u16 = [&](size_t at) {
        return unsigned(std::uint8_t(bytes[at])) | unsigned(std::uint8_t(bytes[at + 1])) << 8;
    };
    auto u32 = [&](size_t at) { return u16(at) | u16(at + 2) << 16; };
    if (bytes.size() < 12 || bytes.compare(0, 4, "RIFF") != 0) {
        return mix;
    }
    int bits = 0;
    for (size_t at = 12; at + 8 <= bytes.size();) {
        const std::string id = bytes.substr(at, 4);
        const size_t size = u32(at + 4);
        if (id == "fmt " && at + 24 <= bytes.size()) {
            mix.channels = int(u16(at + 10));
            mix.rate = int(u32(at + 12));
            bits = int(u16(at + 22));
        } else if (id == "data") {
            if (bits != 16 || mix.channels == 0) {
                return Mix{};
            }
            const size_t count = (bytes.size() - at - 8) / 2;
            mix.samples.resize(count);
            std::memcpy(mix.samples.data(), bytes.data() + at + 8, count * 2);
            return mix;
        }
        at += 8 + size + (size & 1);
    }
    return mix;
}

struct ScenarioOptions {
    std::string drivers = "wave"; // any unknown name gives a process without a device
    std::string extraGeneral;     // more lines for OpenAL's [general] section
    int timeoutSeconds = 60;
};

struct ScenarioRun {
    int exitCode = -1;
    bool timedOut = false;
    std::string output; // the child's standard output and error
    Mix mix;
    std::map<std::string, double> marks; // "MARK <name> <seconds>" lines of the child
};

inline std::vector<std::string> outputLines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

inline int countLines(const std::string& text, const std::string& wanted) {
    int count = 0;
    for (const std::string& line : outputLines(text)) {
        count += line == wanted ? 1 : 0;
    }
    return count;
}

// Runs the current test again in a new process whose OpenAL writes its mix to a wave file,
// and waits for it (killing it after the timeout). The child sees inScenarioProcess().
inline ScenarioRun runInFreshProcess(const ScenarioOptions& options = {}) {
    ScenarioRun run;
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    const std::string filter =
        std::string("--gtest_filter=") + test->test_suite_name() + "." + test->name();

    std::string dir = (std::filesystem::temp_directory_path() / "skarnvale-sound-XXXXXX").string();
    if (::mkdtemp(dir.data()) == nullptr) {
        run.output = "mkdtemp failed";
        return run;
    }
    const std::string conf = dir + "/alsoft.conf";
    const std::string mixPath = dir + "/mix.wav";
    const std::string outputPath = dir + "/output.txt";
    std::ofstream(conf) << "[general]\ndrivers=" << options.drivers
                        << "\nchannels=stereo\nsample-type=int16\nfrequency=44100\n"
                        << "dither=false\n"
                        << options.extraGeneral << "\n[wave]\nfile=" << mixPath << "\n";

    std::vector<std::string> environment;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string text = *entry;
        if (text.rfind("ALSOFT_CONF=", 0) != 0 && text.rfind("SKARNVALE_SOUND_", 0) != 0) {
            environment.push_back(text);
        }
    }
    environment.push_back("ALSOFT_CONF=" + conf);
    environment.push_back(std::string(scenarioVariable) + "=1");
    environment.push_back(std::string(scenarioDirVariable) + "=" + dir);
    std::vector<char*> envp;
    for (std::string& text : environment) {
        envp.push_back(text.data());
    }
    envp.push_back(nullptr);

    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    std::string color = "--gtest_color=no";
    std::vector<char*> argv = {const_cast<char*>(self.c_str()), const_cast<char*>(filter.c_str()),
                               color.data(), nullptr};

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, outputPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    pid_t child = 0;
    const int spawned =
        posix_spawn(&child, self.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        run.output = "posix_spawn failed";
        std::filesystem::remove_all(dir);
        return run;
    }

    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::seconds(options.timeoutSeconds);
    int status = 0;
    while (::waitpid(child, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            ::kill(child, SIGKILL);
            ::waitpid(child, &status, 0);
            run.timedOut = true;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);

    std::ifstream outputFile(outputPath, std::ios::binary);
    run.output.assign(std::istreambuf_iterator<char>(outputFile), std::istreambuf_iterator<char>());
    for (const std::string& line : outputLines(run.output)) {
        std::istringstream fields(line);
        std::string word, name;
        double seconds = 0.0;
        if (fields >> word >> name >> seconds && word == "MARK") {
            run.marks[name] = seconds;
        }
    }
    run.mix = readMix(mixPath);
    std::filesystem::remove_all(dir);
    return run;
}

// The child's exit, with everything it printed when it failed.
inline ::testing::AssertionResult scenarioPassed(const ScenarioRun& run) {
    if (!run.timedOut && run.exitCode == 0) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << (run.timedOut ? "scenario timed out" : "scenario failed") << ", exit " << run.exitCode
           << ":\n"
           << run.output;
}

// Marks in the child, in seconds of mix the device has produced so far: the position in the
// wave file, whatever the scheduler did to the mixer thread. Open the device first.
class Timeline {
  public:
    Timeline() {
        device_ = alcGetContextsDevice(alcGetCurrentContext());
        if (device_ != nullptr && alcIsExtensionPresent(device_, "ALC_SOFT_device_clock")) {
            readClock_ = reinterpret_cast<LPALCGETINTEGER64VSOFT>(
                alcGetProcAddress(device_, "alcGetInteger64vSOFT"));
        }
    }
    void mark(const std::string& name) const {
        ALCint64SOFT nanoseconds = 0;
        if (readClock_ != nullptr) {
            readClock_(device_, ALC_DEVICE_CLOCK_SOFT, 1, &nanoseconds);
        }
        std::printf("MARK %s %.3f\n", name.c_str(), double(nanoseconds) / 1e9);
        std::fflush(stdout);
    }

  private:
    ALCdevice* device_ = nullptr;
    LPALCGETINTEGER64VSOFT readClock_ = nullptr;
};

// For a scenario's own length (let a sound play for so long), never to wait for a thread:
// use waitUntil for that.
inline void sleepSeconds(double seconds) {
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

// Polls `condition` until it holds or `deadline` has passed and says whether it held. The
// deadline is generous on purpose: only a hang, not a slow machine, should reach it.
template <class Condition>
bool waitUntil(Condition condition,
               std::chrono::steady_clock::duration deadline = std::chrono::seconds(30)) {
    const auto end = std::chrono::steady_clock::now() + deadline;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > end) {
            return condition();
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

// Writes a sine tone with libsndfile; `format` is a full libsndfile format, e.g.
// SF_FORMAT_WAV | SF_FORMAT_PCM_16 or SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III.
inline bool writeTone(const std::string& path, int format, int channels, double seconds,
                      double hertz = 440.0, double amplitude = 0.5, int rate = 44100) {
    SF_INFO info{};
    info.samplerate = rate;
    info.channels = channels;
    info.format = format;
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    if (file == nullptr) {
        return false;
    }
    const auto frames = static_cast<size_t>(seconds * rate);
    std::vector<float> samples(frames * channels);
    for (size_t frame = 0; frame < frames; ++frame) {
        const float value = float(amplitude * std::sin(2.0 * M_PI * hertz * double(frame) / rate));
        for (int channel = 0; channel < channels; ++channel) {
            samples[frame * channels + channel] = value;
        }
    }
    const bool written =
        sf_writef_float(file, samples.data(), sf_count_t(frames)) == sf_count_t(frames);
    return sf_close(file) == 0 && written;
}

constexpr int wav16 = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
constexpr int mp3 = SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III;

} // namespace soundtest
