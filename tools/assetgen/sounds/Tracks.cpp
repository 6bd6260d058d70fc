// The six background tracks of the game: file name, exact length and the song itself.
//
// Each track has its own key, tempo, groove and motif; they share the instruments and the
// arrangement, which keeps the soundtrack one voice. Degrees in the motifs count scale
// steps from the tonic (see Song.h); every motif spans four bars, one chord each.
#include "sounds/Tracks.h"

namespace sounds {

namespace {

// Dotted eighth at `bpm`, the echo time that makes sixteenth patterns roll.
float dottedEighth(float bpm) {
    // A beat lasts 60 / bpm seconds and a dotted eighth is three quarters of it, or three
    // sixteenth steps: 128 bpm gives 0.75 * 0.469 = 0.352 s. The result follows the tempo passed
    // in, so a song must set its bpm before it asks for its echo time.
    return 0.75f * 60.0f / bpm;
}

// The plainest of the six songs: it sets notes, patterns and echo time but no instrument fields,
// so a changed instrument default in Song is heard here directly. The other five override some of
// those defaults and inherit the rest.
Song ashenGate() {
    Song song;
    song.title = "Ashen Gate";
    song.bpm = 128.0f;
    song.tonic = 33; // A
    song.scale = kAeolian;
    // Chord degrees count from zero up the scale, so in A minor 0, 5, 2, 6 stand for A, F, C and
    // G. The four entries pair with the four strings of the motif and of the answer; reordering
    // chords without their bars puts the melody over the wrong harmony.
    song.progression = {0, 5, 2, 6};
    song.breakProgression = {5, 6, 0, 0};
    // Each pattern string has sixteen characters, one per sixteenth step, so the beats fall on
    // steps 0, 4, 8 and 12. The bass rests on exactly those steps, where the kick strikes.
    // Dropping a character would shift the rest of the bar.
    song.bass = ".RRR.RRR.RRR.RRO";
    song.kick = "X...X...X...X...";
    song.snare = "....X.......X...";
    song.clap = "....X.......X...";
    song.hats = "o.X.o.X.o.X.o.X.";
    song.openHats = "..X...X...X...X.";
    song.arpeggio = "0212321202123212";
    song.motif = {"4-----3-2---4---", "5-----4-2---0---", "6-----4-2---4---", "3-----1-3---1---"};
    song.answer = {"7-----6-4---2---", "9-----7-5---4---", "6-----9-6---4---", "3-------1---3---"};
    song.leadOctave = 36;
    song.mix.delaySeconds = dottedEighth(song.bpm);
    song.seed = 101;
    return song;
}

// In Phrygian, degree 1 lies just a semitone above the tonic, so the move from chord 0 to chord 1
// is D to E flat. The motif leans on the same step.
Song crypt() {
    Song song;
    song.title = "Crypt";
    song.bpm = 140.0f;
    song.tonic = 38; // D
    song.scale = kPhrygian;
    song.progression = {0, 1, 0, 6};
    song.breakProgression = {5, 6, 0, 0};
    // The bass has no rests here, and at 140 bpm a step lasts 60 / 140 / 4 = 0.107 s. Judge the
    // bass envelope and kick decay set below against that short gap.
    song.bass = "RRRORRRORRRORRFO";
    song.kick = "X...X...X...X.x.";
    song.snare = "....X.......X...";
    song.clap = "....X.......X...";
    song.hats = "xoxoXoxoxoxoXoxo";
    song.openHats = "..x...x...x...X.";
    song.arpeggio = "0120120120120120";
    song.motif = {"0-0-1-0-4---3-1-", "1-1-3-1-5---3-1-", "0-0-1-0-4---7---", "6---5---4---1---"};
    song.answer = {"7-7-8-7-4---5-4-", "8-8-a-8-5---3-1-", "7-7-8-7-b---a-8-", "6---5---4---2-1-"};
    // Crypt and Iron have the highest tonics, 38 and 36, and use 24 where the others use 36. Tonic
    // plus this value thus stays between 60 and 69 in all six songs; move the two together.
    song.leadOctave = 24;
    song.leadSound.pulse = true;
    song.leadSound.cutoff = 2800.0f;
    song.bassSound.drive = 3.2f;
    song.bassSound.cutoff = 200.0f;
    song.bassSound.envelopeTime = 0.06f;
    song.kickSound.decay = 0.16f;
    song.kickSound.pitchStart = 170.0f;
    song.pluckSound.decay = 0.15f;
    song.mix.delaySeconds = dottedEighth(song.bpm);
    song.mix.duckDepth = 0.6f;
    song.seed = 202;
    return song;
}

// Half-time feel: the snare and clap strike once a bar, on step 8, instead of on steps 4 and 12 as
// in the other songs. The longer releases and decays fill the space this leaves.
Song vigil() {
    Song song;
    song.title = "Vigil";
    song.bpm = 110.0f;
    song.tonic = 28; // E
    song.scale = kHarmonicMinor;
    song.progression = {0, 3, 4, 0};
    // The break ends on degree 4, the dominant, whose third is the raised seventh of the harmonic
    // minor scale, so it pulls back to chord 0 when the main progression starts again.
    song.breakProgression = {5, 3, 4, 4};
    song.bass = "R-----R-R-R---O-";
    song.kick = "X.........X.....";
    song.snare = "........X.......";
    song.clap = "........X.......";
    song.hats = "x.x.x.x.x.x.x.x.";
    song.openHats = "......X.......X.";
    song.arpeggio = "0.2.1.2.3.2.1.2.";
    song.motif = {"7-------6---4---", "5-------3---0---", "6-------4---8---", "7---------------"};
    song.answer = {"4---5---7---b---", "a-------9---7---", "8-------6---4---", "7-----6-7-------"};
    song.leadOctave = 36;
    song.swing = 0.12f;
    song.leadSound.vibratoDepth = 0.3f;
    song.leadSound.vibratoRate = 4.8f;
    song.leadSound.cutoff = 1900.0f;
    song.leadSound.release = 0.5f;
    song.bassSound.subLevel = 0.8f;
    song.bassSound.cutoff = 130.0f;
    song.padSound.attack = 0.6f;
    song.padSound.release = 2.6f;
    song.pluckSound.decay = 0.35f;
    song.kickSound.decay = 0.3f;
    song.kickSound.pitchEnd = 42.0f;
    song.snareSound.noiseDecay = 0.22f;
    song.mix.delaySeconds = dottedEighth(song.bpm);
    song.mix.reverbSize = 0.9f;
    song.seed = 303;
    return song;
}

// The main progression walks down the scale from the tonic: 0, 6, 5, 4 is C, B flat, A flat, G.
Song iron() {
    Song song;
    song.title = "Iron";
    song.bpm = 122.0f;
    song.tonic = 36; // C
    song.scale = kAeolian;
    song.progression = {0, 6, 5, 4};
    song.breakProgression = {3, 5, 0, 6};
    song.bass = "..R-..R-..R-..RO";
    song.kick = "X...X...X...X...";
    song.snare = "....X.......X...";
    // Differs from the snare by one extra hit on step 14, so the two strings can't be shared.
    song.clap = "....X.......X.o.";
    song.hats = "oxXxoxXxoxXxoxXx";
    song.openHats = "..X...X...X...X.";
    song.arpeggio = "0213021302130213";
    song.motif = {"4---3-2-0---2---", "1---0-z-1---3---", "2---0-z-y---0---", "4---1---z---4---"};
    song.answer = {"7---6-4-3---2---", "8---6-5-6---8---", "9---7-6-5---7---", "8---6---4---1---"};
    song.leadOctave = 24;
    song.bassSound.resonance = 0.5f;
    song.bassSound.envelopeAmount = 1800.0f;
    song.pluckSound.pulseWidth = 0.2f;
    song.pluckSound.decay = 0.28f;
    song.kickSound.click = 0.8f;
    song.mix.delaySeconds = dottedEighth(song.bpm);
    song.seed = 404;
    return song;
}

Song spectre() {
    Song song;
    song.title = "Spectre";
    song.bpm = 135.0f;
    song.tonic = 30; // F sharp
    song.scale = kDorian;
    song.progression = {0, 3, 0, 6};
    song.breakProgression = {2, 6, 3, 3};
    song.bass = "R.RO.RR.R.RO.RRF";
    song.kick = "X.....X...X.....";
    song.snare = "....X.......X...";
    song.clap = "....X.......X...";
    song.hats = "xxXxxxXxxxXxxxXx";
    song.openHats = "......X.......X.";
    song.arpeggio = "0132013201320132";
    song.motif = {"0-2-4-5-4---2---", "3-5-7---5---3---", "4-2-0-2-4---7---", "6-----8-a---8---"};
    song.answer = {"7-9-b-9-7---4---", "a-9-7-5-3-------", "4-5-4-2-0---2---", "6---8---6---1---"};
    song.leadOctave = 36;
    song.swing = 0.08f;
    song.leadSound.pulse = true;
    song.leadSound.detune = 0.006f;
    song.bassSound.detune = 0.01f;
    song.padSound.detuneCents = 14.0f;
    song.pluckSound.resonance = 0.6f;
    // A straight eighth instead of the dotted one: 0.5 * 60 / 135 = 0.222 s, where dottedEighth
    // would give 0.333 s. The echoes land two steps after the note, not three.
    song.mix.delaySeconds = 0.5f * 60.0f / song.bpm;
    song.mix.delayFeedback = 0.45f;
    song.seed = 505;
    return song;
}

Song ruin() {
    Song song;
    song.title = "Ruin";
    song.bpm = 100.0f;
    song.tonic = 31; // G
    song.scale = kHarmonicMinor;
    song.progression = {0, 5, 3, 4};
    song.breakProgression = {5, 3, 0, 4};
    song.bass = "R-RRR-RRR-RRR-RO";
    song.kick = "X.....X.X.......";
    song.snare = "....X.......X...";
    song.clap = "....X.......X...";
    song.hats = "xoxoxoxoxoxoxoxo";
    song.openHats = "..X...X...X...X.";
    song.arpeggio = "0102010301020103";
    // The first three bars place a note on step 14 that leads into the next bar, while the fourth
    // holds its last note from step 10. The answer keeps the same rhythm, and the kick shares
    // steps 0, 6 and 8 with it.
    song.motif = {"4-----3-2-----1-", "0-----2-5-----4-", "3-----5-7-----5-", "6-----4---1-----"};
    song.answer = {"7-----9-b-----9-", "9-----7-5-----7-", "a-----9-7-----5-", "6-----8---4-----"};
    song.leadOctave = 36;
    song.leadSound.cutoff = 1700.0f;
    song.leadSound.vibratoDepth = 0.25f;
    song.bassSound.drive = 2.6f;
    song.bassSound.cutoff = 140.0f;
    song.kickSound.decay = 0.3f;
    song.kickSound.pitchEnd = 40.0f;
    song.kickSound.drive = 2.4f;
    song.snareSound.tone = 170.0f;
    song.snareSound.noiseDecay = 0.24f;
    song.padSound.release = 2.4f;
    song.mix.delaySeconds = dottedEighth(song.bpm);
    song.mix.reverbSize = 0.88f;
    song.seed = 606;
    return song;
}

} // namespace

std::vector<MusicTrack> musicTracks() {
    // The lengths are given, not derived from the tempo: 276 s at 128 bpm is 588.8 beats, which is
    // no whole number of bars. Changing a song's bpm changes how much music fits, never the
    // seconds. Each call builds all the songs anew.
    return {
        {"1.mp3", 276, ashenGate()}, {"2.mp3", 146, crypt()},   {"3.mp3", 210, vigil()},
        {"4.mp3", 205, iron()},      {"5.mp3", 245, spectre()}, {"6.mp3", 219, ruin()},
    };
}

} // namespace sounds
