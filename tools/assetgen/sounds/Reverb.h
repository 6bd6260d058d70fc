// A stereo hall: parallel damped combs into series all-passes, decorrelated per side.
#pragma once

#include "sounds/Filter.h"

#include <array>
#include <vector>

namespace sounds {

class Reverb {
  public:
    // `size` 0..1 sets the decay; `damping` 0..1 darkens the tail.
    Reverb(float size, float damping, float sampleRate);

    // Feeds one frame in and adds the wet signal to `outLeft` and `outRight`.
    void process(float inLeft, float inRight, float& outLeft, float& outRight);

  private:
    struct Comb {
        std::vector<float> buffer;
        std::size_t position = 0;
        float store = 0.0f;
        float process(float input, float feedback, float damping);
    };
    struct AllPass {
        std::vector<float> buffer;
        std::size_t position = 0;
        float process(float input);
    };
    struct Side {
        std::array<Comb, 8> combs;
        std::array<AllPass, 4> allPasses;
        float process(float input, float feedback, float damping);
    };

    float feedback_;
    float damping_;
    OnePole lowCutLeft_, lowCutRight_;
    Side left_, right_;
};

} // namespace sounds
