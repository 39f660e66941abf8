#include "app/heap.h"

#include <cstdlib>

#ifdef __GLIBC__
#include <malloc.h>
#include <unistd.h>
#endif

namespace heap {

#ifdef __GLIBC__
namespace {

// The largest block glibc itself would come to keep on the heap.
constexpr std::size_t kLargestHeapBlock = 4 * 1024 * 1024 * sizeof(long);
// Free heap top kept rather than given back to the system.
constexpr std::size_t kKeptFree = std::size_t(8) << 20;

bool keepLargeBlocksOnTheHeap()
{
    return mallopt(M_MMAP_THRESHOLD, int(kLargestHeapBlock)) == 1
           && mallopt(M_TRIM_THRESHOLD, int(kKeptFree)) == 1;
}

} // namespace
#endif

void setUp()
{
#ifdef __GLIBC__
    mallopt(M_TOP_PAD, 1 << 20);
    keepLargeBlocksOnTheHeap();
#endif
}

void faultIn(std::size_t bytes, const std::function<bool()> &enough)
{
#ifdef __GLIBC__
    const std::size_t page = std::size_t(sysconf(_SC_PAGESIZE));
    if (bytes == 0 || 2 * bytes > kKeptFree || !keepLargeBlocksOnTheHeap())
        return;
    // Freed, the block rejoins the heap's top, which later blocks are cut from,
    // lowest address first. Volatile: the stores must happen though nobody
    // reads them.
    auto *block = static_cast<volatile char *>(std::malloc(bytes));
    if (!block)
        return;
    for (std::size_t at = 0; at < bytes && !enough(); at += page)
        block[at] = 0;
    std::free(const_cast<char *>(block));
#else
    (void)bytes;
    (void)enough;
#endif
}

} // namespace heap
