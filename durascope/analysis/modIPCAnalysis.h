#pragma once

#include <QStringList>

#include <cstdint>

// Durascope's own reading and evaluation of a test's IPC/JEDEC event file, into the table
// modDurascope::glIPCArray. The criterion's window routine is the engine's (SetIPCLevels).
namespace modIPCAnalysis {

// Reads the current data set's event file (mode 0) into the table and evaluates it. The
// channel count, kind and reset flag are not used for reading. False when the table was not
// read and evaluated in full; ReadFailure() then says why, in results-box lines.
bool SaveReadIPCArray(int16_t iMode, int16_t iNumChannels, int16_t iCycleKind, int16_t iReset);
// Evaluates the criterion for channels 1 to iNumChannels of both rows of the table; the
// criterion is decided from the table when it is still undecided. False after a reported error.
bool ProcessIPCEventArray(int16_t iNumChannels);
QStringList ReadFailure();

} // namespace modIPCAnalysis
