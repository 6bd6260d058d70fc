// Writing and reading replay files.
#include "platform/ReplayFile.h"

#include "platform/ByteCoding.h"

#include <cstring>
#include <zlib.h>

namespace platform {

namespace {

const char magic[] = "SKRNREPL";
// sizeof counts the terminating zero, so 1 is taken off: the file carries the eight letters alone.
constexpr std::size_t magicLength = sizeof(magic) - 1;
// Far above any real game; a header claiming more is damaged, not a reason to allocate.
constexpr std::uint64_t maxPassBytes = 1u << 30;
// The count field is four bytes wide and could claim over four billion values. Checked before the
// resize, this limit keeps the network at 4096 * 8 = 32768 bytes at most.
constexpr std::uint64_t maxNetworkValues = 4096;

// The length has to fit its single byte, so longer text is cut: 300 characters become the length
// 255 and the first 255 of them.
void putShortText(std::string& out, const std::string& text) {
    const std::size_t length = text.size() < 255 ? text.size() : 255;
    out.push_back(static_cast<char>(length));
    out.append(text, 0, length);
}

// The header's reads: the shared ones, and a text of at most 255 bytes after its length.
class HeaderReader : public ByteReader {
  public:
    using ByteReader::ByteReader;
    // The parameter hides the base reader's text(), hence the this->.
    bool shortText(std::string& text) {
        std::uint64_t length = 0;
        return fixed(length, 1) && this->text(text, length);
    }
};

// Starts from a fresh reading, so fields decoded before the problem was found are dropped with the
// old one.
ReplayReading refused(ReplayProblem problem, std::string reason) {
    ReplayReading reading;
    reading.problem = problem;
    reading.reason = std::move(reason);
    return reading;
}

} // namespace

// Fields go out in exactly the order decodeReplay takes them in; the two must change together.
std::string encodeReplay(const Replay& replay, const std::string& gameVersion) {
    std::string out(magic, magicLength);
    out.push_back(static_cast<char>(replayFormatVersion));
    putShortText(out, gameVersion);
    out.push_back(static_cast<char>(replay.mode));
    putShortText(out, replay.timeText);
    putFixed(out, replay.runSeed, 4);
    putFixed(out, replay.network.size(), 4);
    for (double value : replay.network) {
        std::uint64_t bits = 0;
        // Copies the bit pattern, so the double comes back exactly, with no rounding through text.
        std::memcpy(&bits, &value, sizeof(bits));
        putFixed(out, bits, 8);
    }
    // The unpacked length goes ahead of the stream because the reader sizes its buffer from it.
    putFixed(out, replay.passes.size(), 8);
    // The worst-case size, enough even for passes that do not compress. compress2 takes it as the
    // room available and puts the length really used in its place.
    uLongf packedSize = compressBound(static_cast<uLong>(replay.passes.size()));
    std::string packed(packedSize, '\0');
    compress2(reinterpret_cast<Bytef*>(packed.data()), &packedSize,
              reinterpret_cast<const Bytef*>(replay.passes.data()),
              static_cast<uLong>(replay.passes.size()), Z_BEST_COMPRESSION);
    // Without this cut the unused tail would follow the stream, and decodeReplay refuses bytes
    // left over after it.
    packed.resize(packedSize);
    return out + packed;
}

ReplayReading decodeReplay(std::string_view bytes, const std::string& gameVersion) {
    if (bytes.size() < magicLength || bytes.substr(0, magicLength) != magic) {
        return refused(ReplayProblem::NotAReplay, "no es una repeticion");
    }
    std::size_t at = magicLength;
    HeaderReader in(bytes, at);
    std::uint64_t format = 0;
    std::string version;
    if (!in.fixed(format, 1) || !in.shortText(version)) {
        return refused(ReplayProblem::Damaged, "esta danada (cabecera incompleta)");
    }
    // The game version must match exactly even when the format does: a replay holds answers to the
    // reads one version makes, in their order.
    if (format != replayFormatVersion || version != gameVersion) {
        return refused(ReplayProblem::OtherVersion, "es de otra version del juego (" + version +
                                                        ", formato " + std::to_string(format) +
                                                        ")");
    }
    ReplayReading reading;
    std::uint64_t mode = 0;
    std::uint64_t runSeed = 0;
    std::uint64_t networkCount = 0;
    if (!in.fixed(mode, 1) || !in.shortText(reading.replay.timeText) || !in.fixed(runSeed, 4) ||
        !in.fixed(networkCount, 4) || networkCount > maxNetworkValues) {
        return refused(ReplayProblem::Damaged, "esta danada (cabecera incompleta)");
    }
    if (mode != 1 && mode != 2) {
        return refused(ReplayProblem::Damaged, "esta danada (modo de juego desconocido)");
    }
    reading.replay.mode = static_cast<int>(mode);
    reading.replay.runSeed = static_cast<std::uint32_t>(runSeed);
    reading.replay.network.resize(networkCount);
    for (double& value : reading.replay.network) {
        std::uint64_t bits = 0;
        if (!in.fixed(bits, 8)) {
            return refused(ReplayProblem::Damaged, "esta danada (cabecera incompleta)");
        }
        std::memcpy(&value, &bits, sizeof(value));
    }
    std::uint64_t passLength = 0;
    // Checked before the resize below, so a damaged length cannot ask for more than 1 GiB.
    if (!in.fixed(passLength, 8) || passLength > maxPassBytes) {
        return refused(ReplayProblem::Damaged, "esta danada (cabecera incompleta)");
    }
    std::string_view packed = in.rest();
    reading.replay.passes.resize(passLength);
    // Both sizes work in two directions: in, the room and the bytes available; out, the bytes
    // produced and consumed.
    uLongf unpackedSize = static_cast<uLongf>(passLength);
    uLong packedSize = static_cast<uLong>(packed.size());
    const int result =
        uncompress2(reinterpret_cast<Bytef*>(reading.replay.passes.data()), &unpackedSize,
                    reinterpret_cast<const Bytef*>(packed.data()), &packedSize);
    // Z_OK alone is not enough. If the header says 100 bytes and the stream gives 90, the result
    // is Z_OK with unpackedSize 90; extra bytes after the stream show only in packedSize. A stream
    // giving 110 fails for lack of room.
    if (result != Z_OK || unpackedSize != passLength || packedSize != packed.size()) {
        return refused(ReplayProblem::Damaged, "esta danada (datos incompletos o corruptos)");
    }
    return reading;
}

} // namespace platform
