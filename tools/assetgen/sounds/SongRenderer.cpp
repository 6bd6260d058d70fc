// Turns a song description into audio: arranges it, schedules every note, mixes it.
//
// Every part (drums, bass, pad, arpeggio, lead, bell) is a one-bar pattern or a phrase of
// bars; what makes four minutes out of them is the arrangement, which decides per bar which
// parts play and how far the filters are open. Transitions (risers, rolls, fills, crashes)
// mark the section changes so the ear hears a form, not a loop.
#include "sounds/SongRenderer.h"

#include "sounds/Arrangement.h"
#include "sounds/Random.h"

#include <algorithm>
#include <cmath>

namespace sounds {

namespace {

// SongBuilder asks arrange for the sections and walks them bar by bar. For each bar layersFor
// picks the parts, and the schedule methods turn pattern characters into voices, placed in the
// mixer at frames worked out from bar and step. No audio exists until the last bar and the ending
// chord are scheduled; then the mixer renders once and the edges are faded. The methods share the
// mixer, a random generator for velocities and a running seed for voices, so changing the order of
// the calls changes how the song sounds.
constexpr int kStepsPerBar = 16;
// Kept free of bars at the end, so the closing chord has at least this long to ring.
constexpr float kTailSeconds = 4.0f;
constexpr float kFadeSeconds = 2.5f;

// The mix: level, pan, echo send, hall send and kick ducking of every part.
constexpr Routing kKick{0.9f, 0.0f, 0.0f, 0.03f, false};
constexpr Routing kSnare{0.6f, 0.05f, 0.05f, 0.2f, false};
constexpr Routing kClap{0.5f, -0.05f, 0.05f, 0.28f, false};
constexpr Routing kRoll{0.45f, 0.0f, 0.0f, 0.22f, false};
constexpr Routing kOpenHat{0.26f, -0.25f, 0.0f, 0.08f, false};
constexpr Routing kClosedHat{0.32f, 0.3f, 0.0f, 0.05f, false};
constexpr Routing kCrash{0.3f, 0.1f, 0.0f, 0.2f, false};
constexpr Routing kImpact{0.8f, 0.0f, 0.0f, 0.3f, false};
constexpr Routing kRiser{0.22f, 0.0f, 0.0f, 0.3f, false};
// Bass, pad and arpeggio are the parts with the last flag set, so they dip under the kick while
// the rest hold their level.
constexpr Routing kBass{0.5f, 0.0f, 0.0f, 0.0f, true};
constexpr Routing kPad{0.5f, 0.0f, 0.0f, 0.35f, true};
constexpr Routing kArpeggio{0.24f, 0.0f, 0.35f, 0.15f, true};
constexpr Routing kLead{0.4f, 0.05f, 0.22f, 0.25f, false};
constexpr Routing kBell{0.35f, 0.15f, 0.3f, 0.45f, false};
constexpr Routing kBellArpeggio{0.3f, 0.0f, 0.35f, 0.45f, false};
// The last chord rings free of the kick's ducking.
constexpr Routing kFinalChord{0.5f, 0.0f, 0.0f, 0.45f, false};
constexpr Routing kFinalBass{0.5f, 0.0f, 0.0f, 0.0f, false};

// Works on a copy, so the shared constants above keep their own pan.
Routing panned(Routing routing, float pan) {
    routing.pan = pan;
    return routing;
}

// Which parts play in one bar, and how bright the filters are (0 dark .. 1 open).
struct Layers {
    bool kick = false;
    bool kickOnOne = false; // a single kick on the downbeat only
    bool snare = false;
    bool clap = false;
    bool hats = false;
    bool openHats = false;
    bool bass = false;
    // Wins over `bass` when both are set, because scheduleBass returns after the held note.
    bool longBass = false; // one held note per bar
    // No section turns this off, so the pad sounds in every bar and carries the harmony through.
    bool pad = true;
    bool breakChords = false;
    bool arpeggio = false;
    bool lead = false;
    bool leadAnswerFirst = false;
    bool bellDoublesLead = false; // an octave above, for the climax of a main
    bool bellMotif = false;
    bool bellArpeggio = false;
    float openness = 1.0f;
};

Layers layersFor(const Section& section, int bar) {
    // Runs from 0 in the first bar to 1 in the last. A one-bar section counts as finished, which
    // also avoids dividing by zero.
    const float progress =
        section.bars > 1 ? static_cast<float>(bar) / static_cast<float>(section.bars - 1) : 1.0f;
    // An 8-bar section switches at bar 4 and a 5-bar one at bar 2; a one-bar section is in its
    // second half from the start.
    const bool secondHalf = bar >= section.bars / 2;
    Layers layers;
    switch (section.kind) {
    case SectionKind::Intro:
        layers.bellMotif = true;
        layers.arpeggio = secondHalf;
        layers.hats = secondHalf;
        layers.openness = 0.15f + 0.35f * progress;
        break;
    case SectionKind::Build:
    case SectionKind::Rebuild:
        layers.kick = true;
        layers.hats = true;
        layers.bass = true;
        layers.arpeggio = true;
        layers.snare = secondHalf || section.kind == SectionKind::Rebuild;
        // Climbs from 0.45 to 0.95, so the filters are nearly open when a main with its 1.0
        // follows.
        layers.openness = 0.45f + 0.5f * progress;
        break;
    case SectionKind::Main:
        layers.kick = true;
        layers.snare = true;
        layers.clap = true;
        layers.hats = true;
        // Odd variants have open hats from the start, even ones gain them at bar 8, so a long main
        // still lifts halfway.
        layers.openHats = section.variant % 2 == 1 || bar >= 8;
        layers.bass = true;
        layers.arpeggio = true;
        layers.lead = true;
        layers.leadAnswerFirst = section.variant % 2 == 1;
        // Needs an odd variant and a ninth bar, so a main of 8 bars or fewer goes without the
        // doubling.
        layers.bellDoublesLead = section.variant % 2 == 1 && bar >= 8;
        layers.openness = 1.0f;
        break;
    case SectionKind::Break:
        layers.breakChords = true;
        layers.bellArpeggio = true;
        layers.longBass = true;
        layers.hats = secondHalf;
        layers.kickOnOne = secondHalf;
        layers.openness = 0.35f + 0.3f * progress;
        break;
    case SectionKind::Outro:
        // Drums and bass leave together at the halfway bar. The arpeggio and pad carry on, and the
        // bell motif of the intro returns over them.
        layers.kick = !secondHalf;
        layers.clap = !secondHalf;
        layers.hats = !secondHalf;
        layers.bass = !secondHalf;
        layers.arpeggio = true;
        layers.bellMotif = secondHalf;
        layers.openness = 0.9f - 0.6f * progress;
        break;
    }
    return layers;
}

float drumVelocity(char symbol) {
    switch (symbol) {
    case 'X':
        return 1.0f;
    case 'x':
        return 0.75f;
    case 'o':
        return 0.45f;
    default:
        // Zero means no hit: the callers test for a velocity above zero, so rests and unknown
        // characters add no voice.
        return 0.0f;
    }
}

// Scale degree of a motif symbol, or false for holds, rests and unknown characters.
bool motifDegree(char symbol, int& degree) {
    if (symbol >= '0' && symbol <= '9') {
        degree = symbol - '0';
    } else if (symbol >= 'a' && symbol <= 'e') {
        degree = 10 + (symbol - 'a');
    } else if (symbol >= 'w' && symbol <= 'z') {
        // Counts down from z: 'z' gives -1 and 'w' gives -1 - 3 = -4.
        degree = -1 - ('z' - symbol);
    } else {
        // `degree` is left as it was, so callers must check the result before using it.
        return false;
    }
    return true;
}

// Steps a note starting at `step` is held: itself plus the holds ('-') after it.
int heldSteps(const std::string& pattern, std::size_t step) {
    int length = 1;
    // Stops at the end of the string, so a hold does not wrap round to the start. For "R--." at
    // step 0 the result is 3.
    while (step + static_cast<std::size_t>(length) < pattern.size() &&
           pattern[step + static_cast<std::size_t>(length)] == '-') {
        ++length;
    }
    return length;
}

char at(const std::string& pattern, int step) {
    if (pattern.empty()) {
        return '.';
    }
    // Short patterns repeat to fill the bar: "x..." plays on each beat. The empty check above
    // keeps the modulo from dividing by zero.
    return pattern[static_cast<std::size_t>(step) % pattern.size()];
}

class SongBuilder {
  public:
    // A step is a quarter of a beat, 0.125 s at 120 bpm. Multiplying the seed sets neighbouring
    // songs 7919 voice seeds apart, so songs 1 and 2 do not start on nearly the same sounds.
    SongBuilder(const Song& song, int seconds, int sampleRate)
        : song_(song), seconds_(seconds), rate_(static_cast<float>(sampleRate)),
          stepSeconds_(60.0 / song.bpm / 4.0), mixer_(rate_, song.mix), random_(song.seed),
          seed_(song.seed * 7919u) {}

    std::vector<float> build() {
        const double barSeconds = stepSeconds_ * kStepsPerBar;
        // Rounds down to whole bars. At 128 bpm a bar is 1.875 s, so 240 s leaves room for 236 /
        // 1.875 = 125 bars, and the part bar left over lengthens the tail.
        const int totalBars = static_cast<int>((seconds_ - kTailSeconds) / barSeconds);
        const std::vector<Section> sections = arrange(totalBars);
        int bar = 0;
        for (std::size_t n = 0; n < sections.size(); ++n) {
            const Section* next = n + 1 < sections.size() ? &sections[n + 1] : nullptr;
            // `bar` runs on through the song and places the notes in time, while `inSection`
            // restarts with each section and selects layers and chords.
            for (int inSection = 0; inSection < sections[n].bars; ++inSection, ++bar) {
                scheduleBar(sections[n], next, inSection, bar);
            }
        }
        // `bar` now equals the number of bars scheduled, so the ending falls on the downbeat right
        // after them.
        scheduleEnding(bar);

        const long long frames = static_cast<long long>(seconds_) * static_cast<long long>(rate_);
        std::vector<float> audio = mixer_.render(frames);
        // Faded after the master bus, so the compressor does not work against the fade.
        fadeEdges(audio);
        return audio;
    }

  private:
    // Frame of a sixteenth counted from the start of the song; off sixteenths swing late.
    long long frameOf(int bar, double step) const {
        double swung = step;
        if (static_cast<int>(step) % 2 == 1) {
            swung += song_.swing;
        }
        // Counted from the start of the song instead of adding up step lengths, so rounding does
        // not drift. At 120 bpm and 44.1 kHz, step 3 of bar 0 with a swing of 0.2 is 3.2 * 0.125 =
        // 0.4 s, frame 17640.
        double seconds = (bar * kStepsPerBar + swung) * stepSeconds_;
        return static_cast<long long>(std::llround(seconds * rate_));
    }

    float seconds(double steps) const { return static_cast<float>(steps * stepSeconds_); }

    // Gives each noise or pad voice its own seed, so repeated hits are not identical copies.
    std::uint32_t nextSeed() { return seed_++; }

    // Scales by 0.9 up to just under 1, so it can soften a note but not push it above the level
    // asked for.
    float humanise(float velocity) { return velocity * (0.9f + 0.1f * random_.unit()); }

    int semitones(int degree) const {
        // Division that rounds down for negative degrees too, which keeps the index in 0..6. With
        // the default scale, degree -1 gives octave -1 and index 6, so 10 - 12 = -2 semitones;
        // degree 9 gives octave 1 and index 2, so 15.
        int octave = degree >= 0 ? degree / 7 : -((-degree + 6) / 7);
        int index = degree - octave * 7;
        return song_.scale[static_cast<std::size_t>(index)] + 12 * octave;
    }

    // Root of the bar's chord as a degree, from the main or the break progression.
    int chordDegree(int barInSection, bool breakChords) const {
        // A song without a break progression uses its main one in the breaks, and a song with
        // neither stays on the tonic chord.
        const std::vector<int>& chords = breakChords && !song_.breakProgression.empty()
                                             ? song_.breakProgression
                                             : song_.progression;
        if (chords.empty()) {
            return 0;
        }
        // Indexed by the bar within the section, so each section starts the progression afresh.
        return chords[static_cast<std::size_t>(barInSection) % chords.size()];
    }

    // A chord root in the register around the tonic, so the harmony does not climb.
    int rootOffset(int degree) const {
        int offset = semitones(degree) % 12;
        // Roots more than a tritone up are dropped an octave. In the default scale, degree 5 is 8
        // semitones up and becomes -4, while degree 3 at 5 stays.
        return offset > 6 ? offset - 12 : offset;
    }

    // Tone `index` of the triad on `degree` counted upwards (0 root, 1 third, 2 fifth,
    // 3 root an octave up ...), with the root placed `base` semitones above the tonic.
    float chordTone(int degree, int index, int base) const {
        // Thirds are stacked in scale steps, so the chord's quality follows the key. On degree 5
        // of the default scale, index 1 is degree 7, 12 - 8 = 4 semitones above the root: a major
        // third. Index 4 adds 2 + 7 steps, the third an octave up.
        const int member = degree + 2 * (index % 3) + 7 * (index / 3);
        const int aboveRoot = semitones(member) - semitones(degree);
        return static_cast<float>(song_.tonic + base + rootOffset(degree) + aboveRoot);
    }

    void scheduleBar(const Section& section, const Section* next, int inSection, int bar) {
        const Layers layers = layersFor(section, inSection);
        // Looks one bar ahead, across the section border if need be, so the pad's filter can end
        // this bar where the next one starts. The song's last bar has nothing after it and keeps
        // its own value.
        const Layers following = inSection + 1 < section.bars ? layersFor(section, inSection + 1)
                                 : next != nullptr            ? layersFor(*next, 0)
                                                              : layers;
        const int degree = chordDegree(inSection, layers.breakChords);
        scheduleDrums(layers, bar);
        scheduleBass(layers, degree, bar);
        schedulePad(layers, following, degree, bar);
        scheduleArpeggio(layers, degree, bar);
        if (layers.lead && !song_.motif.empty()) {
            // Counts passes through the motif. With four bars of motif, bars 0 to 3 are phrase 0
            // and bars 4 to 7 are phrase 1, the answer; leadAnswerFirst swaps the two. The empty
            // check above also guards this division.
            int phrase = inSection / static_cast<int>(song_.motif.size());
            bool answer = (phrase % 2 == 1) != layers.leadAnswerFirst;
            const std::vector<std::string>& line = answer ? song_.answer : song_.motif;
            scheduleMotif(line, inSection, bar, Voicing::Lead);
            if (layers.bellDoublesLead) {
                // Takes the same line and bar as the lead, so the two stay in step.
                scheduleMotif(line, inSection, bar, Voicing::BellOctaveUp);
            }
        }
        if (layers.bellMotif) {
            scheduleMotif(song_.motif, inSection, bar, Voicing::Bell);
        }
        if (layers.bellArpeggio) {
            scheduleBellArpeggio(degree, bar);
        }
        scheduleTransitions(section, next, inSection, bar);
    }

    void scheduleDrums(const Layers& layers, int bar) {
        for (int step = 0; step < kStepsPerBar; ++step) {
            const long long frame = frameOf(bar, step);
            float kick = layers.kick ? drumVelocity(at(song_.kick, step)) : 0.0f;
            if (layers.kickOnOne && step == 0) {
                // Replaces whatever the kick pattern gave for the downbeat.
                kick = 0.8f;
            }
            if (kick > 0.0f) {
                mixer_.add(frame,
                           makeKick(humanise(kick), song_.kickSound, rate_, kKick, nextSeed()));
                // Uses the same frame as the kick voice, so the dip begins with the hit. Kicks at
                // velocity 0 cause no ducking.
                mixer_.duckAt(frame);
            }
            if (layers.snare) {
                if (float velocity = drumVelocity(at(song_.snare, step)); velocity > 0.0f) {
                    mixer_.add(frame, makeSnare(humanise(velocity), song_.snareSound, rate_, kSnare,
                                                nextSeed()));
                }
            }
            if (layers.clap) {
                if (float velocity = drumVelocity(at(song_.clap, step)); velocity > 0.0f) {
                    mixer_.add(frame, makeClap(humanise(velocity), rate_, kClap, nextSeed()));
                }
            }
            const float openVelocity =
                layers.openHats ? drumVelocity(at(song_.openHats, step)) : 0.0f;
            // An open hat takes the place of the closed one on its step, so the two do not sound
            // together.
            if (openVelocity > 0.0f) {
                mixer_.add(frame,
                           makeHat(humanise(openVelocity), 0.22f, rate_, kOpenHat, nextSeed()));
            } else if (layers.hats) {
                if (float velocity = drumVelocity(at(song_.hats, step)); velocity > 0.0f) {
                    mixer_.add(frame,
                               makeHat(humanise(velocity), 0.04f, rate_, kClosedHat, nextSeed()));
                }
            }
        }
    }

    void scheduleBass(const Layers& layers, int degree, int bar) {
        // Maps openness 0..1 to 0.35..1, so a dark section still leaves the bass some of its
        // filter.
        const float cutoffScale = 0.35f + 0.65f * layers.openness;
        const float root = static_cast<float>(song_.tonic + rootOffset(degree));
        if (layers.longBass) {
            // Held for 15.2 of the 16 steps, 1.9 s at 120 bpm, which leaves a short gap before the
            // next bar's note.
            mixer_.add(frameOf(bar, 0), makeBass(root, seconds(kStepsPerBar * 0.95), 0.6f, 0.3f,
                                                 song_.bassSound, rate_, kBass));
            return;
        }
        if (!layers.bass) {
            return;
        }
        for (int step = 0; step < kStepsPerBar; ++step) {
            float note = root;
            switch (at(song_.bass, step)) {
            case 'R':
                break;
            case 'O':
                note += 12.0f;
                break;
            case 'F':
                // The fifth is measured inside the scale, so it fits the chord. On degree 1 of the
                // default scale it is 8 - 2 = 6 semitones, a diminished fifth, not a fixed 7.
                note += static_cast<float>(semitones(degree + 4) - semitones(degree));
                break;
            case 'T':
                note += static_cast<float>(semitones(degree + 2) - semitones(degree));
                break;
            default:
                // Holds land here as well as rests: their time was already counted into the length
                // of the note before them.
                continue;
            }
            const int held = heldSteps(song_.bass, static_cast<std::size_t>(step));
            // Notes on the four beats play full and those between at 0.85, which makes the pulse
            // felt.
            const float velocity = humanise(step % 4 == 0 ? 1.0f : 0.85f);
            // Ends a quarter step early, so repeated notes are heard as separate. A single step at
            // 120 bpm lasts 0.094 s.
            mixer_.add(frameOf(bar, step), makeBass(note, seconds(held - 0.25), velocity,
                                                    cutoffScale, song_.bassSound, rate_, kBass));
        }
    }

    void schedulePad(const Layers& layers, const Layers& following, int degree, int bar) {
        if (!layers.pad) {
            return;
        }
        std::vector<float> notes;
        for (int index = 0; index < 3; ++index) {
            notes.push_back(chordTone(degree, index, 24));
        }
        // Doubles the root an octave above the triad's own.
        notes.push_back(chordTone(degree, 0, 36));
        // Exponential, so equal steps of openness sound like equal steps in pitch: 0 gives 200 Hz,
        // 0.5 gives 800 and 1 gives 3200.
        const float cutoffStart = 200.0f * std::pow(16.0f, layers.openness);
        const float cutoffEnd = 200.0f * std::pow(16.0f, following.openness);
        // Held for the full bar, so the release overlaps the start of the next chord and the pad
        // has no hole between bars.
        mixer_.add(frameOf(bar, 0), makePad(notes, seconds(kStepsPerBar), 0.8f, cutoffStart,
                                            cutoffEnd, song_.padSound, rate_, kPad, nextSeed()));
    }

    void scheduleArpeggio(const Layers& layers, int degree, int bar) {
        if (!layers.arpeggio) {
            return;
        }
        const float cutoffScale = 0.3f + 0.7f * layers.openness;
        for (int step = 0; step < kStepsPerBar; ++step) {
            char symbol = at(song_.arpeggio, step);
            if (symbol < '0' || symbol > '9') {
                continue;
            }
            float note = chordTone(degree, symbol - '0', 36);
            // Even and odd steps go to opposite sides, so the arpeggio bounces across the stereo
            // field.
            float pan = step % 2 == 0 ? -0.35f : 0.35f;
            mixer_.add(frameOf(bar, step),
                       makePluck(note, seconds(0.8), humanise(0.8f), cutoffScale, song_.pluckSound,
                                 rate_, panned(kArpeggio, pan)));
        }
    }

    enum class Voicing { Lead, Bell, BellOctaveUp };

    void scheduleMotif(const std::vector<std::string>& phrase, int inSection, int bar,
                       Voicing voicing) {
        // Guards the modulo below; a song with no motif or answer leaves this part silent.
        if (phrase.empty()) {
            return;
        }
        const std::string& line = phrase[static_cast<std::size_t>(inSection) % phrase.size()];
        // Walks the line once at its own length. Unlike the drum patterns a short line does not
        // repeat, and the rest of its bar stays empty.
        for (std::size_t step = 0; step < line.size(); ++step) {
            int degree = 0;
            if (!motifDegree(line[step], degree)) {
                continue;
            }
            const float note =
                static_cast<float>(song_.tonic + song_.leadOctave + semitones(degree));
            const int held = heldSteps(line, step);
            const long long frame = frameOf(bar, static_cast<double>(step));
            switch (voicing) {
            case Voicing::Lead:
                // The lead follows the written length, less a tenth of a step to separate the
                // notes. The bells below ring for a fixed time whatever the holds say.
                mixer_.add(frame, makeLead(note, seconds(held - 0.1), humanise(0.9f),
                                           song_.leadSound, rate_, kLead));
                break;
            case Voicing::Bell:
                mixer_.add(frame, makeBell(note, 2.2f, humanise(0.55f), rate_, kBell));
                break;
            case Voicing::BellOctaveUp:
                mixer_.add(frame, makeBell(note + 12.0f, 1.6f, humanise(0.4f), rate_, kBell));
                break;
            }
        }
    }

    void scheduleBellArpeggio(int degree, int bar) {
        // Reads every other step of the arpeggio pattern, half as dense for the quiet breaks. All
        // of these steps are even, so swing does not move them.
        for (int step = 0; step < kStepsPerBar; step += 2) {
            char symbol = at(song_.arpeggio, step);
            if (symbol < '0' || symbol > '9') {
                continue;
            }
            float note = chordTone(degree, symbol - '0', 36);
            mixer_.add(frameOf(bar, step),
                       makeBell(note, 1.6f, humanise(0.4f), rate_,
                                panned(kBellArpeggio, step % 4 == 0 ? -0.3f : 0.3f)));
        }
    }

    void scheduleTransitions(const Section& section, const Section* next, int inSection, int bar) {
        // Includes the current bar, so the last bar of a section has 1 left.
        const int barsLeft = section.bars - inSection;
        const bool firstBar = inSection == 0;
        if (firstBar && section.kind == SectionKind::Main) {
            mixer_.add(frameOf(bar, 0), makeCrash(1.0f, rate_, kCrash, nextSeed()));
            mixer_.add(frameOf(bar, 0), makeImpact(1.0f, rate_, kImpact, nextSeed()));
        }
        if (firstBar &&
            (section.kind == SectionKind::Build || section.kind == SectionKind::Outro)) {
            mixer_.add(frameOf(bar, 0), makeCrash(0.7f, rate_, kCrash, nextSeed()));
        }
        if (firstBar && section.kind == SectionKind::Break) {
            mixer_.add(frameOf(bar, 0), makeImpact(0.8f, rate_, kImpact, nextSeed()));
        }

        // Risers lead into the sections where the drums arrive.
        int riserBars = 0;
        if (section.kind == SectionKind::Intro) {
            riserBars = 2;
        } else if (section.kind == SectionKind::Build) {
            riserBars = 4;
        } else if (section.kind == SectionKind::Rebuild) {
            riserBars = section.bars;
        }
        // Starts the riser so that it ends on the section border. An 8-bar build starts its 4-bar
        // riser at bar 4. A section shorter than its riser does not reach this count and gets
        // none.
        if (riserBars > 0 && barsLeft == riserBars) {
            mixer_.add(frameOf(bar, 0), makeRiser(seconds(riserBars * kStepsPerBar), 0.9f, rate_,
                                                  kRiser, nextSeed()));
        }

        const bool leadsIntoMain = next != nullptr && next->kind == SectionKind::Main;
        // The roll is checked first, so a main that leads into another main gets the roll and not
        // the fill. A main that ends the song gets neither, as the closing chord follows.
        if (barsLeft == 1 && leadsIntoMain) {
            scheduleSnareRoll(bar);
        } else if (barsLeft == 1 && section.kind == SectionKind::Main && next != nullptr) {
            scheduleFill(bar);
        }
    }

    // Eighths for two beats, then sixteenths, swelling into the next downbeat.
    void scheduleSnareRoll(int bar) {
        for (int step = 0; step < kStepsPerBar; ++step) {
            // Skips the odd steps of the first half, which leaves four hits there and eight in the
            // second.
            if (step < 8 && step % 2 == 1) {
                continue;
            }
            // Rises from 0.3 at step 0 to 1.0 at step 15. It is not humanised, so the swell stays
            // even.
            float velocity = 0.3f + 0.7f * static_cast<float>(step) / (kStepsPerBar - 1);
            mixer_.add(frameOf(bar, step),
                       makeSnare(velocity, song_.snareSound, rate_, kRoll, nextSeed()));
        }
    }

    // Four sixteenths on the last beat of a main before the form moves on.
    void scheduleFill(int bar) {
        for (int step = 12; step < kStepsPerBar; ++step) {
            // Gives 0.55, 0.7, 0.85 and 1.0 for the four hits.
            float velocity = 0.55f + 0.15f * static_cast<float>(step - 12);
            mixer_.add(frameOf(bar, step),
                       makeSnare(velocity, song_.snareSound, rate_,
                                 panned(kRoll, step % 2 == 0 ? -0.2f : 0.2f), nextSeed()));
        }
    }

    // The tonic chord on the downbeat after the last bar, left to ring into the fade.
    void scheduleEnding(int bar) {
        const long long frame = frameOf(bar, 0);
        std::vector<float> notes;
        for (int index = 0; index < 3; ++index) {
            // Degree 0 whatever chord the last bar had, so the song comes to rest on its tonic.
            notes.push_back(chordTone(0, index, 24));
        }
        notes.push_back(chordTone(0, 0, 36));
        // A copy, so the song's own pad keeps its slower attack. The short one here lets the chord
        // strike together with the impact and crash.
        PadSound ringing = song_.padSound;
        ringing.attack = 0.02f;
        ringing.release = 3.5f;
        // 1.2 s held and 3.5 s of release come to 4.7 s, longer than the 4 s tail, so the chord
        // can still be sounding when the fade takes over. Its filter closes from 2400 to 500 Hz on
        // the way.
        mixer_.add(frame, makePad(notes, 1.2f, 0.9f, 2400.0f, 500.0f, ringing, rate_, kFinalChord,
                                  nextSeed()));
        mixer_.add(frame, makeBass(static_cast<float>(song_.tonic), 1.0f, 0.8f, 0.6f,
                                   song_.bassSound, rate_, kFinalBass));
        mixer_.add(frame, makeImpact(1.0f, rate_, kImpact, nextSeed()));
        mixer_.add(frame, makeCrash(0.8f, rate_, kCrash, nextSeed()));
        mixer_.add(frame, makeBell(static_cast<float>(song_.tonic + song_.leadOctave), 4.0f, 0.6f,
                                   rate_, panned(kBell, 0.0f)));
    }

    // A few milliseconds in, so the first sample is silent; a long fade out, so the track
    // ends on silence exactly at its listed length.
    void fadeEdges(std::vector<float>& audio) const {
        const std::size_t frames = audio.size() / 2;
        const std::size_t fadeIn = static_cast<std::size_t>(0.005f * rate_);
        const std::size_t fadeOut = static_cast<std::size_t>(kFadeSeconds * rate_);
        // Limited to the length of the audio, so a very short render is not written past its end.
        for (std::size_t i = 0; i < std::min(fadeIn, frames); ++i) {
            float gain = static_cast<float>(i) / static_cast<float>(fadeIn);
            audio[2 * i] *= gain;
            audio[2 * i + 1] *= gain;
        }
        for (std::size_t i = 0; i < std::min(fadeOut, frames); ++i) {
            // Counts back from the end: i = 0 is the last frame and gets a gain of 0.
            std::size_t frame = frames - 1 - i;
            float x = static_cast<float>(i) / static_cast<float>(fadeOut);
            float gain = std::sin(0.5f * 3.14159265f * x);
            // Squaring the sine gives a curve that is flat at both ends, so the fade starts and
            // lands without a kink. Halfway through, the gain is 0.5.
            audio[2 * frame] *= gain * gain;
            audio[2 * frame + 1] *= gain * gain;
        }
    }

    // Held by reference, so the song must outlive the builder.
    const Song& song_;
    int seconds_;
    float rate_;
    double stepSeconds_;
    // Must stay below rate_: members are initialised in the order they are declared, and the mixer
    // is built from that rate.
    Mixer mixer_;
    Random random_;
    std::uint32_t seed_;
};

} // namespace

// Builds a fresh SongBuilder for each call, so both random sequences restart from the song's seed
// and no notes are left from an earlier render.
std::vector<float> renderSong(const Song& song, int seconds, int sampleRate) {
    return SongBuilder(song, seconds, sampleRate).build();
}

} // namespace sounds
