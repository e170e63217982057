#pragma once

#include <QString>

namespace modBrowseForFolder {

// Lets the operator choose a folder, opening at the start folder; "" when cancelled.
QString BrowseForFolder(const QString &sTitle, const QString &sStartFolder);

} // namespace modBrowseForFolder
