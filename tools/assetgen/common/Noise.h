// Deterministic randomness: a seeded generator and tileable value noise for stone.
#pragma once

#include <cstdint>

namespace assetgen {

// Small PCG-style generator; the same seed always gives the same sequence.
class Random {
  public:
    explicit Random(std::uint64_t seed) : state_(seed * 2862933555777941757ULL + 3037000493ULL) {}

    std::uint32_t next();
    // Uniform in [0, 1).
    float uniform();
    float range(float low, float high) { return low + (high - low) * uniform(); }
    // Uniform integer in [0, count).
    int below(int count);

  private:
    std::uint64_t state_;
};

// Hash of integer coordinates and a seed to [0, 1).
float hashToUnit(int x, int y, std::uint32_t seed);

// Smooth value noise in [0, 1) with lattice spacing 1; repeats every `period` units in x
// and y when period > 0 (so textures built on it tile seamlessly).
float valueNoise(float x, float y, int period, std::uint32_t seed);

// Sum of `octaves` noise layers, each twice the frequency and half the weight of the one
// before, normalised to [0, 1). The base layer repeats every `period` units.
float fractalNoise(float x, float y, int octaves, int period, std::uint32_t seed);

} // namespace assetgen
