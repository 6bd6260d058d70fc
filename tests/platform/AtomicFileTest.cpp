// Replacing a file atomically: the new contents land whole, or the old file stays; a save
// also clears what saves killed half-way left behind, and nothing else.
#include "platform/AtomicFile.h"
#include "support/FileSizeLimit.h"
#include "support/TempRunDir.h"

#include <algorithm>
#include <fcntl.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Checks platform::writeFileAtomically by its visible effects: its return value, the target's
// contents and the names left in the folder. Tests work inside a test::TempRunDir and partly pass
// bare names such as "opciones.txt", which match dir.read only while the working directory is the
// play folder. namesIn returns the complete listing, sorted because directory iteration has no
// fixed order, so comparing it with a single name also proves that no temporary file stayed
// behind. makeOlder backdates planted files, so the stale-file test need not wait for them to age.
std::vector<std::string> namesIn(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

// Sets a file's (or a link's own) modification time `seconds` into the past.
void makeOlder(const std::string& path, int seconds) {
    // File times are wall-clock times, hence CLOCK_REALTIME. Slot 0 is the access time and slot 1
    // the modification time; both get the same past value.
    timespec times[2];
    ::clock_gettime(CLOCK_REALTIME, &times[0]);
    times[0].tv_sec -= seconds;
    times[1] = times[0];
    // Without AT_SYMLINK_NOFOLLOW the link's target would be aged and the link would stay fresh,
    // so the "tmpLinked" row would no longer test a stale link. A failed ASSERT leaves only this
    // helper, not the calling test.
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW), 0) << path;
}

TEST(AtomicFile, ReplacesContentsAndLeavesNoTemporaryFiles) {
    test::TempRunDir dir;
    dir.write("puntuaciones.txt", "old\n");
    ASSERT_TRUE(platform::writeFileAtomically("puntuaciones.txt", "new\n"));
    EXPECT_EQ(dir.read("puntuaciones.txt"), "new\n");
    EXPECT_EQ(namesIn(dir.playDir()), std::vector<std::string>{"puntuaciones.txt"});
}

TEST(AtomicFile, FailedWriteKeepsTheOldFile) {
    test::TempRunDir dir;
    // 20 bytes, well under the 64-byte limit, while the 4096 bytes of new contents go far past it.
    const std::string old = "41.500000\n12.250000\n";
    dir.write("puntuaciones.txt", old);
    // The disk "fills up" 64 bytes into the new contents.
    std::optional<std::string> result = test::runWithFileSizeLimit(64, [] {
        bool written = platform::writeFileAtomically("puntuaciones.txt", std::string(4096, '7'));
        return std::string(written ? "written" : "refused");
    });
    // Dereferencing an empty optional is undefined, so the test must stop here when no result came
    // back.
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(*result, "refused");
    EXPECT_EQ(dir.read("puntuaciones.txt"), old);
    EXPECT_EQ(namesIn(dir.playDir()), std::vector<std::string>{"puntuaciones.txt"})
        << "the half-written temporary file is removed";
}

TEST(AtomicFile, RenameOntoAFolderOrIntoAMissingOneFails) {
    test::TempRunDir dir;
    // A directory cannot be replaced by a file: the rename fails after the data was written.
    fs::create_directory(dir.file("blocked"));
    // The listing at the end shows top-level names only, so "inside" is checked by reading it.
    dir.write("blocked/inside", "x");
    EXPECT_FALSE(platform::writeFileAtomically(dir.file("blocked"), "new\n"));
    EXPECT_TRUE(fs::is_directory(dir.file("blocked")));
    EXPECT_EQ(dir.read("blocked/inside"), "x");
    EXPECT_FALSE(platform::writeFileAtomically(dir.file("missing/puntuaciones.txt"), "new\n"));
    EXPECT_EQ(namesIn(dir.playDir()), std::vector<std::string>{"blocked"});
}

enum class Kind { File, Folder, Link };

// One planted file: its name, what it is, its age in seconds when planted, and whether the save
// must delete it.
struct LeftOver {
    const char* name;
    Kind kind;
    int ageSeconds;
    bool removed;
};

TEST(AtomicFile, ASaveRemovesOnlyItsOwnStaleTemporaryFiles) {
    // A minute past the limit puts these rows clearly on the stale side. The young row sits 30
    // seconds short of it, so the save has to run within 30 seconds of planting or that file
    // becomes stale too.
    const int old = platform::staleTemporaryAge + 60;
    // Rows differ from a removable file in one respect each: age, base name, suffix length, suffix
    // characters or kind. "tmpFolder" and "tmpLinked" carry six valid suffix characters and are
    // old enough, so only their kind keeps them. A new row with removed set to true also changes
    // the count in the expected message below.
    const LeftOver leftOvers[] = {
        {"opciones.txt.tmpAb3XyZ", Kind::File, old, true},
        {"opciones.txt.tmp000000", Kind::File, old, true},
        {"opciones.txt.tmpzzzzzz", Kind::File, 100 * 24 * 3600, true},
        // Another process saving the same file at this moment.
        {"opciones.txt.tmpQwErTy", Kind::File, 0, false},
        {"opciones.txt.tmpQwErTz", Kind::File, platform::staleTemporaryAge - 30, false},
        // Not ours, or not of exactly our pattern.
        {"puntuaciones.txt.tmpAb3XyZ", Kind::File, old, false},
        {"opciones.txt.tmpAb3XyZ7", Kind::File, old, false},
        {"opciones.txt.tmpAb3Xy", Kind::File, old, false},
        {"opciones.txt.tmp-b3XyZ", Kind::File, old, false},
        {"opciones.txt.tmpAb3Xy.", Kind::File, old, false},
        {"xopciones.txt.tmpAb3XyZ", Kind::File, old, false},
        {"opciones.txt.tmp", Kind::File, old, false},
        {"opciones.txt.bak", Kind::File, old, false},
        {"opciones.txt.tmpFolder", Kind::Folder, old, false},
        {"opciones.txt.tmpLinked", Kind::Link, old, false},
    };
    test::TempRunDir dir;
    dir.write("opciones.txt", "old\n");
    dir.write("linked-to", "kept\n");
    for (const LeftOver& left : leftOvers) {
        switch (left.kind) {
        case Kind::File:
            dir.write(left.name, "half");
            break;
        case Kind::Folder:
            fs::create_directory(dir.file(left.name));
            break;
        case Kind::Link:
            // The target is relative to the link's own folder, so it names the "linked-to" file
            // written above.
            fs::create_symlink("linked-to", dir.file(left.name));
            break;
        }
        // Ageing comes after creation, since creating or writing the entry sets its time to now.
        makeOlder(dir.file(left.name), left.ageSeconds);
    }

    testing::internal::CaptureStdout();
    ASSERT_TRUE(platform::writeFileAtomically("opciones.txt", "new\n"));
    std::string printed = testing::internal::GetCapturedStdout();

    EXPECT_EQ(dir.read("opciones.txt"), "new\n");
    for (const LeftOver& left : leftOvers) {
        // symlink_status looks at the link itself; a plain exists would follow it and answer for
        // "linked-to".
        EXPECT_EQ(fs::exists(fs::symlink_status(dir.file(left.name))), !left.removed) << left.name;
    }
    EXPECT_EQ(dir.read("linked-to"), "kept\n");
    EXPECT_NE(printed.find("Se borran 3 ficheros temporales abandonados de opciones.txt\n"),
              std::string::npos)
        << printed;
}

TEST(AtomicFile, TwoProcessesSavingTheSameFileBothSucceed) {
    test::TempRunDir dir;
    const int saves = 40;
    // Equal lengths and different letters: a file mixed from both writers would match neither
    // string.
    const std::string mine(100, 'a');
    const std::string theirs(100, 'b');
    pid_t other = ::fork();
    ASSERT_GE(other, 0);
    // The child counts failures itself and passes them on through its exit status, since
    // expectations failing in its memory would not reach the parent. Leaving by _exit runs no
    // destructors or exit handlers, so the child neither destroys its copy of dir nor goes on with
    // the remaining tests.
    if (other == 0) {
        int failed = 0;
        for (int i = 0; i < saves; ++i) {
            failed += platform::writeFileAtomically("opciones.txt", theirs) ? 0 : 1;
        }
        ::_exit(failed == 0 ? 0 : 1);
    }
    int failed = 0;
    for (int i = 0; i < saves; ++i) {
        failed += platform::writeFileAtomically("opciones.txt", mine) ? 0 : 1;
    }
    int status = 0;
    // The folder is inspected only after the child has ended; before that, one of its temporary
    // files could still be in the listing.
    ASSERT_EQ(::waitpid(other, &status, 0), other);
    EXPECT_EQ(failed, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << "the other process's saves failed";
    // Which process saves last is up to the scheduler, so either content is right.
    std::string last = dir.read("opciones.txt");
    EXPECT_TRUE(last == mine || last == theirs) << last;
    EXPECT_EQ(namesIn(dir.playDir()), std::vector<std::string>{"opciones.txt"});
}

} // namespace
