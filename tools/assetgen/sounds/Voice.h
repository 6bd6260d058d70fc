// The sounding unit of the mixer: one note or drum hit that renders itself block by block.
#pragma once

#include <algorithm>
#include <cmath>

namespace sounds {

// Where the mixer sends a voice: its level, its place in the stereo field and how much
// of it feeds the delay and the reverb. Ducked voices dip under each kick.
struct Routing {
    float gain = 1.0f;
    float pan = 0.0f; // -1 left .. 1 right
    float delaySend = 0.0f;
    float reverbSend = 0.0f;
    bool ducked = false;
};

class Voice {
  public:
    explicit Voice(const Routing& routing) : routing_(routing) {}
    virtual ~Voice() = default;
    Voice(const Voice&) = delete;
    Voice& operator=(const Voice&) = delete;

    // Adds the next `frames` samples into `left` and `right` (at most kMaxBlock).
    // Returns false once the voice has fallen silent for good.
    virtual bool render(float* left, float* right, int frames) = 0;

    const Routing& routing() const { return routing_; }

    static constexpr int kMaxBlock = 256;

  private:
    Routing routing_;
};

// A voice that makes one channel; the routing's pan places it (equal-power).
class MonoVoice : public Voice {
  public:
    explicit MonoVoice(const Routing& routing) : Voice(routing) {
        float angle = (std::clamp(routing.pan, -1.0f, 1.0f) + 1.0f) * 0.25f * 3.14159265f;
        leftGain_ = std::cos(angle) * 1.41421356f;
        rightGain_ = std::sin(angle) * 1.41421356f;
    }

    bool render(float* left, float* right, int frames) final {
        float mono[kMaxBlock];
        bool alive = renderMono(mono, frames);
        for (int i = 0; i < frames; ++i) {
            left[i] += mono[i] * leftGain_;
            right[i] += mono[i] * rightGain_;
        }
        return alive;
    }

  protected:
    // Writes (not adds) `frames` samples; returns false once silent for good.
    virtual bool renderMono(float* out, int frames) = 0;

  private:
    float leftGain_;
    float rightGain_;
};

} // namespace sounds
