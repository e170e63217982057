// The single-instance lock: the kernel's answer decides, never what an old lock file holds.
#include "instance/InstanceLock.h"

#include "common/StaleLocks.h"
#include "common/TempDir.h"
#include "cyclomon/engine/FileSizeLimit.h"

#include <QFileInfo>
#include <QSysInfo>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

namespace {

using platform::InstanceLock;

QByteArray content(const QString &path)
{
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

// Another open file description holding the lock, as a live instance does.
class LiveHolder
{
public:
    explicit LiveHolder(const QString &path)
    {
        m_fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
        struct flock fl {};
        fl.l_type = F_WRLCK;
        fl.l_whence = SEEK_SET;
        m_locked = m_fd >= 0 && ::fcntl(m_fd, F_OFD_SETLK, &fl) == 0;
    }
    ~LiveHolder()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    bool locked() const { return m_locked; }

private:
    int m_fd = -1;
    bool m_locked = false;
};

} // namespace

TEST(InstanceLock, TakesOverEveryLockThatNoLiveProcessHolds)
{
    for (const StaleLock &c : StaleLocks()) {
        TempDir dir;
        const QString path = dir.path(QStringLiteral("Cyclomon.lock"));
        c.plant(path);
        InstanceLock lock(path, QStringLiteral("Cyclomon"));
        EXPECT_FALSE(lock.heldByOther()) << c.name;
        ASSERT_EQ(lock.take(), InstanceLock::Result::Taken) << c.name;
        EXPECT_TRUE(lock.takenOver().contains(c.said)) << c.name << ": "
                                                       << lock.takenOver().toStdString();
        const QFileInfo info(path);
        EXPECT_TRUE(info.isFile() && !info.isSymLink()) << c.name;
        EXPECT_EQ(content(path),
            QByteArray::number(qint64(::getpid())) + "\nCyclomon\n"
                + QSysInfo::machineHostName().toUtf8() + "\n")
            << c.name;
        // Held now: another start is refused.
        InstanceLock second(path, QStringLiteral("Cyclomon"));
        EXPECT_TRUE(second.heldByOther()) << c.name;
        EXPECT_EQ(second.take(), InstanceLock::Result::HeldByOther) << c.name;
        lock.release();
        EXPECT_FALSE(QFileInfo::exists(path)) << c.name;
    }
}

TEST(InstanceLock, AFolderWithFilesIsKeptUnderAnotherName)
{
    TempDir dir;
    const QString path = dir.path(QStringLiteral("Durascope.lock"));
    QDir().mkpath(path);
    stale_locks::writeFile(path + QStringLiteral("/note.txt"), "kept");
    InstanceLock lock(path, QStringLiteral("Durascope"));
    ASSERT_EQ(lock.take(), InstanceLock::Result::Taken);
    const QString aside = path + QStringLiteral(".folder-") + QString::number(::getpid());
    EXPECT_EQ(lock.takenOver(), QStringLiteral("it was a folder, now moved to ") + aside);
    EXPECT_EQ(content(aside + QStringLiteral("/note.txt")), "kept");
}

TEST(InstanceLock, ALiveHolderRefusesAndAFreshStartTakesNothingOver)
{
    TempDir dir;
    const QString path = dir.path(QStringLiteral("Cyclomon.lock"));
    {
        InstanceLock lock(path, QStringLiteral("Cyclomon"));
        EXPECT_FALSE(lock.heldByOther());
        ASSERT_EQ(lock.take(), InstanceLock::Result::Taken);
        EXPECT_TRUE(lock.takenOver().isEmpty());
    }
    // Gone with its holder.
    EXPECT_FALSE(QFileInfo::exists(path));

    const LiveHolder holder(path);
    ASSERT_TRUE(holder.locked());
    InstanceLock lock(path, QStringLiteral("Cyclomon"));
    EXPECT_TRUE(lock.heldByOther());
    EXPECT_EQ(lock.take(), InstanceLock::Result::HeldByOther);
    EXPECT_FALSE(lock.isTaken());
    // The refused start leaves the live one's file.
    EXPECT_TRUE(QFileInfo::exists(path));
}

TEST(InstanceLock, OnAFullDiskAStaleLockIsTakenAllTheSame)
{
    TempDir dir;
    const QString path = dir.path(QStringLiteral("Cyclomon.lock"));
    stale_locks::writeFile(path, QByteArray::number(stale_locks::endedProcess()) + "\nCyclomon\n"
            + QSysInfo::machineHostName().toUtf8() + "\n");
    InstanceLock lock(path, QStringLiteral("Cyclomon"));
    {
        const FileSizeLimit full(0);
        ASSERT_EQ(lock.take(), InstanceLock::Result::Taken);
    }
    EXPECT_TRUE(lock.takenOver().endsWith(QStringLiteral(", which has ended")))
        << lock.takenOver().toStdString();
}

TEST(InstanceLock, WhereTheFileSystemCannotLockAnOldFileRefusesWithItsHostAndPath)
{
    TempDir dir;
    const QString path = dir.path(QStringLiteral("Cyclomon.lock"));
    InstanceLock::setLockCallForTesting(noLocks);

    // No file yet: made here exclusively, its presence is the lock until the end.
    {
        InstanceLock lock(path, QStringLiteral("Cyclomon"));
        ASSERT_EQ(lock.take(), InstanceLock::Result::Taken);
        InstanceLock second(path, QStringLiteral("Cyclomon"));
        EXPECT_EQ(second.take(), InstanceLock::Result::NoAnswer);
    }
    EXPECT_FALSE(QFileInfo::exists(path));

    stale_locks::writeFile(path, "4242\nCyclomon\nbench-pc-7\n");
    InstanceLock lock(path, QStringLiteral("Cyclomon"));
    EXPECT_EQ(lock.take(), InstanceLock::Result::NoAnswer);
    EXPECT_EQ(lock.noAnswer(),
        QStringLiteral("Host ") + QSysInfo::machineHostName() + QStringLiteral(" cannot lock the file ")
            + path
            + QStringLiteral(" (No locks available). It was taken by process 4242 on host "
                             "bench-pc-7. When no Cyclomon runs with this data folder, delete the "
                             "file and start again."));
    EXPECT_EQ(content(path), "4242\nCyclomon\nbench-pc-7\n");
    InstanceLock::setLockCallForTesting(nullptr);
}
