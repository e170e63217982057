#include "modIO_Tally.h"

#include "modIO_DataFile.h"
#include "modIO_History.h"
#include "modIO_Log.h"
#include "modIO_Setup.h"
#include "modMain.h"

#include "Services.h"
#include "modUtils.h"
#include "vb.h"

#include <algorithm>
#include <vector>

namespace modIO {

namespace {

const QString kCRLF = QStringLiteral("\r\n");

// A value in its 9-column field: a blank, then the value right-aligned in 8 columns.
QString field(int32_t value)
{
    return QLatin1Char(' ') + (QLatin1String("       ") + vb::Str(value)).right(8);
}

// The block lines: name, offset, cycles, possible events and the three headings.
QString blockLines(int32_t offset, const VbArray<QString, 2> &sTestBlocks, int valueColumns)
{
    const tSetup &setup = modMain::gTestSetup;
    const int32_t completed = modMain::gCycleInfo.ElapsedDataCycles;
    QString out;
    if (!sTestBlocks.empty()) {
        for (int b = sTestBlocks.LBound(2); b <= std::min(25, sTestBlocks.UBound(2)); ++b) {
            const QString &name = sTestBlocks(1, b);
            if (!name.isEmpty() && vb::Fix(vb::Val(sTestBlocks(2, b))) == offset) {
                out += QLatin1String("'Test block name: '") + name + QLatin1Char('\'') + kCRLF;
                break;
            }
        }
    }
    out += QLatin1String("'Test block cycle-offset =") + vb::ListItem(offset) + kCRLF;
    out += QLatin1String("'Total cycles for block =") + vb::ListItem(completed - offset) + kCRLF;
    out += QLatin1String("'Maximum possible # of events =")
        + vb::ListItemSingle(vb::CSng(static_cast<double>(vb::CSng(completed - offset))
                                      * vb::CSng(setup.PollsPerCycle)))
        + kCRLF;
    out += QLatin1String("'") + kCRLF;

    const bool wide = valueColumns == 5;
    const QString events = QStringLiteral("'       Event   1st-Ev  Last-Ev   1st-Ev  Last-Ev ");
    out += events.left(wide ? 50 : 32) + QLatin1String(" Fail Rate(%)") + QLatin1String("  ")
        + (setup.IPCType == 1 ? QLatin1String("  IPC") : QLatin1String(" JEDEC")) + kCRLF;
    QString kinds;
    if (setup.UseTempMod == 1)
        kinds = QStringLiteral("T-Cycle  T-Cycle ");
    else if (setup.UseTempMod == 2)
        kinds = QStringLiteral("M-Cycle  M-Cycle ");
    const QString cycles = QStringLiteral("'Ch#    Tally  D-Cycle  D-Cycle  ") + kinds;
    out += (wide ? cycles : cycles.left(32)) + QLatin1String("  After 1st  ") + QLatin1String("   ")
        + QLatin1String("Event") + kCRLF;
    const QString dashes = QStringLiteral("'---    -----  -------  -------  -------  ------- ");
    out += dashes.left(wide ? 50 : 32) + QLatin1String(" ------------") + QLatin1String("  ")
        + QLatin1String("-------") + kCRLF;
    return out;
}

} // namespace

// Rewrites the tally log and marks the high-event channels.
void WriteLogFile(VbArray<int32_t> &lngBlockOffsets, const VbArray<int32_t, 2> &lngOffsets,
                  const VbArray<QString, 2> &sTestBlocks, int16_t &iFailed)
{
    iFailed = 0;
    const QString procedure = QStringLiteral("modIO.WriteLogFile");
    using namespace modMain;
    try {
        const tSetup &setup = gTestSetup;
        const int16_t channels = setup.NumChannels;
        const int32_t completed = gCycleInfo.ElapsedDataCycles;
        const int valueColumns = setup.UseTempMod == 1 || setup.UseTempMod == 2 ? 5 : 3;

        lngBlockOffsets.ReDim(1, 100);
        int blocks = 0;
        for (int32_t c = 1; c <= channels; ++c) {
            const int32_t offset = lngOffsets(1, c);
            bool known = false;
            for (int b = 1; b <= blocks && !known; ++b)
                known = lngBlockOffsets(b) == offset;
            if (!known)
                lngBlockOffsets(++blocks) = offset;
        }
        std::vector<int32_t> sorted;
        for (int b = 1; b <= blocks; ++b)
            sorted.push_back(lngBlockOffsets(b));
        std::sort(sorted.begin(), sorted.end());
        for (int b = 1; b <= blocks; ++b)
            lngBlockOffsets(b) = sorted[static_cast<std::size_t>(b - 1)];

        FileHandle file;
        if (!modUtils::OpenFile(QStringLiteral("Output"), gsLogFile, file)) {
            iFailed = 1;
            return;
        }
        const double now = vb::Now();
        QString out = CreationLine() + kCRLF;
        out += QLatin1String("'Data history file: ") + gsHistoryFile + kCRLF;
        out += QLatin1String("'Total number of tests (cycle-offset blocks) =") + vb::ListItem(blocks) + kCRLF;
        out += QLatin1String("'Date/time: ") + vb::FixedDate(now) + QLatin1String("  ")
            + vb::FixedTime(now) + QLatin1String("  Cycle=") + vb::Str(setup.CyclePeriod / 60.0)
            + QLatin1String(" min,") + vb::Str(setup.PollsPerCycle) + QLatin1String(" polls/cy.") + kCRLF;
        out += QLatin1String("'") + kCRLF;

        for (int b = 1; b <= blocks; ++b) {
            const int32_t offset = lngBlockOffsets(b);
            out += blockLines(offset, sTestBlocks, valueColumns);
            for (int32_t c = 1; c <= channels; ++c) {
                if (lngOffsets(1, c) != offset || glngLogSummary(1, c) <= 0)
                    continue;
                out += (QLatin1String("   ") + vb::Str(c)).right(4);
                for (int j = 1; j <= valueColumns; ++j) {
                    if (j == 2 || j == 3)
                        glngLogSummary(j, c) -= offset;
                    else if (j >= 4)
                        glngLogSummary(j, c) -= lngOffsets(2, c);
                    out += field(glngLogSummary(j, c));
                }
                const int32_t tally = glngLogSummary(1, c);
                const double sinceFirst = completed - (static_cast<double>(glngLogSummary(2, c)) + offset);
                float rate = vb::CSng(100.0 * tally / ((sinceFirst + 0.5) * setup.PollsPerCycle));
                if (rate > 100.0f)
                    rate = 100.0f;
                out += QLatin1String("   ")
                    + (QLatin1String("       ") + vb::Format(rate, u"0.0")).right(8);
                if (tally > 100)
                    gbHighEventChannel(c) = true;
                if (gbChannelFailed(c))
                    out += QLatin1String("        X");
                out += kCRLF;
            }
        }
        out += QLatin1String("'                    <<<< End of LOG file >>>>") + kCRLF;
        datafile::WriteAndClose(file, out, procedure, iFailed);
    } catch (const std::exception &e) {
        vb::SetErrFrom(e);
        modUtils::ShowError(0, procedure, QString());
        iFailed = 1;
    }
}

// Completes the channels' summaries from the tally log at a restart.
void ReadLogFile(int16_t iNumChannels, const VbArray<int32_t, 2> &lngOffsets,
                 const VbArray<int32_t> &lngFirstFailCycle, int16_t &iFailed)
{
    iFailed = 0;
    using namespace modMain;
    int32_t length = 0;
    GetFileLength(gsLogFile, length);
    if (length < 100)
        return;
    FileHandle file;
    if (!modUtils::OpenFile(QStringLiteral("Input"), gsLogFile, file)) {
        iFailed = 1;
        return;
    }
    const bool withCycles = gTestSetup.UseTempMod == 1 || gTestSetup.UseTempMod == 2;
    // A kill after the tally log's write and before the setup file's leaves rows that include a
    // cycle the setup file does not count; that cycle is run again, so such rows are not taken.
    const int32_t counted = gCycleInfo.ElapsedDataCycles;
    int32_t rowsAhead = 0;
    int32_t lineNumber = 0;
    QString line;
    auto lineText = [&] {
        return QStringLiteral("Error at line #") + QString::number(lineNumber)
            + QLatin1String(" of Log file:") + QLatin1Char('\r') + gsLogFile + QLatin1Char('\r') + line;
    };
    try {
        while (file.lineInput(line)) {
            ++lineNumber;
            if (line.startsWith(QLatin1Char('\'')) || line.size() <= 20)
                continue;
            const QStringView row(line);
            auto number = [&](qsizetype column, qsizetype width) {
                return vb::CLng(vb::Val(row.mid(column - 1, width)));
            };
            const int16_t c = vb::CInt(vb::Val(row.mid(0, 4)));
            if (c < 1 || c > iNumChannels) {
                services::MsgBox(lineText(), services::MsgButtons::OK, services::MsgIcon::Exclamation);
                file.close();
                iFailed = 1;
                return;
            }
            const int32_t offset = lngOffsets(1, c);
            const int32_t first = number(14, 9);
            if (lngFirstFailCycle(c) != offset + first)
                continue;
            const int32_t latest = offset + number(23, 9);
            if (latest > counted) {
                ++rowsAhead;
                continue;
            }
            glngChanSummary(1, c) = std::max(glngChanSummary(1, c), number(5, 9));
            if (glngChanSummary(3, c) < latest)
                glngChanSummary(3, c) = latest;
            if (withCycles) {
                // The log holds the temperature or mechanical cycles as counted at the events
                // themselves; the history knows only one count per data cycle, which may lie on
                // either side of them, so the log's values stand as they are.
                const int32_t cycleOffset = lngOffsets(2, c);
                glngChanSummary(4, c) = cycleOffset + number(32, 9);
                glngChanSummary(5, c) = cycleOffset + number(42, 9);
            }
        }
        file.close();
        if (rowsAhead > 0)
            WriteTestLog(QStringLiteral("The tally log holds events after cycle ") + QString::number(counted)
                + QStringLiteral(", the last cycle the setup file counts; the rows of ")
                + QString::number(rowsAhead)
                + QStringLiteral(" channels were not taken and their data history counts stand"));
    } catch (const std::exception &e) {
        file.close();
        vb::SetErrFrom(e);
        modUtils::ShowError(0, QStringLiteral("modIO.ReadLogFile"), lineText());
        iFailed = 1;
    }
}

} // namespace modIO
