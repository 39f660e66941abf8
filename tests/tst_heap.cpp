// The heap made resident ahead of the windows' first allocations.
#include "app/heap.h"

#include <QTest>

#include <cstdlib>
#include <vector>

#include <sys/resource.h>
#include <unistd.h>

namespace {

long pageFaultsOfThisThread()
{
    rusage usage{};
    getrusage(RUSAGE_THREAD, &usage);
    return usage.ru_minflt;
}

// Page faults taken while blocks of the given sizes are allocated, all at
// once, and every page of them written.
long faultsToFill(const std::vector<std::size_t> &sizes)
{
    const std::size_t page = std::size_t(sysconf(_SC_PAGESIZE));
    std::vector<volatile char *> blocks(sizes.size(), nullptr);
    const long before = pageFaultsOfThisThread();
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        blocks[i] = static_cast<volatile char *>(std::malloc(sizes[i]));
        for (std::size_t at = 0; at < sizes[i]; at += page)
            blocks[i][at] = 1;
        blocks[i][sizes[i] - 1] = 1;
    }
    const long faults = pageFaultsOfThisThread() - before;
    for (auto *block : blocks)
        std::free(const_cast<char *>(block));
    return faults;
}

constexpr std::size_t kMiB = std::size_t(1) << 20;

} // namespace

class tst_heap : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
        QSKIP("the heap is the address sanitizer's in this build");
#endif
#endif
#if !defined(__GLIBC__) || defined(__SANITIZE_ADDRESS__)
        QSKIP("the heap is glibc's only in a build without the address sanitizer");
#endif
    }

    // Runs first, before any large block has come and gone: glibc has not
    // yet moved its own limits.
    void laterAllocationsTakeNoPageFaults()
    {
        heap::faultIn(4 * kMiB, [] { return false; });
        // A block larger than glibc's usual 128 KiB limit for the heap, the
        // size of a window's backing store, and many small ones: 512 pages.
        std::vector<std::size_t> sizes(2048, 512);
        sizes.insert(sizes.begin(), kMiB);
        QVERIFY(faultsToFill(sizes) < 16);
    }

    void stopsOnceItIsEnough()
    {
        // What the test above made resident is taken first.
        void *resident = std::malloc(4 * kMiB);
        const long before = pageFaultsOfThisThread();
        heap::faultIn(4 * kMiB, [] { return true; });
        const long faults = pageFaultsOfThisThread() - before;
        std::free(resident);
        QVERIFY(faults < 16); // 1024 pages, had it gone on
    }
};

QTEST_APPLESS_MAIN(tst_heap)
#include "tst_heap.moc"
