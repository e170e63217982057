#pragma once

// The texts of the main window's event grid and its data cycle field, apart from the window so
// they are checked without a screen.

#include "VbArray.h"

#include <QChar>
#include <QString>

#include <cstdint>

namespace schmoo {

// One channel's events in the cycle as one character: "." none, "1" to "F", "*" 16 or more.
QChar ChannelChar(int32_t count);
// Row r (channels r x 32 + 1 to r x 32 + 32) as the grid takes it: nine cells split by "!".
// A channel outside the array raises error 9.
QString RowText(const VbArray<int32_t> &counts, int row);
// The data cycle with the fraction of the running cycle: " 12.340" for cycle 12 at poll 35 of
// 100.
QString CycleText(int32_t elapsedDataCycles, int16_t nextPoll, int16_t pollsPerCycle);

} // namespace schmoo
