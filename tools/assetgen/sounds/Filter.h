// Filters for the voices and effects: a state-variable filter and one-pole smoothers.
#pragma once

#include "sounds/Oscillator.h"

#include <algorithm>
#include <cmath>

namespace sounds {

// Trapezoidal state-variable filter: stable under fast cutoff sweeps, which the filter
// envelopes of bass and plucks rely on. One call gives low, band and high pass at once.
class StateVariableFilter {
  public:
    struct Output {
        float low;
        float band;
        float high;
    };

    // `resonance` 0 is gentle, towards 1 it rings.
    void set(float cutoffHz, float resonance, float sampleRate) {
        float cutoff = std::clamp(cutoffHz, 20.0f, sampleRate * 0.45f);
        float g = std::tan(kPi * cutoff / sampleRate);
        damping_ = 2.0f - 1.9f * std::clamp(resonance, 0.0f, 1.0f);
        a1_ = 1.0f / (1.0f + g * (g + damping_));
        a2_ = g * a1_;
        a3_ = g * a2_;
    }

    Output process(float input) {
        float v3 = input - state2_;
        float v1 = a1_ * state1_ + a2_ * v3;
        float v2 = state2_ + a2_ * state1_ + a3_ * v3;
        state1_ = 2.0f * v1 - state1_;
        state2_ = 2.0f * v2 - state2_;
        return {v2, v1, input - damping_ * v1 - v2};
    }

    float lowPass(float input) { return process(input).low; }
    float bandPass(float input) { return process(input).band; }
    float highPass(float input) { return process(input).high; }

  private:
    float damping_ = 2.0f;
    float a1_ = 0.0f;
    float a2_ = 0.0f;
    float a3_ = 0.0f;
    float state1_ = 0.0f;
    float state2_ = 0.0f;
};

// One-pole low pass; highPass() gives the complement.
class OnePole {
  public:
    void set(float cutoffHz, float sampleRate) {
        coefficient_ = 1.0f - std::exp(-kTwoPi * cutoffHz / sampleRate);
    }
    float lowPass(float input) {
        state_ += coefficient_ * (input - state_);
        return state_;
    }
    float highPass(float input) { return input - lowPass(input); }

  private:
    float coefficient_ = 1.0f;
    float state_ = 0.0f;
};

} // namespace sounds
