#include "modTest.h"

#include "EnginePaths.h"
#include "modIO.h"
#include "modIPCAnalysis.h"
#include "modMain.h"
#include "modOps.h"
#include "modShock.h"
#include "modTest_Internal.h"
#include "modTest_State.h"
#include "modUI_Engine.h"
#include "modUI_Instruments.h"

#include "FileHandle.h"
#include "Services.h"
#include "clock/Clock.h"
#include "modUtils.h"
#include "vb.h"

#include <QFile>
#include <QRegularExpression>

#include <algorithm>
#include <vector>

namespace modTest {

namespace {

const QChar kCR = QLatin1Char('\r');

// Sizes and clears every per-channel array for the test's channel count, miChanState apart.
void dimensionChannelArrays(int16_t channels)
{
    using namespace modMain;
    const int n = std::max<int>(channels, 0);
    glngChanSummary.ReDim(1, 5, 1, n);
    glngLogSummary.ReDim(1, 5, 1, n);
    gbHighEventChannel.ReDim(1, n);
    gbChannelFailed.ReDim(1, n);
    glngLastMechCycle.ReDim(1, n);
    glngIPCEvents.ReDim(1, n, 1, 2, 0, 10);
    mlngCycleEvents.ReDim(1, n);
    mlngPrevCycleEvents.ReDim(1, n);
    miEventPolls.ReDim(1, n, 1, 18);
    miPrevEventPolls.ReDim(1, n, 1, 18);
    mlngTotals.ReDim(1, n);
    mlngPrevTotals.ReDim(1, n);
    mlngFirstFailCycle.ReDim(1, n);
    msngCycleAccum.ReDim(1, n);
    mlngOffsets.ReDim(1, 2, 1, n);
    miWireMap.ReDim(1, n);
    // The reply in words: a detector's n / 8 bytes, or the 64 words of four linked detectors.
    mlngReplyWords.ReDim(0, std::max(n / 8, 64) + 1);
    msTestBlocks.Erase();
    mlngBlockOffsets.Erase();
}

// Empties the "T =" and "M =" tables of the cycle in progress.
void clearCycleTexts()
{
    msTempTexts.ReDim(1, 50);
    msMechTexts.ReDim(1, 50);
    miTempTextCount = 0;
    miMechTextCount = 0;
}

void fail() { modUI::OperatorUi().enableDisableItems(1); }

void failWithSetup()
{
    modUI::OperatorUi().enableDisableItems(1);
    modUI::OperatorUi().showSetupDialog();
}

// The free-format fields of a small input file: separated by commas or line breaks, blanks
// around them ignored, a field in double quotes taken as it stands.
QStringList freeFormatFields(const QString &text, int wanted)
{
    QStringList fields;
    qsizetype at = 0;
    const qsizetype size = text.size();
    while (fields.size() < wanted && at < size) {
        while (at < size && (text[at] == QLatin1Char(' ') || text[at] == QLatin1Char('\t')))
            ++at;
        QString field;
        if (at < size && text[at] == QLatin1Char('"')) {
            const qsizetype close = text.indexOf(QLatin1Char('"'), at + 1);
            field = text.mid(at + 1, close < 0 ? -1 : close - at - 1);
            at = close < 0 ? size : close + 1;
            while (at < size && text[at] != QLatin1Char(',') && text[at] != QLatin1Char('\n'))
                ++at;
        } else {
            const qsizetype start = at;
            while (at < size && text[at] != QLatin1Char(',') && text[at] != QLatin1Char('\n')
                && text[at] != QLatin1Char('\r'))
                ++at;
            field = text.mid(start, at - start).trimmed();
        }
        // One separator ends the field; a CR LF counts as one.
        if (at < size && text[at] == QLatin1Char('\r'))
            ++at;
        if (at < size && (text[at] == QLatin1Char(',') || text[at] == QLatin1Char('\n')))
            ++at;
        fields.append(field);
    }
    while (fields.size() < wanted)
        fields.append(QString());
    return fields;
}

// True when the whole text is one number.
bool isNumeric(const QString &text)
{
    static const QRegularExpression number(
        QStringLiteral("^\\s*[+-]?(\\d+\\.?\\d*|\\.\\d+)([eEdD][+-]?\\d+)?\\s*$"));
    return number.match(text).hasMatch();
}

} // namespace

// Starts the loaded test.
void TestInit()
{
    using namespace modMain;
    IOperatorUi &ui = modUI::OperatorUi();
    try {
        tSetup &setup = gTestSetup;
        tCycleInfo &info = gCycleInfo;

        mbTerminationSet = false;
        msOccurrencePrefix.ReDim(0, 16);
        msngTempHistory.ReDim(0, 600);
        // An interrupted cycle's texts must not reach the next cycle's block, and a cycle that
        // was counted before the stop must not be counted again.
        clearCycleTexts();
        mbCycleComplete = false;

        dimensionChannelArrays(setup.NumChannels);
        ui.enableDisableItems(2);
        ui.resetDisplay();
        modUI::SendStatus(QStringLiteral("Reading Setup File..."));

        info = gDefaultCycleInfo;
        if (!modIO::okReadWriteSetupFile(true, true, QString())) {
            failWithSetup();
            return;
        }
        // Temporary files of writes that a kill or a power cut cut short.
        FileHandle::removeStaleTemporaries(gsTestDir);
        if (!RepairKilledRecords()) {
            modUI::SendStatus(QString());
            fail();
            return;
        }
        mbCycleInfoUnsaved = false;
        miCycleInfoFailures = 0;
        if (!CheckConfig()) {
            failWithSetup();
            return;
        }
        const int16_t channels = setup.NumChannels;
        // The setup file may name another channel count than the one the arrays were made for.
        if (glngChanSummary.UBound(2) != channels)
            dimensionChannelArrays(channels);

        miHotThreshold = 0;
        miColdThreshold = 0;
        if (setup.UseTempMod == 1 && setup.HotTemp != setup.ColdTemp) {
            miHotThreshold = static_cast<int16_t>(setup.HotTemp - 20);
            miColdThreshold = static_cast<int16_t>(setup.ColdTemp + 20);
        }
        SaveTempCyc(true);
        miChanState.ReDim(0, 2, 0, channels);

        if (setup.UseTempMod == 2)
            ui.showTestParams(QString(setup.IPCType == 1 ? QStringLiteral("IPC-785 Criteria")
                                                         : QStringLiteral("JESD 22-B111")),
                false, QStringLiteral("Mech. Cycles"),
                QStringLiteral("Number of Elapsed Mechanical Cycles Since Test Start"));
        else
            ui.showTestParams(QString(setup.IPCType == 1 ? QStringLiteral("IPC-785 Criteria")
                                                         : QStringLiteral("JESD 22-B111")),
                true, QStringLiteral("Temp. Cycles"),
                QStringLiteral("Number of Elapsed Temperature Cycles Since Test Start"));

        miReplyBytes = static_cast<int16_t>(channels / 8);

        if (setup.UseTempMod == 1) {
            modUI::SendStatus(QStringLiteral("Reading temperature history file..."));
            if (!modIO::ReadTemperatureFile(msngTempHistory)) {
                fail();
                return;
            }
        }

        modUI::SendStatus(QStringLiteral("Reading offset file..."));
        mlngMaxOffset = 0;
        mlngMaxOffset2 = 0;
        if (!modIO::ReadOffsets(mlngOffsets, msTestBlocks, mlngMaxOffset, mlngMaxOffset2)) {
            fail();
            return;
        }
        if (mlngMaxOffset > info.ElapsedDataCycles) {
            const services::MsgResult answer = services::MsgBox(
                QStringLiteral("Error: Maximum Offset Cycle Number is greater than the Test Cycle "
                               "Number.")
                    + QStringLiteral("\r\n") + QStringLiteral("Do you wish to continue?"),
                services::MsgButtons::YesNo, services::MsgIcon::Question);
            if (answer == services::MsgResult::No) {
                modUI::SendStatus(QString());
                fail();
                return;
            }
        }

        modOps::SetDataFileNames(gsSetupFile);
        gbAnyChannelFailed = false;

        if (info.ElapsedDataCycles > 0) {
            modUI::SendStatus(QStringLiteral("Reading past test history file..."));
            int16_t failed = 0;
            modIO::ReadHistory(mlngTotals, mlngFirstFailCycle, failed);
            if (failed != 0) {
                fail();
                return;
            }
            modIO::ReadLogFile(channels, mlngOffsets, mlngFirstFailCycle, failed);
            if (failed != 0) {
                fail();
                return;
            }
            modUI::SendStatus(QStringLiteral("Reading past test IPC file..."));
            // A damaged event file would leave the failure windows empty, and the next cycle
            // would write them over the file: the start stops instead (the reader has said why).
            if (!modIPCAnalysis::SaveReadIPCArray(0, false)) {
                modUI::SendStatus(QString());
                fail();
                return;
            }
            // A kill after the setup file counted the cycle and before these two were written
            // leaves them a cycle behind: they are written again from what the start restored.
            if (modIO::CyclesCompletedIn(gsSchmooFile) < info.ElapsedDataCycles) {
                modIO::WriteSchmooFile(mlngTotals, failed);
                if (failed == 0)
                    modIO::WriteTestLog(QStringLiteral("The schmoo file was behind the setup file's count of ")
                        + QString::number(info.ElapsedDataCycles) + QStringLiteral(" cycles and was written again"));
            }
            if (failed == 0 && modIO::CyclesCompletedIn(gsSnapshotFile) < info.ElapsedDataCycles) {
                modIO::WriteSnapshotFile(mlngTotals, failed);
                if (failed == 0)
                    modIO::WriteTestLog(QStringLiteral("The snapshot was behind the setup file's count of ")
                        + QString::number(info.ElapsedDataCycles) + QStringLiteral(" cycles and was written again"));
            }
            if (failed != 0) {
                modUI::SendStatus(QString());
                fail();
                return;
            }
            Written(QStringLiteral("start: schmoo file and snapshot"));
        } else {
            modUI::SendStatus(QStringLiteral("Performing initial setup..."));
        }

        modUtils::Pause(1.0f);

        if (!setup.WireMapPath.isEmpty() || info.ElapsedDataCycles == 0) {
            modUI::SendStatus(QStringLiteral("Reading wiremap file..."));
            int16_t mapFailed = 0;
            modIO::ReadWireMap(mbWireMapActive, miWireMap, mapFailed);
            if (mapFailed != 0) {
                fail();
                return;
            }
            modIO::okReadWriteSetupFile(false, true, QString());
        }

        int16_t lastMechFailed = 0;
        if (modUtils::IsFile(gsLastMechCycleFile) && setup.SingleEvPerCyc)
            modIO::ReadWriteLastMechCycleFile(true, lastMechFailed);

        miPollIndex = 1;
        modIO::BuildOccurrencePrefixes(msOccurrencePrefix);

        modIO::WriteTestLog(QStringLiteral("Going to okOpenComPorts in TestInit....."));
        bool findDetector = true;
        bool findModule = setup.UseTempMod > 0;
        if (!modIO::okOpenComPorts(findDetector, findModule, miReplyBytes)) {
            modIO::WriteTestLog(QStringLiteral("Back from okOpenComPorts TestInit having FAILED"));
            failWithSetup();
            return;
        }
        modIO::WriteTestLog(QStringLiteral("Back from okOpenComPorts TestInit with success"));

        int16_t counterFailed = 0;
        switch (setup.UseTempMod) {
        case 1: {
            modUI::SendStatus(QStringLiteral("Testing Temperature Module..."));
            mbThresholdsValid = miHotThreshold > miColdThreshold;
            int16_t result = 0;
            GetTemp(result);
            if (setup.DemoMode)
                modUtils::Pause(3.01f);
            if (result != 0) {
                services::MsgBox(QStringLiteral("Error - Invalid thermocouple temperature reading."),
                    services::MsgButtons::OK, services::MsgIcon::Critical);
                fail();
                return;
            }
            break;
        }
        case 2: {
            if (!setup.DemoMode)
                modIO::ResetDigitalInputCount(counterFailed);
            int16_t result = 0;
            UpdateMechCycles(result, true);
            modUI::SendStatus(QStringLiteral("Resetting Digital Input Counter..."));
            modUtils::Pause(1.0f);
            break;
        }
        case 3: {
            if (!setup.DemoMode) {
                bool off = false;
                int16_t unused = 0;
                modIO::SetTempModDigitalOutput(off, unused);
            }
            if (setup.UseTerminateTest)
                ui.setTitle(QStringLiteral("Auto-Termination Mode Engaged"));
            else
                modUI::SendStatus(QStringLiteral("Resetting the Actuator Module..."));
            modUtils::Pause(1.0f);
            break;
        }
        default:
            break;
        }

        int16_t deleteFailed = 0;
        const QString failures = gsTestDir + QStringLiteral("/Failures.txt");
        if (modUtils::IsFile(failures))
            modUtils::DeleteFiles(failures, deleteFailed);
        modUtils::Pause(1.0f);

        int16_t historyFailed = 0;
        modIO::WriteHistoryOpening(historyFailed);
        if (historyFailed != 0) {
            fail();
            return;
        }
        Written(QStringLiteral("start: history opening"));
        if (info.ElapsedDataCycles == 0
            && (lastMechFailed != 0 || counterFailed != 0 || deleteFailed != 0)) {
            fail();
            return;
        }

        modUI::SendStatus(QStringLiteral("Getting mate/unmate file..."));
        int16_t mateResult = 0;
        GetMateCycles(mateResult);
        if (mateResult != 0) {
            fail();
            return;
        }

        if (setup.ShockTestEnabled) {
            ui.showShockTestStart();
            modShock::giDropsLeft = vb::CInt(setup.NumberDrops);
            modUI::InstrumentUi().showDropsLeft(vb::Str(modShock::giDropsLeft));
            ui.showDropsField(true);
            modUtils::Pause(2.0f);
        }

        SetStartState();
        if (setup.DemoMode)
            ui.setTitle(QStringLiteral("Demo Mode Engaged"));
        if (info.StartDate != info.StartTime) {
            float hours = 0.0f;
            ui.displayElapsed(GetElapsedHours(hours));
        }

        ui.displayData(mlngCycleEvents, miPollIndex, msngCurrentTemp);
        modUI::SendStatus(QStringLiteral("Test Started."));

        msngLastPollTime = platform::clock().secondsSinceMidnight();
        mdblPollStartedAt = msngLastPollTime;
        msngEffectivePeriod = setup.PollPeriod;

        if (setup.ShockTestEnabled) {
            SetTermination(true, setup.NumberDrops + info.ElapsedDataCycles);
            modShock::ShockSendCmd();
            if (!modShock::gbShockCmdDone) {
                ui.enableDisableItems(1);
                modUI::InstrumentUi().showDropsLeft(QStringLiteral("Error"));
                return;
            }
        }

        StartStopTimer(true);
        ui.enableDisableItems(3);
    } catch (const std::exception &e) {
        vb::SetErrFrom(e);
        modUtils::ShowError(0, QStringLiteral("modTest.TestInit"), QString());
        ui.enableDisableItems(1);
    }
}

// The configuration check of a test start and of the setup dialog.
bool CheckConfig()
{
    using namespace modMain;
    tSetup &s = gTestSetup;
    if (s.PollPeriod > 0)
        s.PollsPerCycle = vb::CInt(static_cast<double>(s.CyclePeriod) / s.PollPeriod);

    const std::vector<int16_t> &ports = modIO::giComPorts;
    const auto listed = [&](int16_t port) {
        return std::find(ports.begin(), ports.end(), port) != ports.end();
    };
    const bool demo = s.DemoMode;
    const bool onePort = ports.size() == 1;

    QString text;
    if (s.CyclePeriod < 8)
        text = QStringLiteral("Cycle Period must be 8 seconds or more.");
    else if (s.CyclePeriod > 3600)
        text = QStringLiteral("Cycle Period must not exceed 3600 seconds (60 minutes).");
    else if (s.CyclePeriod % 2 != 0)
        text = QStringLiteral("Cycle Period must be an even number.");
    else if (s.PollPeriod <= 0)
        text = QStringLiteral("Poll Period must not be zero or negative.");
    else if (s.NumChannels % 32 != 0)
        text = QStringLiteral("Number of Channels must be a multiple of 32.");
    else if (s.NumChannels < 32 || s.NumChannels > 1024)
        text = QStringLiteral("Number of Channels must be between 32 and 1024.");
    else if (s.PollsPerCycle % 2 != 0)
        text = QStringLiteral("Cycle Period divided by Poll Period must be an even number.");
    else if (s.PollsPerCycle < 2)
        // A poll period longer than half the cycle gives no poll a cycle at all.
        text = QStringLiteral("Poll Period must not exceed half the Cycle Period.");
    else if (!modIO::gbComPortsFound && !demo)
        text = QStringLiteral("There are no Com ports available on this computer.") + kCR
            + QStringLiteral("Testing in Demo Mode is required.");
    else if (onePort && !demo && s.UseTempMod != 0)
        text = QStringLiteral("There is only one Com port available on this computer.") + kCR
            + QStringLiteral("Temperature Module cannot be used.");
    else if (s.EventDetComPort == s.TempModComPort && s.UseTempMod != 0 && !demo) {
        if (s.UseTempMod == 1)
            text = QStringLiteral("Event Detector and Temperature Module must use different Com ports.");
        else if (s.UseTempMod == 2)
            text = QStringLiteral("Event Detector and Digital Input mode must use different Com ports.");
        else
            text = QStringLiteral("Event Detector and Actuator Module must use different Com ports.");
    } else if (onePort && !demo && s.ShockTestEnabled)
        text = QStringLiteral("There is only one Com port available on this computer.") + kCR
            + QStringLiteral("Shock Table cannot be used.");
    else if (s.EventDetComPort == s.ShockComPort && s.ShockTestEnabled && !demo)
        text = QStringLiteral("Event Detector and Shock Table must use different Com ports.");
    else if (!demo && !gbUSBLinkMode && !listed(s.EventDetComPort))
        text = QStringLiteral("The specified Event Detector Com Port does not exist.");
    else if (!demo && s.UseTempMod != 0 && !listed(s.TempModComPort))
        text = QStringLiteral("The specified Temperature Module Com Port does not exist.");
    else if (!demo && s.ShockTestEnabled && !listed(s.ShockComPort))
        text = QStringLiteral("The specified Shock Table Com Port does not exist.");
    else if (s.UseTempMod == 1 && s.HotTemp < s.ColdTemp)
        text = QStringLiteral("Hot Temperature must not be less than") + kCR
            + QStringLiteral("Cold Temperature.");

    if (text.isEmpty())
        return true;
    services::MsgBox(QStringLiteral("Test configuration error:") + kCR + text,
        services::MsgButtons::OK, services::MsgIcon::Exclamation);
    return false;
}

// Reads the loaded test's setup file again.
void ReadSetup() { modIO::okReadWriteSetupFile(true, true, QString()); }

// Reads the mate/unmate configuration of the test folder.
void GetMateCycles(int16_t &iResult)
{
    using namespace modMain;
    iResult = 0;
    try {
        miMateCycles = 0;
        const QString path = enginepaths::FindFixedName(gsTestDir, QStringLiteral("mate.cyc"));
        int32_t length = 0;
        modIO::GetFileLength(path, length);
        if (length < 2)
            return;

        FileHandle file;
        if (!modUtils::OpenFile(QStringLiteral("Input"), path, file)) {
            iResult = 1;
            return;
        }
        const QString text = QString::fromUtf8(file.readAll());
        file.close();
        const QStringList fields = freeFormatFields(text, 2);

        const QString actuations = QStringLiteral(
            "The specification for number of actuations in the mate.cyc file is invalid.");
        const QString interval = QStringLiteral(
            "The specification for time between actuations in the .txt file is invalid.");
        if (!isNumeric(fields[0])) {
            modUtils::ShowError(1, QString(),
                actuations + kCR + QStringLiteral("Value contains non-numeric characters."));
            iResult = 1;
            return;
        }
        miMateCycles = vb::CInt(vb::Val(fields[0]));
        if (miMateCycles < 1) {
            modUtils::ShowError(1, QString(),
                actuations + kCR + QStringLiteral("Value cannot be less than 1."));
            iResult = 1;
            return;
        }
        if (!isNumeric(fields[1])) {
            modUtils::ShowError(1, QString(),
                interval + kCR + QStringLiteral("Value contains non-numeric characters."));
            iResult = 1;
            return;
        }
        msngMateInterval = vb::CSng(vb::Val(fields[1]));
        if (msngMateInterval <= 0) {
            modUtils::ShowError(1, QString(),
                interval + kCR + QStringLiteral("Value cannot be less than or equal to 0."));
            iResult = 1;
            return;
        }

        // Older actuator modules are toggled by hand until the operator says No.
        QString question = QStringLiteral("Toggle Actuator Module? (for old style Actuator Modules only!)");
        for (;;) {
            const services::MsgResult answer
                = services::MsgBox(question, services::MsgButtons::YesNo,
                    services::MsgIcon::Question, QString(), 2);
            if (answer != services::MsgResult::Yes)
                break;
            if (!gTestSetup.DemoMode) {
                int16_t failed = 0;
                modOps::Actuate(1, gTestSetup.EventDetComPort, miReplyBytes, failed);
                if (failed != 0) {
                    iResult = 1;
                    return;
                }
            }
            modUtils::Pause(0.2f);
            question = QStringLiteral(
                "Toggle Actuator Module again? (for old style Actuator Modules only!).");
        }
        if (!gTestSetup.DemoMode) {
            int16_t failed = 0;
            modOps::Actuate(0, gTestSetup.EventDetComPort, miReplyBytes, failed);
            if (failed != 0)
                iResult = 1;
        }
    } catch (const std::exception &e) {
        vb::SetErrFrom(e);
        modUtils::ShowError(0, QStringLiteral("modTest.GetMateCycles"), QString());
    }
}

} // namespace modTest

namespace modTest {

// Brings the files that a kill or a power cut in the records left ahead of the setup file back
// to the cycle it counts, and cuts the appended files' blocks cut short.
bool RepairKilledRecords()
{
    using namespace modMain;
    const int32_t counted = gCycleInfo.ElapsedDataCycles;
    if (!modIO::RestoreCountedVersions(counted))
        return false;
    Written(QStringLiteral("start: kept files"));
    modIO::CutBackTornAppend(gsCycleFile, false);
    if (!modIO::CutUncountedCycleRecord(counted))
        return false;
    Written(QStringLiteral("start: cycle file"));
    // A new test writes its history afresh.
    if (counted > 0) {
        modIO::CutBackTornAppend(gsHistoryFile, true);
        if (!modIO::CutUncountedHistoryBlock(counted))
            return false;
        Written(QStringLiteral("start: data history"));
    }
    return true;
}

bool RepairBeforeEdit()
{
    const int32_t counted = modMain::gCycleInfo.ElapsedDataCycles;
    if (counted > 0 && modIO::LastWholeHistoryCycle() > counted + 1)
        return false;
    return RepairKilledRecords();
}

} // namespace modTest
