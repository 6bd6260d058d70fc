// The streaming thread of the media commands. Design note: the main thread only appends
// commands to a queue and wakes the thread; everything that touches a file or OpenAL
// happens here, every few tens of milliseconds, so a frame never waits for audio. Each
// stream keeps about a second of sound queued, enough to ride out a stalled thread.
#include "platform/MediaPlayer.h"

#include "platform/AudioDevice.h"
#include "platform/TrackDecoder.h"

#include <AL/al.h>

#include <array>
#include <chrono>
#include <deque>
#include <iostream>
#include <pthread.h>

namespace platform {

namespace {

// Plays files by name on a thread of its own. submit() queues a command; run() wakes for it, or
// after 40 ms without one, applies the batch in order and then services the playing streams. A
// stream's four buffers go round: decoded, queued on the source, played, taken back and refilled.
// queueMutex_ guards the queue and its flags, streamsMutex_ guards the streams, and no code here
// holds both at once. An opened stream stays in streams_, so a later command for the same path
// finds it where it was left.
constexpr int queuedBufferCount = 4;
constexpr auto servicePeriod = std::chrono::milliseconds(40);

void say(const std::string& line) {
    // The newline is joined on first, so text and line end go out in one insertion, not two that
    // another thread's output could come between.
    std::cout << line + "\n" << std::flush;
}

} // namespace

// Owns one source and its buffers. Zero ids mean not yet created, so a stream given up halfway
// through openStream can be destroyed like a finished one.
struct MediaPlayer::Stream {
    std::unique_ptr<TrackDecoder> track;
    ALenum format = 0;
    ALuint source = 0;
    std::array<ALuint, queuedBufferCount> buffers{};
    std::deque<std::int64_t> queuedFrames; // frames in each queued buffer, oldest first
    std::int64_t framesPlayed = 0;         // frames of the buffers already taken back
    // Set by the first fill that gets no frames. Buffers queued earlier may still be playing then,
    // so this does not mean silence.
    bool endOfFile = false;
    bool replayWhenDone = false;
    MediaState state = MediaState::Closed;

    ~Stream() {
        if (source != 0) {
            alSourceStop(source);
            // OpenAL will not delete a buffer that a source still holds, and will not detach from
            // a playing source: hence stop, detach, delete the source, then the buffers.
            alSourcei(source, AL_BUFFER, 0);
            alDeleteSources(1, &source);
        }
        if (buffers[0] != 0) {
            alDeleteBuffers(queuedBufferCount, buffers.data());
        }
    }

    // Decodes the next quarter second into `buffer`; returns the frames decoded, 0 at the end.
    std::int64_t fill(ALuint buffer, std::vector<short>& scratch) {
        const std::int64_t wanted = track->framesPerBuffer();
        scratch.resize(static_cast<size_t>(wanted * track->channels()));
        const std::int64_t frames = track->read(scratch.data(), wanted);
        if (frames <= 0) {
            endOfFile = true;
            return 0;
        }
        // The size is in bytes: 11025 stereo frames are 22050 samples, or 44100 bytes. A short
        // last read passes only the frames it got, not the whole scratch.
        alBufferData(buffer, format, scratch.data(),
                     static_cast<ALsizei>(frames * track->channels() * sizeof(short)),
                     track->rate());
        return frames;
    }

    void queue(ALuint buffer, std::vector<short>& scratch) {
        // After the end the decoder is not asked again. The buffer stays off the queue, and
        // startFromBeginning picks it up again through buffers.
        const std::int64_t frames = endOfFile ? 0 : fill(buffer, scratch);
        if (frames > 0) {
            alSourceQueueBuffers(source, 1, &buffer);
            queuedFrames.push_back(frames);
        }
    }

    void startFromBeginning(std::vector<short>& scratch) {
        alSourceStop(source);
        // Detaching empties the source's whole queue, played or not, so all four buffers are free
        // to fill below. queuedFrames is cleared with it, since the two have to match entry for
        // entry.
        alSourcei(source, AL_BUFFER, 0);
        queuedFrames.clear();
        framesPlayed = 0;
        endOfFile = false;
        replayWhenDone = false;
        // Set ahead of the steps that can fail: if the rewind fails or the file yields no frames,
        // the stream is Finished, and the next "play" tries again.
        state = MediaState::Finished;
        if (!track->rewind()) {
            return;
        }
        for (ALuint buffer : buffers) {
            queue(buffer, scratch);
        }
        if (!queuedFrames.empty()) {
            alSourcePlay(source);
            state = MediaState::Playing;
        }
    }

    // Takes back the buffers OpenAL has played and refills them; notices the end.
    void service(std::vector<short>& scratch) {
        ALint processed = 0;
        alGetSourcei(source, AL_BUFFERS_PROCESSED, &processed);
        for (; processed > 0 && !queuedFrames.empty(); --processed) {
            ALuint buffer = 0;
            alSourceUnqueueBuffers(source, 1, &buffer);
            // OpenAL hands buffers back oldest first, the order of queuedFrames, so the front
            // entry is this buffer's length. It is added before the refill pushes a new length at
            // the back.
            framesPlayed += queuedFrames.front();
            queuedFrames.pop_front();
            queue(buffer, scratch);
        }
        ALint sourceState = AL_STOPPED;
        alGetSourcei(source, AL_SOURCE_STATE, &sourceState);
        if (sourceState == AL_PLAYING) {
            return;
        }
        if (!queuedFrames.empty()) {
            alSourcePlay(source); // ran dry before the refill: carry on
        } else if (replayWhenDone) {
            startFromBeginning(scratch);
        } else {
            state = MediaState::Finished;
        }
    }

    double seconds() const {
        ALint offset = 0;
        if (state == MediaState::Playing || state == MediaState::Paused) {
            alGetSourcei(source, AL_SAMPLE_OFFSET, &offset);
        }
        // The sample offset counts from the oldest buffer still queued, so the frames of those
        // taken back are added. At 44100 Hz, 11025 frames taken back and an offset of 5000 give
        // 16025 / 44100, about 0.36 s.
        return static_cast<double>(framesPlayed + offset) / track->rate();
    }
};

MediaPlayer& MediaPlayer::instance() {
    static MediaPlayer player;
    return player;
}

// The thread may enter run() before this constructor ends, so the members run() uses have to be
// declared ahead of thread_.
MediaPlayer::MediaPlayer() : thread_([this] { run(); }) {}

MediaPlayer::~MediaPlayer() {
    {
        std::lock_guard<std::mutex> lock(queueMutex_);
        // Changed under the lock so that the thread cannot test its condition, miss the change and
        // then sleep through the notification.
        stopping_ = true;
    }
    queueChanged_.notify_all();
    // The streams are cleared only after the join, when the thread can no longer be using them.
    thread_.join();
    std::lock_guard<std::mutex> lock(streamsMutex_);
    streams_.clear();
}

void MediaPlayer::submit(Verb verb, const std::string& path) {
    {
        std::lock_guard<std::mutex> lock(queueMutex_);
        if (noDevice_) {
            return;
        }
        // The thread swaps the queue out before it decodes, so this lock is never held during file
        // or audio work.
        queue_.push_back(Command{verb, path});
    }
    queueChanged_.notify_one();
}

void MediaPlayer::waitUntilIdle() {
    std::unique_lock<std::mutex> lock(queueMutex_);
    // busy_ covers the time when the queue is already empty but its batch is still being carried
    // out. stopping_ lets a waiter go at shutdown.
    idle_.wait(lock, [this] { return (queue_.empty() && !busy_) || stopping_; });
}

MediaStatus MediaPlayer::status(const std::string& path) {
    // The thread holds this lock for a whole pass, so the call may wait for decoding. A path with
    // no stream gives a default status.
    std::lock_guard<std::mutex> lock(streamsMutex_);
    auto found = streams_.find(path);
    if (found == streams_.end()) {
        return {};
    }
    return {found->second->state, found->second->seconds()};
}

void MediaPlayer::run() {
    pthread_setname_np(pthread_self(), "skv-media");
    if (!openAudioDevice().contextCurrent) {
        say("Sin dispositivo de sonido: la musica no suena");
        std::unique_lock<std::mutex> lock(queueMutex_);
        noDevice_ = true;
        // Commands sent before the device failed are dropped, which makes the queue empty and lets
        // waitUntilIdle return.
        queue_.clear();
        idle_.notify_all();
        queueChanged_.wait(lock, [this] { return stopping_; });
        return;
    }
    std::vector<Command> batch;
    for (;;) {
        {
            std::unique_lock<std::mutex> lock(queueMutex_);
            // The timeout matters as much as the wake-up: with no commands coming, it is what gets
            // the playing streams refilled.
            queueChanged_.wait_for(lock, servicePeriod,
                                   [this] { return stopping_ || !queue_.empty(); });
            if (stopping_) {
                break;
            }
            // batch is empty here, so the swap empties the queue. busy_ is set under the same
            // lock, leaving no moment when a waiter could take unfinished work for done.
            batch.swap(queue_);
            busy_ = true;
        }
        {
            std::lock_guard<std::mutex> lock(streamsMutex_);
            for (const Command& command : batch) {
                apply(command);
            }
            serviceStreams();
        }
        batch.clear();
        {
            std::lock_guard<std::mutex> lock(queueMutex_);
            busy_ = false;
        }
        idle_.notify_all();
    }
    idle_.notify_all();
}

void MediaPlayer::apply(const Command& command) {
    auto found = streams_.find(command.path);
    if (command.verb == Verb::Pause) {
        if (found != streams_.end() && found->second->state == MediaState::Playing) {
            alSourcePause(found->second->source);
            found->second->state = MediaState::Paused;
            // Pausing takes back a replay asked for during the tail: the next "play" resumes the
            // tail, and the file ends there unless "play" comes once more.
            found->second->replayWhenDone = false;
        }
        return;
    }
    if (found == streams_.end()) {
        std::unique_ptr<Stream> stream = openStream(command.path);
        if (!stream) {
            // No entry is kept for a file that failed to open, so each later "play" tries it
            // again.
            return;
        }
        found = streams_.emplace(command.path, std::move(stream)).first;
        found->second->startFromBeginning(decodeScratch_);
        return;
    }
    Stream& stream = *found->second;
    switch (stream.state) {
    case MediaState::Playing:
        // In its last queued second the file has been read to the end; a "play" then would
        // be lost as it ends, so it starts the file again once the tail has played.
        stream.replayWhenDone = stream.endOfFile;
        break;
    case MediaState::Paused:
        alSourcePlay(stream.source);
        stream.state = MediaState::Playing;
        break;
    case MediaState::Finished:
    case MediaState::Closed:
        stream.startFromBeginning(decodeScratch_);
        break;
    }
}

void MediaPlayer::serviceStreams() {
    for (auto& entry : streams_) {
        // A paused source does not report AL_PLAYING, so servicing it would start it again.
        // Finished streams wait for a "play".
        if (entry.second->state == MediaState::Playing) {
            entry.second->service(decodeScratch_);
        }
    }
}

std::unique_ptr<MediaPlayer::Stream> MediaPlayer::openStream(const std::string& path) {
    std::string refusal;
    std::unique_ptr<TrackDecoder> track = TrackDecoder::open(path, refusal);
    if (!track) {
        reportOnce(path, refusal);
        return nullptr;
    }
    auto stream = std::make_unique<Stream>();
    // Read before the track is moved into the stream on the next line, after which this pointer is
    // null.
    stream->format = track->channels() == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16;
    stream->track = std::move(track);
    alGenSources(1, &stream->source);
    if (stream->source == 0) {
        reportOnce(path, "No queda fuente de sonido para " + path);
        return nullptr;
    }
    alGenBuffers(queuedBufferCount, stream->buffers.data());
    if (stream->buffers[0] == 0) {
        reportOnce(path, "No quedan buffers de sonido para " + path);
        return nullptr;
    }
    // Music and jingles sound the same wherever the 3D listener stands.
    alSourcei(stream->source, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(stream->source, AL_POSITION, 0.0f, 0.0f, 0.0f);
    alSourcef(stream->source, AL_ROLLOFF_FACTOR, 0.0f);
    return stream;
}

void MediaPlayer::reportOnce(const std::string& path, const std::string& line) {
    // Keyed by path, not by message: a second failure of the same file stays silent even when its
    // reason differs.
    if (reported_.insert(path).second) {
        say(line);
    }
}

} // namespace platform
