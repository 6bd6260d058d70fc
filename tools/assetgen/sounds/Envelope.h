// Attack-decay-sustain-release envelope with a linear attack and exponential segments.
#pragma once

#include <cmath>

namespace sounds {

class Envelope {
  public:
    // `attack`: seconds to full level; `decay`: seconds for the fall towards `sustain`
    // (0..1) to cover 1/e of the way; `release`: seconds from the key's release to silence.
    Envelope(float attack, float decay, float sustain, float release, float sampleRate)
        : attackStep_(1.0f / std::fmax(attack * sampleRate, 1.0f)),
          decayCoefficient_(coefficient(decay, sampleRate)), sustain_(sustain),
          releaseCoefficient_(coefficient(release / kSilenceTimeConstants, sampleRate)) {}

    void release() { stage_ = Stage::Release; }
    bool finished() const { return stage_ == Stage::Done; }

    float next() {
        switch (stage_) {
        case Stage::Attack:
            level_ += attackStep_;
            if (level_ >= 1.0f) {
                level_ = 1.0f;
                stage_ = Stage::Decay;
            }
            break;
        case Stage::Decay:
            level_ += (sustain_ - level_) * decayCoefficient_;
            break;
        case Stage::Release:
            level_ -= level_ * releaseCoefficient_;
            if (level_ < kSilence) {
                level_ = 0.0f;
                stage_ = Stage::Done;
            }
            break;
        case Stage::Done:
            break;
        }
        return level_;
    }

  private:
    static constexpr float kSilence = 1.0e-3f;              // -60 dB
    static constexpr float kSilenceTimeConstants = 6.9078f; // -ln(kSilence)

    enum class Stage { Attack, Decay, Release, Done };

    // Per-sample factor of an exponential segment that falls to 1/e in `seconds`.
    static float coefficient(float seconds, float sampleRate) {
        return 1.0f - std::exp(-1.0f / std::fmax(seconds * sampleRate, 1.0f));
    }

    float attackStep_;
    float decayCoefficient_;
    float sustain_;
    float releaseCoefficient_;
    float level_ = 0.0f;
    Stage stage_ = Stage::Attack;
};

} // namespace sounds
