// The viewers' table, rows, grid cells and export.
#include "modCriteriaViewer.h"

#include "FileHandle.h"
#include "modUtils.h"
#include "vb.h"

#include "modMain.h"

#include <algorithm>

namespace modCriteriaViewer {

namespace {

QString ordinal(int n)
{
    const int lastTwo = n % 100;
    QString suffix = QStringLiteral("th");
    if (lastTwo < 11 || lastTwo > 13) {
        switch (n % 10) {
        case 1: suffix = QStringLiteral("st"); break;
        case 2: suffix = QStringLiteral("nd"); break;
        case 3: suffix = QStringLiteral("rd"); break;
        default: break;
        }
    }
    return QString::number(n) + suffix;
}

const QString kExportEmpty = QStringLiteral("       -");

} // namespace

const ViewerKind &KindOf(int16_t ipcType)
{
    constexpr int32_t kIPCHelpTopic = 170;
    constexpr int32_t kJESDHelpTopic = 180;
    static const ViewerKind ipc { 1, 10, QStringLiteral("Cyclomon IPC-785 Viewer"),
        QStringLiteral("IPC"), QStringLiteral("IPC Status"), QStringLiteral("_IPC.xls"),
        QStringLiteral("IPC"), kIPCHelpTopic };
    static const ViewerKind jesd { 2, 4, QStringLiteral("Cyclomon JESD 22-B111 Viewer"),
        QStringLiteral("JEDEC"), QStringLiteral("JESD Status"), QStringLiteral("_JEDEC.xls"),
        QStringLiteral("JEDEC"), kJESDHelpTopic };
    return ipcType == 1 ? ipc : jesd;
}

QStringList ColumnTitles(const ViewerKind &kind)
{
    QStringList titles { QStringLiteral("Channel"), kind.statusTitle };
    for (int n = kind.windowLength; n >= 1; --n)
        titles << ordinal(n) + QStringLiteral(" Event");
    return titles;
}

QString GridCaption(const ViewerKind &kind, const QString &cycleLabel)
{
    return QStringLiteral("Channel ") + kind.gridWord + QStringLiteral(" Status (") + cycleLabel
        + QLatin1Char(')');
}

std::vector<ChannelRow> ReadRows(int windowLength, int32_t numChannels)
{
    const VbArray<int32_t, 3> &windows = modMain::glngIPCEvents;
    const bool sized = !windows.empty();
    std::vector<ChannelRow> rows;
    rows.reserve(static_cast<size_t>(std::max(numChannels, 0)));
    for (int32_t c = 1; c <= numChannels; ++c) {
        ChannelRow row;
        row.channel = c;
        row.events.assign(static_cast<size_t>(windowLength), 0);
        const bool held = sized && c >= windows.LBound(1) && c <= windows.UBound(1)
            && windows.UBound(2) >= 2 && windows.UBound(3) >= windowLength;
        if (held) {
            row.failed = windows(c, 2, 0) < 0;
            for (int slot = 1; slot <= windowLength; ++slot)
                row.events[static_cast<size_t>(slot - 1)] = windows(c, 2, slot);
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

QStringList GridCells(const ChannelRow &row)
{
    QStringList cells { vb::CStr(row.channel),
        row.failed ? QStringLiteral("Failed") : QStringLiteral("Good") };
    const int length = static_cast<int>(row.events.size());
    const int empty = static_cast<int>(std::count(row.events.begin(), row.events.end(), 0));
    if (empty == length)
        return cells;
    for (int i = 0; i < empty; ++i)
        cells << QStringLiteral("-");
    for (int slot = 0; slot < length - empty; ++slot) {
        const int32_t v = row.events[static_cast<size_t>(slot)];
        cells << (v == 0 ? QStringLiteral("-") : vb::CStr(v));
    }
    return cells;
}

QStringList ExportLines(const ViewerKind &kind, const QString &cycleLabel,
    const QString &currentCycleText, const std::vector<ChannelRow> &rows)
{
    const QChar tab = QLatin1Char('\t');
    QStringList lines;
    lines << tab + kind.exportWord + QLatin1Char(' ') + cycleLabel + QStringLiteral(" Failures")
            + QStringLiteral(" at Cycle Number: ") + vb::Format(vb::Val(currentCycleText), u"0.000");
    lines << QString();
    lines << ColumnTitles(kind).join(tab);
    lines << QString();
    for (const ChannelRow &row : rows) {
        QStringList fields { vb::CStr(row.channel),
            row.failed ? QStringLiteral("Failed") : QStringLiteral("Good") };
        for (int32_t v : row.events)
            fields << (v == 0 ? kExportEmpty : vb::CStr(v));
        lines << fields.join(tab);
    }
    return lines;
}

QString ExportPath(const ViewerKind &kind)
{
    return modUtils::StripExtension(modMain::gsHistoryFile, QStringLiteral(".txt")) + kind.exportSuffix;
}

ExportResult WriteExport(const QString &path, const QStringList &lines)
{
    if (modUtils::FileInUse(path))
        return ExportResult::InUse;
    FileHandle file;
    if (!modUtils::OpenFile(QStringLiteral("Output"), path, file))
        return ExportResult::OpenFailed;
    bool ok = true;
    for (const QString &line : lines)
        ok = file.printLine(line) && ok;
    if (!ok) {
        file.abandon();
        return ExportResult::WriteFailed;
    }
    return file.close() ? ExportResult::Written : ExportResult::WriteFailed;
}

} // namespace modCriteriaViewer
