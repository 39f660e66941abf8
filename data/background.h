#pragma once

#include <atomic>
#include <functional>
#include <future>
#include <memory>
#include <type_traits>
#include <utility>

#include <pthread.h>
#include <sched.h>

namespace data {

enum class Priority { Normal, Lowest };

namespace detail {

// A thread that runs a job once: the job is run by whichever comes first, the
// thread itself or one that waits for the result before the thread has taken
// it up. Started on another core than the caller's when there is one: the
// scheduler puts a new thread on its creator's core, where it can wait a
// scheduler tick or more while the creator is busy. Once running it may use
// every core the caller may. When no thread can be made, the job is left to
// whoever waits. Joined on destruction.
class Thread
{
public:
    Thread(std::function<void()> job, Priority priority);
    ~Thread();
    Thread(const Thread &) = delete;
    Thread &operator=(const Thread &) = delete;

    void runUnlessTaken()
    {
        if (!m_taken.test_and_set())
            m_job();
    }

private:
    static void *run(void *thread);

    std::function<void()> m_job;
    std::atomic_flag m_taken;
    Priority m_priority;
    cpu_set_t m_cores;
    bool m_coresNarrowed = false; // started away from the caller's core
    pthread_t m_handle{};
    bool m_started = false;
};

} // namespace detail

// Starts `work` on a thread of its own at once (see detail::Thread). Waiting
// for the result runs the work on the waiting thread when its own has not
// taken it up yet, so the wait never outlasts the work. The future is a
// deferred one: wait_for and wait_until cannot tell whether it is ready. Its
// last owner, once gone, waits for the thread to end.
template <typename Work>
auto startThread(Work work, Priority priority = Priority::Normal)
    -> std::future<std::invoke_result_t<Work>>
{
    using Result = std::invoke_result_t<Work>;
    auto task = std::make_shared<std::packaged_task<Result()>>(std::move(work));
    auto result = task->get_future();
    auto thread = std::make_shared<detail::Thread>([task] { (*task)(); }, priority);
    return std::async(std::launch::deferred,
                      [thread = std::move(thread), result = std::move(result)]() mutable {
                          thread->runUnlessTaken();
                          return result.get();
                      });
}

// Starts `work` on a new thread at the lowest priority: work done ahead of
// need, which takes the cores the windows leave idle and never slows them
// down. Whoever waits for work not yet begun does it at their own priority.
template <typename Work>
auto startInBackground(Work work) -> std::future<std::invoke_result_t<Work>>
{
    return startThread(std::move(work), Priority::Lowest);
}

} // namespace data
