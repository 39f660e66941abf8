// Work started ahead of need on threads of its own.
#include "data/background.h"

#include <QTest>
#include <QThread>

#include <atomic>
#include <future>
#include <stdexcept>

#include <sys/resource.h>
#include <unistd.h>

using namespace data;

namespace {

int niceOfThisThread()
{
    return getpriority(PRIO_PROCESS, static_cast<id_t>(gettid()));
}

// `work` as started by `start`, once its own thread has taken it up.
template <typename Start, typename Work>
auto takenUpByItsThread(Start start, Work work)
{
    std::promise<void> begun;
    auto future = start([&begun, work] {
        begun.set_value();
        return work();
    });
    begun.get_future().wait();
    return future;
}

} // namespace

class tst_data_background : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void backgroundWorkRunsAloneAtTheLowestPriority();
    void threadsMayUseEveryCoreAndEndWithTheirLastFuture();
    void waitingRunsWorkNotYetBegunOnce();
};

void tst_data_background::backgroundWorkRunsAloneAtTheLowestPriority()
{
    const int before = niceOfThisThread();
    auto start = [](auto work) { return startInBackground(std::move(work)); };
    QCOMPARE(takenUpByItsThread(start, niceOfThisThread).get(), 19);
    // The thread that started it keeps its own.
    QCOMPARE(niceOfThisThread(), before);
}

void tst_data_background::threadsMayUseEveryCoreAndEndWithTheirLastFuture()
{
    // Started away from the caller's core, a thread may then use every core
    // the caller may, and keeps the caller's priority.
    cpu_set_t callers;
    QCOMPARE(sched_getaffinity(0, sizeof callers, &callers), 0);
    auto start = [](auto work) { return startThread(std::move(work)); };
    const auto [cores, threadsNice] = takenUpByItsThread(start, [] {
        cpu_set_t own;
        sched_getaffinity(0, sizeof own, &own);
        return std::pair(own, niceOfThisThread());
    }).get();
    QVERIFY(CPU_EQUAL(&cores, &callers));
    QCOMPARE(threadsNice, niceOfThisThread());

    // A failure reaches whoever waits.
    auto failing = startThread([]() -> int { throw std::runtime_error("no file"); });
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, failing.get());

    // Every shared waiter sees the one result; dropping the last owner waits
    // for the thread, read or not.
    std::atomic<int> running{0};
    std::atomic<int> finished{0};
    const auto work = [&running, &finished] {
        ++running;
        QThread::msleep(20);
        --running;
        ++finished;
        return 7;
    };
    auto shared = startThread(work).share();
    auto copy = shared;
    QCOMPARE(shared.get(), 7);
    QCOMPARE(copy.get(), 7);
    QCOMPARE(running.load(), 0);
    startThread(work);
    QCOMPARE(running.load(), 0);
    QCOMPARE(finished.load(), 2);
}

void tst_data_background::waitingRunsWorkNotYetBegunOnce()
{
    // Whether the waiter or the thread takes it up, the work runs once.
    std::atomic<int> runs{0};
    for (int i = 0; i < 50; ++i) {
        auto result = startInBackground([&runs, i] {
            ++runs;
            return i;
        });
        QCOMPARE(result.get(), i);
    }
    QCOMPARE(runs.load(), 50);
}

QTEST_GUILESS_MAIN(tst_data_background)
#include "tst_data_background.moc"
