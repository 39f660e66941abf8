#pragma once

#include <functional>
#include <future>
#include <memory>
#include <type_traits>
#include <utility>

#include <pthread.h>
#include <sched.h>

namespace data {

// Gives the calling thread the lowest scheduling priority.
void lowerThisThreadsPriority();

enum class Priority { Normal, Lowest };

namespace detail {

// A thread that runs `body` once, started on another core than the caller's
// when there is one: the scheduler puts a new thread on its creator's core,
// where it can wait a scheduler tick or more while the creator is busy. Once
// running it may use every core the caller may. Joined on destruction.
class Thread
{
public:
    Thread(std::function<void()> body, Priority priority);
    ~Thread();
    Thread(const Thread &) = delete;
    Thread &operator=(const Thread &) = delete;

private:
    static void *run(void *thread);

    std::function<void()> m_body;
    Priority m_priority;
    cpu_set_t m_cores;
    bool m_keepsCores = false;
    pthread_t m_handle{};
};

} // namespace detail

// Starts `work` on a thread of its own at once (see detail::Thread). The
// future's last owner, once gone, waits for the thread to end.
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
                          return result.get();
                      });
}

// Starts `work` on a new thread at the lowest priority: work done ahead of
// need, which takes the cores the windows leave idle and never slows them
// down. Whoever waits for the result lends it its core.
template <typename Work>
auto startInBackground(Work work) -> std::future<std::invoke_result_t<Work>>
{
    return startThread(std::move(work), Priority::Lowest);
}

} // namespace data
