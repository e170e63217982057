// The real program runs a test against the simulated detector on a pseudo-terminal and is stopped
// with SIGTERM, in the middle of a cycle or in the middle of its records: it ends the test through
// its own exit path, and what it wrote reads back whole.
#include "SimulatorProcess.h"

#include "modIO.h"
#include "modMain.h"
#include "modOps.h"

#include "common/LiveProgram.h"
#include "common/TempDir.h"
#include "modIniFiles.h"
#include "testing/Recorders.h"
#include "vb.h"

#include <QDir>
#include <QFileInfo>
#include <QElapsedTimer>
#include <QProcess>
#include <QThread>

#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <fcntl.h>
#include <unistd.h>

namespace {

int32_t completedCycles(const QString &setupFile)
{
    return static_cast<int32_t>(
        vb::Val(modIniFiles::GetKeyValue(setupFile, QStringLiteral("Cycle Info"), QStringLiteral("ElapsedDataCycles"))));
}

// The test's setup on the simulated detector on COM3: 32 channels, four polls a cycle of 8 s,
// channel 5 in event at every poll and channel 30 at polls 9 and 10.
QString writePtyTest(const TempDir &dir)
{
    dir.write(QStringLiteral("Cyclomon.ini"),
        "[General]\r\nTips Status=False\r\nBackup Status=False\r\nUpdate Status=False\r\n"
        "Adobe Status=False\r\n");
    const QString testDir = dir.path(QStringLiteral("Data/Pty"));
    QDir().mkpath(testDir);
    dir.write(QStringLiteral("Data/Pty/Pty.dst"),
        "[General]\r\nCyclePeriod=8\r\nPollPeriod=2\r\nNumChannels=32\r\nEventDetComPort=3\r\n"
        "DemoMode=False\r\nIPCType=1\r\nDigitalFilterEnabled=False\r\n[TempModule]\r\n"
        "UseTempMod=0\r\n[ShockTest]\r\nShockTestEnabled=False\r\n[Cycle Info]\r\n"
        "ElapsedDataCycles=0\r\n");
    return testDir + QStringLiteral("/Pty.dst");
}

bool waitFor(const std::function<bool()> &done, int ms)
{
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < ms)
        QThread::msleep(50);
    return done();
}

// A writer's lock on a file from this process, as another program that has it open holds it.
class WriteLock
{
public:
    explicit WriteLock(const QString &path)
        : m_fd(::open(QFile::encodeName(path).constData(), O_RDWR | O_CLOEXEC))
    {
    }
    ~WriteLock() { release(); }
    // False while another writer has the file.
    bool tryLock()
    {
        struct flock fl {};
        fl.l_type = F_WRLCK;
        fl.l_whence = SEEK_SET;
        return m_fd >= 0 && ::fcntl(m_fd, F_OFD_SETLK, &fl) == 0;
    }
    void release()
    {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = -1;
    }

private:
    int m_fd = -1;
};

// Reads the test back the way a restart does: the setup file's cycle information, the history's
// totals and first failures, and the tally log's channel summary. False when a reader failed.
bool readBack(const QString &setupFile, VbArray<int32_t> &totals, VbArray<int32_t> &firstFail)
{
    modMain::InitProgramFolders();
    modMain::gTestSetup = tSetup {};
    modMain::gCycleInfo = tCycleInfo {};
    if (!modOps::SetDataFileNames(setupFile) || !modIO::okReadWriteSetupFile(true, true, QString()))
        return false;
    totals.ReDim(1, 32);
    firstFail.ReDim(1, 32);
    modMain::glngChanSummary.ReDim(1, 5, 1, 32);
    int16_t failed = 0;
    modIO::ReadHistory(totals, firstFail, failed);
    if (failed != 0)
        return false;
    VbArray<int32_t, 2> offsets(1, 2, 1, 32);
    VbArray<int32_t> logFirstFail(1, 32);
    modIO::ReadLogFile(32, offsets, logFirstFail, failed);
    return failed == 0;
}

} // namespace

TEST(SimulatorRun, ThreeCyclesThenSigtermMidCycleLeaveFilesThatReadBack)
{
    TempDir dir;
    testing_support::MessageRecorder messages;
    const QString setupFile = writePtyTest(dir);
    SimulatorProcess sim;
    ASSERT_TRUE(sim.start("detector COM3 channels 32\nCOM3 poll * open 5\nCOM3 poll 9-10 open 30\n",
                    dir.path()))
        << sim.error().toStdString();

    QProcess cyclomon;
    StartOnDataRoot(cyclomon, QStringLiteral(CYCLOMON_EXE), dir.path(), { setupFile });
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

    VbArray<int32_t> totals;
    VbArray<int32_t> firstFail;
    ASSERT_TRUE(readBack(setupFile, totals, firstFail));
    const int32_t cycles = modMain::gCycleInfo.ElapsedDataCycles;
    EXPECT_GE(cycles, 3);
    EXPECT_LE(cycles, 4);
    // Channel 5 is in event at every poll: four a completed cycle.
    EXPECT_EQ(totals(5), 4 * cycles);
    EXPECT_EQ(totals(30), 2);
    EXPECT_EQ(totals(1), 0);
    EXPECT_EQ(firstFail(5), 1);
    EXPECT_EQ(modMain::glngChanSummary(1, 5), 4 * cycles);
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join('\n').toStdString();
}

TEST(SimulatorRun, SigtermInTheMiddleOfTheRecordsEndsTheTestAfterThemThroughTheExitPath)
{
    TempDir dir;
    testing_support::MessageRecorder messages;
    const QString setupFile = writePtyTest(dir);
    SimulatorProcess sim;
    ASSERT_TRUE(sim.start("detector COM3 channels 32\nCOM3 poll * open 5\n", dir.path()))
        << sim.error().toStdString();
    QProcess cyclomon;
    StartOnDataRoot(cyclomon, QStringLiteral(CYCLOMON_EXE), dir.path(), { setupFile });
    ASSERT_TRUE(cyclomon.waitForStarted(5000));
    // Started: the history has its header.
    const QString history = dir.path(QStringLiteral("Data/Pty/Pty.txt"));
    ASSERT_TRUE(waitFor([&] { return QFileInfo(history).size() > 0; }, 30000))
        << dir.read(QStringLiteral("TestLogs/TestLog.txt")).toStdString();

    // The history file is held by another program: the first cycle's records write the tally
    // log, then wait for the history.
    const QByteArray firstTally = dir.read(QStringLiteral("Data/Pty/Pty.log"));
    WriteLock held(history);
    // The test start may still be writing the header.
    ASSERT_TRUE(waitFor([&] { return held.tryLock(); }, 5000));
    ASSERT_TRUE(waitFor([&] { return dir.read(QStringLiteral("Data/Pty/Pty.log")) != firstTally; }, 20000));
    ::kill(static_cast<pid_t>(cyclomon.processId()), SIGTERM);
    // The records are not cut short: the program waits for them.
    EXPECT_FALSE(cyclomon.waitForFinished(1500));
    EXPECT_EQ(completedCycles(setupFile), 0);
    held.release();
    ASSERT_TRUE(cyclomon.waitForFinished(15000));
    EXPECT_EQ(cyclomon.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(cyclomon.exitCode(), 0);

    // The first cycle is whole in every file, and the test ended as the immediate stop ends it.
    const QStringList log = QString::fromUtf8(dir.read(QStringLiteral("TestLogs/TestLog.txt")))
                                .split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    ASSERT_FALSE(log.isEmpty());
    EXPECT_TRUE(log.last().startsWith(QStringLiteral(
        "Cyclomon is ending on SIGTERM (a system shutdown, a logout or a stop request); the test "
        "in progress stops after its cycle's records at ")))
        << log.last().toStdString();
    VbArray<int32_t> totals;
    VbArray<int32_t> firstFail;
    ASSERT_TRUE(readBack(setupFile, totals, firstFail));
    EXPECT_EQ(modMain::gCycleInfo.ElapsedDataCycles, 1);
    EXPECT_EQ(totals(5), 4);
    EXPECT_EQ(modMain::glngChanSummary(1, 5), 4);
    EXPECT_NE(dir.read(QStringLiteral("Data/Pty/Pty.log")), firstTally);
    // The end of test took its backups; the exit path wrote the settings and let go of the lock.
    EXPECT_TRUE(QFileInfo(dir.path(QStringLiteral("Data/Pty/Backups"))).isDir());
    EXPECT_EQ(modIniFiles::GetKeyValue(dir.path(QStringLiteral("Cyclomon.ini")),
                  QStringLiteral("General"), QStringLiteral("DefaultDataDir")),
        dir.path(QStringLiteral("Data/")));
    EXPECT_FALSE(QFileInfo::exists(dir.path(QStringLiteral("Cyclomon.lock"))));
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join('\n').toStdString();
}
