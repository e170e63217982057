#include "modBrowseForFolder.h"

#include "Services.h"

namespace modBrowseForFolder {

QString BrowseForFolder(const QString &sTitle, const QString &sStartFolder)
{
    auto *dialogs = services::dialogs();
    return dialogs ? dialogs->browseForFolder(sTitle, sStartFolder) : QString();
}

} // namespace modBrowseForFolder
