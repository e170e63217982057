#pragma once

// The tally log <test>.log: every channel's event tally, the data and temperature or mechanical
// cycles of its first and latest events, its fail rate and failure mark, grouped by the offset
// list's test blocks. Rewritten whole after every data cycle; read back at a restart.

#include "VbArray.h"

#include <QString>

#include <cstdint>

namespace modIO {

// Rewrites the tally log from glngLogSummary, which afterwards holds the values as written
// (relative to the offsets), and marks every written channel with a tally above 100 as a
// high-event channel. lngBlockOffsets receives the blocks' data-cycle offsets (1..100, ascending
// in 1..B); sTestBlocks is the offset list's table of named blocks (row 1 name, row 2 offset
// text, by blocks 1..25). The flag is 1 when the log could not be written; an "Output" that
// fails keeps the old log whole.
void WriteLogFile(VbArray<int32_t> &lngBlockOffsets, const VbArray<int32_t, 2> &lngOffsets,
                  const VbArray<QString, 2> &sTestBlocks, int16_t &iFailed);

// Restart reader, after the data history: completes glngChanSummary from the log's rows whose
// first event cycle agrees with the history's (lngFirstFailCycle). A missing log or one shorter
// than 100 bytes restores nothing. The flag is 1 on a row whose channel is out of range or on
// an unexpected error.
void ReadLogFile(int16_t iNumChannels, const VbArray<int32_t, 2> &lngOffsets,
                 const VbArray<int32_t> &lngFirstFailCycle, int16_t &iFailed);

} // namespace modIO
