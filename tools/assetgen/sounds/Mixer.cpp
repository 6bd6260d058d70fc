// Plays scheduled voices into a stereo mix: kick ducking, echo and reverb sends, master bus.
#include "sounds/Mixer.h"

#include "sounds/FastMath.h"
#include "sounds/Reverb.h"
#include "sounds/StereoDelay.h"

#include <algorithm>
#include <array>
#include <cmath>

#if defined(__SSE__)
#include <xmmintrin.h>
#endif

namespace sounds {

namespace {

// Mixing runs in blocks of at most kBlock frames. Voices whose start falls inside the current
// block move from the sorted schedule to the active list, and each renders into a shared scratch
// bus that is added to the dry or ducked bus and to both sends. A second pass then walks the block
// frame by frame, dips the ducked bus, adds echo and hall, and runs the sum through the compressor
// and soft clip. Calls to add and duckAt come first, in any order. A Mixer is good for one render,
// since rendering moves the voices out of the schedule.
constexpr int kBlock = Voice::kMaxBlock;

// Decaying filter and reverb states would otherwise crawl through denormal numbers, which
// the processor handles many times slower; below 1e-38 nothing is audible anyway.
class FlushDenormals {
  public:
#if defined(__SSE__)
    FlushDenormals() : saved_(_mm_getcsr()) {
        // Bit 15 (0x8000) flushes denormal results to zero and bit 6 (0x0040) reads denormal
        // inputs as zero. The setting belongs to the thread, so the destructor puts the old value
        // back for the caller.
        _mm_setcsr(saved_ | 0x8040);
    }
    ~FlushDenormals() {
        _mm_setcsr(saved_);
    }

  private:
    unsigned int saved_;
#endif
};

using Bus = std::array<float, kBlock>;

struct StereoBus {
    Bus left{};
    Bus right{};
    void clear() {
        left.fill(0.0f);
        right.fill(0.0f);
    }
};

// Gentle peak compressor and a soft knee above 0.8, so the loudest kick-and-crash moments
// are tamed instead of setting the level of the whole track.
class MasterBus {
  public:
    // Turns the time constants, 2 ms up and 150 ms down, into per-frame smoothing steps. At 44.1
    // kHz the attack step is about 0.0113 and the release step about 0.00015.
    explicit MasterBus(float sampleRate)
        : attack_(1.0f - std::exp(-1.0f / (0.002f * sampleRate))),
          release_(1.0f - std::exp(-1.0f / (0.15f * sampleRate))) {}

    void process(float& left, float& right) {
        // One follower serves both channels, so they get the same gain and the stereo image does
        // not shift when one side is louder.
        float peak = std::max(std::fabs(left), std::fabs(right));
        follower_ += (peak - follower_) * (peak > follower_ ? attack_ : release_);
        float gain = 1.0f;
        if (follower_ > kThreshold) {
            // Above the threshold the level grows with the cube root. A follower at 0.9 is twice
            // the threshold, so the gain is 2^(-2/3) = 0.63 and the level comes out at 0.567,
            // which is 0.45 * 2^(1/3).
            gain = std::pow(follower_ / kThreshold, 1.0f / kRatio - 1.0f);
        }
        left = softClip(left * gain);
        right = softClip(right * gain);
    }

  private:
    static constexpr float kThreshold = 0.45f;
    static constexpr float kRatio = 3.0f;

    static float softClip(float x) {
        float magnitude = std::fabs(x);
        if (magnitude <= 0.8f) {
            return x;
        }
        // The part above 0.8 is measured in units of the remaining 0.2 before it is bent, so a
        // magnitude of 1.0 enters saturate as 1.
        float bent = 0.8f + 0.2f * saturate((magnitude - 0.8f) / 0.2f);
        return std::copysign(bent, x);
    }

    float attack_;
    float release_;
    float follower_ = 0.0f;
};

// Gain of the ducked bus: dips to 1 - depth in 3 ms after each kick, then recovers.
class Ducker {
  public:
    Ducker(float depth, float release, float sampleRate)
        : depth_(depth), attackFrames_(0.003f * sampleRate),
          recover_(std::exp(-1.0f / (release * sampleRate))) {}

    void trigger() { sinceTrigger_ = 0.0f; }

    float next() {
        float amount;
        if (sinceTrigger_ < attackFrames_) {
            // The ramp starts from where the last recovery had got to, so a kick that arrives
            // while the bus is still recovering deepens the dip without a jump.
            amount = level_ + (1.0f - level_) * (sinceTrigger_ / attackFrames_);
            // The last attack frame hands over a full level for the recovery to decay from. At
            // 44.1 kHz the attack is 132.3 frames, so this happens at count 132.
            if (sinceTrigger_ + 1.0f >= attackFrames_) {
                level_ = 1.0f;
            }
        } else {
            level_ *= recover_;
            amount = level_;
        }
        sinceTrigger_ += 1.0f;
        return 1.0f - depth_ * amount;
    }

  private:
    float depth_;
    float attackFrames_;
    float recover_;
    float level_ = 0.0f;
    // Starts far past the attack, so with level_ at 0 the gain stays at 1 until the first trigger.
    float sinceTrigger_ = 1.0e9f;
};

} // namespace

Mixer::Mixer(float sampleRate, const MixSettings& settings)
    : sampleRate_(sampleRate), settings_(settings) {}

void Mixer::add(long long frame, std::unique_ptr<Voice> voice) {
    scheduled_.push_back({frame, std::move(voice)});
}

void Mixer::duckAt(long long frame) {
    ducks_.push_back(frame);
}

std::vector<float> Mixer::render(long long frames) {
    FlushDenormals flushDenormals;
    // Stable, so voices on the same frame are summed in the order they were added and the float
    // rounding repeats from run to run.
    std::stable_sort(scheduled_.begin(), scheduled_.end(),
                     [](const Scheduled& a, const Scheduled& b) { return a.frame < b.frame; });
    std::sort(ducks_.begin(), ducks_.end());

    StereoDelay delay(settings_.delaySeconds, settings_.delayFeedback, sampleRate_);
    Reverb reverb(settings_.reverbSize, settings_.reverbDamping, sampleRate_);
    MasterBus master(sampleRate_);
    Ducker ducker(settings_.duckDepth, settings_.duckRelease, sampleRate_);

    std::vector<float> out(static_cast<std::size_t>(frames) * 2, 0.0f);
    std::vector<Scheduled> active;
    std::size_t nextVoice = 0;
    std::size_t nextDuck = 0;
    StereoBus dry, ducked, delaySend, reverbSend, scratch;

    for (long long blockStart = 0; blockStart < frames; blockStart += kBlock) {
        const int count = static_cast<int>(std::min<long long>(kBlock, frames - blockStart));
        dry.clear();
        ducked.clear();
        delaySend.clear();
        reverbSend.clear();

        // The block's end is exclusive, so a voice scheduled at or after `frames` is not started.
        while (nextVoice < scheduled_.size() && scheduled_[nextVoice].frame < blockStart + count) {
            active.push_back(std::move(scheduled_[nextVoice]));
            ++nextVoice;
        }
        for (Scheduled& entry : active) {
            // A voice that begins 10 frames into the block renders count - 10 samples, and its
            // first one lands at index 10. For a voice carried over from an earlier block the
            // offset is 0.
            const int offset = static_cast<int>(std::max<long long>(0, entry.frame - blockStart));
            const int length = count - offset;
            scratch.clear();
            const bool alive =
                entry.voice->render(scratch.left.data(), scratch.right.data(), length);
            const Routing& routing = entry.voice->routing();
            StereoBus& target = routing.ducked ? ducked : dry;
            for (int i = 0; i < length; ++i) {
                const float left = scratch.left[i] * routing.gain;
                const float right = scratch.right[i] * routing.gain;
                target.left[offset + i] += left;
                target.right[offset + i] += right;
                // The sends are taken after the part's gain but before the ducking, so the echo
                // and hall of a ducked voice do not dip with it.
                delaySend.left[offset + i] += left * routing.delaySend;
                delaySend.right[offset + i] += right * routing.delaySend;
                reverbSend.left[offset + i] += left * routing.reverbSend;
                reverbSend.right[offset + i] += right * routing.reverbSend;
            }
            if (!alive) {
                // Freed after its last samples are mixed; the null pointer marks the entry for the
                // erase below.
                entry.voice.reset();
            }
        }
        active.erase(std::remove_if(active.begin(), active.end(),
                                    [](const Scheduled& entry) { return !entry.voice; }),
                     active.end());

        for (int i = 0; i < count; ++i) {
            const long long frame = blockStart + i;
            // A loop, so several ducks on one frame are all used up there and none is left to
            // trigger a frame late.
            while (nextDuck < ducks_.size() && ducks_[nextDuck] <= frame) {
                ducker.trigger();
                ++nextDuck;
            }
            const float duck = ducker.next();
            float left = dry.left[i] + ducked.left[i] * duck;
            float right = dry.right[i] + ducked.right[i] * duck;
            float echoLeft = 0.0f;
            float echoRight = 0.0f;
            delay.process(delaySend.left[i], delaySend.right[i], echoLeft, echoRight);
            left += echoLeft;
            right += echoRight;
            // Echoes feed the hall a little, so they melt into the space.
            reverb.process(reverbSend.left[i] + 0.3f * echoLeft,
                           reverbSend.right[i] + 0.3f * echoRight, left, right);
            left *= settings_.masterGain;
            right *= settings_.masterGain;
            master.process(left, right);
            out[static_cast<std::size_t>(frame) * 2] = left;
            out[static_cast<std::size_t>(frame) * 2 + 1] = right;
        }
    }
    return out;
}

} // namespace sounds
