#pragma once

#include <QString>

namespace enginepaths {

// The path of the file of that name in the folder, matched without regard to case; folder/name
// when there is none, so that a file created there gets the exact name.
QString FindFixedName(const QString &folder, const QString &name);

} // namespace enginepaths
