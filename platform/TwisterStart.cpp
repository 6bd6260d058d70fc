// The Mersenne Twister's seeding, twist and tempering for its first few numbers.
#include "platform/TwisterStart.h"

namespace platform {

namespace {
// Computes the opening numbers from a partial seeding. The constructor runs the seeding recurrence
// only as far as those draws reach and keeps two short runs of words; each early call twists and
// tempers one number from them, and later calls go to a full generator.
constexpr std::size_t stateWords = 624;
constexpr std::size_t shift = 397; // the twist mixes word i with word i + 397
static_assert(TwisterStart::opening + shift < stateWords,
              "the opening must come from words the first twist has not rewritten");
} // namespace

TwisterStart::TwisterStart(result_type seed) : seed_(seed) {
    result_type word = seed;
    head_[0] = word;
    // Each word depends on the one before, so words 9 to 396 are computed too but not stored.
    for (std::size_t i = 1; i < shift + opening; ++i) {
        word = 1812433253u * (word ^ (word >> 30)) + static_cast<result_type>(i);
        if (i <= opening) {
            head_[i] = word;
        } else if (i >= shift) {
            // Word 397 lands in far_[0] and word 404 in far_[7].
            far_[i - shift] = word;
        }
    }
}

TwisterStart::~TwisterStart() = default;

TwisterStart::result_type TwisterStart::operator()() {
    if (drawn_ >= opening) {
        if (!rest_) {
            rest_ = std::make_unique<std::mt19937>(seed_);
            // Skips the eight numbers already given, so the ninth call returns the ninth number.
            rest_->discard(opening);
        }
        ++drawn_;
        return static_cast<result_type>((*rest_)());
    }
    // i is at most 7 here, so head_[i + 1] stays within its nine words.
    const std::size_t i = drawn_++;
    const result_type y = (head_[i] & 0x80000000u) | (head_[i + 1] & 0x7fffffffu);
    result_type number = far_[i] ^ (y >> 1) ^ ((y & 1u) != 0 ? 0x9908b0dfu : 0u);
    number ^= number >> 11;
    number ^= (number << 7) & 0x9d2c5680u;
    number ^= (number << 15) & 0xefc60000u;
    number ^= number >> 18;
    return number;
}

} // namespace platform
