// The pitched instruments of the music: bass, pad, arpeggio pluck, lead and bell.
#include "sounds/Instruments.h"

#include "sounds/Envelope.h"
#include "sounds/FastMath.h"
#include "sounds/Filter.h"
#include "sounds/Oscillator.h"
#include "sounds/Random.h"

#include <cmath>

namespace sounds {

namespace {

// Filter coefficients cost a tangent; sweeping them every few samples is inaudible.
constexpr int kControlPeriod = 8;

// Time constants in a fall to -60 dB.
constexpr float kSilenceTimeConstants = 6.9078f;

// Multiplier to apply once per sample so that a level falls to 1/e in `seconds`. For 0.1 s at 48
// kHz that is exp(-1/4800), about 0.9998. `seconds` must be above zero.
float decayFactor(float seconds, float sampleRate) {
    return std::exp(-1.0f / (seconds * sampleRate));
}

// Two saws and a sine are summed, low-passed with a cutoff that drops after the start, saturated,
// then shaped by the envelope. The order matters: the saturation adds harmonics to the filtered
// sound, and the envelope after it fades the note without changing the amount of drive.
class BassVoice : public MonoVoice {
  public:
    // driveNorm_ keeps an input of 1 at an output of 1 whatever the drive, which must be above
    // zero.
    BassVoice(float note, float seconds, float velocity, float cutoffScale, const BassSound& sound,
              float sampleRate, const Routing& routing)
        : MonoVoice(routing), sound_(sound), sampleRate_(sampleRate), velocity_(velocity),
          cutoffScale_(cutoffScale), gateFrames_(static_cast<long>(seconds * sampleRate)),
          envelope_(0.003f, 0.25f, 0.75f, 0.03f, sampleRate),
          filterDecay_(decayFactor(sound.envelopeTime, sampleRate)),
          driveNorm_(1.0f / saturate(sound.drive)) {
        float hz = midiToHz(note);
        saw1_ = Oscillator(hz, sampleRate, 0.0f);
        // Only the second saw is detuned; the first saw and the sine stay on the note, so the pair
        // beats while the pitch stays anchored.
        saw2_ = Oscillator(hz * (1.0f + sound.detune), sampleRate, 0.37f);
        sub_ = Oscillator(hz, sampleRate, 0.0f);
    }

  protected:
    bool renderMono(float* out, int frames) override {
        for (int i = 0; i < frames; ++i, ++frame_) {
            // frame_ moves by one at a time, so equality hits exactly once. A gate of zero frames
            // releases the envelope while its level is still 0, and the note ends in silence.
            if (frame_ == gateFrames_) {
                envelope_.release();
            }
            // True on frame 0 as well, which tunes the filter before its first sample; its default
            // coefficients would let no low-pass signal through.
            if (frame_ % kControlPeriod == 0) {
                // Velocity scales the filter's sweep as well as the loudness, so harder notes are
                // also brighter.
                float cutoff = sound_.cutoff + sound_.envelopeAmount * filterEnvelope_ * velocity_;
                filter_.set(cutoff * cutoffScale_, sound_.resonance, sampleRate_);
            }
            filterEnvelope_ *= filterDecay_;
            float raw = 0.5f * (saw1_.saw() + saw2_.saw()) + sound_.subLevel * sub_.sine();
            float shaped = saturate(filter_.lowPass(raw) * sound_.drive) * driveNorm_;
            out[i] = shaped * envelope_.next() * velocity_;
        }
        // The envelope can only finish after its release, so the voice lasts for the gate plus a
        // release of about 30 ms.
        return !envelope_.finished();
    }

  private:
    BassSound sound_;
    float sampleRate_;
    float velocity_;
    float cutoffScale_;
    long gateFrames_;
    long frame_ = 0;
    Envelope envelope_;
    float filterEnvelope_ = 1.0f;
    float filterDecay_;
    float driveNorm_;
    Oscillator saw1_, saw2_, sub_;
    StateVariableFilter filter_;
};

// Three saws per note: one tuned down for the left, one tuned up for the right and one in tune for
// both. Each side has its own filter, as the two sums differ, but both get the same cutoff.
class PadVoice : public Voice {
  public:
    // The sum of many unrelated waves grows roughly with the square root of their number, so the
    // gain divides by that to keep chords of different sizes about equally loud. Four notes make
    // 12 saws: 0.5 / 3.46, about 0.14 at full velocity. At least one note is needed, or this
    // divides by zero.
    PadVoice(const std::vector<float>& notes, float seconds, float velocity, float cutoffStart,
             float cutoffEnd, const PadSound& sound, float sampleRate, const Routing& routing,
             std::uint32_t seed)
        : Voice(routing), sound_(sound), sampleRate_(sampleRate),
          gain_(velocity * 0.5f / std::sqrt(static_cast<float>(notes.size()) * 3.0f)),
          cutoffStart_(cutoffStart), cutoffEnd_(cutoffEnd),
          gateFrames_(static_cast<long>(seconds * sampleRate)),
          envelope_(sound.attack, 1.0f, 0.85f, sound.release, sampleRate), lfo_(0.13f, sampleRate) {
        // The draws are taken note by note in the order left, centre, right; changing that order
        // changes how a given seed sounds.
        Random random(seed);
        // Turns cents into a frequency ratio, 1200 to the octave: 12 cents give about 1.007.
        // Dividing on the left and multiplying on the right spreads the sides evenly around the
        // note.
        float spread = std::exp2(sound.detuneCents / 1200.0f);
        for (float note : notes) {
            float hz = midiToHz(note);
            left_.emplace_back(hz / spread, sampleRate, random.unit());
            centre_.emplace_back(hz, sampleRate, random.unit());
            right_.emplace_back(hz * spread, sampleRate, random.unit());
        }
    }

    bool render(float* left, float* right, int frames) override {
        for (int i = 0; i < frames; ++i, ++frame_) {
            if (frame_ == gateFrames_) {
                envelope_.release();
            }
            // Has to run on every frame, though its value is used on one in eight: the call also
            // advances the oscillator, which would otherwise turn eight times too slowly.
            float sweep = lfo_.sine();
            if (frame_ % kControlPeriod == 0) {
                // Capped at 1 so the cutoff stays at its end value during the release, when frame_
                // runs past the gate.
                float progress =
                    std::fmin(1.0f, static_cast<float>(frame_) / static_cast<float>(gateFrames_));
                // Moves by equal ratios rather than equal steps: from 400 to 1600 Hz, the halfway
                // point is 800. Both cutoffs must be above zero.
                float cutoff = cutoffStart_ * std::pow(cutoffEnd_ / cutoffStart_, progress);
                // The slow oscillator then sways the cutoff by up to 15 percent either way.
                cutoff *= 1.0f + 0.15f * sweep;
                filterLeft_.set(cutoff, sound_.resonance, sampleRate_);
                filterRight_.set(cutoff, sound_.resonance, sampleRate_);
            }
            float sumLeft = 0.0f;
            float sumRight = 0.0f;
            for (std::size_t n = 0; n < centre_.size(); ++n) {
                // The shared saw is computed once and added to both sides, as a second call would
                // advance it twice per frame.
                float middle = centre_[n].saw() * 0.7f;
                sumLeft += left_[n].saw() + middle;
                sumRight += right_[n].saw() + middle;
            }
            float level = envelope_.next() * gain_;
            left[i] += filterLeft_.lowPass(sumLeft) * level;
            right[i] += filterRight_.lowPass(sumRight) * level;
        }
        return !envelope_.finished();
    }

  private:
    PadSound sound_;
    float sampleRate_;
    float gain_;
    float cutoffStart_;
    float cutoffEnd_;
    long gateFrames_;
    long frame_ = 0;
    Envelope envelope_;
    Oscillator lfo_;
    std::vector<Oscillator> left_, centre_, right_;
    StateVariableFilter filterLeft_, filterRight_;
};

// A pulse with a quiet saw an octave above, under an envelope that sustains at zero, so the note
// dies away even while its gate is open.
class PluckVoice : public MonoVoice {
  public:
    PluckVoice(float note, float seconds, float velocity, float cutoffScale,
               const PluckSound& sound, float sampleRate, const Routing& routing)
        : MonoVoice(routing), sound_(sound), sampleRate_(sampleRate), velocity_(velocity),
          cutoffScale_(cutoffScale), gateFrames_(static_cast<long>(seconds * sampleRate)),
          envelope_(0.002f, sound.decay, 0.0f, 0.04f, sampleRate),
          filterDecay_(decayFactor(sound.envelopeTime, sampleRate)) {
        float hz = midiToHz(note);
        pulse_ = Oscillator(hz, sampleRate);
        octave_ = Oscillator(hz * 2.0f, sampleRate);
    }

  protected:
    bool renderMono(float* out, int frames) override {
        for (int i = 0; i < frames; ++i, ++frame_) {
            if (frame_ == gateFrames_) {
                envelope_.release();
            }
            if (frame_ % kControlPeriod == 0) {
                // Velocity has no part in this sweep, unlike in the bass, so soft and hard notes
                // share the same tone.
                float cutoff = sound_.cutoff + sound_.envelopeAmount * filterEnvelope_;
                filter_.set(cutoff * cutoffScale_, sound_.resonance, sampleRate_);
            }
            filterEnvelope_ *= filterDecay_;
            float raw = pulse_.pulse(sound_.pulseWidth) + 0.3f * octave_.saw();
            out[i] = filter_.lowPass(raw) * envelope_.next() * velocity_;
        }
        // Reaching near silence in the decay does not finish the envelope. The voice is rendered
        // until the gate closes and the short release has run.
        return !envelope_.finished();
    }

  private:
    PluckSound sound_;
    float sampleRate_;
    float velocity_;
    float cutoffScale_;
    long gateFrames_;
    long frame_ = 0;
    Envelope envelope_;
    float filterEnvelope_ = 1.0f;
    float filterDecay_;
    Oscillator pulse_, octave_;
    StateVariableFilter filter_;
};

// Two oscillators detuned in opposite directions over a pulse an octave lower, with delayed
// vibrato and a bright start that mellows.
class LeadVoice : public MonoVoice {
  public:
    LeadVoice(float note, float seconds, float velocity, const LeadSound& sound, float sampleRate,
              const Routing& routing)
        : MonoVoice(routing), sound_(sound), sampleRate_(sampleRate), velocity_(velocity),
          hz_(midiToHz(note)), gateFrames_(static_cast<long>(seconds * sampleRate)),
          envelope_(sound.attack, 0.4f, 0.8f, sound.release, sampleRate),
          vibrato_(sound.vibratoRate, sampleRate) {
        // These frequencies are provisional: frame 0 is a control frame and sets the detuned ones
        // before a sample is taken.
        osc1_ = Oscillator(hz_, sampleRate, 0.0f);
        osc2_ = Oscillator(hz_, sampleRate, 0.5f);
        sub_ = Oscillator(hz_ * 0.5f, sampleRate, 0.25f);
    }

  protected:
    bool renderMono(float* out, int frames) override {
        for (int i = 0; i < frames; ++i, ++frame_) {
            if (frame_ == gateFrames_) {
                envelope_.release();
            }
            float seconds = static_cast<float>(frame_) / sampleRate_;
            // Called on every frame to keep the vibrato at its proper rate, even though only
            // control frames use the value.
            float wobble = vibrato_.sine();
            // The vibrato depth is zero for the first 0.15 s, then rises in a straight line to
            // full at about 0.48 s.
            if (frame_ % kControlPeriod == 0) {
                // Vibrato fades in after the attack, as a player would add it.
                float depth =
                    sound_.vibratoDepth * std::fmin(1.0f, std::fmax(0.0f, seconds - 0.15f) * 3.0f);
                // The depth is in semitones, twelve to a doubling. A depth of 0.5 raises the pitch
                // by about 2.9 percent at the peak.
                float hz = hz_ * std::exp2(depth * wobble / 12.0f);
                osc1_.setFrequency(hz * (1.0f - sound_.detune), sampleRate_);
                osc2_.setFrequency(hz * (1.0f + sound_.detune), sampleRate_);
                sub_.setFrequency(hz * 0.5f, sampleRate_);
                // Opens the filter to 2.5 times its cutoff at the start; after 0.12 s it is at
                // about 1.55 times, on its way to 1.
                float brightness = 1.0f + 1.5f * std::exp(-seconds / 0.12f);
                filter_.set(sound_.cutoff * brightness, 0.2f, sampleRate_);
            }
            float raw = sound_.pulse ? 0.5f * (osc1_.pulse(0.42f) + osc2_.pulse(0.5f))
                                     : 0.5f * (osc1_.saw() + osc2_.saw());
            raw += 0.35f * sub_.pulse(0.5f);
            out[i] = filter_.lowPass(raw) * envelope_.next() * velocity_;
        }
        return !envelope_.finished();
    }

  private:
    LeadSound sound_;
    float sampleRate_;
    float velocity_;
    float hz_;
    long gateFrames_;
    long frame_ = 0;
    Envelope envelope_;
    Oscillator vibrato_;
    Oscillator osc1_, osc2_, sub_;
    StateVariableFilter filter_;
};

// One sine bends the phase of another at 3.5 times its frequency. That ratio is not whole, which
// gives the inharmonic partials of a bell. The bending fades faster than the loudness, so a bright
// strike rings on as a nearly plain sine.
class BellVoice : public MonoVoice {
  public:
    // Dividing by the number of time constants to -60 dB makes ringSeconds the full time to
    // silence. Ringing for 2 s means a time constant of about 0.29 s, with the bending down to a
    // thousandth after 0.6 s.
    BellVoice(float note, float ringSeconds, float velocity, float sampleRate,
              const Routing& routing)
        : MonoVoice(routing), velocity_(velocity),
          ampDecay_(decayFactor(ringSeconds / kSilenceTimeConstants, sampleRate)),
          indexDecay_(decayFactor(ringSeconds * 0.3f / kSilenceTimeConstants, sampleRate)) {
        float hz = midiToHz(note);
        carrier_ = Oscillator(hz, sampleRate);
        modulator_ = Oscillator(hz * 3.5f, sampleRate);
        attackFrames_ = 0.003f * sampleRate;
    }

  protected:
    bool renderMono(float* out, int frames) override {
        for (int i = 0; i < frames; ++i, ++frame_) {
            // A 3 ms ramp from zero, 144 frames at 48 kHz, so the strike starts without a click.
            float attack = std::fmin(1.0f, static_cast<float>(frame_) / attackFrames_);
            float modulation = modulator_.sine() * 2.2f * index_;
            // The modulation is in radians and the phase in cycles, hence the division. At most
            // 2.2 / 6.28 = 0.35 of a cycle is added, and sineOfPhase wraps sums that leave 0..1.
            float value = sineOfPhase(carrier_.phase() + modulation / kTwoPi);
            carrier_.sine(); // advances the carrier's phase
            out[i] = value * amplitude_ * attack * velocity_;
            amplitude_ *= ampDecay_;
            index_ *= indexDecay_;
        }
        // There is no gate or release here: the bell ends when its own decay reaches -60 dB.
        return amplitude_ > 1.0e-3f;
    }

  private:
    float velocity_;
    float ampDecay_;
    float indexDecay_;
    float amplitude_ = 1.0f;
    float index_ = 1.0f;
    float attackFrames_;
    long frame_ = 0;
    Oscillator carrier_, modulator_;
};

} // namespace

std::unique_ptr<Voice> makeBass(float note, float seconds, float velocity, float cutoffScale,
                                const BassSound& sound, float sampleRate, const Routing& routing) {
    return std::make_unique<BassVoice>(note, seconds, velocity, cutoffScale, sound, sampleRate,
                                       routing);
}

// `notes` is read only while the voice is built, so the list need not outlive the call.
std::unique_ptr<Voice> makePad(const std::vector<float>& notes, float seconds, float velocity,
                               float cutoffStart, float cutoffEnd, const PadSound& sound,
                               float sampleRate, const Routing& routing, std::uint32_t seed) {
    return std::make_unique<PadVoice>(notes, seconds, velocity, cutoffStart, cutoffEnd, sound,
                                      sampleRate, routing, seed);
}

std::unique_ptr<Voice> makePluck(float note, float seconds, float velocity, float cutoffScale,
                                 const PluckSound& sound, float sampleRate,
                                 const Routing& routing) {
    return std::make_unique<PluckVoice>(note, seconds, velocity, cutoffScale, sound, sampleRate,
                                        routing);
}

std::unique_ptr<Voice> makeLead(float note, float seconds, float velocity, const LeadSound& sound,
                                float sampleRate, const Routing& routing) {
    return std::make_unique<LeadVoice>(note, seconds, velocity, sound, sampleRate, routing);
}

// ringSeconds is the whole length of the sound, whereas `seconds` in the other makers is the time
// until release.
std::unique_ptr<Voice> makeBell(float note, float ringSeconds, float velocity, float sampleRate,
                                const Routing& routing) {
    return std::make_unique<BellVoice>(note, ringSeconds, velocity, sampleRate, routing);
}

} // namespace sounds
