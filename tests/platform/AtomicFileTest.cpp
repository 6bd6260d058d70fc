// Replacing a file atomically: the new contents land whole, or the old file stays.
#include "platform/AtomicFile.h"
#include "support/TempRunDir.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace {

TEST(AtomicFile, ReplacesContentsAndLeavesNoTemporaryFiles) {
    test::TempRunDir dir;
    dir.write("puntuaciones.txt", "old\n");
    ASSERT_TRUE(platform::writeFileAtomically("puntuaciones.txt", "new\n"));
    EXPECT_EQ(dir.read("puntuaciones.txt"), "new\n");
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir.playDir())) {
        (void)entry;
        ++files;
    }
    EXPECT_EQ(files, 1);
}

TEST(AtomicFile, FailedWriteKeepsTheOldFile) {
    test::TempRunDir dir;
    dir.write("puntuaciones.txt", "old\n");
    // A directory cannot be replaced by a file: the rename fails after the data was written.
    std::filesystem::create_directory(dir.file("blocked"));
    dir.write("blocked/inside", "x");
    EXPECT_FALSE(platform::writeFileAtomically(dir.file("blocked"), "new\n"));
    EXPECT_TRUE(std::filesystem::is_directory(dir.file("blocked")));
    EXPECT_EQ(dir.read("puntuaciones.txt"), "old\n");
    EXPECT_FALSE(platform::writeFileAtomically(dir.file("missing/puntuaciones.txt"), "new\n"));
}

} // namespace
