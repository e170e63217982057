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

// A data cycle's records write the event file, its grid, the last-mechanical-cycle file, the tally
// log, the history, the cycle file and the temperature history before the setup file counts the
// cycle. Until it does, the replaced ones among them are kept as they were after the cycle the
// setup file counts, in the folder Backups/.cycle<n>; a start whose setup file still counts that
// cycle puts them back, and the appended ones lose the uncounted cycle's block or record (cut off
// and kept in Backups/<name>_txt.cut and Backups/<name>_cyc.cut). So whatever the moment of a
// kill or a power cut, a restart finds every file as it was after the cycle the setup file counts.

// Keeps the replaced files of the records as they are after cycle lngCounted. False (with a line
// in the program log) when they could not be kept; the records go on without.
bool KeepCountedVersions(int32_t lngCounted);
// Lets the kept files go, once the setup file counts the cycle whose records replaced them.
void DropCountedVersions();
// At a start: when the files kept belong to lngCounted, the cycle the setup file counts, puts
// them back (a file that was not there then is removed), and lets every kept set go. False when
// a file could not be put back; the kept set then stays for the next start.
bool RestoreCountedVersions(int32_t lngCounted);
// At a start: when the last block of the data history is that of cycle lngCounted + 1, cuts it
// off and keeps it in the test's backups. False when the file could not be cut.
bool CutUncountedHistoryBlock(int32_t lngCounted);
// The same for the cycle file's last record (and the header lines of a first record).
bool CutUncountedCycleRecord(int32_t lngCounted);
// The cycle of the data history's last whole block; -1 when the history is missing or holds none.
int32_t LastWholeHistoryCycle();
// The "Cycles Completed =" count of a schmoo file or snapshot; -1 when the file is missing or
// has none.
int32_t CyclesCompletedIn(const QString &sPath);

} // namespace modIO
