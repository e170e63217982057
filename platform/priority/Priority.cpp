#include "priority/Priority.h"

#include <cerrno>
#include <sys/resource.h>

namespace platform {

bool raiseProcessPriority()
{
    errno = 0;
    if (setpriority(PRIO_PROCESS, 0, -10) == 0)
        return true;
    // An ordinary user may not go below nice 0; the program then runs at normal priority.
    return errno == EACCES || errno == EPERM;
}

} // namespace platform
