// Band-limited oscillators (polyBLEP saw and pulse, sine, triangle) on a phase accumulator.
#pragma once

#include "sounds/FastMath.h"

#include <cmath>

namespace sounds {

constexpr float kPi = 3.14159265358979f;
constexpr float kTwoPi = 6.28318530717959f;

inline float midiToHz(float note) {
    return 440.0f * std::exp2((note - 69.0f) / 12.0f);
}

inline float dbToGain(float db) {
    return std::pow(10.0f, db / 20.0f);
}

// Smooths the jump of a naive waveform at phase 0 so high notes do not alias into hiss.
inline float polyBlep(float t, float dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0f;
    }
    if (t > 1.0f - dt) {
        t = (t - 1.0f) / dt;
        return t * t + t + t + 1.0f;
    }
    return 0.0f;
}

class Oscillator {
  public:
    Oscillator() = default;
    Oscillator(float hz, float sampleRate, float startPhase = 0.0f)
        : phase_(startPhase), increment_(hz / sampleRate) {}

    void setFrequency(float hz, float sampleRate) { increment_ = hz / sampleRate; }
    float phase() const { return phase_; }

    float saw() {
        float value = 2.0f * phase_ - 1.0f - polyBlep(phase_, increment_);
        advance();
        return value;
    }

    // Pulse of duty cycle `width` (0..1).
    float pulse(float width) {
        float value = phase_ < width ? 1.0f : -1.0f;
        value += polyBlep(phase_, increment_);
        float shifted = phase_ + 1.0f - width;
        shifted -= std::floor(shifted);
        value -= polyBlep(shifted, increment_);
        advance();
        return value;
    }

    float sine() {
        float value = sineOfPhase(phase_);
        advance();
        return value;
    }

    float triangle() {
        float value = 4.0f * std::fabs(phase_ - 0.5f) - 1.0f;
        advance();
        return value;
    }

  private:
    void advance() {
        phase_ += increment_;
        if (phase_ >= 1.0f) {
            phase_ -= 1.0f;
        }
    }

    float phase_ = 0.0f;
    float increment_ = 0.0f;
};

} // namespace sounds
