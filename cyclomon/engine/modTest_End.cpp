#include "modTest.h"

#include "modIO.h"
#include "modMain.h"
#include "modTest_Internal.h"
#include "modTest_State.h"
#include "modUI_Engine.h"

#include "Services.h"
#include "modUtils.h"
#include "vb.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cmath>

namespace modTest {

namespace {

// Whole days between the date parts, as the original's day difference counts them.
double wholeDays(double from, double to) { return std::floor(to) - std::floor(from); }

// Whole seconds between the time parts.
double wholeSeconds(double from, double to)
{
    const auto seconds = [](double t) { return std::floor((t - std::floor(t)) * 86400.0 + 1e-6); };
    return seconds(to) - seconds(from);
}

// The folder as the file system resolves it (links followed), or its clean absolute form when
// it does not exist.
QString resolved(const QString &folder)
{
    const QFileInfo info(folder);
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : canonical;
}

// Copies a file over a file of the same name in the folder.
void copyInto(const QString &file, const QString &folder)
{
    if (!modUtils::IsFile(file))
        return;
    const QString target = folder + QLatin1Char('/') + QFileInfo(file).fileName();
    const QString partial = target + QStringLiteral(".part");
    QFile::remove(partial);
    // The old copy is replaced only once the new one is whole.
    if (!QFile::copy(file, partial) || !QFile(partial).open(QIODevice::ReadOnly)) {
        QFile::remove(partial);
        vb::Raise(vb::errors::PathFileAccessError);
    }
    if (QFile::exists(target) && !QFile::remove(target)) {
        QFile::remove(partial);
        vb::Raise(vb::errors::PermissionDenied);
    }
    if (!QFile::rename(partial, target)) {
        QFile::remove(partial);
        vb::Raise(vb::errors::PathFileAccessError);
    }
}

} // namespace

// The automatic rule over the channels' totals.
bool AutoTerminated()
{
    using namespace modMain;
    try {
        int32_t count = 0;
        for (int ch = 1; ch <= gTestSetup.NumChannels; ++ch) {
            if (glngChanSummary(1, ch) >= gTestSetup.TerminateEvents) {
                if (++count >= gTestSetup.TerminateChannels)
                    return true;
            }
        }
    } catch (const std::exception &e) {
        vb::SetErrFrom(e);
        modUtils::ShowError(0, QStringLiteral("modTest.AutoTerminated"), QString());
    }
    return false;
}

namespace {

// The end-of-test steps; the summary window only where someone is there to close it.
void endTest(bool bShowSummary)
{
    using namespace modMain;
    try {
        StartStopTimer(false);
        if (modIO::okReadWriteSetupFile(false, false, QString()))
            mbCycleInfoUnsaved = false;

        QString list;
        int entries = 0;
        for (int ch = 1; ch <= gTestSetup.NumChannels; ++ch) {
            if (glngChanSummary(1, ch) <= 0)
                continue;
            list += (vb::Format(ch, u"#") + QStringLiteral("     ")).left(5);
            if (++entries % 10 == 0)
                list += QStringLiteral("\r\n");
        }
        IOperatorUi &ui = modUI::OperatorUi();
        if (bShowSummary)
            ui.showTermMessage(mbTerminationSet, list);

        int16_t index = 1;
        modIO::CloseComPort(index);
        index = 2;
        modIO::CloseComPort(index);

        ui.setTitle(gTestSetup.DemoMode ? QStringLiteral("Demo Mode Engaged") : QString());
        ui.enableDisableItems(1);
        modIO::BackupFiles();
    } catch (const std::exception &e) {
        vb::SetErrFrom(e);
        modUtils::ShowError(0, QStringLiteral("modTest.Terminated"), QString());
    }
}

} // namespace

// Ends the test.
void Terminated() { endTest(true); }

// Ends the test for a program that is asked to end: the same steps without the summary window.
void EndForShutdown() { endTest(false); }

// The operator's immediate stop.
void StopTest() { Terminated(); }

// Sets or drops the termination cycle.
void SetTermination(bool bOn, int32_t lngCycle)
{
    using namespace modMain;
    IOperatorUi &ui = modUI::OperatorUi();
    if (bOn) {
        mlngTerminationCycle
            = gCycleInfo.ElapsedDataCycles >= lngCycle ? lngCycle + 1 : lngCycle;
        ui.setTitle(QStringLiteral("Termination after cycle #") + vb::CStr(mlngTerminationCycle));
        mbTerminationSet = true;
        ui.enableDisableItems(4);
    } else {
        mbTerminationSet = false;
        ui.setTitle(gTestSetup.UseTerminateTest ? QStringLiteral("Auto-Termination Mode Engaged")
                                                : QString());
        ui.enableDisableItems(3);
    }
}

// Switches the engine's trace lines on or off.
void SetDebugOutput(bool bOn) { mbDebugOutput = bOn; }

// The message that refuses a copy into the folder, or "".
QString CopyDestinationError(const QString &sFolder)
{
    if (modMain::gsTestDir.isEmpty() || resolved(sFolder) != resolved(modMain::gsTestDir))
        return QString();
    return QStringLiteral("The data files cannot be copied into the test folder itself.")
        + QLatin1Char('\r') + QStringLiteral("Choose another folder.");
}

// Asks for a copy of the data files.
bool RequestCopyDataFiles(const QString &sFolder)
{
    // A copy onto the test's own files would replace each file with itself, and lose it.
    const QString refusal = CopyDestinationError(sFolder);
    if (!refusal.isEmpty()) {
        modUtils::ShowError(1, QString(), refusal);
        return false;
    }
    miCopyRequest = 2;
    msCopyDestination = sFolder;
    if (!IsTestRunning()) {
        try {
            CopyDataFiles();
        } catch (const std::exception &e) {
            miCopyRequest = 0;
            vb::SetErrFrom(e);
            modUtils::ShowError(0, QStringLiteral("modTest.RequestCopyDataFiles"), QString());
        }
    } else {
        modUI::SendStatus(QStringLiteral("Data files will be copied at the end of this cycle."));
    }
    return true;
}

// The target folder of the last copy request.
QString GetCopyDestination() { return msCopyDestination; }

// Copies the data history and the tally log into the requested folder. A failure reaches the
// caller's error handler; the request is dropped either way.
void CopyDataFiles()
{
    miCopyRequest = 0;
    modUI::SendStatus(QStringLiteral("Copying data files to ") + msCopyDestination
        + QStringLiteral("..."));
    copyInto(modMain::gsHistoryFile, msCopyDestination);
    copyInto(modMain::gsLogFile, msCopyDestination);
    modUI::SendStatus(QString());
}

// Marks the next poll as the first of a new test or of a restart.
void SetStartState() { miStartState = modMain::gCycleInfo.ElapsedDataCycles == 0 ? 1 : -1; }

// Records the start or the idle hours, and the latest testing date and time.
void UpdateTestDates()
{
    tCycleInfo &info = modMain::gCycleInfo;
    const double now = vb::Now();
    const double today = std::floor(now);
    const double time = now - today;
    if (miStartState == 1) {
        info.StartDate = today;
        info.StartTime = time;
        info.IdleHourCount = 0.0f;
    } else if (miStartState == -1) {
        AddIdleHours();
    }
    info.LastTestingDate = today;
    info.LastTestingTime = time;
    if (miStartState != 0) {
        if (info.StartDate != info.StartTime)
            modUI::OperatorUi().showStartingDate(vb::DateTimeText(info.StartDate));
        miStartState = 0;
    }
}

// Adds the hours since the last poll before the restart.
void AddIdleHours()
{
    tCycleInfo &info = modMain::gCycleInfo;
    if (info.StartDate == info.StartTime)
        return;
    const double now = vb::Now();
    const double hours = wholeDays(info.LastTestingDate, now) * 24.0
        + wholeSeconds(info.LastTestingTime, now) / 3600.0;
    const double rounded = vb::Val(vb::Format(hours, u"0.0000"));
    info.IdleHourCount = vb::CSng(static_cast<double>(info.IdleHourCount) + rounded);
}

// What the elapsed test hours are read from, and their value as last set.
ElapsedHoursInputs CurrentElapsedHoursInputs()
{
    const tCycleInfo &info = modMain::gCycleInfo;
    return { miStartState, info.StartDate, info.StartTime, info.LastTestingDate, info.LastTestingTime,
             info.IdleHourCount, info.ElapsedDataCycles, static_cast<int32_t>(modMain::gTestSetup.CyclePeriod),
             info.ElapsedHours };
}

// The elapsed test hours.
QString GetElapsedHours(float &sngHours)
{
    if (miStartState != 0)
        return QString();
    using namespace modMain;
    tCycleInfo &info = gCycleInfo;
    double hours = 0.0;
    if (info.StartDate == info.StartTime)
        hours = static_cast<double>(gTestSetup.CyclePeriod) * info.ElapsedDataCycles / 3600.0;
    else
        hours = wholeDays(info.StartDate, info.LastTestingDate) * 24.0
            + wholeSeconds(info.StartTime, info.LastTestingTime) / 3600.0 - info.IdleHourCount;
    sngHours = vb::CSng(hours);
    info.ElapsedHours = sngHours;
    return vb::Format(sngHours, u"0.0000");
}

// The View menu's temperature cycle plot.
void ShowTempPlot()
{
    try {
        if (!IsTestRunning()) {
            if (msngTempHistory.empty())
                msngTempHistory.ReDim(0, 600);
            modIO::ReadTemperatureFile(msngTempHistory);
        } else if (modMain::gTestSetup.UseTempMod != 1) {
            modUtils::ShowError(1, QString(),
                QStringLiteral("Temperature Module must be enabled to view temperature plot."));
            return;
        }
        int newest = 0;
        for (int i = std::min(600, msngTempHistory.UBound()); i >= 1; --i) {
            if (msngTempHistory(i) != 0.0f) {
                newest = i;
                break;
            }
        }
        if (newest >= 10)
            modUI::OperatorUi().showGraph(0);
        else
            modUtils::ShowError(1, QString(),
                QStringLiteral("There must be at least 10 temperature readings to plot."));
    } catch (const std::exception &e) {
        vb::SetErrFrom(e);
        modUtils::ShowError(0, QStringLiteral("modTest.ShowTempPlot"), QString());
    }
}

// The View menu's first-event versus temperature histogram.
void ShowEventTempHistogram()
{
    try {
        msngEventTempPlus.Erase();
        msngEventTempMinus.Erase();
        if (!modIO::ReadEventTempHistory(msngEventTempPlus, msngEventTempMinus))
            return;
        const bool plus = !msngEventTempPlus.empty() && msngEventTempPlus.UBound() >= 2;
        const bool minus = !msngEventTempMinus.empty() && msngEventTempMinus.UBound() >= 2;
        if (!plus && !minus) {
            modUtils::ShowError(1, QString(),
                QStringLiteral("Data File does not contain any valid temperature data."));
            return;
        }
        modUI::OperatorUi().showGraph(plus && minus ? 3 : (plus ? 1 : 2));
    } catch (const std::exception &e) {
        vb::SetErrFrom(e);
        modUtils::ShowError(0, QStringLiteral("modTest.ShowEventTempHistogram"), QString());
    }
}

// A copy of one of the first-event temperature arrays.
VbArray<float> GetEventTempArray(bool bPlus) { return bPlus ? msngEventTempPlus : msngEventTempMinus; }

// A copy of the temperature history.
VbArray<float> GetTempHistory() { return msngTempHistory; }

} // namespace modTest
