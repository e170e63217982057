#pragma once

#include <QString>

#include <cstdint>

// The appended files of a test (the data history and the cycle file) grow by one block per data
// cycle. A kill or power cut in the middle of an append can leave the last block cut short; these
// routines cut such a file back to the end of its last whole block, so that a restart neither
// misreads it nor appends after a broken line. Nothing whole is removed.
namespace modIO {

// The length the data history has without a block cut short at its end: the whole file when it
// ends with a line end, else the start of the cycle block or restart lines that were cut.
int64_t WholeHistoryLength(const QByteArray &tail, int64_t tailStart);
// The same for the cycle file, whose records end in CR CR LF after header lines ending in CR LF.
int64_t WholeCycleFileLength(const QByteArray &tail, int64_t tailStart);

// Cuts the data history (bHistory) or the cycle file back to its last whole block, and writes a
// line in the program log when it did. False when the file needed cutting and could not be cut.
bool CutBackTornAppend(const QString &sPath, bool bHistory);

} // namespace modIO
