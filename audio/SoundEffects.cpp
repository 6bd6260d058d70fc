// Positional sound effects. Design note: one effects worker thread plays every effect.
// playSoundAt only appends (position, path) to a queue under a lock the worker holds for a
// swap, and wakes it: no thread is created per effect (a clone and a stack per skull cry
// would land on the main thread dozens of times a second; the worker itself is started by
// prepareEffects() or the first request), nothing is read or opened there, and the entity that
// asked hands over nothing it owns. The worker owns all effect state: the device check, one buffer
// per file (loaded on its first request, shared by every emitter, released at shut-down), and the
// source of each playing effect, polled every 50 ms and deleted once stopped; it sleeps without a
// timer while nothing plays. Each effect keeps the source name it generated, so a ring slot handed
// out again 256 effects later can never make two effects share a source. A first load delays the
// effects queued behind it by the time to read one small WAV file, once per file per run. Shut-down
// is one flag and one join; an exit handler registered at first use does it before OpenAL's own
// teardown.
#include "audio/SoundEffects.h"

#include "audio/WavLoader.h"
#include "platform/AudioDevice.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <iostream>
#include <pthread.h>
#include <system_error>
#include <thread>
#include <unordered_map>
#include <vector>

namespace audio {

namespace {

constexpr auto reapPeriod = std::chrono::milliseconds(50);

void say(const std::string& line) {
    std::cout << line + "\n" << std::flush;
}

// Plain atomics at namespace scope: constant-initialised and never destroyed, so they can be
// read before the worker exists and after the exit handler has run.
struct Counters {
    std::atomic<std::uint64_t> requested{0};
    std::atomic<std::uint64_t> dropped{0};
    std::atomic<std::uint64_t> droppedUnreported{0};
    std::atomic<std::uint64_t> pending{0};
    std::atomic<std::uint64_t> handled{0};
    std::atomic<std::uint64_t> started{0};
    std::atomic<std::uint64_t> skipped{0};
    std::atomic<std::uint64_t> fileLoads{0};
    std::atomic<std::uint64_t> playing{0};
    std::atomic<bool> workerRunning{false};
    std::atomic<bool> deviceTried{false};
    std::atomic<bool> deviceMissing{false};
};
Counters counters;

struct EffectRequest {
    glm::vec3 position;
    std::string path;
};

struct PlayingEffect {
    ALuint source;
    int sourceSlot;
};

struct LoadedEffect {
    ALuint buffer; // 0 when the load failed
    int bufferSlot;
};

class EffectsWorker {
  public:
    void request(glm::vec3 position, const std::string& path);
    void prepare();
    void stop();

  private:
    bool startLocked();
    void run();
    void start(const EffectRequest& request);
    bool deviceReady();
    const LoadedEffect& loadOnce(const std::string& path);
    void reapFinished();
    void deleteSource(const PlayingEffect& effect);
    void releaseEverything();

    std::mutex stopMutex_; // a second stop() returns only once the first has joined
    std::mutex queueMutex_;
    std::condition_variable wake_;
    std::vector<EffectRequest> queue_;
    bool stopping_ = false;
    bool prepareAsked_ = false;
    std::thread thread_;

    // The worker thread's own.
    std::vector<EffectRequest> batch_;
    std::vector<PlayingEffect> playing_;
    std::unordered_map<std::string, LoadedEffect> loaded_;
    bool deviceChecked_ = false;
    bool deviceReady_ = false;
};

// Made on first use and never destroyed, so a request during static destruction finds a
// stopped worker, not a destroyed one.
EffectsWorker& effectsWorker() {
    static EffectsWorker* const worker = [] {
        auto* made = new EffectsWorker();
        // Registered after OpenAL's own teardown was (at library load), so it runs before it.
        std::atexit([] { stopAllEffects(); });
        return made;
    }();
    return *worker;
}

void EffectsWorker::request(glm::vec3 position, const std::string& path) {
    bool wasEmpty = false;
    {
        std::lock_guard<std::mutex> lock(queueMutex_);
        if (stopping_) {
            return;
        }
        if (queue_.size() >= effectQueueRoom) {
            counters.dropped.fetch_add(1);
            counters.droppedUnreported.fetch_add(1);
            return;
        }
        if (!startLocked()) {
            return;
        }
        wasEmpty = queue_.empty();
        queue_.push_back(EffectRequest{position, path});
        counters.requested.fetch_add(1);
        counters.pending.store(queue_.size());
    }
    // A queue that already held requests has woken the worker; it takes this one with them.
    if (wasEmpty) {
        wake_.notify_one();
    }
}

void EffectsWorker::prepare() {
    {
        std::lock_guard<std::mutex> lock(queueMutex_);
        if (stopping_ || prepareAsked_ || !startLocked()) {
            return;
        }
        prepareAsked_ = true;
    }
    wake_.notify_one();
}

// Called with queueMutex_ held. False when the thread cannot be made: effects stay off.
bool EffectsWorker::startLocked() {
    if (thread_.joinable()) {
        return true;
    }
    try {
        thread_ = std::thread([this] { run(); });
    } catch (const std::system_error& error) {
        stopping_ = true;
        std::cerr << "Efectos de sonido desactivados, no se pudo crear su hilo: " << error.what()
                  << std::endl;
        return false;
    }
    counters.workerRunning.store(true);
    return true;
}

void EffectsWorker::stop() {
    std::lock_guard<std::mutex> stopLock(stopMutex_);
    std::thread worker;
    {
        std::lock_guard<std::mutex> lock(queueMutex_);
        stopping_ = true;
        queue_.clear();
        counters.pending.store(0);
        worker = std::move(thread_);
    }
    wake_.notify_all();
    if (worker.joinable()) {
        worker.join();
    }
    counters.workerRunning.store(false);
}

void EffectsWorker::run() {
    pthread_setname_np(pthread_self(), "skv-effects");
    auto lastReap = std::chrono::steady_clock::now();
    bool prepared = false;
    for (;;) {
        bool openDevice = false;
        {
            std::unique_lock<std::mutex> lock(queueMutex_);
            auto ready = [this, prepared] {
                return stopping_ || !queue_.empty() || (prepareAsked_ && !prepared);
            };
            if (playing_.empty()) {
                wake_.wait(lock, ready);
            } else {
                wake_.wait_until(lock, lastReap + reapPeriod, ready);
            }
            if (stopping_) {
                break;
            }
            batch_.swap(queue_);
            counters.pending.store(0);
            openDevice = prepareAsked_ && !prepared;
        }
        if (openDevice) {
            // The shared attempt is made once; the first request reports its outcome.
            platform::openAudioDevice();
            counters.deviceTried.store(true);
            prepared = true;
        }
        for (const EffectRequest& request : batch_) {
            start(request);
            counters.handled.fetch_add(1);
        }
        batch_.clear();
        if (const std::uint64_t dropped = counters.droppedUnreported.exchange(0)) {
            say("Efectos omitidos, demasiados a la vez: " + std::to_string(dropped));
        }
        const auto now = std::chrono::steady_clock::now();
        if (now - lastReap >= reapPeriod) {
            reapFinished();
            lastReap = now;
        }
    }
    releaseEverything();
}

bool EffectsWorker::deviceReady() {
    if (!deviceChecked_) {
        // The device is opened once per process, so its failure is reported once.
        const platform::AudioDevice& device = platform::openAudioDevice();
        counters.deviceTried.store(true);
        if (device.device == nullptr) {
            say("errorcito");
        }
        if (!device.contextCurrent) {
            say("Error de contexto");
            counters.deviceMissing.store(true);
        }
        deviceReady_ = device.contextCurrent;
        deviceChecked_ = true;
    }
    return deviceReady_;
}

const LoadedEffect& EffectsWorker::loadOnce(const std::string& path) {
    auto found = loaded_.find(path);
    if (found != loaded_.end()) {
        return found->second;
    }
    say("CARGAAAAAAAAAAAAAAAANDO");
    counters.fileLoads.fetch_add(1);
    ALuint buffer = 0;
    ALsizei size = 0;
    ALsizei frequency = 0;
    ALenum format = 0;
    const int slot = loadWav(buffer, size, frequency, format, path);
    return loaded_.emplace(path, LoadedEffect{slot >= 0 ? buffer : 0, slot}).first->second;
}

void EffectsWorker::start(const EffectRequest& request) {
    if (!deviceReady()) {
        counters.skipped.fetch_add(1);
        return;
    }
    const int sourceSlot = takeRingSlot(nextSourceSlot);
    const LoadedEffect& effect = loadOnce(request.path);
    if (effect.buffer == 0) {
        counters.skipped.fetch_add(1); // a failed load plays nothing
        return;
    }
    ALuint source = 0;
    alGenSources(1, &source);
    if (source == 0) {
        alGetError(); // the source limit's error is answered here, not by the next load
        say("Efecto omitido, no queda fuente de sonido: " + request.path);
        counters.skipped.fetch_add(1);
        return;
    }
    {
        std::lock_guard<std::mutex> lock(soundMutex);
        soundSources[sourceSlot] = source;
    }
    const glm::vec3& at = request.position;
    alSourcef(source, AL_PITCH, 1.0f);
    alSourcef(source, AL_GAIN, 1.0f);
    alSource3f(source, AL_POSITION, at.x, at.y, at.z);
    alSource3f(source, AL_VELOCITY, 0.0f, 0.0f, 0.0f);
    alSourcei(source, AL_LOOPING, AL_FALSE);
    alSourcei(source, AL_BUFFER, static_cast<ALint>(effect.buffer));
    alSourcePlay(source);
    playing_.push_back(PlayingEffect{source, sourceSlot});
    counters.playing.store(playing_.size());
    counters.started.fetch_add(1);
}

void EffectsWorker::deleteSource(const PlayingEffect& effect) {
    alDeleteSources(1, &effect.source);
    std::lock_guard<std::mutex> lock(soundMutex);
    if (soundSources[effect.sourceSlot] == effect.source) {
        soundSources[effect.sourceSlot] = 0;
    }
}

void EffectsWorker::reapFinished() {
    for (size_t i = 0; i < playing_.size();) {
        ALint state = AL_STOPPED; // a failed query ends the effect
        alGetSourcei(playing_[i].source, AL_SOURCE_STATE, &state);
        if (state == AL_PLAYING) {
            ++i;
            continue;
        }
        deleteSource(playing_[i]);
        playing_[i] = playing_.back();
        playing_.pop_back();
    }
    counters.playing.store(playing_.size());
}

void EffectsWorker::releaseEverything() {
    for (const PlayingEffect& effect : playing_) {
        alSourceStop(effect.source);
        deleteSource(effect);
    }
    playing_.clear();
    counters.playing.store(0);
    // No source of ours is left to hold a buffer, so every one of them can go.
    for (const auto& entry : loaded_) {
        const LoadedEffect& effect = entry.second;
        if (effect.buffer == 0) {
            continue;
        }
        alDeleteBuffers(1, &effect.buffer);
        std::lock_guard<std::mutex> lock(soundMutex);
        if (soundBuffers[effect.bufferSlot] == effect.buffer) {
            soundBuffers[effect.bufferSlot] = 0;
        }
    }
    loaded_.clear();
}

} // namespace

void playSoundAt(glm::vec3 position, const std::string& path) {
    // Once the worker knows there is no device, a request costs one atomic load.
    if (counters.deviceMissing.load(std::memory_order_relaxed)) {
        return;
    }
    effectsWorker().request(position, path);
}

void prepareEffects() {
    effectsWorker().prepare();
}

void stopAllEffects() {
    effectsWorker().stop();
}

void updateListener(glm::vec3 position, glm::vec3 facing) {
    if (!platform::audioReady()) {
        return;
    }
    const ALfloat orientation[6] = {facing.x, facing.y, facing.z, 0.0f, 1.0f, 0.0f};
    alListener3f(AL_POSITION, position.x, position.y, position.z);
    alListener3f(AL_VELOCITY, 0.0f, 0.0f, 0.0f);
    alListenerfv(AL_ORIENTATION, orientation);
}

EffectStats effectStats() {
    EffectStats stats;
    stats.requested = counters.requested.load();
    stats.dropped = counters.dropped.load();
    stats.pending = counters.pending.load();
    stats.handled = counters.handled.load();
    stats.started = counters.started.load();
    stats.skipped = counters.skipped.load();
    stats.fileLoads = counters.fileLoads.load();
    stats.playing = counters.playing.load();
    stats.workerRunning = counters.workerRunning.load();
    stats.deviceTried = counters.deviceTried.load();
    return stats;
}

} // namespace audio
