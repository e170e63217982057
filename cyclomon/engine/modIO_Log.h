#pragma once

#include <QString>

namespace modIO {

// Appends "<message> at <date> <time>" to the program log TestLogs/TestLog.txt in the data
// root. With newLog the older logs first move up one generation (TestLog.txt becomes
// TestLog1.txt, ... up to TestLog20.txt; the oldest is dropped). An empty or blank message
// writes nothing; any failure loses the entry silently.
void WriteTestLog(const QString &message, bool newLog = false);

} // namespace modIO
