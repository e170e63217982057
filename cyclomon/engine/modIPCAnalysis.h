#pragma once

// modIPCAnalysis: the test's failure criterion (IPC-785 or JESD22-B111) over each channel's
// window of recent events in modMain::glngIPCEvents, the IPC/JEDEC event file that stores the
// windows, and the grid of failed channels exported for a spreadsheet.
//
// A window is two rows of slots 0 to 10: row 1 counts data cycles, row 2 the test's own cycles
// (temperature, mechanical or data cycles). Slots 1 to 10 hold the most recent events, newest in
// slot 1; slot 0 holds a new event waiting to enter the window, or, once the channel has failed,
// the failure mark: minus the cycle of the oldest event of the window that failed.

#include "modIPCAnalysis_Levels.h"

#include <cstdint>

namespace modIPCAnalysis {

// Sets modMain::giIPCWindow from the loaded test's criterion (gTestSetup.IPCType).
void SetIPCLevels();

// Moves pending events into their windows, applies the criterion to every channel, sets the
// failure marks and rebuilds gbChannelFailed and gbAnyChannelFailed.
void ProcessIPCEventArray();

// Reads (mode 0) or writes (any other mode) the test's event file. A read fills the windows
// from the file and restores the failed channels; bReset clears slot 0 of every line read.
// A missing file reads as success and changes nothing. A read that fails part way (a damaged
// file) is reported and leaves the windows, the failed channels and the file as they were.
// True when the file was read or written whole.
bool SaveReadIPCArray(int16_t iMode, bool bReset);

// Writes the grid of failed channels (<history file base>_IPC_Grid.xls or _JEDEC_Grid.xls),
// unless a spreadsheet program holds that file open.
void WriteIPCGrid();

} // namespace modIPCAnalysis
