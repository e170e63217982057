#pragma once

#include <QString>

namespace modOps {

// Sets the test folder, the test name and every data-file path of the test whose setup file is
// given. False, after the message "The setup file <path> could not be found.", when there is no
// such file; the paths then stay as they were.
bool SetDataFileNames(const QString &setupFile);

} // namespace modOps
