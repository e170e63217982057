#include "EnginePaths.h"

#include "modUtils.h"

namespace enginepaths {

// The path of the named file in the folder, matched without regard to case.
QString FindFixedName(const QString &folder, const QString &name)
{
    const QString exact = folder + QLatin1Char('/') + name;
    const QString found = modUtils::FindFileNoCase(exact);
    return found.isEmpty() ? exact : found;
}

} // namespace enginepaths
