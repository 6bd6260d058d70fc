// The game's one-shot sounds: game-over jingle, player death, skull death, skull scream.
#include "sounds/SoundEffects.h"

#include "sounds/Drums.h"
#include "sounds/Filter.h"
#include "sounds/Instruments.h"
#include "sounds/Mixer.h"
#include "sounds/Oscillator.h"
#include "sounds/Random.h"

#include <algorithm>
#include <cmath>

namespace sounds {

namespace {

// Synthesises four sounds as mono floats. The jingle places notes on a Mixer at frame positions,
// renders stereo, averages it to mono here and folds the tail back onto the start. The other three
// are computed sample by sample from oscillators, noise and filters held as locals, so no state
// survives a call. In those, the layers are summed and squeezed through tanh, which bounds the
// output to between -1 and 1, while pitches that need costly maths are refreshed only on every
// eighth sample.
std::vector<float> toMono(const std::vector<float>& stereo) {
    std::vector<float> mono(stereo.size() / 2);
    for (std::size_t i = 0; i < mono.size(); ++i) {
        mono[i] = 0.5f * (stereo[2 * i] + stereo[2 * i + 1]);
    }
    return mono;
}

// Brings the last `seconds` of `samples` to zero along a quarter sine, so nothing clicks.
void fadeOut(std::vector<float>& samples, float seconds, int sampleRate) {
    // A fade longer than the sound is cut to the sound's own length. If the result is zero the
    // loop never runs, so the division by `length` is not reached.
    const std::size_t length = std::min(
        samples.size(), static_cast<std::size_t>(seconds * static_cast<float>(sampleRate)));
    for (std::size_t i = 0; i < length; ++i) {
        float x = static_cast<float>(i) / static_cast<float>(length);
        // Works backwards from the end: at i = 0 the last sample is multiplied by sin(0) and
        // becomes exactly zero, and the gain climbs towards one further in.
        samples[samples.size() - 1 - i] *= std::sin(0.5f * kPi * x);
    }
}

// Raises the first `seconds` of `samples` from zero along a quarter sine.
void fadeIn(std::vector<float>& samples, float seconds, int sampleRate) {
    const std::size_t length = std::min(
        samples.size(), static_cast<std::size_t>(seconds * static_cast<float>(sampleRate)));
    for (std::size_t i = 0; i < length; ++i) {
        float x = static_cast<float>(i) / static_cast<float>(length);
        samples[i] *= std::sin(0.5f * kPi * x);
    }
}

// Per-sample multiplier for an exponential decay with a time constant of `seconds`: applied on
// every sample, it leaves about 37% of the level after that time. `seconds` must be above zero.
// Multiplying by it once per sample avoids an exp call in the loop.
float decayFactor(float seconds, int sampleRate) {
    return std::exp(-1.0f / (seconds * static_cast<float>(sampleRate)));
}

} // namespace

std::vector<float> gameOverJingle(int sampleRate) {
    constexpr float kLoopSeconds = 8.0f;
    constexpr float kTailSeconds = 3.0f;
    const float rate = static_cast<float>(sampleRate);
    MixSettings settings;
    settings.delaySeconds = 0.75f;
    settings.delayFeedback = 0.3f;
    settings.reverbSize = 0.92f;
    settings.reverbDamping = 0.6f;
    settings.duckDepth = 0.0f;
    Mixer mixer(rate, settings);
    // Turns seconds into the nearest frame; at 48000 Hz, 4.5 s becomes frame 216000.
    auto at = [rate](float seconds) {
        return static_cast<long long>(std::llround(seconds * rate));
    };

    // A minor, one chord every two seconds: i, VI, iv, V; the major V leans back into i
    // when the loop comes round.
    const std::vector<std::vector<float>> chords = {
        {45, 57, 60, 64}, {41, 57, 60, 65}, {38, 57, 62, 65}, {40, 56, 59, 64}};
    PadSound pad;
    pad.attack = 0.5f;
    pad.release = 2.5f;
    pad.detuneCents = 7.0f;
    for (std::size_t n = 0; n < chords.size(); ++n) {
        const float start = 2.0f * static_cast<float>(n);
        // The first note of each chord is its bass and goes to the drone below; the pad plays only
        // the rest, so every chord needs at least one note.
        std::vector<float> upper(chords[n].begin() + 1, chords[n].end());
        mixer.add(at(start), makePad(upper, 2.0f, 0.8f, 1400.0f, 900.0f, pad, rate,
                                     {0.6f, 0.0f, 0.0f, 0.4f, false}, 900u + n));
        BassSound drone;
        drone.cutoff = 120.0f;
        drone.envelopeAmount = 200.0f;
        drone.drive = 1.2f;
        mixer.add(at(start), makeBass(chords[n][0], 1.9f, 0.7f, 1.0f, drone, rate,
                                      {0.5f, 0.0f, 0.0f, 0.1f, false}));
    }

    // The falling bell line, and a low toll on the first beat of each half.
    struct Note {
        float time;
        float midi;
    };
    // Times count seconds from the start of the loop and pitches are MIDI note numbers. The times
    // must stay below kLoopSeconds, as the fold only wraps what rings on past the end.
    const Note melody[] = {{0.0f, 76}, {1.0f, 72}, {2.0f, 69}, {3.0f, 72}, {4.0f, 74},
                           {4.5f, 72}, {5.0f, 69}, {6.0f, 68}, {7.0f, 71}};
    for (const Note& note : melody) {
        mixer.add(at(note.time),
                  makeBell(note.midi, 2.6f, 0.6f, rate, {0.4f, 0.0f, 0.25f, 0.5f, false}));
    }
    mixer.add(at(0.0f), makeBell(45.0f, 4.5f, 0.8f, rate, {0.35f, 0.0f, 0.0f, 0.4f, false}));
    mixer.add(at(4.0f), makeBell(45.0f, 4.5f, 0.7f, rate, {0.35f, 0.0f, 0.0f, 0.4f, false}));

    // Renders three seconds beyond the loop so that notes and reverb still sounding at eight
    // seconds are captured.
    std::vector<float> rendered = toMono(mixer.render(at(kLoopSeconds + kTailSeconds)));
    const std::size_t loopFrames = static_cast<std::size_t>(at(kLoopSeconds));
    std::vector<float> loop(rendered.begin(), rendered.begin() + static_cast<long>(loopFrames));
    // Adds the tail to the opening: frame 8 s + x lands on x. At 48000 Hz, 528000 frames are
    // requested, and the last 144000 are added to the first 144000 of the loop. The tail must not
    // be longer than the loop, or the index would run past its end.
    for (std::size_t i = loopFrames; i < rendered.size(); ++i) {
        loop[i - loopFrames] += rendered[i];
    }
    // A restart usually comes after a moment of silence, so both ends meet zero; the 10 ms
    // dip this leaves in the folded tail is masked by the first chord's attack.
    fadeIn(loop, 0.005f, sampleRate);
    fadeOut(loop, 0.005f, sampleRate);
    return loop;
}

std::vector<float> playerDeath(int sampleRate) {
    const float rate = static_cast<float>(sampleRate);
    const std::size_t frames = static_cast<std::size_t>(1.1f * rate);
    std::vector<float> out(frames, 0.0f);
    Random random(77);

    // The hit: a sine falling from 110 Hz under a short burst of darkening noise.
    float hitPhase = 0.0f;
    float hitLevel = 1.0f;
    float hitPitch = 1.0f;
    float burstLevel = 1.0f;
    StateVariableFilter burstFilter;
    // The sweep: detuned saws diving four octaves through a closing filter, driven hard.
    Oscillator sawA(880.0f, rate), sawB(880.0f, rate, 0.3f);
    StateVariableFilter sweepFilter;
    float sweepLevel = 1.0f;
    // These are time constants rather than lengths: after 1.1 s the hit is still at about 4%,
    // which is why the closing fade is needed.
    const float hitDecay = decayFactor(0.35f, sampleRate);
    const float pitchDecay = decayFactor(0.08f, sampleRate);
    const float burstDecay = decayFactor(0.12f, sampleRate);
    const float sweepDecay = decayFactor(0.32f, sampleRate);

    for (std::size_t i = 0; i < frames; ++i) {
        const float t = static_cast<float>(i) / rate;
        // True at i = 0 as well, so both filters are set before their first use.
        if (i % 8 == 0) {
            burstFilter.set(6000.0f * std::exp(-t / 0.12f) + 300.0f, 0.2f, rate);
            // Falls from 880 Hz to 55 Hz over 0.8 s, halfway at 0.4 s with 220 Hz, and then holds
            // because the exponent is clamped.
            const float hz = 880.0f * std::pow(2.0f, -4.0f * std::fmin(1.0f, t / 0.8f));
            sawA.setFrequency(hz * 0.995f, rate);
            sawB.setFrequency(hz * 1.005f, rate);
            // The cutoff follows the pitch, from 5480 Hz down to 530 Hz, so the saws keep a
            // similar set of harmonics while they dive.
            sweepFilter.set(hz * 6.0f + 200.0f, 0.5f, rate);
        }
        // Adds up phase instead of computing it from time, so the pitch can fall from 110 towards
        // 35 Hz without jumps in the wave.
        hitPhase += (35.0f + 75.0f * hitPitch) / rate;
        hitPhase -= std::floor(hitPhase);
        const float hit = std::sin(kTwoPi * hitPhase) * hitLevel;
        const float burst = burstFilter.lowPass(random.bipolar()) * burstLevel;
        const float sweep = sweepFilter.lowPass(sawA.saw() + sawB.saw()) * sweepLevel;
        const float attack = std::fmin(1.0f, t / 0.002f);
        // The attack ramp is applied after tanh, so the first sample is exactly zero and the 2 ms
        // rise keeps its shape.
        out[i] = std::tanh(1.8f * (hit + 0.7f * burst + 0.5f * sweep)) * attack;
        hitLevel *= hitDecay;
        hitPitch *= pitchDecay;
        burstLevel *= burstDecay;
        sweepLevel *= sweepDecay;
    }
    fadeOut(out, 0.15f, sampleRate);
    return out;
}

std::vector<float> skullDeath(int sampleRate) {
    const float rate = static_cast<float>(sampleRate);
    const std::size_t frames = static_cast<std::size_t>(0.4f * rate);
    std::vector<float> out(frames, 0.0f);
    Random random(31);

    StateVariableFilter crackFilter;
    crackFilter.set(2500.0f, 0.1f, rate);
    StateVariableFilter rattleFilter;
    rattleFilter.set(2800.0f, 0.6f, rate);
    // Uneven gaps between the bones' clicks, each softer than the last.
    const float rattleTimes[] = {0.045f, 0.085f, 0.115f, 0.16f, 0.19f, 0.235f};
    float knockPhaseLow = 0.0f;
    float knockPhaseHigh = 0.0f;
    Oscillator blip(900.0f, rate);

    for (std::size_t i = 0; i < frames; ++i) {
        const float t = static_cast<float>(i) / rate;
        const float noise = random.bipolar();
        const float crack = crackFilter.highPass(noise) * std::exp(-t / 0.006f);
        // Both knock partials start 15% sharp, the lower at 713 Hz, and settle within a few
        // hundredths of a second.
        const float bend = 1.0f + 0.15f * std::exp(-t / 0.02f);
        knockPhaseLow += 620.0f * bend / rate;
        knockPhaseHigh += 1130.0f * bend / rate;
        knockPhaseLow -= std::floor(knockPhaseLow);
        knockPhaseHigh -= std::floor(knockPhaseHigh);
        const float knock =
            (std::sin(kTwoPi * knockPhaseLow) + 0.6f * std::sin(kTwoPi * knockPhaseHigh)) *
            std::exp(-t / 0.045f);
        float rattleLevel = 0.0f;
        for (std::size_t n = 0; n < std::size(rattleTimes); ++n) {
            const float since = t - rattleTimes[n];
            // Each click lasts 30 ms, by which time its level is down to about 0.25%, so cutting
            // it there is inaudible. The first click has full weight and the sixth 1 - 0.13 * 5 =
            // 0.35.
            if (since >= 0.0f && since < 0.03f) {
                rattleLevel += std::exp(-since / 0.005f) * (1.0f - 0.13f * static_cast<float>(n));
            }
        }
        const float rattle = rattleFilter.bandPass(noise) * rattleLevel * 2.0f;
        if (i % 8 == 0) {
            // Glides from 900 Hz to 180 Hz in 0.25 s, then holds.
            blip.setFrequency(900.0f * std::pow(0.2f, std::fmin(1.0f, t / 0.25f)), rate);
        }
        const float tone = blip.pulse(0.5f) * 0.18f * std::exp(-t / 0.12f);
        out[i] = std::tanh(1.5f * (crack + 0.8f * knock + rattle + tone));
    }
    fadeOut(out, 0.05f, sampleRate);
    return out;
}

std::vector<float> skullScream(int sampleRate) {
    const float rate = static_cast<float>(sampleRate);
    const float length = 0.75f;
    const std::size_t frames = static_cast<std::size_t>(length * rate);
    std::vector<float> out(frames, 0.0f);
    Random random(13);

    Oscillator voice, tritone, vibrato(9.0f, rate), ring(53.0f, rate);
    StateVariableFilter firstFormant, secondFormant, breathFilter;
    breathFilter.set(3200.0f, 0.5f, rate);
    float jitter = 0.0f;

    for (std::size_t i = 0; i < frames; ++i) {
        const float t = static_cast<float>(i) / rate;
        const float shape = t / length;
        const float wobble = vibrato.sine();
        if (i % 8 == 0) {
            // Up fast to the shriek, then sagging away like a breath running out.
            float hz = t < 0.15f ? 700.0f + 600.0f * (t / 0.15f)
                                 : 1300.0f - 800.0f * ((t - 0.15f) / (length - 0.15f));
            // Moves a fifth of the way towards a new random target at each update, so the pitch
            // wavers instead of jumping.
            jitter += 0.2f * (random.bipolar() * 0.02f - jitter);
            hz *= 1.0f + 0.03f * wobble + jitter;
            voice.setFrequency(hz, rate);
            // A ratio of about the square root of two puts this voice half an octave above the
            // first, a harsh interval.
            tritone.setFrequency(hz * 1.414f, rate);
            // From a thin "ee" to an open "ah".
            firstFormant.set(300.0f + 500.0f * shape, 0.75f, rate);
            secondFormant.set(2300.0f - 1100.0f * shape, 0.8f, rate);
        }
        const float source = voice.saw() + 0.45f * tritone.saw();
        const float vowel = firstFormant.bandPass(source) + 0.8f * secondFormant.bandPass(source);
        // The ring modulation swings the level between 0.4 and 1.0, so the voice never drops out
        // fully.
        const float ringed = vowel * (0.7f + 0.3f * ring.sine());
        const float breath = breathFilter.bandPass(random.bipolar()) * 0.25f;
        const float attack = std::fmin(1.0f, t / 0.03f);
        // Stays at one until 0.45 s and then falls in a straight line to nearly zero at the last
        // sample, so no fadeOut call is needed.
        const float release = std::fmin(1.0f, (length - t) / 0.3f);
        out[i] = std::tanh(1.4f * (ringed + breath)) * attack * release;
    }
    return out;
}

} // namespace sounds
