// Cheap sine and soft saturation for the per-sample inner loops of the synthesiser.
#pragma once

#include <array>
#include <cmath>

namespace sounds {

// sin(2 pi phase) for any phase, from a table with linear interpolation (error below 1e-6,
// far under 16-bit resolution) at a fraction of std::sin's cost.
inline float sineOfPhase(float phase) {
    constexpr int kSize = 4096;
    static const std::array<float, kSize + 1> table = [] {
        std::array<float, kSize + 1> values{};
        for (int i = 0; i <= kSize; ++i) {
            values[static_cast<std::size_t>(i)] =
                static_cast<float>(std::sin(6.283185307179586 * i / kSize));
        }
        return values;
    }();
    float wrapped = phase - std::floor(phase);
    float position = wrapped * kSize;
    int index = static_cast<int>(position);
    if (index >= kSize) {
        index = kSize - 1;
    }
    float fraction = position - static_cast<float>(index);
    float low = table[static_cast<std::size_t>(index)];
    float high = table[static_cast<std::size_t>(index) + 1];
    return low + (high - low) * fraction;
}

// A rational curve shaped like tanh: odd, smooth, exactly +-1 from |x| = 3 on. Used for
// drive and soft clipping, where its slightly different knee is part of the colour.
inline float saturate(float x) {
    if (x >= 3.0f) {
        return 1.0f;
    }
    if (x <= -3.0f) {
        return -1.0f;
    }
    float square = x * x;
    return x * (27.0f + square) / (27.0f + 9.0f * square);
}

} // namespace sounds
