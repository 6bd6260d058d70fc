// Synthesised drum voices: kick, snare, clap, hats, crash, noise riser and impact boom.
#include "sounds/Drums.h"

#include "sounds/FastMath.h"
#include "sounds/Filter.h"
#include "sounds/Oscillator.h"
#include "sounds/Random.h"

#include <array>
#include <cmath>

namespace sounds {

namespace {

// Builds percussion from decaying sines, square waves and filtered noise, one short-lived object
// per hit. decayFactor turns a time constant into a per-sample multiplier, and most voices start
// their levels at 1 and multiply them down once per frame. Phases, levels, filters and the noise
// generator live in members, so a hit carries on smoothly from one block to the next. The mono
// voices overwrite the buffer they are given, while the crash and the riser add to the left and
// right buffers themselves. A render call returns false once the sound has run out, and the make
// functions are the way in from outside.
float decayFactor(float seconds, float sampleRate) {
    return std::exp(-1.0f / (seconds * sampleRate));
}

// A sine that drops in pitch, plus a brief click of high-passed noise, both pushed through the
// same saturation. Body, pitch and click decay independently.
class KickVoice : public MonoVoice {
  public:
    // driveNorm_ undoes the level change of the saturation, so an input of 1 still comes out as 1.
    // A drive of 1.8 saturates to about 0.97, hence a factor of about 1.03. The drive must be
    // above zero, as a zero would make this a division by zero.
    KickVoice(float velocity, const KickSound& sound, float sampleRate, const Routing& routing,
              std::uint32_t seed)
        : MonoVoice(routing), sound_(sound), sampleRate_(sampleRate), velocity_(velocity),
          random_(seed), pitchDecay_(decayFactor(sound.pitchTime, sampleRate)),
          bodyDecay_(decayFactor(sound.decay, sampleRate)),
          clickDecay_(decayFactor(0.003f, sampleRate)), driveNorm_(1.0f / saturate(sound.drive)) {
        clickFilter_.set(2500.0f, 0.1f, sampleRate);
    }

  protected:
    bool renderMono(float* out, int frames) override {
        for (int i = 0; i < frames; ++i) {
            // pitch_ falls from 1 towards 0 and slides the frequency between the two ends. With
            // the default sound it starts at 150 Hz and is at 46 + 104 * 0.37, about 84 Hz, after
            // 0.035 s.
            float hz = sound_.pitchEnd + (sound_.pitchStart - sound_.pitchEnd) * pitch_;
            phase_ += hz / sampleRate_;
            // Keeping the phase within 0..1 preserves float precision however long the voice runs.
            phase_ -= std::floor(phase_);
            float body = sineOfPhase(phase_) * body_;
            float click = 0.0f;
            // With its 3 ms time constant the click passes this limit after about 28 ms; from then
            // on the noise and its filter are skipped to save time.
            if (click_ > 1.0e-4f) {
                click = clickFilter_.highPass(random_.bipolar()) * click_ * sound_.click;
            }
            out[i] = saturate((body + click) * sound_.drive) * driveNorm_ * velocity_;
            pitch_ *= pitchDecay_;
            body_ *= bodyDecay_;
            click_ *= clickDecay_;
        }
        // The body alone decides the end, at -60 dB or about 6.9 time constants: roughly 1.4 s for
        // the default decay of 0.20. It is checked once per block, so a voice finishes the block
        // it fades out in.
        return body_ > 1.0e-3f;
    }

  private:
    KickSound sound_;
    float sampleRate_;
    float velocity_;
    Random random_;
    float pitchDecay_, bodyDecay_, clickDecay_;
    float driveNorm_;
    float pitch_ = 1.0f, body_ = 1.0f, click_ = 1.0f;
    float phase_ = 0.0f;
    StateVariableFilter clickFilter_;
};

// A bending tone for the drum head and band-limited noise for the rattle, each with its own decay.
class SnareVoice : public MonoVoice {
  public:
    SnareVoice(float velocity, const SnareSound& sound, float sampleRate, const Routing& routing,
               std::uint32_t seed)
        : MonoVoice(routing), sound_(sound), sampleRate_(sampleRate), velocity_(velocity),
          random_(seed), toneDecay_(decayFactor(sound.toneDecay, sampleRate)),
          noiseDecay_(decayFactor(sound.noiseDecay, sampleRate)),
          bendDecay_(decayFactor(0.012f, sampleRate)) {
        rattleHigh_.set(sound.noiseCutoff, 0.1f, sampleRate);
        rattleLow_.set(9000.0f, 0.1f, sampleRate);
    }

  protected:
    bool renderMono(float* out, int frames) override {
        for (int i = 0; i < frames; ++i) {
            // The tone starts at 1.6 times its pitch, 304 Hz for the default 190, and settles with
            // a 12 ms time constant.
            float hz = sound_.tone * (1.0f + 0.6f * bend_);
            phase_ += hz / sampleRate_;
            phase_ -= std::floor(phase_);
            float body = (sineOfPhase(phase_) + 0.4f * sineOfPhase(phase_ * 1.6f)) * tone_;
            // High pass, then low pass: together they leave a band from noiseCutoff up to about 9
            // kHz.
            float rattle = rattleLow_.lowPass(rattleHigh_.highPass(random_.bipolar())) * noise_;
            out[i] = (0.55f * body + 0.9f * rattle) * velocity_;
            tone_ *= toneDecay_;
            noise_ *= noiseDecay_;
            bend_ *= bendDecay_;
        }
        // Only the noise is tested, which suits sounds whose noiseDecay is the longer one, as in
        // the defaults. A longer toneDecay would have its tail cut off here.
        return noise_ > 1.0e-3f;
    }

  private:
    SnareSound sound_;
    float sampleRate_;
    float velocity_;
    Random random_;
    float toneDecay_, noiseDecay_, bendDecay_;
    float tone_ = 1.0f, noise_ = 1.0f, bend_ = 1.0f;
    float phase_ = 0.0f;
    StateVariableFilter rattleHigh_, rattleLow_;
};

// Unlike the voices with running multipliers, this one computes its level afresh from the time
// since the hit, because the level has to jump back up for each slap.
class ClapVoice : public MonoVoice {
  public:
    ClapVoice(float velocity, float sampleRate, const Routing& routing, std::uint32_t seed)
        : MonoVoice(routing), sampleRate_(sampleRate), velocity_(velocity), random_(seed) {
        filter_.set(1250.0f, 0.45f, sampleRate);
    }

  protected:
    bool renderMono(float* out, int frames) override {
        // Three quick slaps and a short room tail, like several hands not quite together.
        constexpr float kSpacing = 0.011f;
        constexpr float kTailStart = 3.0f * kSpacing;
        float level = 0.0f;
        // frame_ advances with i but survives the call, so the envelope's time continues into the
        // next block.
        for (int i = 0; i < frames; ++i, ++frame_) {
            float t = static_cast<float>(frame_) / sampleRate_;
            if (t < kTailStart) {
                // Restarts the decay at 0, 11 and 22 ms. Just before a restart the level is still
                // about 0.04, well above the end threshold, so the clap cannot be ended between
                // slaps.
                float sinceSlap = std::fmod(t, kSpacing);
                level = std::exp(-sinceSlap / 0.0035f);
            } else {
                // The tail begins at 33 ms and needs about 0.8 s to fall from 0.8 to the
                // threshold.
                level = 0.8f * std::exp(-(t - kTailStart) / 0.12f);
            }
            out[i] = filter_.bandPass(random_.bipolar()) * level * velocity_ * 2.2f;
        }
        // Uses the level of the block's last frame. A call with zero frames would therefore return
        // false.
        return level > 1.0e-3f;
    }

  private:
    float sampleRate_;
    float velocity_;
    Random random_;
    long frame_ = 0;
    StateVariableFilter filter_;
};

// Six detuned square waves at inharmonic ratios: the metallic core of hats and cymbals.
class MetalNoise {
  public:
    explicit MetalNoise(float sampleRate) {
        // Values are in hertz despite how the name reads. Scaled by 1.6 they span about 328 to
        // 1280 Hz, and it is their harmonics that get through the high filters of the hats and
        // crash.
        constexpr std::array<float, 6> kHz = {205.3f, 304.4f, 369.6f, 522.7f, 540.0f, 800.0f};
        for (std::size_t n = 0; n < kHz.size(); ++n) {
            increments_[n] = kHz[n] * 1.6f / sampleRate;
            phases_[n] = 0.0f;
        }
    }

    float next() {
        float sum = 0.0f;
        for (std::size_t n = 0; n < phases_.size(); ++n) {
            phases_[n] += increments_[n];
            phases_[n] -= std::floor(phases_[n]);
            sum += phases_[n] < 0.5f ? 1.0f : -1.0f;
        }
        // Dividing by the number of waves keeps the sum within -1..1.
        return sum * (1.0f / 6.0f);
    }

  private:
    std::array<float, 6> phases_{};
    std::array<float, 6> increments_{};
};

// Metal and noise squeezed through a band pass at 10 kHz and a high pass at 7 kHz, under a single
// decay that tells closed hats from open ones.
class HatVoice : public MonoVoice {
  public:
    HatVoice(float velocity, float decay, float sampleRate, const Routing& routing,
             std::uint32_t seed)
        : MonoVoice(routing), velocity_(velocity), random_(seed), metal_(sampleRate),
          decay_(decayFactor(decay, sampleRate)) {
        bandFilter_.set(10000.0f, 0.3f, sampleRate);
        highFilter_.set(7000.0f, 0.1f, sampleRate);
    }

  protected:
    bool renderMono(float* out, int frames) override {
        for (int i = 0; i < frames; ++i) {
            float source = 0.6f * metal_.next() + 0.5f * random_.bipolar();
            float shaped = highFilter_.highPass(bandFilter_.bandPass(source) * 2.0f);
            out[i] = shaped * level_ * velocity_;
            level_ *= decay_;
        }
        // A decay of 0.04 lasts about 0.28 s in all, one of 0.25 about 1.7 s.
        return level_ > 1.0e-3f;
    }

  private:
    float velocity_;
    Random random_;
    MetalNoise metal_;
    float decay_;
    float level_ = 1.0f;
    StateVariableFilter bandFilter_, highFilter_;
};

// Both sides share one metal source but draw separate noise and use slightly different cutoffs,
// which makes the crash wide while its core stays central.
class CrashVoice : public Voice {
  public:
    CrashVoice(float velocity, float sampleRate, const Routing& routing, std::uint32_t seed)
        : Voice(routing), velocity_(velocity), random_(seed), metal_(sampleRate),
          decay_(decayFactor(1.1f, sampleRate)), flashDecay_(decayFactor(0.05f, sampleRate)) {
        filterLeft_.set(4500.0f, 0.1f, sampleRate);
        filterRight_.set(4700.0f, 0.1f, sampleRate);
    }

    bool render(float* left, float* right, int frames) override {
        for (int i = 0; i < frames; ++i) {
            float metal = 0.5f * metal_.next();
            // flash_ adds a 50 ms burst on top of the long decay, so the hit starts at 1.8 times
            // the level of the wash alone.
            float level = (level_ + 0.8f * flash_) * velocity_ * 0.7f;
            left[i] += filterLeft_.highPass(metal + random_.bipolar()) * level;
            right[i] += filterRight_.highPass(metal + random_.bipolar()) * level;
            level_ *= decay_;
            flash_ *= flashDecay_;
        }
        // The flash is long gone by then, so the wash decides: about 7.6 s with its 1.1 s time
        // constant.
        return level_ > 1.0e-3f;
    }

  private:
    float velocity_;
    Random random_;
    MetalNoise metal_;
    float decay_, flashDecay_;
    float level_ = 1.0f, flash_ = 1.0f;
    StateVariableFilter filterLeft_, filterRight_;
};

class RiserVoice : public Voice {
  public:
    RiserVoice(float seconds, float velocity, float sampleRate, const Routing& routing,
               std::uint32_t seed)
        : Voice(routing), sampleRate_(sampleRate), velocity_(velocity), random_(seed),
          totalFrames_(static_cast<long>(seconds * sampleRate)) {}

    bool render(float* left, float* right, int frames) override {
        for (int i = 0; i < frames; ++i, ++frame_) {
            // Stops in the middle of a block and leaves the rest of the buffers as they were. The
            // test comes before the division below, so a riser of zero frames ends without
            // dividing by zero.
            if (frame_ >= totalFrames_) {
                return false;
            }
            float progress = static_cast<float>(frame_) / static_cast<float>(totalFrames_);
            // Retuning every eighth frame saves tangents. Frame 0 qualifies, which matters because
            // the constructor leaves the filters untuned.
            if (frame_ % 8 == 0) {
                // A geometric sweep, covering equal musical intervals in equal times: 350 Hz at
                // the start, about 1775 Hz halfway, towards 9000 Hz at the end.
                float cutoff = 350.0f * std::pow(9000.0f / 350.0f, progress);
                filterLeft_.set(cutoff, 0.55f, sampleRate_);
                filterRight_.set(cutoff * 1.05f, 0.55f, sampleRate_);
            }
            // Ends with a 10 ms fade so the cut on the downbeat does not click.
            float tailFrames = 0.01f * sampleRate_;
            float fade = std::fmin(1.0f, static_cast<float>(totalFrames_ - frame_) / tailFrames);
            // Squaring holds the swell back: halfway through it is only at a quarter of its level.
            float level = progress * progress * velocity_ * fade;
            left[i] += filterLeft_.bandPass(random_.bipolar()) * level;
            right[i] += filterRight_.bandPass(random_.bipolar()) * level;
        }
        return frame_ < totalFrames_;
    }

  private:
    float sampleRate_;
    float velocity_;
    Random random_;
    long totalFrames_;
    long frame_ = 0;
    StateVariableFilter filterLeft_, filterRight_;
};

class ImpactVoice : public MonoVoice {
  public:
    ImpactVoice(float velocity, float sampleRate, const Routing& routing, std::uint32_t seed)
        : MonoVoice(routing), sampleRate_(sampleRate), velocity_(velocity), random_(seed),
          pitchDecay_(decayFactor(0.12f, sampleRate)), bodyDecay_(decayFactor(0.8f, sampleRate)),
          thumpDecay_(decayFactor(0.06f, sampleRate)) {
        thumpFilter_.set(400.0f, 0.2f, sampleRate);
    }

  protected:
    bool renderMono(float* out, int frames) override {
        for (int i = 0; i < frames; ++i) {
            // Falls from 106 Hz towards 36 Hz, passing about 62 Hz after 0.12 s.
            float hz = 36.0f + 70.0f * pitch_;
            phase_ += hz / sampleRate_;
            phase_ -= std::floor(phase_);
            float body = sineOfPhase(phase_) * body_;
            float thump = thumpFilter_.lowPass(random_.bipolar()) * thump_ * 1.5f;
            out[i] = saturate(1.5f * (body + thump)) * velocity_;
            pitch_ *= pitchDecay_;
            body_ *= bodyDecay_;
            thump_ *= thumpDecay_;
        }
        // The thump fades far sooner than the body, so the body's 0.8 s time constant sets the
        // length, about 5.5 s.
        return body_ > 1.0e-3f;
    }

  private:
    float sampleRate_;
    float velocity_;
    Random random_;
    float pitchDecay_, bodyDecay_, thumpDecay_;
    float pitch_ = 1.0f, body_ = 1.0f, thump_ = 1.0f;
    float phase_ = 0.0f;
    StateVariableFilter thumpFilter_;
};

} // namespace

std::unique_ptr<Voice> makeKick(float velocity, const KickSound& sound, float sampleRate,
                                const Routing& routing, std::uint32_t seed) {
    return std::make_unique<KickVoice>(velocity, sound, sampleRate, routing, seed);
}

std::unique_ptr<Voice> makeSnare(float velocity, const SnareSound& sound, float sampleRate,
                                 const Routing& routing, std::uint32_t seed) {
    return std::make_unique<SnareVoice>(velocity, sound, sampleRate, routing, seed);
}

std::unique_ptr<Voice> makeClap(float velocity, float sampleRate, const Routing& routing,
                                std::uint32_t seed) {
    return std::make_unique<ClapVoice>(velocity, sampleRate, routing, seed);
}

// `decay` is a time constant and must be above zero, since decayFactor divides by it.
std::unique_ptr<Voice> makeHat(float velocity, float decay, float sampleRate,
                               const Routing& routing, std::uint32_t seed) {
    return std::make_unique<HatVoice>(velocity, decay, sampleRate, routing, seed);
}

std::unique_ptr<Voice> makeCrash(float velocity, float sampleRate, const Routing& routing,
                                 std::uint32_t seed) {
    return std::make_unique<CrashVoice>(velocity, sampleRate, routing, seed);
}

std::unique_ptr<Voice> makeRiser(float seconds, float velocity, float sampleRate,
                                 const Routing& routing, std::uint32_t seed) {
    return std::make_unique<RiserVoice>(seconds, velocity, sampleRate, routing, seed);
}

std::unique_ptr<Voice> makeImpact(float velocity, float sampleRate, const Routing& routing,
                                  std::uint32_t seed) {
    return std::make_unique<ImpactVoice>(velocity, sampleRate, routing, seed);
}

} // namespace sounds
