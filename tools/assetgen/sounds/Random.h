// A small seeded random generator, so every synthesised sound is the same on every build.
#pragma once

#include <cstdint>

namespace sounds {

// xorshift32 behind a splitmix scramble of the seed; the standard library's distributions
// are left out because their output differs between library versions.
class Random {
  public:
    explicit Random(std::uint32_t seed) {
        std::uint32_t z = seed + 0x9e3779b9u;
        z = (z ^ (z >> 16)) * 0x85ebca6bu;
        z = (z ^ (z >> 13)) * 0xc2b2ae35u;
        z ^= z >> 16;
        state_ = z != 0 ? z : 0x6d2b79f5u;
    }

    std::uint32_t next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return state_;
    }

    // Uniform in [0, 1).
    float unit() { return static_cast<float>(next() >> 8) * (1.0f / 16777216.0f); }

    // Uniform in [-1, 1).
    float bipolar() { return unit() * 2.0f - 1.0f; }

  private:
    std::uint32_t state_;
};

} // namespace sounds
