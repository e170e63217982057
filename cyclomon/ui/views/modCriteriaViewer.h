#pragma once

// The rules of the IPC-785 and JESD22-B111 viewers without their windows: the table of what
// differs between the two, each channel's row of the event file's test-kind windows, the grid's
// cells and the spreadsheet export.

#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

namespace modCriteriaViewer {

struct ViewerKind
{
    int16_t ipcType;       // 1 IPC-785, 2 JESD22-B111
    int windowLength;      // events in a channel's window
    QString caption;
    QString gridWord;      // in the grid's caption: "Channel IPC Status (" ...
    QString statusTitle;   // the status column's title
    QString exportSuffix;  // after the history file's base name
    QString exportWord;    // the export's title word, and the done message's
    int32_t helpTopic;
};
// The viewer of a criterion (1 IPC-785, any other JESD22-B111).
const ViewerKind &KindOf(int16_t ipcType);

// "Channel", the status title, then "10th Event" down to "1st Event" (or "4th" for JESD).
QStringList ColumnTitles(const ViewerKind &kind);
// "Channel IPC Status (Temperature Cycles)".
QString GridCaption(const ViewerKind &kind, const QString &cycleLabel);

// One channel's status and its window's events, newest first (0 where none is recorded).
struct ChannelRow
{
    int32_t channel = 0;
    bool failed = false;
    std::vector<int32_t> events;
};
// The test-kind rows of channels 1 to the channel count from the engine's event windows; a
// channel the windows do not hold (a test whose event file was never written) reads as a
// channel without events.
std::vector<ChannelRow> ReadRows(int windowLength, int32_t numChannels);

// The grid's cells of a row: channel, status, then the events right-aligned under the titles
// ("-" in front for the slots not in use); only channel and status for a channel without events.
QStringList GridCells(const ChannelRow &row);
// The export's lines, without their line ends.
QStringList ExportLines(const ViewerKind &kind, const QString &cycleLabel,
    const QString &currentCycleText, const std::vector<ChannelRow> &rows);
// The export's path: the data history file without ".txt", and the kind's suffix.
QString ExportPath(const ViewerKind &kind);

enum class ExportResult { Written, InUse, OpenFailed, WriteFailed };
// Writes the export lines over any older export; a file open in another program is left alone.
ExportResult WriteExport(const QString &path, const QStringList &lines);

} // namespace modCriteriaViewer
