// glibc's allocator: the free space kept at the top of the heap before it is trimmed, and the
// size from which a block gets its own mapping (unmapped, and so faulted in again, when freed).
#include "platform/MemoryReuse.h"

#include <malloc.h>

namespace platform {

namespace {
// Far more than a frame frees. What is kept was in use a moment before, so the peak stays.
constexpr int keptAtTop = 64 * 1024 * 1024;
constexpr int ownMappingFrom = 32 * 1024 * 1024; // glibc's largest on 64 bits
} // namespace

void keepFreedMemory() {
    mallopt(M_TRIM_THRESHOLD, keptAtTop);
    mallopt(M_MMAP_THRESHOLD, ownMappingFrom);
}

} // namespace platform
