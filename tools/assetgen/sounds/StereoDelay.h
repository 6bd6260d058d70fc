// Ping-pong echo: repeats bounce between left and right, darker with every pass.
#pragma once

#include "sounds/Filter.h"

#include <vector>

namespace sounds {

class StereoDelay {
  public:
    StereoDelay(float seconds, float feedback, float sampleRate)
        : length_(static_cast<std::size_t>(seconds * sampleRate)), feedback_(feedback),
          left_(length_ + 1, 0.0f), right_(length_ + 1, 0.0f) {
        dampLeft_.set(3500.0f, sampleRate);
        dampRight_.set(3500.0f, sampleRate);
        lowCut_.set(250.0f, sampleRate);
    }

    // Feeds one frame in (summed to mono, so echoes always start on the left) and adds the
    // echoes to `outLeft` and `outRight`.
    void process(float inLeft, float inRight, float& outLeft, float& outRight) {
        float echoLeft = left_[position_];
        float echoRight = right_[position_];
        float input = lowCut_.highPass(0.5f * (inLeft + inRight));
        left_[position_] = input + dampLeft_.lowPass(echoRight) * feedback_;
        right_[position_] = dampRight_.lowPass(echoLeft) * feedback_;
        if (++position_ >= length_) {
            position_ = 0;
        }
        outLeft += echoLeft;
        outRight += echoRight;
    }

  private:
    std::size_t length_;
    float feedback_;
    std::vector<float> left_, right_;
    std::size_t position_ = 0;
    OnePole dampLeft_, dampRight_, lowCut_;
};

} // namespace sounds
