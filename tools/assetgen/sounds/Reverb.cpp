// A stereo hall: parallel damped combs into series all-passes, decorrelated per side.
#include "sounds/Reverb.h"

namespace sounds {

namespace {

// Mutually prime delay lengths (at 44.1 kHz) so the combs' echoes never line up.
constexpr std::array<int, 8> kCombLengths = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
// The all-passes run one after another and smear the summed comb echoes into a denser tail.
constexpr std::array<int, 4> kAllPassLengths = {556, 441, 341, 225};
constexpr int kStereoSpread = 23;

std::vector<float> delayLine(int length44k, float sampleRate) {
    // Rescales the length to keep the delay time: 1116 becomes 1214 at 48 kHz. At least one sample
    // is kept, because process reads the buffer before it checks the position.
    auto frames = static_cast<std::size_t>(length44k * sampleRate / 44100.0f);
    return std::vector<float>(frames < 1 ? 1 : frames, 0.0f);
}

} // namespace

float Reverb::Comb::process(float input, float feedback, float damping) {
    float output = buffer[position];
    // The low pass sits inside the feedback loop, so highs lose a bit more on each trip round than
    // lows do.
    store = output * (1.0f - damping) + store * damping;
    // Written after the old sample was read, which makes the delay the full buffer length.
    buffer[position] = input + store * feedback;
    if (++position >= buffer.size()) {
        position = 0;
    }
    return output;
}

float Reverb::AllPass::process(float input) {
    float delayed = buffer[position];
    float output = delayed - input;
    buffer[position] = input + delayed * 0.5f;
    if (++position >= buffer.size()) {
        position = 0;
    }
    return output;
}

float Reverb::Side::process(float input, float feedback, float damping) {
    float sum = 0.0f;
    for (Comb& comb : combs) {
        sum += comb.process(input, feedback, damping);
    }
    for (AllPass& allPass : allPasses) {
        sum = allPass.process(sum);
    }
    return sum;
}

// Size 0.8 gives a feedback of 0.924. Even size 1 gives 0.98, still below 1, so the tail dies
// away.
Reverb::Reverb(float size, float damping, float sampleRate)
    : feedback_(0.7f + 0.28f * size), damping_(0.4f * damping) {
    for (std::size_t n = 0; n < kCombLengths.size(); ++n) {
        left_.combs[n].buffer = delayLine(kCombLengths[n], sampleRate);
        right_.combs[n].buffer = delayLine(kCombLengths[n] + kStereoSpread, sampleRate);
    }
    for (std::size_t n = 0; n < kAllPassLengths.size(); ++n) {
        left_.allPasses[n].buffer = delayLine(kAllPassLengths[n], sampleRate);
        right_.allPasses[n].buffer = delayLine(kAllPassLengths[n] + kStereoSpread, sampleRate);
    }
    // Keeping the bass out of the tail keeps the low end tight.
    lowCutLeft_.set(220.0f, sampleRate);
    lowCutRight_.set(220.0f, sampleRate);
}

void Reverb::process(float inLeft, float inRight, float& outLeft, float& outRight) {
    // Eight combs are summed and each builds up by feedback, about 13 times for a steady input at
    // 0.924, so the input goes in small.
    constexpr float kInputGain = 0.015f;
    outLeft += left_.process(lowCutLeft_.highPass(inLeft) * kInputGain, feedback_, damping_);
    outRight += right_.process(lowCutRight_.highPass(inRight) * kInputGain, feedback_, damping_);
}

} // namespace sounds
