// Replay files and the passes inside them: what is written reads back the same, and a file
// that is cut short, from another version or not a replay at all is refused.
#include "platform/ReplayFile.h"
#include "platform/PassSample.h"

#include <gtest/gtest.h>

namespace {

using namespace platform;

// Sends three sample passes through appendPass and readPass, and a whole Replay through
// encodeReplay and decodeReplay, then feeds in damaged copies. Each pass is coded against the one
// before it, beginning with a default PassSample, so writer and reader must go through them in the
// same order. The samples cover a first pass with a file, one where little changes, and one whose
// clock steps back from 5017 to 5016 and whose other fields take new values.
std::vector<PassSample> samplePasses() {
    PassSample first;
    first.clock = 5000;
    first.cursor = {512.0, 384.0};
    first.window = first.framebuffer = {1024, 768};
    first.reads = {{InputQuery::KeyPressed, 87, true}, {InputQuery::ButtonPressed, 0, false}};
    first.seedsDrawn = 2;
    first.files = {{FileProblem::None, "1024 768 1\n0\n87 83 68 65\n2\n1\n30\n"}};
    PassSample same = first; // nothing changed but the clock: the cheapest pass
    same.clock = 5017;
    // Seeds and files are cleared because they belong to the first pass alone; the two reads stay,
    // so this pass still has them to code.
    same.seedsDrawn = 0;
    same.files.clear();
    PassSample moved = same;
    moved.clock = 5016; // a clock that went back still codes
    // Negative and fractional, yet exact in binary, so an equality check is fair.
    moved.cursor = {513.25, -2.5};
    moved.framebuffer = {0, 0};
    moved.focused = false;
    moved.reads = {{InputQuery::KeyPressedSinceMark, 67, true},
                   {InputQuery::KeyHeldDown, 256, false},
                   {InputQuery::ButtonPressedSinceMark, 1, true}};
    moved.wheel = {-1.5, 3.0};
    moved.files = {{FileProblem::Missing, ""}};
    return {first, same, moved};
}

// Codes the passes one after another with nothing between them. The previous pass has to move on
// with each step, or the reader would rebuild later passes from the wrong base.
std::string passBytes(const std::vector<PassSample>& passes) {
    std::string bytes;
    PassSample previous;
    for (const PassSample& pass : passes) {
        appendPass(bytes, pass, previous);
        previous = pass;
    }
    return bytes;
}

TEST(PassSample, PassesReadBackAsWritten) {
    const std::vector<PassSample> passes = samplePasses();
    const std::string bytes = passBytes(passes);
    PassSample previous;
    std::size_t at = 0;
    for (const PassSample& expected : passes) {
        PassSample read;
        // Stops at the first failure, since position and previous pass mean nothing after it.
        ASSERT_TRUE(readPass(bytes, at, previous, read));
        EXPECT_TRUE(read == expected);
        previous = read;
    }
    // The reader must end exactly at the last byte; a leftover would mean that the two sides
    // disagree on a length.
    EXPECT_EQ(at, bytes.size());
}

TEST(PassSample, AnUnchangedPassCostsAFewBytes) {
    const std::vector<PassSample> passes = samplePasses();
    std::string bytes;
    // The clock step is 17, from 5000 to 5017, and the reads equal those of the first pass.
    appendPass(bytes, passes[1], passes[0]);
    // Flags, the clock step and two reads.
    EXPECT_LE(bytes.size(), 6u);
}

TEST(PassSample, APassCutShortDoesNotRead) {
    const std::string bytes = passBytes(samplePasses());
    // Tries every shorter length, from nothing up to one byte less than the whole. Early passes
    // may still read, but the three together must not. The 3 below has to match the number of
    // sample passes.
    for (std::size_t length = 0; length < bytes.size(); ++length) {
        std::string_view cut(bytes.data(), length);
        std::size_t at = 0;
        PassSample previous;
        PassSample read;
        bool all = true;
        for (int i = 0; i < 3 && all; ++i) {
            all = readPass(cut, at, previous, read);
            previous = read;
        }
        EXPECT_FALSE(all) << "three passes read from " << length << " bytes";
    }
}

Replay sampleReplay() {
    Replay replay;
    replay.mode = 2;
    replay.timeText = "12.345000";
    // Has its top bit set, so a seed handled as a signed 32-bit number along the way would be at
    // risk of changing.
    replay.runSeed = 0xdeadbeefu;
    // The 0.1 has no exact binary form, so the equality check after decoding would reveal lost
    // precision.
    replay.network = {0.1, 3, 1, 3, 1, 0.5, -0.25, 0.75, 1, 2, 3, 4, 5, 6, 7};
    replay.passes = passBytes(samplePasses());
    return replay;
}

TEST(ReplayFile, AReplayReadsBackAsWritten) {
    const Replay replay = sampleReplay();
    const ReplayReading reading = decodeReplay(encodeReplay(replay, "1.0.0"), "1.0.0");
    ASSERT_EQ(reading.problem, ReplayProblem::None) << reading.reason;
    EXPECT_EQ(reading.replay.mode, 2);
    EXPECT_EQ(reading.replay.timeText, "12.345000");
    EXPECT_EQ(reading.replay.runSeed, 0xdeadbeefu);
    EXPECT_EQ(reading.replay.network, replay.network);
    EXPECT_EQ(reading.replay.passes, replay.passes);
}

// The bytes are a std::string because coded data can contain zeros, where a C string would end.
struct RefusalCase {
    const char* name;
    std::string bytes;
    ReplayProblem problem;
};

std::vector<RefusalCase> refusalCases() {
    const std::string good = encodeReplay(sampleReplay(), "1.0.0");
    std::string otherFormat = good;
    // The format version sits at offset 8; one more than the current version makes an otherwise
    // whole file belong to another format.
    otherFormat[8] = static_cast<char>(replayFormatVersion + 1);
    std::string corrupt = good;
    // An exclusive or with a nonzero value is sure to change the byte, whatever it held.
    corrupt[good.size() - 6] = static_cast<char>(corrupt[good.size() - 6] ^ 0x55);
    return {
        {"Empty", "", ReplayProblem::NotAReplay},
        {"ScoresFile", "12.000000\n0.000000\n", ReplayProblem::NotAReplay},
        {"MagicCut", good.substr(0, 5), ReplayProblem::NotAReplay},
        {"OtherGameVersion", encodeReplay(sampleReplay(), "0.9.0"), ReplayProblem::OtherVersion},
        {"OtherFormat", otherFormat, ReplayProblem::OtherVersion},
        {"HeaderCut", good.substr(0, 20), ReplayProblem::Damaged},
        {"StreamCut", good.substr(0, good.size() - 3), ReplayProblem::Damaged},
        {"StreamCorrupt", corrupt, ReplayProblem::Damaged},
        {"BytesAfterTheStream", good + "x", ReplayProblem::Damaged},
    };
}

class Refusal : public ::testing::TestWithParam<RefusalCase> {};

// A refusal gives a kind and a reason, and no passes, so a caller cannot play back part of a
// damaged run.
TEST_P(Refusal, IsNamedAndNothingIsRead) {
    const ReplayReading reading = decodeReplay(GetParam().bytes, "1.0.0");
    EXPECT_EQ(reading.problem, GetParam().problem);
    EXPECT_FALSE(reading.reason.empty());
    EXPECT_TRUE(reading.replay.passes.empty());
}

INSTANTIATE_TEST_SUITE_P(Files, Refusal, ::testing::ValuesIn(refusalCases()),
                         [](const ::testing::TestParamInfo<RefusalCase>& info) {
                             // GoogleTest accepts only letters, digits and underscores here, so
                             // case names have no spaces.
                             return std::string(info.param.name);
                         });

} // namespace
