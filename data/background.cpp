#include "data/background.h"

#include <sys/resource.h>
#include <system_error>
#include <unistd.h>

namespace data {

void lowerThisThreadsPriority()
{
    // On Linux the nice value belongs to each thread; failing leaves it as it was.
    setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), 19);
}

namespace detail {

Thread::Thread(std::function<void()> body, Priority priority)
    : m_body(std::move(body)), m_priority(priority)
{
    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    // Placement is a matter of speed only: where it cannot be chosen, the
    // thread starts where the scheduler puts it.
    m_keepsCores = sched_getaffinity(0, sizeof m_cores, &m_cores) == 0;
    const int here = sched_getcpu();
    if (m_keepsCores && here >= 0 && CPU_ISSET(here, &m_cores) && CPU_COUNT(&m_cores) > 1) {
        cpu_set_t elsewhere = m_cores;
        CPU_CLR(here, &elsewhere);
        pthread_attr_setaffinity_np(&attributes, sizeof elsewhere, &elsewhere);
    }
    const int error = pthread_create(&m_handle, &attributes, &Thread::run, this);
    pthread_attr_destroy(&attributes);
    if (error != 0)
        throw std::system_error(error, std::generic_category(), "pthread_create");
}

Thread::~Thread()
{
    pthread_join(m_handle, nullptr);
}

void *Thread::run(void *thread)
{
    auto *self = static_cast<Thread *>(thread);
    if (self->m_keepsCores)
        sched_setaffinity(0, sizeof self->m_cores, &self->m_cores);
    if (self->m_priority == Priority::Lowest)
        lowerThisThreadsPriority();
    self->m_body();
    return nullptr;
}

} // namespace detail
} // namespace data
