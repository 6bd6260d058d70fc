// Little-endian byte coding shared by the replay file and its passes: fixed-width numbers,
// varints, zigzag for signed values. The reader never reads past its bytes: every call says
// whether the value was whole.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

// Lowest byte first: 0x1234 in 2 bytes becomes 34 12. Bits above the given width are dropped, and
// `bytes` must not exceed 8, since a shift of 64 or more is undefined.
inline void putFixed(std::string& out, std::uint64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xff));
    }
}

// Seven bits per byte, lowest group first, with the high bit set on each byte but the last: 300
// becomes AC 02. Zero still takes one byte.
inline void putVarint(std::string& out, std::uint64_t value) {
    while (value >= 0x80) {
        out.push_back(static_cast<char>((value & 0x7f) | 0x80));
        value >>= 7;
    }
    out.push_back(static_cast<char>(value));
}

// Interleaves the signs so that small magnitudes stay short as varints: 0, -1, 1, -2 become 0, 1,
// 2, 3.
inline std::uint64_t zigzag(std::int64_t value) {
    return (static_cast<std::uint64_t>(value) << 1) ^ static_cast<std::uint64_t>(value >> 63);
}

// The low bit becomes a mask of all ones or zeros: 3 gives 1 ^ -1 = -2.
inline std::int64_t unzigzag(std::uint64_t value) {
    return static_cast<std::int64_t>(value >> 1) ^ -static_cast<std::int64_t>(value & 1);
}

class ByteReader {
  public:
    // Reads `bytes` from `at` on, moving `at` past what it reads.
    ByteReader(std::string_view bytes, std::size_t& at) : bytes_(bytes), at_(at) {}

    bool fixed(std::uint64_t& value, int bytes) {
        // Subtracting avoids the overflow a sum could have, but needs at_ to be no greater than
        // the size. A short read leaves both value and position untouched.
        if (bytes_.size() - at_ < static_cast<std::size_t>(bytes)) {
            return false;
        }
        value = 0;
        for (int i = 0; i < bytes; ++i) {
            value |= static_cast<std::uint64_t>(static_cast<std::uint8_t>(bytes_[at_++]))
                     << (8 * i);
        }
        return true;
    }
    bool varint(std::uint64_t& value) {
        value = 0;
        // At most ten bytes, with shifts 0 to 63. Unlike fixed, a failure here leaves at_ past the
        // bytes already consumed.
        for (int shift = 0; shift < 64; shift += 7) {
            if (at_ >= bytes_.size()) {
                return false;
            }
            const auto byte = static_cast<std::uint8_t>(bytes_[at_++]);
            value |= static_cast<std::uint64_t>(byte & 0x7f) << shift;
            if ((byte & 0x80) == 0) {
                return true;
            }
        }
        return false;
    }
    bool signedVarint(std::int64_t& value) {
        std::uint64_t raw = 0;
        if (!varint(raw)) {
            return false;
        }
        value = unzigzag(raw);
        return true;
    }
    bool text(std::string& value, std::uint64_t length) {
        if (bytes_.size() - at_ < length) {
            return false;
        }
        value.assign(bytes_.substr(at_, length));
        at_ += length;
        return true;
    }
    std::string_view rest() const { return bytes_.substr(at_); }

  private:
    std::string_view bytes_;
    // A reference to the caller's position, so the caller sees each advance and its variable must
    // outlive the reader.
    std::size_t& at_;
};

} // namespace platform
