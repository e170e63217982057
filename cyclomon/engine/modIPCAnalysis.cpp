#include "modIPCAnalysis.h"

#include "FileHandle.h"
#include "VbArray.h"
#include "VbError.h"
#include "modMain.h"
#include "modUtils.h"
#include "vb.h"

#include <QRegularExpression>

#include <cmath>

namespace modIPCAnalysis {

namespace {

constexpr int kRowData = 1; // data cycles
constexpr int kRowKind = 2; // the test's own cycles
constexpr int kLastSlot = 10;

using Events = VbArray<int32_t, 3>;

// Marks the channel failed when its newest event lies within the criterion's limit of the
// oldest event of a full window.
void applyCriterion(Events &events, int ch)
{
    const int w = modMain::giIPCWindow;
    const int32_t latest = events(ch, kRowKind, 1);
    const int32_t oldest = events(ch, kRowKind, w);
    // IPC-785: 1.1 times the oldest, in double precision, rounded halves to even.
    const int32_t limit = modMain::gTestSetup.IPCType == 1
        ? vb::CLng(1.1 * static_cast<double>(oldest))
        : vb::CLng(static_cast<double>(oldest) + 5.0);
    if (latest <= limit) {
        // A window that is not yet full has 0 in its oldest slot, so its mark stays 0.
        events(ch, kRowKind, 0) = vb::CLng(-std::fabs(static_cast<double>(oldest)));
        events(ch, kRowData, 0)
            = vb::CLng(-std::fabs(static_cast<double>(events(ch, kRowData, w))));
    }
}

// One value of a row of the event file. Blanks around it are allowed, so values written in
// sign-column form read too; anything else that is not a number is a damaged file.
int32_t rowValue(QStringView text)
{
    static const QRegularExpression number(
        QStringLiteral("^[ \\t]*[+-]?(\\d+\\.?\\d*|\\.\\d+)([eEdD][+-]?\\d+)?[ \\t]*$"));
    if (!number.match(text.toString()).hasMatch())
        vb::Raise(vb::errors::TypeMismatch);
    return vb::CLng(vb::Val(text));
}

// Stores the values of one row part ("v0,v1,...,") into slots 0, 1, ... of the channel's row.
void readRow(QStringView part, Events &events, int ch, int row)
{
    int slot = 0;
    qsizetype start = 0;
    for (;;) {
        const qsizetype comma = part.indexOf(QLatin1Char(','), start);
        if (comma < 0)
            break; // a text after the last comma is no value
        const QStringView text = part.mid(start, comma - start);
        if (slot > kLastSlot)
            vb::Raise(vb::errors::SubscriptOutOfRange);
        // An empty text is not stored but still takes its slot.
        if (!text.isEmpty())
            events(ch, row, slot) = rowValue(text);
        ++slot;
        start = comma + 1;
    }
}

// Reads one channel line "<channel>:<row 1><prefix><row 2>" into the table.
void readChannelLine(const QString &line, const QString &sPrefix, Events &events, bool bReset)
{
    const qsizetype colon = line.indexOf(QLatin1Char(':'));
    if (colon < 0)
        vb::Raise(5);
    const int ch = vb::CInt(vb::Val(QStringView(line).left(colon)));
    const qsizetype marker = line.indexOf(sPrefix);
    if (marker <= colon)
        vb::Raise(5);
    const QStringView view(line);
    readRow(view.mid(colon + 1, marker - colon - 1), events, ch, kRowData);
    // The row-2 part begins with the prefix's blank.
    readRow(view.mid(marker + 1), events, ch, kRowKind);
    if (bReset) {
        events(ch, kRowData, 0) = 0;
        events(ch, kRowKind, 0) = 0;
    }
}

// The header line of the event file and of the grid, with the system date and time.
QString createdLine(const char *program)
{
    const double now = vb::Now();
    return QLatin1String("'Created using ") + QLatin1String(program) + QLatin1Char(' ')
        + modMain::gsVersion + QLatin1String(" on ") + vb::ShortDate(now) + QLatin1String(" at ")
        + vb::LongTime(now);
}

// Reads the event file into a copy of the table and takes the copy only when the whole file
// read, so a damaged file never leaves half a table that the next cycle would write back.
bool readEventFile(const QString &path, bool bReset)
{
    using namespace modMain;
    QString sLabel;
    QString sPrefix;
    const int16_t iKind = modUtils::GetCycleTypeLabel(sLabel, sPrefix);
    if (!modUtils::FileExists(path))
        return true;
    FileHandle file;
    if (!modUtils::OpenFile(QStringLiteral("Input"), path, file))
        return false;
    giCycleKind = iKind;
    try {
        Events events(1, gTestSetup.NumChannels, 1, 2, 0, kLastSlot);
        QString line;
        while (file.lineInput(line)) {
            if (line.startsWith(QLatin1Char('\'')))
                continue;
            readChannelLine(line, sPrefix, events, bReset);
        }
        file.close();
        glngIPCEvents = std::move(events);
    } catch (const std::exception &e) {
        file.close();
        vb::SetErrFrom(e);
        modUtils::ShowError(0, QStringLiteral("modIPCAnalysis.SaveReadIPCArray"), QString());
        return false;
    }
    ProcessIPCEventArray();
    return true;
}

// The test's event file, gsIPCFile(giIPCFileIndex).
QString eventFilePath()
{
    const auto index = static_cast<size_t>(modMain::giIPCFileIndex);
    return index < modMain::gsIPCFile.size() ? modMain::gsIPCFile[index] : QString();
}

} // namespace

void SetIPCLevels() { SetIPCLevels(modMain::gTestSetup.IPCType, modMain::giIPCWindow); }

void ProcessIPCEventArray()
{
    using namespace modMain;
    try {
        const int16_t n = gTestSetup.NumChannels;
        gbChannelFailed.ReDim(1, n);
        gbAnyChannelFailed = false;
        SetIPCLevels();
        Events &events = glngIPCEvents;
        for (int ch = 1; ch <= n; ++ch) {
            const int32_t pending = events(ch, kRowKind, 0);
            if (pending == 0) {
                applyCriterion(events, ch);
            } else if (pending > 0) {
                if (pending < events(ch, kRowKind, 1)) {
                    // Older than the newest event of the window: discarded.
                    events(ch, kRowData, 0) = 0;
                    events(ch, kRowKind, 0) = 0;
                } else {
                    // All ten slots move, whatever the window; the tenth event is lost.
                    for (int k = kLastSlot; k >= 1; --k) {
                        events(ch, kRowKind, k) = events(ch, kRowKind, k - 1);
                        events(ch, kRowData, k) = events(ch, kRowData, k - 1);
                    }
                    events(ch, kRowData, 0) = 0;
                    events(ch, kRowKind, 0) = 0;
                    applyCriterion(events, ch);
                }
            }
            if (events(ch, kRowKind, 0) < 0) {
                gbChannelFailed(ch) = true;
                gbAnyChannelFailed = true;
            }
        }
    } catch (const std::exception &e) {
        vb::SetErrFrom(e);
        modUtils::ShowError(0, QStringLiteral("modIPCAnalysis.ProcessIPCEventArray"), QString());
    }
}

bool SaveReadIPCArray(int16_t iMode, bool bReset)
{
    using namespace modMain;
    SetIPCLevels();
    const QString path = eventFilePath();
    if (iMode == 0)
        return readEventFile(path, bReset);

    QString sLabel;
    QString sPrefix;
    modUtils::GetCycleTypeLabel(sLabel, sPrefix);
    FileHandle file;
    if (!modUtils::OpenFile(QStringLiteral("Output"), path, file))
        return false;
    try {
        file.printLine(createdLine("Durascope"));
        const int w = giIPCWindow;
        for (int ch = 1; ch <= gTestSetup.NumChannels; ++ch) {
            QString line = vb::CStr(static_cast<int32_t>(ch)) + QLatin1Char(':');
            for (int slot = 0; slot <= w; ++slot)
                line += vb::CStr(glngIPCEvents(ch, kRowData, slot)) + QLatin1Char(',');
            line += sPrefix;
            for (int slot = 0; slot <= w; ++slot)
                line += vb::CStr(glngIPCEvents(ch, kRowKind, slot)) + QLatin1Char(',');
            file.printLine(line);
        }
        ErrorRecord err;
        if (!file.close(&err))
            throw VbError(err.number, err.description);
    } catch (const std::exception &e) {
        // The old file stays whole.
        file.abandon();
        vb::SetErrFrom(e);
        modUtils::ShowError(0, QStringLiteral("modIPCAnalysis.SaveReadIPCArray"), QString());
        return false;
    }
    return true;
}

void WriteIPCGrid()
{
    using namespace modMain;
    const QString path = modUtils::StripExtension(gsHistoryFile, QStringLiteral(".txt"))
        + (gTestSetup.IPCType == 1 ? gsIPCGridSuffix : gsJEDECGridSuffix);
    // Held open by a spreadsheet program: written again at a later cycle.
    if (modUtils::FileInUse(path))
        return;
    FileHandle file;
    if (!modUtils::OpenFile(QStringLiteral("Output"), path, file))
        return;
    try {
        QString sLabel;
        QString sPrefix;
        modUtils::GetCycleTypeLabel(sLabel, sPrefix);
        file.printLine(createdLine("Cyclomon"));
        file.printLine();
        file.printLine(QLatin1String("File Created at Data Cycle Number: ") + gsCurrentCycleText);
        file.printLine();
        file.printLine(QLatin1Char('\t') + sLabel);
        file.printLine();
        const int n = gTestSetup.NumChannels;
        for (int first = 1; first <= n; first += 16) {
            QString line;
            for (int ch = first; ch < first + 16 && ch <= n; ++ch) {
                if (glngIPCEvents(ch, kRowKind, 0) < 0)
                    line += vb::CStr(glngIPCEvents(ch, kRowKind, 1));
                else
                    line += QLatin1String("       -");
                line += QLatin1Char('\t');
            }
            file.printLine(line);
        }
        file.printLine();
        if (!file.close())
            file.abandon();
    } catch (const std::exception &) {
        // The grid is only an export: the old one stays, without a message.
        file.abandon();
    }
}

} // namespace modIPCAnalysis
