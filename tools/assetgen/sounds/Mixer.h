// Plays scheduled voices into a stereo mix: kick ducking, echo and reverb sends, master bus.
#pragma once

#include "sounds/Voice.h"

#include <memory>
#include <vector>

namespace sounds {

struct MixSettings {
    float delaySeconds = 0.35f;
    float delayFeedback = 0.38f;
    float reverbSize = 0.8f;
    float reverbDamping = 0.5f;
    float duckDepth = 0.55f;   // how far ducked voices dip under a kick, 0..1
    float duckRelease = 0.12f; // seconds for the dip to recover to 1/e
    float masterGain = 0.6f;   // into the master compressor
};

class Mixer {
  public:
    Mixer(float sampleRate, const MixSettings& settings);

    // Starts `voice` at `frame` (from the start of the mix).
    void add(long long frame, std::unique_ptr<Voice> voice);

    // Ducks the voices routed as ducked, starting at `frame`: the kick's sidechain.
    void duckAt(long long frame);

    // Renders `frames` interleaved stereo frames of everything added. Voices still sounding
    // at the end are cut off there; the caller fades out before that.
    std::vector<float> render(long long frames);

  private:
    struct Scheduled {
        long long frame;
        std::unique_ptr<Voice> voice;
    };

    float sampleRate_;
    MixSettings settings_;
    std::vector<Scheduled> scheduled_;
    std::vector<long long> ducks_;
};

} // namespace sounds
