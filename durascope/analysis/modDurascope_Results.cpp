#include "modDurascope.h"

#include "modUtils_Durascope.h"

#include "FileHandle.h"
#include "Services.h"
#include "modUtils.h"
#include "vb.h"

#include <QDir>
#include <QTemporaryDir>

namespace modDurascope {

namespace {

const QChar kCR(u'\r');
const QLatin1String kCRLF("\r\n");

// A line of fields in print zones of 14 columns: each field starts at the next zone that it
// does not already reach into.
QString zoned(const QStringList &fields)
{
    QString line;
    qsizetype zone = 0;
    for (qsizetype i = 0; i < fields.size(); ++i) {
        if (i > 0) {
            zone += 14;
            while (line.size() > zone)
                zone += 14;
            line = line.leftJustified(zone, QLatin1Char(' '));
        }
        line += fields[i];
    }
    return line;
}

// The text without its trailing blanks.
QString rtrim(const QString &text)
{
    qsizetype end = text.size();
    while (end > 0 && text[end - 1] == u' ')
        --end;
    return text.left(end);
}

// A number as a file print writes it into a zone: its sign blank and one trailing blank.
QString printedNumber(int32_t value)
{
    return vb::Str(value) + QLatin1Char(' ');
}

// The program and version line that opens the analysis file and the report.
QString createdLine()
{
    const services::AppContext &app = services::context();
    return QLatin1String("Created using Durascope") + QLatin1String(" v")
        + QString::number(app.versionMajor) + QLatin1Char('.') + QString::number(app.versionMinor)
        + QLatin1Char('.') + QString::number(app.versionRevision) + QLatin1String(" on ")
        + vb::DateTimeText(vb::Now());
}

// The heading of data set i; it always ends with a blank.
QString heading(int i)
{
    QString h = QLatin1String("Data Set #") + QString::number(i);
    if (!gsDataSetID[i].isEmpty())
        h += QLatin1String(" - '") + gsDataSetID[i] + QLatin1Char('\'');
    return h + QLatin1Char(' ');
}

// The head of data set i's block: its settings, its result lines and the dashes under its heading.
void appendDataSetHead(QStringList &lines, int i)
{
    const QString h = heading(i);
    lines << h << QLatin1String("Test Data History File: ") + gsDataHistoryFile[i];
    if (gbUseChSelFile[i])
        lines << QLatin1String("Channel Selection File: ") + gsChSelFile[i];
    else
        lines << QLatin1String("Channels Selected: ") + QString::number(giFirstChannel[i])
                + QLatin1String(" to ") + QString::number(giLastChannel[i]);
    lines << QLatin1String(gbDataCycleAnalysis ? "Data cycle analysis selected."
                                               : "Temperature or mechanical cycle analysis selected.");
    if (gbNumericOccurrenceLimit)
        lines << QLatin1String("Occurrence limit considered: ") + QString::number(giOccurrenceLimit[i]);
    else
        lines << QLatin1String("Occurrence limit considered: IPC/JEDEC Limit");
    lines << QLatin1String("Number of analyzed events = ") + QString::number(giNumEvents[i]);
    lines << gsBetaLine[i] << gsNxLine[i] << gsRSquaredLine[i];
    lines << QString(h.size(), QLatin1Char('-'));
}

// The failure fraction 1 - S of failure j of data set i, by the chosen formula on its own N.
float failureFraction(int i, int j)
{
    const int16_t current = giCurrentDataSet;
    giCurrentDataSet = static_cast<int16_t>(i);
    float s = 0.0f;
    try {
        s = SurvivalFraction(static_cast<int16_t>(j));
    } catch (...) {
        giCurrentDataSet = current;
        throw;
    }
    giCurrentDataSet = current;
    return static_cast<float>(1.0 - s);
}

// The analysis file's lines.
QStringList analysisLines()
{
    QStringList lines { createdLine(), QLatin1String("Plot Title: ") + gsPlotTitle, QString() };
    for (int i = 1; i <= giNumDataSets; ++i) {
        appendDataSetHead(lines, i);
        lines << zoned({ QStringLiteral("Number"), QStringLiteral("Cycle "),
                         QStringLiteral("Failure "), QStringLiteral("Weibull") })
              << zoned({ QStringLiteral("Failed"), QStringLiteral("Number"),
                         QStringLiteral("Fraction"), QStringLiteral("Ordinate") })
              << zoned({ QStringLiteral("------"), QStringLiteral("------"),
                         QStringLiteral("--------"), QStringLiteral("--------") });
        for (int j = 1; j <= giNumEvents[i]; ++j) {
            const QString fraction = modUtils::ConvertDecimal(failureFraction(i, j), 4);
            lines << zoned({ vb::Str(gvFailures[i][2][j]) + QLatin1Char(','),
                             vb::Str(gvFailures[i][1][j]) + QLatin1Char(','),
                             rtrim(fraction) + QLatin1Char(','),
                             modUtils::ConvertDecimal(gsngWeibullXY[i][1][j], 4) });
        }
        lines << QString();
    }
    return lines;
}

} // namespace

// Reports an analysis that ended without a result: status line, results box and message box.
void DisplayError(int16_t iCode, int16_t iChannel, int32_t lngCycle)
{
    try {
        UpdateStatus(QStringLiteral("Analysis did not complete successfully."));
        modUtils::PlayAttention();
        if (iCode == 1 || iCode == 2) {
            QString text;
            if (iCode == 1)
                text = QLatin1String("Analysis requires at least ") + QString::number(giMinFailures)
                    + QLatin1String(" failed channels.");
            else if (gbDataCycleAnalysis)
                text = QStringLiteral("Channels with first data cycle events cannot be analyzed.");
            else
                text = QStringLiteral(
                    "Channels with first temperature or mechanical cycle  events cannot be analyzed.");
            UpdateTextBox(text);
            modUtils::ShowError(1, QStringLiteral("modDurascope.DisplayError"), text);
        } else if (iCode == 5) {
            const QString n = QString::number(giNumEvents[giCurrentDataSet]);
            QStringList lines {
                QStringLiteral("The data history file contains channels which have events at cycle-"),
                QStringLiteral("counts less than those specified in the cycle-offset files."),
                QString(),
            };
            const int32_t offset = glInitialCycle[gbDataCycleAnalysis ? 0 : 1];
            if (gbDataCycleAnalysis)
                lines << QLatin1Char('#') + n + QLatin1String(" Event recorded on Ch #")
                        + QString::number(iChannel) + QLatin1String(" @ Data cycle #")
                        + QString::number(lngCycle);
            else
                lines << QLatin1Char('#') + n + QLatin1String(" Event recorded on Ch # ")
                        + QString::number(iChannel) + QLatin1String(" @ Data cycle #")
                        + QString::number(lngCycle)
                        + QLatin1String(" @ appropriate Temp./Mech. Cycle #");
            lines << (offset >= 1 ? QLatin1String("Specified initial cycle = ") + QString::number(offset)
                                  : QString());
            QString box;
            for (const QString &line : lines) {
                UpdateTextBox(line);
                box += kCR + line;
            }
            modUtils::ShowError(1, QStringLiteral("modDurascope.DisplayError"), box);
        }
    } catch (const std::exception &e) {
        vb::SetErrFrom(e);
        modUtils::ShowError(0, QStringLiteral("modDurascope.DisplayError"), QString());
    }
}

// Shows the current data set's three result lines with their labels.
void DisplayData(int16_t)
{
    try {
        const int16_t d = giCurrentDataSet;
        gsBetaLine[d] = QLatin1String("BETA =") + gsBetaLine[d];
        gsNxLine[d] = gsNxLabel + gsNxLine[d];
        UpdateTextBox(gsBetaLine[d]);
        UpdateTextBox(gsNxLine[d]);
        UpdateTextBox(gsRSquaredLine[d]);
        UpdateStatus(QStringLiteral("Analysis complete."));
    } catch (const std::exception &e) {
        vb::SetErrFrom(e);
        modUtils::ShowError(0, QStringLiteral("modDurascope.DisplayData"), QString());
    }
}

// Refuses the plot while some data set has no successful analysis; names the first one.
void CheckAnalysesComplete(int16_t &iRefuse)
{
    for (int i = 1; i <= giNumDataSets; ++i) {
        if (gsngNx[i] == 0.0f) {
            modUtils::ShowError(1, QStringLiteral("modDurascope.CheckAnalysesComplete"),
                                QLatin1String("Cannot generate plot because analysis was not "
                                              "completed successfully on Data Set #")
                                    + QString::number(i) + QLatin1Char('.') + kCR
                                    + QLatin1String("Edit the data set and try again."));
            iRefuse = 1;
            return;
        }
    }
}

// Writes the analysis file: every data set's settings, results and failures on Weibull
// coordinates. The file replaces the old one only once it is complete.
void SaveRawData(const QString &sFile, int16_t &iFailed)
{
    iFailed = 0;
    try {
        const QStringList lines = analysisLines();
        FileHandle file;
        if (!modUtils::OpenFile(QStringLiteral("Output"), sFile, file)) {
            iFailed = 1;
            return;
        }
        for (const QString &line : lines)
            file.printLine(line);
        ErrorRecord error;
        if (!file.close(&error)) {
            if (error.number == 0)
                error = { vb::errors::DeviceIOError, vb::ErrorDescription(vb::errors::DeviceIOError) };
            modUtils::ShowError(error, QStringLiteral("modDurascope.SaveRawData"), QString());
            iFailed = 1;
        }
    } catch (const std::exception &e) {
        vb::SetErrFrom(e);
        modUtils::ShowError(0, QStringLiteral("modDurascope.SaveRawData"), QString());
        iFailed = 1;
    }
}

// The printed report's lines: the analysis file's opening and data set heads, then each data
// set's failure cycles and counts.
QString ReportText()
{
    QStringList lines { createdLine(), QLatin1String("Plot Title: ") + gsPlotTitle, QString() };
    for (int i = 1; i <= giNumDataSets; ++i) {
        appendDataSetHead(lines, i);
        lines << zoned({ QStringLiteral("Cycle #"), QStringLiteral("No. Failed") });
        for (int j = 1; j <= giNumEvents[i]; ++j)
            lines << zoned({ printedNumber(gvFailures[i][1][j]), printedNumber(gvFailures[i][2][j]) });
        lines << QString();
    }
    return lines.join(kCRLF) + kCRLF;
}

// Reads a report file item by item, as the printout takes it: an item ends at a comma or at the
// end of a line, its leading blanks skipped; each item becomes one printed line.
QString ReportItems(const QString &sFileText)
{
    QStringList items;
    QString text = sFileText;
    text.replace(kCRLF, QLatin1String("\n"));
    text.replace(kCR, QLatin1Char('\n'));
    if (text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    for (const QString &line : text.split(QLatin1Char('\n'))) {
        for (const QString &item : line.split(QLatin1Char(','))) {
            qsizetype start = 0;
            while (start < item.size() && (item[start] == u' ' || item[start] == u'\t'))
                ++start;
            items << item.mid(start);
        }
    }
    return items.join(kCRLF);
}

// Prints the selected text, or the full report through its temporary file, once per copy.
void PrintRawData(const QString &sText, int16_t iCopies, int16_t &iFailed)
{
    iFailed = 0;
    try {
        QString document = sText;
        if (sText.isEmpty()) {
            // The report's temporary file lives in a folder of its own, removed afterwards.
            QTemporaryDir folder;
            if (!folder.isValid())
                vb::Raise(vb::errors::PathFileAccessError);
            const QString junk = folder.filePath(QStringLiteral("~~~~junk.txt"));
            FileHandle out;
            ErrorRecord error;
            if (!out.open(FileHandle::Mode::Output, junk, &error))
                throw VbError(error.number, error.description);
            out.print(ReportText());
            if (!out.close(&error))
                throw VbError(error.number ? error.number : vb::errors::DeviceIOError,
                              error.description.isEmpty()
                                  ? vb::ErrorDescription(vb::errors::DeviceIOError)
                                  : error.description);
            FileHandle in;
            if (!in.open(FileHandle::Mode::Input, junk, &error))
                throw VbError(error.number, error.description);
            const QByteArray bytes = in.readAll();
            in.close();
            document = ReportItems(QString::fromUtf8(bytes));
        }
        IDurascopeUi *ui = DurascopeUi();
        for (int copy = 1; copy <= iCopies; ++copy) {
            ErrorRecord error;
            if (!ui || !ui->printDocument(QStringLiteral("courier new"), 11, document, error)) {
                if (error.number == 0)
                    error = { 482, QStringLiteral("Printer error") };
                throw VbError(error.number, error.description);
            }
        }
    } catch (const std::exception &e) {
        vb::SetErrFrom(e);
        modUtils::ShowError(0, QStringLiteral("modDurascope.PrintRawData"), QString());
        iFailed = 1;
    }
}

} // namespace modDurascope
