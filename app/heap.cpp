#include "app/heap.h"

#include <climits>
#include <cstdlib>

#ifdef __GLIBC__
#include <malloc.h>
#include <unistd.h>
#endif

namespace heap {

void growInStepsOf(std::size_t bytes)
{
#ifdef __GLIBC__
    if (bytes < INT_MAX)
        mallopt(M_TOP_PAD, int(bytes));
#else
    (void)bytes;
#endif
}

void faultIn(std::size_t bytes, const std::function<bool()> &enough)
{
#ifdef __GLIBC__
    const std::size_t page = std::size_t(sysconf(_SC_PAGESIZE));
    if (bytes == 0 || bytes >= INT_MAX / 2)
        return;
    // Blocks as large as this one (with the allocator's own few bytes) come
    // from the heap, and a free top that large is kept instead of being given
    // back to the system.
    mallopt(M_MMAP_THRESHOLD, int(bytes + page));
    mallopt(M_TRIM_THRESHOLD, int(2 * bytes));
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
