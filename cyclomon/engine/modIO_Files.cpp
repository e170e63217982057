#include "modIO_Files.h"

#include "FileHandle.h"
#include "VbError.h"
#include "modMain.h"
#include "modUtils.h"
#include "vb.h"

#include <cfloat>
#include <cmath>

namespace modIO {

namespace {

// The first line of the data files: "'Created using Cyclomon <version> on <date> at <time>".
QString creationLine(double now)
{
    return QLatin1String("'Created using Cyclomon ") + modMain::gsVersion + QLatin1String(" on ")
        + vb::ShortDate(now) + QLatin1String(" at ") + vb::LongTime(now);
}

// "Date/time: <fixed date> / <fixed time>  Cycles Completed =" of the schmoo and snapshot.
QString dateTimeLine(double now)
{
    return QLatin1String("Date/time: ") + vb::FixedDate(now) + QLatin1String(" / ")
        + vb::FixedTime(now) + QLatin1String("  Cycles Completed =");
}

// Opens a data file, lets the body write it and closes it, with the failure handling all these
// writers share: a failed open or a write that did not reach the disk sets the flag; an
// unexpected error is reported with the routine's name and leaves the flag clear.
template <typename Body>
void writeDataFile(
    const char *procedure, const char *mode, const QString &path, int16_t &iFailed, Body body)
{
    iFailed = 0;
    FileHandle file;
    if (!modUtils::OpenFile(QLatin1String(mode), path, file)) {
        iFailed = 1;
        return;
    }
    try {
        body(file);
        ErrorRecord err;
        if (!file.close(&err)) {
            iFailed = 1;
            modUtils::ShowError(err, QLatin1String(procedure), QString());
        }
    } catch (const std::exception &e) {
        // A replaced file keeps its old contents whole; what an append added stays.
        if (file.mode() == FileHandle::Mode::Output)
            file.abandon();
        else
            file.close();
        vb::SetErrFrom(e);
        modUtils::ShowError(0, QLatin1String(procedure), QString());
    }
}

// A schmoo cell: "." for no event, a hexadecimal digit up to 15, "*" beyond.
QChar schmooCell(int32_t total)
{
    if (total == 0)
        return QLatin1Char('.');
    if (total >= 1 && total <= 15)
        return QLatin1Char("0123456789ABCDEF"[total]);
    return QLatin1Char('*');
}

// One schmoo row of 32 channels from the first one: four labelled groups of eight cells.
QString schmooRow(const VbArray<int32_t> &lngTotals, int first)
{
    QString row;
    for (int group = 0; group < 4; ++group) {
        const int from = first + 8 * group;
        row += vb::CStr(static_cast<int32_t>(from))
                   .rightJustified(group == 0 ? 4 : 6, QLatin1Char(' '));
        row += QLatin1String(">> ");
        for (int ch = from; ch < from + 8; ++ch)
            row += schmooCell(lngTotals(ch));
    }
    return row + QLatin1String(" <<") + vb::CStr(static_cast<int32_t>(first + 31));
}

} // namespace

void WriteTemperatureFile(const VbArray<float> &sngTempHistory)
{
    int16_t iFailed = 0;
    writeDataFile("modIO.WriteTemperatureFile", "Output", modMain::gsTempHistoryFile, iFailed,
        [&](FileHandle &file) {
            for (int i = sngTempHistory.LBound(); i <= sngTempHistory.UBound(); ++i)
                file.printLine(QLatin1Char(' ') + vb::Format(sngTempHistory(i), u"0.0"));
        });
}

bool ReadTemperatureFile(VbArray<float> &sngTempHistory)
{
    const QString &path = modMain::gsTempHistoryFile;
    // A test that has not written one yet keeps the history its start has emptied.
    if (!modUtils::FileExists(path))
        return true;
    FileHandle file;
    if (!modUtils::OpenFile(QStringLiteral("Input"), path, file))
        return false;
    try {
        int i = sngTempHistory.LBound();
        QString line;
        while (i <= sngTempHistory.UBound() && file.lineInput(line)) {
            // Fields are separated by line ends and commas.
            for (const QStringView field : QStringView(line).split(QLatin1Char(','))) {
                if (i > sngTempHistory.UBound())
                    break;
                const double value = vb::Val(field);
                if (std::fabs(value) > FLT_MAX)
                    vb::Raise(vb::errors::Overflow);
                sngTempHistory(i++) = vb::CSng(value);
            }
        }
        file.close();
    } catch (const std::exception &) {
        file.close();
        modUtils::ShowError(1, QStringLiteral("modIO.ReadTemperatureFile"),
            QLatin1String("The following temperature history file is invalid: ")
                + QLatin1String("\r\n") + path);
        return false;
    }
    return true;
}

void WriteSchmooFile(const VbArray<int32_t> &lngTotals, int16_t &iFailed)
{
    using namespace modMain;
    writeDataFile("modIO.WriteSchmooFile", "Output", gsSchmooFile, iFailed, [&](FileHandle &file) {
        const double now = vb::Now();
        file.printLine(creationLine(now));
        file.printLine(QLatin1String("Data Schmoo file: ") + gsSchmooFile);
        file.printLine(
            dateTimeLine(now) + vb::Str(gCycleInfo.ElapsedDataCycles) + QLatin1String(" cycles"));
        file.printLine(QStringLiteral(" "));
        for (int r = 0; r < gTestSetup.NumChannels / 32; ++r)
            file.printLine(schmooRow(lngTotals, 32 * r + 1));
    });
}

void WriteCycleFile(const VbArray<float> &sngCycleAccum, float sngCurrentTemp, int16_t &iFailed)
{
    using namespace modMain;
    writeDataFile("modIO.WriteCycleFile", "Append", gsCycleFile, iFailed, [&](FileHandle &file) {
        const double now = vb::Now();
        // The header belongs to the first cycle only: a restart appends without one.
        if (gCycleInfo.ElapsedDataCycles == 1) {
            file.printLine(creationLine(now));
            file.printLine(QLatin1String("Data Cycle file: ") + gsCycleFile);
            file.printLine(QLatin1String("Cycle file interval: ")
                + vb::ListItem(gTestSetup.CycleFileInterval));
            file.printLine(QStringLiteral(" "));
        }
        QString record;
        for (int ch = 1; ch <= gTestSetup.NumChannels; ++ch)
            record += vb::CStrSingle(sngCycleAccum(ch)) + QLatin1Char(',');
        record += vb::ShortDate(now) + QLatin1Char(',') + vb::FixedTime(now) + QLatin1Char(',')
            + vb::CStr(gCycleInfo.ElapsedDataCycles) + QLatin1Char(',')
            + vb::CStrSingle(gCycleInfo.ElapsedTempCycles) + QLatin1String(", ")
            + vb::Format(sngCurrentTemp, u"0.0");
        // The record carries a CR of its own before the line end: CR CR LF.
        file.printLine(record + QLatin1Char('\r'));
    });
}

void ReadWriteLastMechCycleFile(bool bRead, int16_t &iFailed)
{
    using namespace modMain;
    const char *procedure = "modIO.ReadWriteLastMechCycleFile";
    if (!bRead) {
        writeDataFile(procedure, "Output", gsLastMechCycleFile, iFailed, [&](FileHandle &file) {
            file.printLine(creationLine(vb::Now()));
            file.printLine(QStringLiteral("'"));
            for (int ch = 1; ch <= gTestSetup.NumChannels; ++ch)
                file.printLine(vb::Str(ch) + QLatin1Char(':') + vb::Str(glngLastMechCycle(ch)));
        });
        return;
    }

    iFailed = 0;
    FileHandle file;
    if (!modUtils::OpenFile(QStringLiteral("Input"), gsLastMechCycleFile, file)) {
        iFailed = 1;
        return;
    }
    try {
        QString line;
        while (file.lineInput(line)) {
            if (line.startsWith(QLatin1Char('\'')))
                continue;
            const QStringList parts = line.split(QLatin1Char(':'));
            if (parts.size() < 2)
                vb::Raise(vb::errors::SubscriptOutOfRange);
            const int16_t ch = vb::CInt(vb::Val(parts[0].trimmed()));
            // Mechanical cycles pass 32767 in an ordinary test: held in 32 bits.
            glngLastMechCycle(ch) = vb::CLng(vb::Val(parts[1].trimmed()));
        }
        file.close();
    } catch (const std::exception &e) {
        // Values read before the error stay.
        file.close();
        vb::SetErrFrom(e);
        modUtils::ShowError(0, QLatin1String(procedure), QString());
    }
}

void WriteSnapshotFile(const VbArray<int32_t> &lngTotals, int16_t &iFailed)
{
    using namespace modMain;
    writeDataFile(
        "modIO.WriteSnapshotFile", "Output", gsSnapshotFile, iFailed, [&](FileHandle &file) {
            const int n = gTestSetup.NumChannels;
            int32_t withEvents = 0;
            int32_t failed = 0;
            for (int ch = 1; ch <= n; ++ch) {
                if (lngTotals(ch) > 0)
                    ++withEvents;
                if (gbChannelFailed(ch))
                    ++failed;
            }
            const double now = vb::Now();
            file.printLine(creationLine(now));
            file.printLine(QLatin1String("Data Snapshot file: ") + gsSnapshotFile);
            file.printLine(dateTimeLine(now) + vb::Format(gCycleInfo.ElapsedDataCycles, u"#")
                + QLatin1String(" cycles"));
            file.printLine(QStringLiteral(" "));
            file.printLine(
                QLatin1String("Total number of channels: ") + vb::CStr(static_cast<int32_t>(n)));
            file.printLine(QStringLiteral(" "));
            file.printLine(
                QLatin1String("Number of channels with Events: ") + vb::CStr(withEvents));
            file.printLine(QLatin1String("Percentage of channels with Events: ")
                + vb::Format(static_cast<double>(withEvents) / n * 100.0, u"0.0#")
                + QLatin1Char('%'));
            file.printLine(QStringLiteral(" "));
            file.printLine(
                QLatin1String("Number of channels with IPC or JEDEC Events: ") + vb::CStr(failed));
            file.printLine(QLatin1String("Percentage of channels with IPC or JEDEC Events: ")
                + vb::Format(static_cast<double>(failed) / n * 100.0, u"0.0#") + QLatin1Char('%'));
        });
}

} // namespace modIO
