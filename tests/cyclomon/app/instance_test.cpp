// One Cyclomon a data root: a live one refuses the next start, and any lock that no live Cyclomon
// holds is taken over with a line in the program log.
#include "StartupSupport.h"

#include "common/StaleLocks.h"
#include "cyclomon/engine/FileSizeLimit.h"
#include "instance/InstanceLock.h"
#include "testing/Recorders.h"

#include <QFileInfo>
#include <QSysInfo>

#include <gtest/gtest.h>

#include <csignal>

namespace {

const QString kRefusal = QStringLiteral("Error: Only one Cyclomon session allowed!");

// A start in this process on the temporary data root, with every reminder off.
class Instance : public ::testing::Test
{
protected:
    void SetUp() override
    {
        platform::setClock(&clock);
        dir.write(QStringLiteral("Cyclomon.ini"), quietIni());
    }
    void TearDown() override
    {
        EndStartInProcess();
        platform::setClock(nullptr);
    }
    // The program log's lines without their time.
    QStringList log() const
    {
        QStringList lines = programLog(dir).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        for (QString &l : lines)
            l = l.left(l.lastIndexOf(QStringLiteral(" at ")));
        return lines;
    }
    QString lockPath() const { return dir.path(QStringLiteral("Cyclomon.lock")); }
    QString takenOver(const QString &said) const
    {
        return QStringLiteral("Cyclomon took over the lock file ") + lockPath()
            + QStringLiteral(": ") + said;
    }

    TempDir dir;
    const OnePortMap ports { dir.path() };
    testing_support::MessageRecorder messages;
    platform::VirtualClock clock { 45000.0 };
};

} // namespace

TEST_F(Instance, EveryLockThatNoLiveCyclomonHoldsIsTakenOverWithALogLine)
{
    for (const StaleLock &c : StaleLocks()) {
        TempDir root;
        const OnePortMap rootPorts(root.path());
        root.write(QStringLiteral("Cyclomon.ini"), quietIni());
        c.plant(root.path(QStringLiteral("Cyclomon.lock")));
        ASSERT_TRUE(StartInProcess())
            << c.name << ": " << messages.texts().join('\n').toStdString();
        QStringList lines = programLog(root).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        ASSERT_GE(lines.size(), 2) << c.name;
        EXPECT_TRUE(lines[0].startsWith(QStringLiteral("Cyclomon is starting... at "))) << c.name;
        EXPECT_TRUE(lines[1].startsWith(QStringLiteral("Cyclomon took over the lock file ")
            + root.path(QStringLiteral("Cyclomon.lock")) + QStringLiteral(": ")))
            << c.name << ": " << lines[1].toStdString();
        EXPECT_TRUE(lines[1].contains(c.said)) << c.name << ": " << lines[1].toStdString();
        EXPECT_TRUE(messages.texts().isEmpty()) << c.name;
        EndStartInProcess();
        // A clean end leaves no lock behind, so the next start has nothing to take over.
        EXPECT_FALSE(QFileInfo::exists(root.path(QStringLiteral("Cyclomon.lock")))) << c.name;
    }
    qputenv("CYCLOMON_DATA_ROOT", dir.path().toUtf8());
}

TEST_F(Instance, AStaleLockOnAFullDiskStopsNoStart)
{
    for (const StaleLock &c : StaleLocks())
        if (c.said == QStringLiteral(", which has ended"))
            c.plant(lockPath());
    const FileSizeLimit full(0);
    EXPECT_TRUE(StartInProcess());
    EXPECT_TRUE(Form<frmSchmoo>::isLoaded());
    for (const QString &text : messages.texts())
        EXPECT_FALSE(text.startsWith(kRefusal));
}

TEST_F(Instance, ALiveCyclomonRefusesTheNextStartUntilItDies)
{
    QProcess live;
    StartCyclomon(live, dir);
    ASSERT_TRUE(live.waitForStarted(5000));
    ASSERT_TRUE(waitForLog(dir, QStringLiteral("Cyclomon is starting...")));
    const qint64 pid = live.processId();
    const QStringList before = log();

    EXPECT_FALSE(StartInProcess());
    ASSERT_EQ(messages.boxes().size(), 1);
    EXPECT_EQ(messages.boxes()[0].text, kRefusal);
    EXPECT_EQ(messages.boxes()[0].title, QStringLiteral("Multiple Cyclomon Instance Warning"));
    EXPECT_EQ(messages.boxes()[0].buttons, services::MsgButtons::OK);
    EXPECT_FALSE(Form<frmSchmoo>::isLoaded());
    // The refused start writes nothing, and the running one keeps its lock file.
    EXPECT_EQ(log(), before);
    const QByteArray liveLock = dir.read(QStringLiteral("Cyclomon.lock"));
    EXPECT_TRUE(liveLock.startsWith(QByteArray::number(pid) + "\nCyclomon\n"));

    // The live Cyclomon's own lock file, copied to another data root, holds nothing there.
    {
        TempDir other;
        const OnePortMap otherPorts(other.path());
        other.write(QStringLiteral("Cyclomon.ini"), quietIni());
        other.write(QStringLiteral("Cyclomon.lock"), liveLock);
        messages.clear();
        ASSERT_TRUE(StartInProcess()) << messages.texts().join('\n').toStdString();
        EXPECT_TRUE(programLog(other).contains(QStringLiteral("Cyclomon took over the lock file ")
            + other.path(QStringLiteral("Cyclomon.lock")) + QStringLiteral(": it names process ")
            + QString::number(pid) + QStringLiteral(", which runs but holds no lock on it")));
        EndStartInProcess();
    }
    qputenv("CYCLOMON_DATA_ROOT", dir.path().toUtf8());

    // Killed, it leaves its file; the kernel has let go of its lock.
    ::kill(pid_t(pid), SIGKILL);
    ASSERT_TRUE(live.waitForFinished(5000));
    ASSERT_TRUE(QFileInfo::exists(lockPath()));
    messages.clear();
    ASSERT_TRUE(StartInProcess()) << messages.texts().join('\n').toStdString();
    EXPECT_EQ(log().value(1), takenOver(QStringLiteral("it names process ")
        + QString::number(pid) + QStringLiteral(", which has ended")));
}

TEST_F(Instance, WhereTheFileSystemCannotLockTheWarningNamesTheHostAndTheFile)
{
    dir.write(QStringLiteral("Cyclomon.lock"), "4242\nCyclomon\nbench-pc-7\n");
    platform::InstanceLock::setLockCallForTesting(noLocks);
    const bool started = StartInProcess();
    platform::InstanceLock::setLockCallForTesting(nullptr);
    EXPECT_FALSE(started);
    ASSERT_EQ(messages.boxes().size(), 1);
    EXPECT_EQ(messages.boxes()[0].text,
        kRefusal + QStringLiteral("\r\n\r\nHost ") + QSysInfo::machineHostName()
            + QStringLiteral(" cannot lock the file ") + lockPath()
            + QStringLiteral(" (No locks available). It was taken by process 4242 on host "
                             "bench-pc-7. When no Cyclomon runs with this data folder, delete the "
                             "file and start again."));
    EXPECT_EQ(messages.boxes()[0].title, QStringLiteral("Multiple Cyclomon Instance Warning"));
    EXPECT_FALSE(Form<frmSchmoo>::isLoaded());
    EXPECT_FALSE(QFileInfo::exists(dir.path(QStringLiteral("TestLogs"))));
}
