#pragma once

#include <QString>

namespace modProgramLog {

// Appends "<message> at <date> <time>" to TestLog.txt in the log folder (ending in "/"), which
// is made when missing. With newLog the older logs first move up one generation (TestLog.txt
// becomes TestLog1.txt, ... up to TestLog20.txt; the oldest is dropped). An empty or blank
// message writes nothing; any failure loses the entry silently. Cyclomon writes its program log
// through it, and Durascope the few lines it has for the same log.
void Write(const QString &folder, const QString &message, bool newLog = false);

// The program log's folder of a data root (no trailing "/"), ending in "/".
QString FolderOf(const QString &dataRoot);

} // namespace modProgramLog
