// The first numbers std::mt19937 gives for a seed, without making its whole state. A burst
// piece draws three numbers from a generator of its own: seeding a whole std::mt19937 and
// twisting its 624 words for them cost more than the rest of the piece.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <random>

namespace platform {

// A uniform random bit generator whose numbers are std::mt19937's for the same seed, all of
// them: the first `opening` are worked out from the few words of the seeded state they
// depend on, any further ones come from a whole std::mt19937 made then.
class TwisterStart {
  public:
    using result_type = std::uint32_t;
    static constexpr std::size_t opening = 8;

    explicit TwisterStart(result_type seed);
    ~TwisterStart();

    static constexpr result_type min() { return 0; }
    static constexpr result_type max() { return 0xffffffffu; }
    result_type operator()();

  private:
    result_type seed_;
    std::size_t drawn_ = 0;
    // The seeded state's words 0 to `opening`, and `opening` words from 397 on: before the
    // first twist is done with them, number i reads only words i, i + 1 and i + 397.
    std::array<result_type, opening + 1> head_{};
    std::array<result_type, opening> far_{};
    std::unique_ptr<std::mt19937> rest_;
};

} // namespace platform
