// The safe file reader every loader uses: what it refuses and how it says so, that it never
// waits on what it opens, and that it reads exactly what the file's size says.
#include "platform/RegularFile.h"
#include "platform/AtomicFile.h"
#include "support/HostileFiles.h"
#include "support/TempRunDir.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

using platform::FileProblem;
using platform::RegularFile;

// Reads and replaces files through readRegularFile, RegularFile and writeFileAtomically, using
// ordinary, missing and hostile paths, and checks the result, the console line and what is left on
// disk. RegularFile::open either holds a descriptor and the size found at that moment, or a
// problem with its reason; readAt stays within that size. readRegularFile delivers the whole
// contents in one call and prints the refusal. The tests share this limit, small enough that a
// file of exactly the cap is cheap to make.
constexpr std::uint64_t cap = 4096;

// Returns what body prints. Body returns nothing, so callers pass results out through captured
// variables. It must not start a capture of its own, since GoogleTest allows one at a time.
std::string captureStdout(const std::function<void()>& body) {
    ::testing::internal::CaptureStdout();
    body();
    return ::testing::internal::GetCapturedStdout();
}

TEST(RegularFile, RefusesWhatIsNotARegularFileAtOnceWithOneLineNamingIt) {
    test::TempRunDir dir(false);
    for (const test::HostileCase& c : test::hostileCases()) {
        SCOPED_TRACE(c.name);
        const std::string path = dir.file("asset.bin");
        test::makeHostile(c.kind, path, cap);
        const std::string before = test::describePath(path);

        // Both outputs start with values the test does not expect, so a call that leaves them
        // untouched fails the checks below.
        FileProblem problem = FileProblem::None;
        std::string bytes = "left from before";
        std::string output;
        test::mustReturnWithin(std::chrono::seconds(30), std::string("reading a ") + c.name, [&] {
            output = captureStdout([&] { problem = platform::readRegularFile(path, cap, bytes); });
        });
        EXPECT_EQ(problem, c.kind == test::HostileKind::OverCap ? FileProblem::TooLarge
                                                                : FileProblem::NotRegular);
        EXPECT_EQ(output, test::refusalLine(c.kind, path, cap) + "\n");
        // A refusal also empties the buffer, so a caller that ignores the result does not go on
        // with old contents.
        EXPECT_EQ(bytes, "");
        EXPECT_EQ(test::describePath(path), before);

        // Opens the same path directly, to check that the reason is available without going
        // through readRegularFile.
        const RegularFile file = RegularFile::open(path, cap);
        EXPECT_FALSE(file.isOpen());
        EXPECT_EQ(file.reason(), test::hostileReason(c.kind, cap));
        test::removeHostile(path);
    }
}

// On Linux, open() on a socket's path fails, so its kind cannot be learned from an opened
// descriptor.
TEST(RegularFile, ASocketIsNamedThoughItCannotBeOpened) {
    test::TempRunDir dir(false);
    const std::string path = dir.file("asset.sock");
    const int listening = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(listening, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // Strictly less leaves room for the closing zero, which the zero-initialised address already
    // holds.
    ASSERT_LT(path.size(), sizeof address.sun_path);
    path.copy(address.sun_path, path.size());
    // Binding is what creates the socket's entry in the folder; no listen call is needed for that.
    ASSERT_EQ(::bind(listening, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    const RegularFile file = RegularFile::open(path, cap);
    ::close(listening);
    EXPECT_EQ(file.problem(), FileProblem::NotRegular);
    EXPECT_EQ(file.refusalLine(),
              "No se puede leer " + path + ": es un socket, no un fichero normal");
}

TEST(RegularFile, AMissingFileIsReportedToTheCallerOnly) {
    test::TempRunDir dir(false);
    std::string bytes;
    FileProblem problem = FileProblem::None;
    // A missing file prints nothing, since it can be normal, as on a first start without settings;
    // the caller learns of it through the returned problem.
    EXPECT_EQ(captureStdout([&] {
                  problem = platform::readRegularFile(dir.file("nothing.txt"), cap, bytes);
              }),
              "");
    EXPECT_EQ(problem, FileProblem::Missing);
    EXPECT_EQ(RegularFile::open(dir.file("nothing.txt"), cap).refusalLine(), "");
}

// The cap is inclusive: 4096 bytes are accepted. The old buffer contents must be replaced, even by
// an empty file.
TEST(RegularFile, ReadsAWholeFileUpToExactlyTheCap) {
    test::TempRunDir dir(false);
    const struct {
        const char* name;
        std::string contents;
    } cases[] = {
        {"empty", ""}, {"text", "1024 768 1\n"}, {"exactly the cap", std::string(cap, 'x')}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        dir.write("file", c.contents);
        std::string bytes = "left from before";
        EXPECT_EQ(platform::readRegularFile(dir.file("file"), cap, bytes), FileProblem::None);
        EXPECT_EQ(bytes, c.contents);
    }
}

TEST(RegularFile, NeverReadsPastTheSizeItWasOpenedWith) {
    test::TempRunDir dir(false);
    dir.write("growing", "0123456789");
    RegularFile file = RegularFile::open(dir.file("growing"), cap);
    ASSERT_TRUE(file.isOpen());
    EXPECT_EQ(file.size(), 10u);
    // Written after the open, so the descriptor now sees a longer file while the recorded size
    // stays 10.
    dir.write("growing", "0123456789 and what an endless writer adds after the open");
    char buffer[64] = {};
    EXPECT_EQ(file.readAt(0, buffer, sizeof buffer), std::optional<std::size_t>(10));
    // The buffer was zeroed and ten bytes were filled, so the eleventh ends the string.
    EXPECT_EQ(std::string(buffer), "0123456789");
    EXPECT_EQ(file.readAt(4, buffer, 3), std::optional<std::size_t>(3));
    EXPECT_EQ(file.readAt(10, buffer, 5), std::optional<std::size_t>(0));
    // Adding 5 to the largest 64-bit offset would wrap round to 4, which looks like a position
    // inside the file. The result must be zero bytes, as for any offset at or past the end.
    EXPECT_EQ(file.readAt(~std::uint64_t(0), buffer, 5), std::optional<std::size_t>(0));

    // Cut shorter than it was: the read ends where the file now does.
    ASSERT_EQ(::truncate(dir.file("growing").c_str(), 6), 0);
    EXPECT_EQ(file.readAt(0, buffer, sizeof buffer), std::optional<std::size_t>(6));
}

TEST(RegularFile, ReleaseHandsTheDescriptorOverAndClosesNothing) {
    test::TempRunDir dir(false);
    dir.write("track", "data");
    // Declared outside the blocks so the descriptor can be tested after the object's destructor
    // has run.
    int fd = -1;
    {
        RegularFile file = RegularFile::open(dir.file("track"), cap);
        ASSERT_TRUE(file.isOpen());
        fd = file.release();
        EXPECT_FALSE(file.isOpen());
    }
    ASSERT_GE(fd, 0);
    EXPECT_NE(::fcntl(fd, F_GETFD), -1) << "the released descriptor is still open";
    EXPECT_EQ(::fcntl(fd, F_GETFL) & O_NONBLOCK, 0) << "and reads block as usual";
    // After release the caller owns the descriptor and has to close it.
    EXPECT_EQ(::close(fd), 0);

    // Without release, the object closes it.
    {
        RegularFile file = RegularFile::open(dir.file("track"), cap);
        fd = file.descriptor();
    }
    // Checked straight after the block, because the next file opened could be given the same
    // number. Unlike release, descriptor() leaves ownership with the object.
    EXPECT_EQ(::fcntl(fd, F_GETFD), -1);
}

// The bare file name is looked up in the working folder, so this test needs the run folder as the
// current one.
TEST(AtomicFile, NeverReplacesWhatIsNotARegularFile) {
    test::TempRunDir dir;
    for (const test::HostileCase& c : test::hostileCases()) {
        if (c.kind == test::HostileKind::OverCap) {
            continue; // a regular file: a save replaces it as any other
        }
        SCOPED_TRACE(c.name);
        test::makeHostile(c.kind, dir.file("puntuaciones.txt"), cap);
        const std::string before = test::describePath(dir.file("puntuaciones.txt"));
        // Starts as true so that a refusal has to set it to false.
        bool written = true;
        const std::string output = captureStdout(
            [&] { written = platform::writeFileAtomically("puntuaciones.txt", "12.000000\n"); });
        EXPECT_FALSE(written);
        EXPECT_EQ(output, "No se guarda puntuaciones.txt: " + test::hostileReason(c.kind, cap) +
                              "; se deja como esta\n");
        EXPECT_EQ(test::describePath(dir.file("puntuaciones.txt")), before);
        test::removeHostile(dir.file("puntuaciones.txt"));
    }
}

} // namespace
