// The byte form of a pass: little-endian varints, zigzag for signed values, doubles as their
// bits XOR the previous pass's (a cursor that moved little shares most of its bytes).
#include "platform/PassSample.h"

#include "platform/ByteCoding.h"

#include <cstring>

namespace platform {

namespace {

// Bits of the first byte of each coded pass. They tell readPass() which optional parts follow, so
// their values are part of the stored format.
enum Flags : std::uint8_t {
    focusedFlag = 1,
    cursorChanged = 2,
    sizesChanged = 4,
    hasExtras = 8,
};

// Nothing a real pass holds comes near these; a count above them is a damaged file.
constexpr std::uint64_t maxReadsPerPass = 1u << 16;
// Sixteen times settingsFileCap, so any settings text that was read under that cap fits.
constexpr std::uint64_t maxTextBytes = 1u << 24;

// Copying the bytes is the defined way to see a double's representation; a pointer cast would
// break the aliasing rules.
std::uint64_t bitsOf(double value) {
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof(bits));
    return bits;
}

double fromBits(std::uint64_t bits) {
    double value = 0.0;
    std::memcpy(&value, &bits, sizeof(value));
    return value;
}

// The pass coding's reads: the shared ones, and a count that refuses what no real pass holds.
class Reader : public ByteReader {
  public:
    using ByteReader::ByteReader;
    // Checked before a caller resizes anything, so a damaged count cannot ask for a huge
    // allocation. False covers both bytes that end early and a value above the cap.
    bool count(std::uint64_t& value, std::uint64_t cap) { return varint(value) && value <= cap; }
};

bool sameSizes(const PassSample& a, const PassSample& b) {
    return a.window.width == b.window.width && a.window.height == b.window.height &&
           a.framebuffer.width == b.framebuffer.width &&
           a.framebuffer.height == b.framebuffer.height;
}

// Compares bits, not values: 0.0 and -0.0 differ, and a NaN equals itself. The coding can
// therefore leave a cursor out only when it would be restored exactly.
bool sameCursor(const PassSample& a, const PassSample& b) {
    return bitsOf(a.cursor.x) == bitsOf(b.cursor.x) && bitsOf(a.cursor.y) == bitsOf(b.cursor.y);
}

} // namespace

bool PassSample::operator==(const PassSample& other) const {
    return clock == other.clock && sameCursor(*this, other) && sameSizes(*this, other) &&
           focused == other.focused && reads == other.reads && seedsDrawn == other.seedsDrawn &&
           wheel == other.wheel && files == other.files;
}

// The fields are written in the order readPass() reads them, with no tags between them, so any
// change here needs the same change there.
void appendPass(std::string& out, const PassSample& pass, const PassSample& previous) {
    const bool extras = pass.seedsDrawn != 0 || !pass.wheel.empty() || !pass.files.empty();
    std::uint8_t flags = 0;
    flags |= pass.focused ? focusedFlag : 0;
    flags |= sameCursor(pass, previous) ? 0 : cursorChanged;
    flags |= sameSizes(pass, previous) ? 0 : sizesChanged;
    flags |= extras ? hasExtras : 0;
    out.push_back(static_cast<char>(flags));
    // Zigzag keeps small steps short in either direction: a step of 16 is stored as 32, a step of
    // -1 as 1.
    putVarint(out, zigzag(pass.clock - previous.clock));
    if ((flags & cursorChanged) != 0) {
        // Both coordinates are written even if only one moved; the unchanged one becomes eight
        // zero bytes.
        putFixed(out, bitsOf(pass.cursor.x) ^ bitsOf(previous.cursor.x), 8);
        putFixed(out, bitsOf(pass.cursor.y) ^ bitsOf(previous.cursor.y), 8);
    }
    if ((flags & sizesChanged) != 0) {
        // All four sizes are written as they are, not as differences, even when just one changed.
        for (int value : {pass.window.width, pass.window.height, pass.framebuffer.width,
                          pass.framebuffer.height}) {
            putVarint(out, zigzag(value));
        }
    }
    putVarint(out, pass.reads.size());
    for (const InputRead& read : pass.reads) {
        // The answer takes the lowest bit, the query the next three and the code the rest. Code 87
        // with query 2 and answer true gives (87 * 8 + 2) * 2 + 1 = 1397. The sum is made in 64
        // bits, so no int code can overflow it.
        const std::int64_t packed =
            (static_cast<std::int64_t>(read.code) * 8 + static_cast<std::int64_t>(read.query)) * 2 +
            (read.answer ? 1 : 0);
        putVarint(out, zigzag(packed));
    }
    if (!extras) {
        return;
    }
    putVarint(out, pass.seedsDrawn);
    putVarint(out, pass.wheel.size());
    for (double offset : pass.wheel) {
        putFixed(out, bitsOf(offset), 8);
    }
    putVarint(out, pass.files.size());
    for (const FileRead& file : pass.files) {
        putVarint(out, static_cast<std::uint64_t>(file.problem));
        // The length goes first because the text may hold any byte, so no end marker would do.
        putVarint(out, file.text.size());
        out += file.text;
    }
}

bool readPass(std::string_view bytes, std::size_t& at, const PassSample& previous,
              PassSample& pass) {
    Reader in(bytes, at);
    std::uint64_t flags = 0;
    std::int64_t clockStep = 0;
    if (!in.fixed(flags, 1) || !in.signedVarint(clockStep)) {
        return false;
    }
    // Clears what an earlier use left behind. `pass` and `previous` must be different objects,
    // since the previous values are still needed below.
    pass = PassSample{};
    pass.clock = previous.clock + static_cast<Ticks>(clockStep);
    pass.focused = (flags & focusedFlag) != 0;
    pass.cursor = previous.cursor;
    if ((flags & cursorChanged) != 0) {
        std::uint64_t x = 0;
        std::uint64_t y = 0;
        if (!in.fixed(x, 8) || !in.fixed(y, 8)) {
            return false;
        }
        // A second XOR with the same previous bits undoes the one made in appendPass().
        pass.cursor = {fromBits(x ^ bitsOf(previous.cursor.x)),
                       fromBits(y ^ bitsOf(previous.cursor.y))};
    }
    pass.window = previous.window;
    pass.framebuffer = previous.framebuffer;
    if ((flags & sizesChanged) != 0) {
        std::int64_t sizes[4] = {};
        for (std::int64_t& value : sizes) {
            if (!in.signedVarint(value)) {
                return false;
            }
        }
        pass.window = {static_cast<int>(sizes[0]), static_cast<int>(sizes[1])};
        pass.framebuffer = {static_cast<int>(sizes[2]), static_cast<int>(sizes[3])};
    }
    std::uint64_t count = 0;
    if (!in.count(count, maxReadsPerPass)) {
        return false;
    }
    pass.reads.resize(count);
    for (InputRead& read : pass.reads) {
        std::int64_t packed = 0;
        if (!in.signedVarint(packed)) {
            return false;
        }
        read.answer = (packed & 1) != 0;
        // Taking the low bit off first makes the division exact for negative values too: -13 has
        // answer 1 and leaves -14 / 2 = -7.
        const std::int64_t rest = (packed - (packed & 1)) / 2;
        // C++ remainders take the sign of the dividend, so the result is brought back to 0 to 7.
        // For -7 this gives query 1, and the code is then (-7 - 1) / 8 = -1.
        const std::int64_t query = ((rest % 8) + 8) % 8;
        // Three bits can hold 6 and 7, which name no query. A query added after AnyPressSinceMark
        // must move this limit.
        if (query > static_cast<std::int64_t>(InputQuery::AnyPressSinceMark)) {
            return false;
        }
        read.query = static_cast<InputQuery>(query);
        read.code = static_cast<int>((rest - query) / 8);
    }
    if ((flags & hasExtras) == 0) {
        // The seeds, wheel turns and files keep the empty state set by the reset above.
        return true;
    }
    if (!in.count(count, maxReadsPerPass)) {
        return false;
    }
    // The cap just checked keeps the count well inside 32 bits, so the cast loses nothing.
    pass.seedsDrawn = static_cast<std::uint32_t>(count);
    if (!in.count(count, maxReadsPerPass)) {
        return false;
    }
    pass.wheel.resize(count);
    for (double& offset : pass.wheel) {
        std::uint64_t value = 0;
        if (!in.fixed(value, 8)) {
            return false;
        }
        offset = fromBits(value);
    }
    if (!in.count(count, maxReadsPerPass)) {
        return false;
    }
    pass.files.resize(count);
    for (FileRead& file : pass.files) {
        std::uint64_t problem = 0;
        std::uint64_t length = 0;
        // The problem number is checked before it is cast to the enum, and the length before the
        // text is read.
        if (!in.count(problem, static_cast<std::uint64_t>(FileProblem::Unreadable)) ||
            !in.count(length, maxTextBytes) || !in.text(file.text, length)) {
            return false;
        }
        file.problem = static_cast<FileProblem>(problem);
    }
    return true;
}

} // namespace platform
