// Synthesised drum voices: kick, snare, clap, hats, crash, noise riser and impact boom.
#pragma once

#include "sounds/Voice.h"

#include <cstdint>
#include <memory>

namespace sounds {

struct KickSound {
    float pitchStart = 150.0f; // Hz at the hit
    float pitchEnd = 46.0f;    // Hz the body settles on
    float pitchTime = 0.035f;  // seconds for the sweep to fall to 1/e
    float decay = 0.20f;       // seconds for the body to fall to 1/e
    float click = 0.5f;
    float drive = 1.8f;
};

struct SnareSound {
    float tone = 190.0f;
    float toneDecay = 0.07f;
    float noiseDecay = 0.16f;
    float noiseCutoff = 1800.0f; // high pass on the rattle
};

// `velocity` is 0..1 in every maker; `seed` picks the noise, so hits differ a little.
std::unique_ptr<Voice> makeKick(float velocity, const KickSound& sound, float sampleRate,
                                const Routing& routing, std::uint32_t seed);

std::unique_ptr<Voice> makeSnare(float velocity, const SnareSound& sound, float sampleRate,
                                 const Routing& routing, std::uint32_t seed);

std::unique_ptr<Voice> makeClap(float velocity, float sampleRate, const Routing& routing,
                                std::uint32_t seed);

// `decay` in seconds: about 0.04 closed, 0.25 open.
std::unique_ptr<Voice> makeHat(float velocity, float decay, float sampleRate,
                               const Routing& routing, std::uint32_t seed);

std::unique_ptr<Voice> makeCrash(float velocity, float sampleRate, const Routing& routing,
                                 std::uint32_t seed);

// Band-passed noise that sweeps up and swells over `seconds`, then stops dead.
std::unique_ptr<Voice> makeRiser(float seconds, float velocity, float sampleRate,
                                 const Routing& routing, std::uint32_t seed);

// A deep falling sine thump for section starts and endings.
std::unique_ptr<Voice> makeImpact(float velocity, float sampleRate, const Routing& routing,
                                  std::uint32_t seed);

} // namespace sounds
