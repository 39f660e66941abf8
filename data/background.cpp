#include "data/background.h"

#include <sys/resource.h>
#include <unistd.h>

namespace data::detail {

namespace {

// The idle policy runs the thread only on a core nothing else wants: a thread
// of any other policy that wakes takes the core at once. A thread at nice 19
// kept it for up to a scheduler slice (a millisecond or more) before the
// window's own thread, waking from a short wait, had it back. Where the
// policy is missing, nice 19. Both are the thread's own; failing leaves it
// as it was.
void lowerThisThreadsPriority()
{
#ifdef SCHED_IDLE
    const sched_param none{};
    if (pthread_setschedparam(pthread_self(), SCHED_IDLE, &none) == 0)
        return;
#endif
    setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), 19);
}

} // namespace

Thread::Thread(std::shared_ptr<Job> job, Priority priority)
    : m_job(std::move(job)), m_priority(priority)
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
    if (self->m_keepsCores)
        sched_setaffinity(0, sizeof self->m_cores, &self->m_cores);
    if (self->m_priority == Priority::Lowest)
        lowerThisThreadsPriority();
    self->m_job->runUnlessTaken();
    return nullptr;
}

} // namespace data::detail
