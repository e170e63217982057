#pragma once

namespace platform {

// Raises this process to a high scheduling priority (nice -10). Lacking the right to raise it is
// no failure; false with errno set for any other failure.
bool raiseProcessPriority();

} // namespace platform
