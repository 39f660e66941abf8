#include "data/background.h"

#include <sys/resource.h>
#include <unistd.h>

namespace data::detail {

Thread::Thread(std::function<void()> job, Priority priority)
    : m_job(std::move(job)), m_priority(priority)
{
    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    // Placement is a matter of speed only: where it cannot be chosen, the
    // thread starts where the scheduler puts it.
    const int here = sched_getcpu();
    if (sched_getaffinity(0, sizeof m_cores, &m_cores) == 0 && here >= 0
        && CPU_ISSET(here, &m_cores) && CPU_COUNT(&m_cores) > 1) {
        cpu_set_t elsewhere = m_cores;
        CPU_CLR(here, &elsewhere);
        m_coresNarrowed =
            pthread_attr_setaffinity_np(&attributes, sizeof elsewhere, &elsewhere) == 0;
    }
    m_started = pthread_create(&m_handle, &attributes, &Thread::run, this) == 0;
    pthread_attr_destroy(&attributes);
}

Thread::~Thread()
{
    if (m_started)
        pthread_join(m_handle, nullptr);
}

void *Thread::run(void *thread)
{
    auto *self = static_cast<Thread *>(thread);
    if (self->m_coresNarrowed)
        sched_setaffinity(0, sizeof self->m_cores, &self->m_cores);
    // On Linux the nice value belongs to each thread; failing leaves it as it was.
    if (self->m_priority == Priority::Lowest)
        setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), 19);
    self->runUnlessTaken();
    return nullptr;
}

} // namespace data::detail
