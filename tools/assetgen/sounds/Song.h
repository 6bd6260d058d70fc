// What a music track is made of: tempo, key, chords, one-bar patterns, motif and timbres.
#pragma once

#include "sounds/Drums.h"
#include "sounds/Instruments.h"
#include "sounds/Mixer.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace sounds {

// Patterns are written like a tracker: one character per sixteenth note, 16 per bar.
//  - drums ("kick", "snare", "clap", "hats", "openHats"): X accent, x normal, o ghost, . rest
//  - "bass": R chord root, O root an octave up, F fifth, T third, - hold, . rest
//  - "arpeggio": a digit picks a chord tone counted upwards (0 root, 1 third, 2 fifth,
//    3 root an octave up ...), . rest
//  - "motif" and "answer" (one string per bar): a scale degree, 0-9 then a-e for 10-14,
//    z y x w for -1 to -4; - holds the previous note, . rest
struct Song {
    std::string title;
    float bpm = 120.0f;
    int tonic = 33;                                    // MIDI note of the key's root, bass octave
    std::array<int, 7> scale = {0, 2, 3, 5, 7, 8, 10}; // semitones of each degree above tonic
    std::vector<int> progression;                      // chord root degree per bar
    std::vector<int> breakProgression;                 // the same for the quiet breaks
    std::string bass;
    std::string kick;
    std::string snare;
    std::string clap;
    std::string hats;
    std::string openHats;
    std::string arpeggio;
    std::vector<std::string> motif;
    std::vector<std::string> answer;
    int leadOctave = 36; // semitones from the tonic up to the motif's degree 0
    float swing = 0.0f;  // how late the off sixteenths come, as a fraction of a step

    BassSound bassSound;
    PadSound padSound;
    PluckSound pluckSound;
    LeadSound leadSound;
    KickSound kickSound;
    SnareSound snareSound;
    MixSettings mix;
    std::uint32_t seed = 1;
};

// Minor modes. Harmonic minor raises the seventh for a major dominant; phrygian's flat
// second is the darkest colour; dorian's major sixth is the brightest.
constexpr std::array<int, 7> kAeolian = {0, 2, 3, 5, 7, 8, 10};
constexpr std::array<int, 7> kHarmonicMinor = {0, 2, 3, 5, 7, 8, 11};
constexpr std::array<int, 7> kPhrygian = {0, 1, 3, 5, 7, 8, 10};
constexpr std::array<int, 7> kDorian = {0, 2, 3, 5, 7, 9, 10};

} // namespace sounds
