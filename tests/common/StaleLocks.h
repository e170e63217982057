#pragma once

// The lock files that no live instance holds, as a new user may find them in a data root: each
// is planted at the lock's path, and the program must take it over with the words given.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QSysInfo>

#include <functional>
#include <vector>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

struct StaleLock
{
    const char *name;
    std::function<void(const QString &path)> plant;
    // What the takeover says of it (the program log's line holds it).
    QString said;
};

namespace stale_locks {

inline void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    f.write(bytes);
}

// The number of a process that has just ended.
inline qint64 endedProcess()
{
    QProcess p;
    p.start(QStringLiteral("true"), {});
    p.waitForFinished(5000);
    return p.processId() > 0 ? p.processId() : 999999;
}

} // namespace stale_locks

inline std::vector<StaleLock> StaleLocks()
{
    using stale_locks::writeFile;
    const QByteArray host = QSysInfo::machineHostName().toUtf8();
    return {
        { "an empty file", [](const QString &p) { writeFile(p, QByteArray()); },
            QStringLiteral("it was empty") },
        { "garbage", [](const QString &p) { writeFile(p, QByteArray("\x01\xfe garbage\n\xff", 12)); },
            QStringLiteral("its content could not be read") },
        { "another host's lock",
            [](const QString &p) { writeFile(p, "4242\nCyclomon\nbench-pc-7\n"); },
            QStringLiteral("it names process 4242 on host bench-pc-7, which holds no lock on it") },
        { "an empty folder", [](const QString &p) { QDir().mkpath(p); },
            QStringLiteral("it was an empty folder, now removed") },
        { "a folder with a file in it",
            [](const QString &p) {
                QDir().mkpath(p);
                writeFile(p + QStringLiteral("/note.txt"), "kept");
            },
            QStringLiteral("it was a folder, now moved to ") },
        { "this process's own number, reused",
            [host](const QString &p) {
                writeFile(p, QByteArray::number(qint64(::getpid())) + "\nCyclomon\n" + host + "\n");
            },
            QStringLiteral(", this process's own number, left by an earlier one") },
        { "the number of a live process that holds no lock",
            [host](const QString &p) {
                writeFile(p, QByteArray::number(qint64(::getppid())) + "\nCyclomon\n" + host + "\n");
            },
            QStringLiteral(", which runs but holds no lock on it") },
        { "a Qt lock file of a process that has ended",
            [host](const QString &p) {
                writeFile(p, QByteArray::number(stale_locks::endedProcess()) + "\nCyclomon\n" + host
                        + "\n{6f1c7d1e-1f0e-4d0b-9a3e-3b9d8d1f0a11}\n");
            },
            QStringLiteral(", which has ended") },
        { "a dangling link",
            [](const QString &p) {
                QFile::link(p + QStringLiteral(".gone/lock"), p);
            },
            QStringLiteral(".gone/lock, which does not exist, now removed") },
    };
}

// The lock call as a file system that cannot lock answers it, for the warning that follows.
inline int noLocks(int, int, struct flock *)
{
    errno = ENOLCK;
    return -1;
}
