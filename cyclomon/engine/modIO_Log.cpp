#include "modIO_Log.h"

#include "modMain.h"

#include "folders/SpecialFolders.h"
#include "modProgramLog.h"

namespace modIO {

// Appends one entry to the program log; with newLog the older logs move up one generation first.
void WriteTestLog(const QString &message, bool newLog)
{
    // Before start-up has set the data root (a tool, a test), the log still goes there and
    // never into the working folder.
    QString root = modMain::gsSettingsDir;
    while (root.endsWith(QLatin1Char('/')))
        root.chop(1);
    if (root.isEmpty())
        root = platform::dataRoot();
    modProgramLog::Write(modProgramLog::FolderOf(root), message, newLog);
}

} // namespace modIO
