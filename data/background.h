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

// Runs a job once, on whichever thread comes first: its own thread, or one
// that waits for the result before that thread has taken it up.
class Job
{
public:
    explicit Job(std::function<void()> body) : m_body(std::move(body)) {}
    void runUnlessTaken()
    {
        if (!m_taken.test_and_set())
            m_body();
    }

private:
    std::function<void()> m_body;
    std::atomic_flag m_taken;
};

// A thread that runs a job, started on another core than the caller's when
// there is one: the scheduler puts a new thread on its creator's core, where it
// can wait a scheduler tick or more while the creator is busy. Once running it
// may use every core the caller may. When no thread can be made, the job is
// left to whoever waits. Joined on destruction.
class Thread
{
public:
    Thread(std::shared_ptr<Job> job, Priority priority);
    ~Thread();
    Thread(const Thread &) = delete;
    Thread &operator=(const Thread &) = delete;

private:
    static void *run(void *thread);

    std::shared_ptr<Job> m_job;
    Priority m_priority;
    cpu_set_t m_cores;
    bool m_keepsCores = false;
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
    auto job = std::make_shared<detail::Job>([task] { (*task)(); });
    auto thread = std::make_shared<detail::Thread>(job, priority);
    return std::async(std::launch::deferred, [thread = std::move(thread), job = std::move(job),
                                              result = std::move(result)]() mutable {
        job->runUnlessTaken();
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
