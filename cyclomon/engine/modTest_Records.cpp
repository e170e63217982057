#include "modTest.h"

#include "modIO.h"
#include "modIPCAnalysis.h"
#include "modMain.h"
#include "modTest_Internal.h"
#include "modTest_State.h"
#include "modUI_Engine.h"

#include "modUtils.h"
#include "vb.h"

namespace modTest {

namespace {

// The failed writes of the cycle information in a row after which the test stops.
constexpr int16_t kCycleInfoFailuresToStop = 2;

std::function<void(const QString &)> &writeObserver()
{
    static std::function<void(const QString &)> observer;
    return observer;
}

// Writes the cycle's count into the setup file and keeps it in memory when that fails; True
// unless it failed too often in a row for the test to go on.
bool saveCycleInfo()
{
    using namespace modMain;
    bool written = false;
    if (gTestSetup.NotEditable) {
        written = modIO::okReadWriteSetupFile(false, false, QString());
    } else {
        gTestSetup.NotEditable = true;
        written = modIO::okReadWriteSetupFile(false, true, QString());
    }
    if (written) {
        mbCycleInfoUnsaved = false;
        miCycleInfoFailures = 0;
        // The cycle is counted: the files as they were before its records are no longer needed.
        modIO::DropCountedVersions();
        return true;
    }
    mbCycleInfoUnsaved = true;
    ++miCycleInfoFailures;
    modIO::WriteTestLog(QStringLiteral("Error in okReadWriteSetupFile inside MakeRecords....."));
    modUI::SendStatus(QStringLiteral("Cycle information could not be saved to the setup file."));
    return miCycleInfoFailures < kCycleInfoFailuresToStop;
}

} // namespace

// Counts the completed data cycle and writes its records.
void MakeRecords(int16_t &iResult)
{
    using namespace modMain;
    iResult = 0;
    // The cycle is taken now: whatever fails below, no later tick counts it again.
    mbCycleComplete = false;
    // A program asked to end waits for the records to be whole.
    struct RecordsGuard
    {
        RecordsGuard() { mbRecordsInProgress = true; }
        ~RecordsGuard() { mbRecordsInProgress = false; }
    } const guard;
    QString step;
    try {
        tSetup &setup = gTestSetup;
        tCycleInfo &info = gCycleInfo;
        const int16_t channels = setup.NumChannels;

        info.ElapsedDataCycles += 1;
        for (int ch = 1; ch <= channels; ++ch)
            mlngTotals(ch) += mlngPrevCycleEvents(ch);
        step = QStringLiteral("Test Array Updated");
        glngLogSummary = glngChanSummary;
        step = QStringLiteral("Log File Array Copied");
        // Until the setup file counts this cycle, the files that its records replace stay kept as
        // they were after the cycle the setup file counts (a count that could not be saved keeps
        // the set of the one it last took), so that a start after a kill finds them all as they
        // were then.
        if (!mbCycleInfoUnsaved) {
            modIO::KeepCountedVersions(info.ElapsedDataCycles - 1);
            Written(QStringLiteral("kept files"));
        }
        RecordNewIPCData();

        IOperatorUi &ui = modUI::OperatorUi();
        if (setup.IPCType == 1 && ui.isCriteriaViewerVisible(1))
            ui.repaintCriteriaViewer(1);
        else if (setup.IPCType == 2 && ui.isCriteriaViewerVisible(2))
            ui.repaintCriteriaViewer(2);

        step = QStringLiteral("IPC File Write");
        int16_t failed = 0;
        modIO::WriteLogFile(mlngBlockOffsets, mlngOffsets, msTestBlocks, failed);
        if (failed != 0) {
            modIO::WriteTestLog(
                QStringLiteral("Error in WriteLogFile inside MakeRecords JustPrint=True....."));
            iResult = failed;
            return;
        }
        Written(QStringLiteral("tally log"));

        step = QStringLiteral("Log File Write");
        modIO::WriteHistory(mlngPrevCycleEvents, msOccurrencePrefix, miPrevEventPolls,
            miTempTextCount, msTempTexts, miMechTextCount, msMechTexts, failed);
        miTempTextCount = 0;
        miMechTextCount = 0;
        msTempTexts.ReDim(1, 50);
        msMechTexts.ReDim(1, 50);
        if (failed != 0) {
            modIO::WriteTestLog(QStringLiteral("Error in WriteHistory inside MakeRecords....."));
            iResult = failed;
            return;
        }
        Written(QStringLiteral("data history"));

        // The cycle file is appended before the setup file counts the cycle, as the history is:
        // a start cuts the record of a cycle that the setup file does not count, while a record
        // that a kill kept from being appended after the count could never be made again.
        step = QStringLiteral("Schmoo File Write");
        for (int ch = 1; ch <= channels; ++ch)
            msngCycleAccum(ch) = vb::CSng(static_cast<double>(msngCycleAccum(ch)) + mlngPrevCycleEvents(ch));

        step = QStringLiteral("Update miCycleFileTemp");
        const int32_t cycles = info.ElapsedDataCycles;
        if (setup.CycleFileInterval > 0
            && (cycles % setup.CycleFileInterval == 0 || cycles == 1
                || (mbTerminationSet && cycles >= mlngTerminationCycle))) {
            modIO::WriteCycleFile(msngCycleAccum, msngCurrentTemp, failed);
            msngCycleAccum.Clear();
            if (failed != 0) {
                modIO::WriteTestLog(QStringLiteral("Error in WriteCycleFile inside MakeRecords....."));
                iResult = failed;
                return;
            }
            Written(QStringLiteral("cycle file"));
        }

        // The temperature history too, which holds no count of its own: it is kept and put back
        // with the other files written before the count.
        step = QStringLiteral("Cycle File Write");
        if (setup.UseTempMod == 1) {
            modIO::WriteTemperatureFile(msngTempHistory);
            Written(QStringLiteral("temperature history"));
        }

        step = QStringLiteral("Updating Channel Failure Array");
        if (!saveCycleInfo()) {
            iResult = 1;
            return;
        }
        Written(QStringLiteral("setup file"));

        // The schmoo file and the snapshot follow from what the other files hold: a start whose
        // setup file counts a cycle that they do not writes them again.
        step = QStringLiteral("Temp File Write");
        modIO::WriteSchmooFile(mlngTotals, failed);
        if (failed != 0) {
            modIO::WriteTestLog(QStringLiteral("Error in WriteSchmooFile inside MakeRecords....."));
            iResult = failed;
            return;
        }
        Written(QStringLiteral("schmoo file"));

        step = QStringLiteral("Cycle File Write");
        modIO::WriteSnapshotFile(mlngTotals, failed);
        if (failed != 0) {
            modIO::WriteTestLog(QStringLiteral("Error in WriteSnapshotFile inside MakeRecords....."));
            iResult = failed;
            return;
        }
        Written(QStringLiteral("snapshot"));

        step = QStringLiteral("Snapshot File Write");
        for (int16_t store = 0; store < 4; ++store) {
            const QString folder = modIO::GetRemoteStore(store);
            if (folder.isEmpty())
                break;
            // A store that resolves to the test folder itself is refused (and logged) there.
            modIO::CopyDirectory(gsTestDir, folder + setup.TestName, QStringLiteral("*.*"));
        }
        Written(QStringLiteral("remote stores"));
        step = QStringLiteral("Remote Store Write");
    } catch (const std::exception &e) {
        vb::SetErrFrom(e);
        modUtils::ShowError(0, QStringLiteral("modTest.MakeRecords"), step);
    }
}

// Feeds the completed cycle's events into the failure-criterion windows.
void RecordNewIPCData()
{
    using namespace modMain;
    try {
        const tSetup &setup = gTestSetup;
        const tCycleInfo &info = gCycleInfo;
        modIPCAnalysis::ProcessIPCEventArray();
        for (int ch = 1; ch <= setup.NumChannels; ++ch) {
            const int32_t events = mlngPrevCycleEvents(ch);
            for (int32_t k = 1; k <= events; ++k) {
                bool isNew = false;
                const int32_t slot = glngIPCEvents(ch, 2, 0);
                if (setup.UseTempMod == 1) {
                    if (slot == 0 && info.ElapsedTempCycles > 0) {
                        glngIPCEvents(ch, 2, 0) = GetCycleFromText(msTempTexts(k));
                        glngIPCEvents(ch, 1, 0) = info.ElapsedDataCycles;
                        isNew = true;
                    }
                } else if (setup.UseTempMod == 2) {
                    if (slot == 0 && info.ElapsedMechCycles > 0) {
                        // The mechanical count is taken in 32 bits: it passes 32767 in a long test.
                        const int32_t m = GetCycleFromText(msMechTexts(k));
                        if (!setup.SingleEvPerCyc || glngLastMechCycle(ch) < m) {
                            glngIPCEvents(ch, 2, 0) = m;
                            glngIPCEvents(ch, 1, 0) = info.ElapsedDataCycles;
                            glngLastMechCycle(ch) = m;
                            isNew = true;
                        }
                    }
                } else if (slot == 0 && info.ElapsedDataCycles >= 1) {
                    glngIPCEvents(ch, 1, 0) = info.ElapsedDataCycles;
                    glngIPCEvents(ch, 2, 0) = info.ElapsedDataCycles;
                    isNew = true;
                }
                if (isNew)
                    modIPCAnalysis::ProcessIPCEventArray();
            }
        }
        modIPCAnalysis::ProcessIPCEventArray();
        modIPCAnalysis::SaveReadIPCArray(1, false);
        Written(QStringLiteral("event file"));
        modIPCAnalysis::WriteIPCGrid();
        Written(QStringLiteral("criterion grid"));
        int16_t failed = 0;
        modIO::ReadWriteLastMechCycleFile(false, failed);
        Written(QStringLiteral("last-mechanical-cycle file"));
    } catch (const std::exception &e) {
        vb::SetErrFrom(e);
        modUtils::ShowError(0, QStringLiteral("modTest.RecordNewIPCData"), QString());
    }
}

void SetWriteObserver(std::function<void(const QString &sWritten)> observer)
{
    writeObserver() = std::move(observer);
}

void Written(const QString &sWritten)
{
    if (writeObserver())
        writeObserver()(sWritten);
}

// The count after the first "#" of a "T =" or "M =" text.
int32_t GetCycleFromText(const QString &sText)
{
    const qsizetype hash = sText.indexOf(QLatin1Char('#'));
    return vb::CLng(vb::Val(hash < 0 ? QStringView(sText) : QStringView(sText).mid(hash + 1)));
}

} // namespace modTest
