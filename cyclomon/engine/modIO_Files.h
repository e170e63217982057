#pragma once

// The small data files of a test, rewritten or extended at the end of every data cycle: the
// temperature history (.th), the schmoo grid (.sch), the cycle file (.cyc), the last mechanical
// cycles (.lmc) and the snapshot (.snp). Paths are those of modMain (gsTempHistoryFile, ...).
//
// A failure flag is cleared on entry and set to 1 when the file cannot be opened or what was
// written did not reach the disk; an unexpected error is reported with the routine's name.

#include "VbArray.h"

#include <cstdint>

namespace modIO {

// Writes the temperature history, elements 0 (the sample interval) to the array's upper bound.
void WriteTemperatureFile(const VbArray<float> &sngTempHistory);
// Fills the temperature history from the file; a missing file leaves the array as it is.
// False when the file cannot be opened or is invalid.
bool ReadTemperatureFile(VbArray<float> &sngTempHistory);
// Writes the schmoo grid of every channel's running event total.
void WriteSchmooFile(const VbArray<int32_t> &lngTotals, int16_t &iFailed);
// Appends one record of the events counted since the previous record, after the file's header
// at the first data cycle.
void WriteCycleFile(const VbArray<float> &sngCycleAccum, float sngCurrentTemp, int16_t &iFailed);
// Reads (bRead True) or writes modMain::glngLastMechCycle.
void ReadWriteLastMechCycleFile(bool bRead, int16_t &iFailed);
// Writes the snapshot: how many channels have events and how many have failed.
void WriteSnapshotFile(const VbArray<int32_t> &lngTotals, int16_t &iFailed);

} // namespace modIO
