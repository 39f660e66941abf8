#pragma once

#include <future>
#include <type_traits>
#include <utility>

namespace data {

// Gives the calling thread the lowest scheduling priority.
void lowerThisThreadsPriority();

// Starts `work` on a new thread at the lowest priority: work done ahead of
// need, which takes the cores the windows leave idle and never slows them
// down. Whoever waits for the result lends it its core.
template <typename Work>
auto startInBackground(Work work) -> std::future<std::invoke_result_t<Work>>
{
    return std::async(std::launch::async, [work = std::move(work)]() mutable {
        lowerThisThreadsPriority();
        return work();
    });
}

} // namespace data
