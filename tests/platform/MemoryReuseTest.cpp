// Freed memory must stay with the process for its next allocations: blocks the size of a
// frame's vertex storage, freed, leave their space at the top of the heap rather than going
// back to the system (glibc's defaults would map each such block apart and unmap it on free,
// or trim the heap's top past 128 KB).
#include "platform/MemoryReuse.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <malloc.h>
#include <vector>

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool glibcAllocator = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool glibcAllocator = false;
#else
constexpr bool glibcAllocator = true;
#endif
#else
constexpr bool glibcAllocator = true;
#endif

TEST(MemoryReuse, FreedBlocksStayAtTheTopOfTheHeap) {
    if (!glibcAllocator) {
        GTEST_SKIP() << "the address sanitiser brings an allocator of its own";
    }
    platform::keepFreedMemory();
    constexpr size_t blockSize = 512 * 1024;
    constexpr int blockCount = 16; // 8 MB
    std::vector<void*> blocks;
    blocks.reserve(blockCount); // nothing of its own between the blocks
    // Mappings the rest of the process holds are not this test's business: only new ones are.
    const size_t mappedBefore = mallinfo2().hblks;
    for (int i = 0; i < blockCount; ++i) {
        void* block = std::malloc(blockSize);
        ASSERT_NE(block, nullptr);
        std::memset(block, i, blockSize); // the pages are faulted in, as a frame's are
        blocks.push_back(block);
    }
    EXPECT_EQ(mallinfo2().hblks, mappedBefore) << "blocks got mappings of their own";
    for (auto it = blocks.rbegin(); it != blocks.rend(); ++it) {
        std::free(*it);
    }
    // keepcost: the free space at the top of the heap, kept rather than trimmed.
    const struct mallinfo2 info = mallinfo2();
    EXPECT_GE(info.keepcost, blockSize * blockCount / 2)
        << "freed blocks went back to the system (" << info.keepcost << " bytes kept)";
}

} // namespace
