// One Durascope a data root: a live one refuses the next start, and any lock that no live
// Durascope holds is taken over with a line in the program log.
#include "DurascopeUiFixture.h"

#include "common/CaughtSignals.h"
#include "common/LiveProgram.h"
#include "common/StaleLocks.h"
#include "cyclomon/engine/FileSizeLimit.h"
#include "instance/InstanceLock.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QSysInfo>
#include <QThread>

#include <csignal>

namespace {

using namespace modDurascope;

const QString kRefusal = QStringLiteral("Error: Only one Durascope session allowed!");

class Instance : public DurascopeUiTest
{
protected:
    // The real program on the test's data root, its windows offscreen.
    void startLive(QProcess &live) const
    {
        StartOnDataRoot(live, QStringLiteral(DURASCOPE_EXE), root.path());
    }
    QString lockPath() const { return root.path(QStringLiteral("Durascope.lock")); }
    QString log() const { return QString::fromUtf8(root.read(QStringLiteral("TestLogs/TestLog.txt"))); }
    // Ends a start in this process as the test's tear-down does.
    void end()
    {
        UnloadAllForms();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        resetState();
        ReleaseInstance();
    }
};

} // namespace

TEST_F(Instance, EveryLockThatNoLiveDurascopeHoldsIsTakenOverWithALogLine)
{
    for (const StaleLock &c : StaleLocks()) {
        c.plant(lockPath());
        ASSERT_TRUE(Main()) << c.name << ": " << messages.texts().join('\n').toStdString();
        const QString line = log().section(QStringLiteral("\r\n"), 0, 0);
        EXPECT_TRUE(line.startsWith(QStringLiteral("Durascope took over the lock file ") + lockPath()
            + QStringLiteral(": ")))
            << c.name << ": " << line.toStdString();
        EXPECT_TRUE(line.contains(c.said)) << c.name << ": " << line.toStdString();
        EXPECT_TRUE(messages.texts().isEmpty()) << c.name;
        end();
        EXPECT_FALSE(QFileInfo::exists(lockPath())) << c.name;
        QFile::remove(root.path(QStringLiteral("TestLogs/TestLog.txt")));
        QDir(lockPath() + QStringLiteral(".folder-") + QString::number(::getpid())).removeRecursively();
    }
}

TEST_F(Instance, AStaleLockOnAFullDiskStopsNoStart)
{
    for (const StaleLock &c : StaleLocks())
        if (c.said == QStringLiteral(", which has ended"))
            c.plant(lockPath());
    const FileSizeLimit full(0);
    EXPECT_TRUE(Main());
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join('\n').toStdString();
}

TEST_F(Instance, ALiveDurascopeRefusesTheNextStartUntilItDies)
{
    QProcess live;
    startLive(live);
    ASSERT_TRUE(live.waitForStarted(5000));
    const qint64 pid = live.processId();
    const QByteArray holder = QByteArray::number(pid) + "\nDurascope\n";
    QElapsedTimer timer;
    timer.start();
    while (!root.read(QStringLiteral("Durascope.lock")).startsWith(holder) && timer.elapsed() < 20000)
        QThread::msleep(20);
    ASSERT_TRUE(root.read(QStringLiteral("Durascope.lock")).startsWith(holder));

    // Refused, the start leaves Cyclomon's hand-off for the Durascope that runs.
    root.write(QStringLiteral("ZeqTemp.ini"), "/nowhere/Board1.txt\r\n32\r\n");
    EXPECT_FALSE(Main());
    ASSERT_EQ(messages.boxes().size(), 1);
    EXPECT_EQ(messages.boxes()[0].text, kRefusal);
    EXPECT_EQ(messages.boxes()[0].title, QStringLiteral("Multiple Durascope Instance Warning"));
    EXPECT_EQ(messages.boxes()[0].buttons, services::MsgButtons::OK);
    EXPECT_TRUE(QFile::exists(root.path(QStringLiteral("ZeqTemp.ini"))));
    EXPECT_FALSE(main());
    QFile::remove(root.path(QStringLiteral("ZeqTemp.ini")));

    // Killed, it leaves its file; the kernel has let go of its lock.
    ::kill(pid_t(pid), SIGKILL);
    ASSERT_TRUE(live.waitForFinished(5000));
    messages.clear();
    ASSERT_TRUE(Main()) << messages.texts().join('\n').toStdString();
    EXPECT_TRUE(log().startsWith(QStringLiteral("Durascope took over the lock file ") + lockPath()
        + QStringLiteral(": it names process ") + QString::number(pid)
        + QStringLiteral(", which has ended at ")))
        << log().toStdString();
}

TEST_F(Instance, WhereTheFileSystemCannotLockTheWarningNamesTheHostAndTheFile)
{
    root.write(QStringLiteral("Durascope.lock"), "4242\nDurascope\nbench-pc-7\n");
    platform::InstanceLock::setLockCallForTesting(noLocks);
    const bool started = Main();
    platform::InstanceLock::setLockCallForTesting(nullptr);
    EXPECT_FALSE(started);
    ASSERT_EQ(messages.boxes().size(), 1);
    EXPECT_EQ(messages.boxes()[0].text,
        kRefusal + QStringLiteral("\r\n\r\nHost ") + QSysInfo::machineHostName()
            + QStringLiteral(" cannot lock the file ") + lockPath()
            + QStringLiteral(" (No locks available). It was taken by process 4242 on host "
                             "bench-pc-7. When no Durascope runs with this data folder, delete "
                             "the file and start again."));
    EXPECT_FALSE(main());
}

TEST_F(Instance, ASystemShutdownEndsDurascopeThroughItsQuitPathWithoutTheQuestion)
{
    QProcess live;
    startLive(live);
    ASSERT_TRUE(live.waitForStarted(5000));
    ASSERT_TRUE(WaitUntilCaught(live.processId(), SIGTERM));
    ::kill(pid_t(live.processId()), SIGTERM);
    ASSERT_TRUE(live.waitForFinished(15000));
    EXPECT_EQ(live.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(live.exitCode(), 0);
    EXPECT_TRUE(log().startsWith(QStringLiteral(
        "Durascope is ending on SIGTERM (a system shutdown, a logout or a stop request) at ")))
        << log().toStdString();
    // The options are written as the quit path writes them, and the lock goes with the program.
    EXPECT_TRUE(QFileInfo::exists(root.path(QStringLiteral("Durascope.ini"))));
    EXPECT_FALSE(QFileInfo::exists(lockPath()));
}
