#pragma once

// The data history file <test>.txt: its opening and restart lines, the block written for every
// data cycle with events, the "T =" and "M =" texts collected during a cycle, and the two
// readers: the restart reader that rebuilds the channels' summaries, and the reader behind the
// first-event temperature histogram. The file is read by fixed columns (here, by the Edit Test
// Data window and by Durascope), so every column below is part of the format.

#include "VbArray.h"

#include <QHash>
#include <QString>

#include <cstdint>
#include <optional>

namespace modIO {

// The opening line of every data file: "'Created using Cyclomon <version> on <date> at <time>",
// with the system date and time.
QString CreationLine();

// Writes the history's opening lines at a test start: a new test (no completed data cycle)
// replaces the file with the creation line and the "Starting" line; a restart appends the
// separators, the creation line, the "Restarting" line and the cycle count. The flag is 1 when
// the file could not be written.
void WriteHistoryOpening(int16_t &iFailed);

// Builds the prefixes of occurrence lines 1 to 15 into elements 1..15 (0..16 allocated).
void BuildOccurrencePrefixes(VbArray<QString> &sOccurrencePrefix);

// The "T =" text of one poll: the temperature, the poll position text, the temperature cycles
// and the trend (1 rising, anything else falling).
QString TempText(float sngTemp, const QString &sPosition, float sngTempCycles, int16_t iTrend);
// The "M =" text of one poll: the poll position text and the mechanical cycles.
QString MechText(const QString &sPosition, float sngMechCycles);
// Counts a text of the cycle and stores it while the table has room: at most 49 "T =" texts
// and at most 50 "M =" texts a cycle; the count runs on past that.
void StoreTempText(int16_t &iCount, VbArray<QString> &sTexts, const QString &sText);
void StoreMechText(int16_t &iCount, VbArray<QString> &sTexts, const QString &sText);

// Appends one data cycle's block to the history: the cycle line, occurrence lines 1 to 15 and
// the cycle's texts, from the completed cycle's event counts and event polls. A cycle whose only
// events are on high-event channels counts as a cycle without events: it gets the cycle line
// alone when its number is a multiple of 100, otherwise nothing. The flag is 1 when the block
// could not be written; an unexpected error is reported and also sets it.
void WriteHistory(const VbArray<int32_t> &lngCycleEvents, const VbArray<QString> &sOccurrencePrefix,
                  const VbArray<int16_t, 2> &iEventPolls, int16_t iTempTextCount,
                  const VbArray<QString> &sTempTexts, int16_t iMechTextCount,
                  const VbArray<QString> &sMechTexts, int16_t &iFailed);

// Kind of a history line: 1 cycle line, 2 occurrence line, 3 "T =" line, 4 "M =" line, 0 other.
int32_t GetHistoryLineType(const QString &sLine);

// Examines column iLen - iPos + 1 of the line: when it holds the "." of a token's position, the
// channel is the token's channel field ("023" is channel 1023), otherwise 0. Calling it for
// iPos = 1 to iLen scans a line from its last column to its first.
void FrameChan(int16_t iPos, int16_t iLen, const QString &sLine, int16_t &iChannel);

// Restart reader: rebuilds every channel's running total, its event summary (glngChanSummary
// rows 1 to 3, rows 4 and 5 in temperature mode) and the data cycle of its first event from the
// occurrence lines. Sets the flag to 1 on a missing file, a channel above the test's channel
// count or a last cycle above the completed cycles. Like the original it has no handler of its
// own: an unexpected error (a number too large for its field) is thrown to the test start.
void ReadHistory(VbArray<int32_t> &lngTotals, VbArray<int32_t> &lngFirstFailCycle, int16_t &iFailed);

// Per data cycle: how many channels had their first event of the cycle at each poll position,
// keyed by the position in plain form ("0.2", "1"). Empty before the first cycle line.
using PositionCounts = std::optional<QHash<QString, int32_t>>;

// Collects the temperature of every "T =" text whose position is the first event of some
// channel in its cycle, once per such channel, into the rising ("(+)") or falling array
// (element 0 unused; an array that receives nothing stays empty). Data cycle 1 is left out.
// False when the file is missing or could not be read.
bool ReadEventTempHistory(VbArray<float> &sngRising, VbArray<float> &sngFalling);
// Counts the positions of the tokens of an occurrence line 1 or of its continuation lines.
void ParseEventLine(const QString &sLine, PositionCounts &counts);
// Appends the temperatures of a "T =" line's texts whose positions were counted.
void ParseTempLine(const QString &sLine, const PositionCounts &counts, VbArray<float> &sngRising,
                   VbArray<float> &sngFalling);

} // namespace modIO
