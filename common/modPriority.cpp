#include "modPriority.h"

#include "VbError.h"
#include "modUtils.h"
#include "priority/Priority.h"

#include <cerrno>
#include <cstring>

namespace modPriority {

void SetPriority()
{
    if (platform::raiseProcessPriority())
        return;
    constexpr int32_t kPriorityNotSet = 30010;
    vb::SetErr(kPriorityNotSet, QString::fromLocal8Bit(std::strerror(errno)));
    modUtils::ShowError(0, QStringLiteral("modSetPriority.SetPriority"), QString());
}

} // namespace modPriority
