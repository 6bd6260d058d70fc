// The pitched instruments of the music: bass, pad, arpeggio pluck, lead and bell.
#pragma once

#include "sounds/Voice.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace sounds {

// Two detuned saws and a sine sub through a resonant low pass with a snappy envelope,
// then driven into soft saturation.
struct BassSound {
    float cutoff = 160.0f;          // Hz, where the filter settles
    float envelopeAmount = 1400.0f; // Hz added at the note's start
    float envelopeTime = 0.09f;     // seconds for the added cutoff to fall to 1/e
    float resonance = 0.35f;
    float drive = 2.0f;
    float detune = 0.006f; // frequency ratio between the two saws, minus one
    float subLevel = 0.6f;
};

// Detuned saw stacks per chord note spread over the stereo field, low-passed.
struct PadSound {
    float attack = 0.35f;
    float release = 2.0f; // seconds from the chord change to silence
    float detuneCents = 9.0f;
    float resonance = 0.15f;
};

// Pulse wave with a fast filter envelope: the arpeggio.
struct PluckSound {
    float pulseWidth = 0.3f;
    float cutoff = 650.0f;
    float envelopeAmount = 3200.0f;
    float envelopeTime = 0.06f;
    float decay = 0.22f;
    float resonance = 0.45f;
};

// Detuned saws or pulses with delayed vibrato: the melody.
struct LeadSound {
    bool pulse = false;
    float cutoff = 2400.0f;
    float detune = 0.004f;
    float vibratoDepth = 0.18f; // semitones
    float vibratoRate = 5.5f;   // Hz
    float attack = 0.012f;
    float release = 0.25f;
};

// `note` is a MIDI note number; `seconds` is how long the key is held; `velocity` 0..1.
std::unique_ptr<Voice> makeBass(float note, float seconds, float velocity, float cutoffScale,
                                const BassSound& sound, float sampleRate, const Routing& routing);

// `cutoffStart` and `cutoffEnd` sweep the pad's filter over the held time.
std::unique_ptr<Voice> makePad(const std::vector<float>& notes, float seconds, float velocity,
                               float cutoffStart, float cutoffEnd, const PadSound& sound,
                               float sampleRate, const Routing& routing, std::uint32_t seed);

std::unique_ptr<Voice> makePluck(float note, float seconds, float velocity, float cutoffScale,
                                 const PluckSound& sound, float sampleRate, const Routing& routing);

std::unique_ptr<Voice> makeLead(float note, float seconds, float velocity, const LeadSound& sound,
                                float sampleRate, const Routing& routing);

// A frequency-modulated bell that fades to silence over `ringSeconds`, whatever the key length.
std::unique_ptr<Voice> makeBell(float note, float ringSeconds, float velocity, float sampleRate,
                                const Routing& routing);

} // namespace sounds
