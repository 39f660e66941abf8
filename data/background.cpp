#include "data/background.h"

#include <sys/resource.h>
#include <unistd.h>

namespace data {

void lowerThisThreadsPriority()
{
    // On Linux the nice value belongs to each thread; failing leaves it as it was.
    setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), 19);
}

} // namespace data
