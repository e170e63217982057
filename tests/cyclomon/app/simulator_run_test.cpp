// The real program runs a test against the simulated detector on a pseudo-terminal for three
// data cycles and is then stopped with SIGTERM in the middle of a cycle: what it wrote reads
// back whole.
#include "SimulatorProcess.h"

#include "modIO.h"
#include "modMain.h"
#include "modOps.h"

#include "common/TempDir.h"
#include "modIniFiles.h"
#include "testing/Recorders.h"
#include "vb.h"

#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QThread>

#include <gtest/gtest.h>

#include <csignal>

namespace {

int32_t completedCycles(const QString &setupFile)
{
    return static_cast<int32_t>(
        vb::Val(modIniFiles::GetKeyValue(setupFile, QStringLiteral("Cycle Info"), QStringLiteral("ElapsedDataCycles"))));
}

} // namespace

TEST(SimulatorRun, ThreeCyclesThenSigtermMidCycleLeaveFilesThatReadBack)
{
    TempDir dir;
    testing_support::MessageRecorder messages;
    dir.write(QStringLiteral("Cyclomon.ini"),
        "[General]\r\nTips Status=False\r\nBackup Status=False\r\nUpdate Status=False\r\n"
        "Adobe Status=False\r\n");
    const QString testDir = dir.path(QStringLiteral("Data/Pty"));
    QDir().mkpath(testDir);
    const QString setupFile = testDir + QStringLiteral("/Pty.dst");
    dir.write(QStringLiteral("Data/Pty/Pty.dst"),
        "[General]\r\nCyclePeriod=8\r\nPollPeriod=2\r\nNumChannels=32\r\nEventDetComPort=3\r\n"
        "DemoMode=False\r\nIPCType=1\r\nDigitalFilterEnabled=False\r\n[TempModule]\r\n"
        "UseTempMod=0\r\n[ShockTest]\r\nShockTestEnabled=False\r\n[Cycle Info]\r\n"
        "ElapsedDataCycles=0\r\n");
    SimulatorProcess sim;
    ASSERT_TRUE(sim.start("detector COM3 channels 32\nCOM3 poll * open 5\nCOM3 poll 9-10 open 30\n",
                    dir.path()))
        << sim.error().toStdString();

    QProcess cyclomon;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("CYCLOMON_DATA_ROOT"), dir.path());
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    cyclomon.setProcessEnvironment(env);
    cyclomon.start(QStringLiteral(CYCLOMON_EXE), { setupFile });
    ASSERT_TRUE(cyclomon.waitForStarted(5000));
    QElapsedTimer timer;
    timer.start();
    while (completedCycles(setupFile) < 3 && timer.elapsed() < 90000
        && cyclomon.state() == QProcess::Running)
        QThread::msleep(100);
    ASSERT_GE(completedCycles(setupFile), 3)
        << dir.read(QStringLiteral("TestLogs/TestLog.txt")).toStdString();
    // Half a cycle on: a poll or two of the fourth cycle, none of its records.
    QThread::msleep(4000);
    ::kill(static_cast<pid_t>(cyclomon.processId()), SIGTERM);
    ASSERT_TRUE(cyclomon.waitForFinished(10000));

    // Read back the way a restart does.
    modMain::InitProgramFolders();
    modMain::gTestSetup = tSetup {};
    modMain::gCycleInfo = tCycleInfo {};
    ASSERT_TRUE(modOps::SetDataFileNames(setupFile));
    ASSERT_TRUE(modIO::okReadWriteSetupFile(true, true, QString()));
    const int32_t cycles = modMain::gCycleInfo.ElapsedDataCycles;
    EXPECT_GE(cycles, 3);
    EXPECT_LE(cycles, 4);
    VbArray<int32_t> totals(1, 32);
    VbArray<int32_t> firstFail(1, 32);
    modMain::glngChanSummary.ReDim(1, 5, 1, 32);
    int16_t failed = 0;
    modIO::ReadHistory(totals, firstFail, failed);
    EXPECT_EQ(failed, 0);
    // Channel 5 is in event at every poll: four a completed cycle.
    EXPECT_EQ(totals(5), 4 * cycles);
    EXPECT_EQ(totals(30), 2);
    EXPECT_EQ(totals(1), 0);
    EXPECT_EQ(firstFail(5), 1);
    VbArray<int32_t, 2> offsets(1, 2, 1, 32);
    modIO::ReadLogFile(32, offsets, firstFail, failed);
    EXPECT_EQ(failed, 0);
    EXPECT_EQ(modMain::glngChanSummary(1, 5), 4 * cycles);
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join('\n').toStdString();
}
