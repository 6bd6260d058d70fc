// Seeded generator and lattice value noise.
#include "common/Noise.h"

#include <cmath>

namespace assetgen {

// Two separate sources of repeatable values live here. The generator advances a stored state, so
// its results depend on the order of calls. The noise keeps no state: it hashes lattice points
// with the seed, blends the four around a position, and stacks such layers at doubling frequency.
std::uint32_t Random::next() {
    const std::uint64_t old = state_;
    state_ = old * 6364136223846793005ULL + 1442695040888963407ULL;
    const auto xorshifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
    const auto rotation = static_cast<std::uint32_t>(old >> 59u);
    // The mask turns a left shift of 32, undefined for this type, into 0 when the rotation is 0.
    return (xorshifted >> rotation) | (xorshifted << ((32u - rotation) & 31u));
}

float Random::uniform() {
    // A float holds 24 bits exactly, so the largest result stays below 1 and is not rounded up to
    // it.
    return static_cast<float>(next() >> 8) / 16777216.0f;
}

int Random::below(int count) {
    // A count of zero or less returns 0 without advancing the sequence.
    return count <= 0 ? 0 : static_cast<int>(next() % static_cast<std::uint32_t>(count));
}

float hashToUnit(int x, int y, std::uint32_t seed) {
    std::uint32_t h = static_cast<std::uint32_t>(x) * 0x8da6b343u ^
                      static_cast<std::uint32_t>(y) * 0xd8163841u ^ seed * 0xcb1ab31fu;
    h ^= h >> 15;
    h *= 0x2c1b3c6du;
    h ^= h >> 12;
    h *= 0x297a2d39u;
    h ^= h >> 15;
    return static_cast<float>(h >> 8) / 16777216.0f;
}

float valueNoise(float x, float y, int period, std::uint32_t seed) {
    const float fx = std::floor(x);
    const float fy = std::floor(y);
    int x0 = static_cast<int>(fx);
    int y0 = static_cast<int>(fy);
    const float tx = x - fx;
    const float ty = y - fy;
    int x1 = x0 + 1;
    int y1 = y0 + 1;
    if (period > 0) {
        // The remainder of a negative number is negative or zero in C++: with period 4, -1 gives
        // -1, then 3.
        auto wrap = [period](int v) { return ((v % period) + period) % period; };
        x0 = wrap(x0);
        y0 = wrap(y0);
        x1 = wrap(x1);
        y1 = wrap(y1);
    }
    // This curve is level at both ends, so neighbouring cells join without a crease.
    const float sx = tx * tx * (3.0f - 2.0f * tx);
    const float sy = ty * ty * (3.0f - 2.0f * ty);
    const float top =
        hashToUnit(x0, y0, seed) + (hashToUnit(x1, y0, seed) - hashToUnit(x0, y0, seed)) * sx;
    const float bottom =
        hashToUnit(x0, y1, seed) + (hashToUnit(x1, y1, seed) - hashToUnit(x0, y1, seed)) * sx;
    return top + (bottom - top) * sy;
}

float fractalNoise(float x, float y, int octaves, int period, std::uint32_t seed) {
    float sum = 0.0f;
    float weight = 0.5f;
    float total = 0.0f;
    float scale = 1.0f;
    for (int i = 0; i < octaves; ++i) {
        // The period grows with the frequency so that every layer repeats over the same distance:
        // period 4 at scale 2 becomes 8 cells, still 4 units of x.
        sum += valueNoise(x * scale, y * scale, period > 0 ? period * static_cast<int>(scale) : 0,
                          seed + static_cast<std::uint32_t>(i) * 7919u) *
               weight;
        total += weight;
        weight *= 0.5f;
        scale *= 2.0f;
    }
    // Three octaves weigh 0.5 + 0.25 + 0.125 = 0.875, so dividing restores the full range. At
    // least one octave is needed.
    return sum / total;
}

} // namespace assetgen
