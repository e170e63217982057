#include "instance/InstanceLock.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QSysInfo>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

InstanceLock::LockCall gLockCall = nullptr;

int lockCall(int fd, int command, struct flock *lock)
{
    if (gLockCall)
        return gLockCall(fd, command, lock);
    return ::fcntl(fd, command, lock);
}

// Errors that say a live lock is in the way; any other failure of the lock call means the file
// system gave no answer.
bool heldElsewhere(int error) { return error == EAGAIN || error == EACCES; }

bool sameFile(const struct stat &a, const struct stat &b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// The start of the lock file, as much as tells who wrote it.
QByteArray readContent(int fd)
{
    QByteArray content(4096, '\0');
    ssize_t n = -1;
    do
        n = ::pread(fd, content.data(), size_t(content.size()), 0);
    while (n < 0 && errno == EINTR);
    if (n < 0)
        return QByteArray();
    content.truncate(n);
    return content;
}

bool writeAll(int fd, const QByteArray &bytes)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::pwrite(fd, bytes.constData() + done, size_t(bytes.size() - done), done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += n;
    }
    return true;
}

QString errorText(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

// The process number and host that a lock file names in its first and third lines (the layout
// this class and Qt's own lock files write); false when the content is not in that layout.
bool parseHolder(const QByteArray &content, qint64 &pid, QString &host)
{
    const QList<QByteArray> lines = content.split('\n');
    if (lines.isEmpty() || lines[0].isEmpty() || lines[0].size() > 10)
        return false;
    for (const char c : lines[0])
        if (c < '0' || c > '9')
            return false;
    pid = lines[0].toLongLong();
    if (pid <= 0)
        return false;
    host = lines.size() > 2 ? QString::fromUtf8(lines[2]).trimmed() : QString();
    for (const QChar c : host)
        if (!c.isPrint())
            return false;
    return true;
}

} // namespace

InstanceLock::InstanceLock(const QString &path, const QString &program)
    : m_path(path), m_program(program)
{
}

InstanceLock::~InstanceLock() { release(); }

void InstanceLock::setLockCallForTesting(LockCall call) { gLockCall = call; }

bool InstanceLock::heldByOther() const
{
    const QByteArray name = QFile::encodeName(m_path);
    const int fd = ::open(name.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat st {};
    struct flock fl {};
    fl.l_type = F_WRLCK;
    fl.l_whence = SEEK_SET;
    const bool held = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && lockCall(fd, F_OFD_GETLK, &fl) == 0
        && fl.l_type != F_UNLCK;
    ::close(fd);
    return held;
}

InstanceLock::Result InstanceLock::take()
{
    if (m_fd >= 0)
        return Result::Taken;
    m_takenOver.clear();
    m_noAnswer.clear();
    const QByteArray name = QFile::encodeName(m_path);
    QDir().mkpath(QFileInfo(m_path).absolutePath());

    // Another start may change the lock's place between two steps; each pass looks afresh.
    for (int pass = 0; pass < 8; ++pass) {
        struct stat st {};
        if (::lstat(name.constData(), &st) == 0 && !S_ISREG(st.st_mode)) {
            // Only a regular file is ever locked, so whatever else stands here has no holder.
            if (S_ISDIR(st.st_mode)) {
                if (::rmdir(name.constData()) == 0) {
                    m_takenOver = QStringLiteral("it was an empty folder, now removed");
                } else {
                    // A folder with something in it is kept, under another name.
                    const QString aside = m_path + QStringLiteral(".folder-")
                        + QString::number(::getpid());
                    if (::rename(name.constData(), QFile::encodeName(aside).constData()) != 0) {
                        setNoAnswer(errno, QByteArray());
                        return Result::NoAnswer;
                    }
                    m_takenOver = QStringLiteral("it was a folder, now moved to ") + aside;
                }
            } else {
                if (S_ISLNK(st.st_mode)) {
                    char target[4096];
                    const ssize_t n = ::readlink(name.constData(), target, sizeof target);
                    struct stat pointed {};
                    m_takenOver = QStringLiteral("it was a link to ")
                        + QFile::decodeName(QByteArray(target, n > 0 ? n : 0))
                        + (::stat(name.constData(), &pointed) == 0
                                ? QString()
                                : QStringLiteral(", which does not exist"))
                        + QStringLiteral(", now removed");
                } else {
                    m_takenOver = QStringLiteral("it was no file, now removed");
                }
                if (::unlink(name.constData()) != 0 && errno != ENOENT) {
                    setNoAnswer(errno, QByteArray());
                    return Result::NoAnswer;
                }
            }
            continue;
        }

        bool created = true;
        int fd = ::open(name.constData(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC,
            0644);
        if (fd < 0 && errno == EEXIST) {
            created = false;
            fd = ::open(name.constData(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
            if (fd < 0 && (errno == ENOENT || errno == ELOOP))
                continue;
        }
        if (fd < 0) {
            setNoAnswer(errno, QByteArray());
            return Result::NoAnswer;
        }
        struct stat opened {};
        if (::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode)) {
            ::close(fd);
            continue;
        }

        struct flock fl {};
        fl.l_type = F_WRLCK;
        fl.l_whence = SEEK_SET;
        bool kernelLock = true;
        if (lockCall(fd, F_OFD_SETLK, &fl) != 0) {
            const int error = errno;
            if (heldElsewhere(error)) {
                ::close(fd);
                return Result::HeldByOther;
            }
            if (!created) {
                // No lock to ask, and a file that may be a live instance's: the operator decides.
                setNoAnswer(error, readContent(fd));
                ::close(fd);
                return Result::NoAnswer;
            }
            // The file was made here and now, exclusively: its presence guards the data root
            // until the program removes it at its end.
            kernelLock = false;
        }

        // A lock on a file that has since been removed or replaced guards nothing.
        struct stat now {};
        if (::stat(name.constData(), &now) != 0 || !sameFile(now, opened)) {
            ::close(fd);
            continue;
        }

        if (!created) {
            const QByteArray old = readContent(fd);
            const QString holder = describeHolder(old);
            m_takenOver = m_takenOver.isEmpty() ? holder : m_takenOver + QStringLiteral("; ") + holder;
        }
        // Who holds the lock, for a person who looks; a full disk may refuse it, which changes
        // nothing about the lock.
        const QByteArray content = QByteArray::number(qint64(::getpid())) + '\n'
            + m_program.toUtf8() + '\n' + QSysInfo::machineHostName().toUtf8() + '\n';
        if (::ftruncate(fd, 0) == 0)
            writeAll(fd, content);
        m_fd = fd;
        m_kernelLock = kernelLock;
        return Result::Taken;
    }
    setNoAnswer(EBUSY, QByteArray());
    return Result::NoAnswer;
}

void InstanceLock::release()
{
    if (m_fd < 0)
        return;
    // Removed while still locked: a start that opened the file meanwhile finds it gone once it
    // holds the lock, and tries again on a new file.
    ::unlink(QFile::encodeName(m_path).constData());
    ::close(m_fd);
    m_fd = -1;
    m_kernelLock = false;
}

QString InstanceLock::describeHolder(const QByteArray &content) const
{
    if (content.isEmpty())
        return QStringLiteral("it was empty");
    qint64 pid = 0;
    QString host;
    if (!parseHolder(content, pid, host))
        return QStringLiteral("its content could not be read");
    const QString process = QStringLiteral("process ") + QString::number(pid);
    if (!host.isEmpty() && host != QSysInfo::machineHostName())
        return QStringLiteral("it names ") + process + QStringLiteral(" on host ") + host
            + QStringLiteral(", which holds no lock on it");
    if (pid == qint64(::getpid()))
        return QStringLiteral("it names ") + process
            + QStringLiteral(", this process's own number, left by an earlier one");
    if (::kill(pid_t(pid), 0) == 0 || errno == EPERM)
        return QStringLiteral("it names ") + process
            + QStringLiteral(", which runs but holds no lock on it");
    return QStringLiteral("it names ") + process + QStringLiteral(", which has ended");
}

void InstanceLock::setNoAnswer(int error, const QByteArray &content)
{
    m_noAnswer = QStringLiteral("Host ") + QSysInfo::machineHostName()
        + QStringLiteral(" cannot lock the file ") + m_path + QStringLiteral(" (")
        + errorText(error) + QStringLiteral(").");
    qint64 pid = 0;
    QString host;
    if (parseHolder(content, pid, host)) {
        m_noAnswer += QStringLiteral(" It was taken by process ") + QString::number(pid)
            + QStringLiteral(" on host ")
            + (host.isEmpty() ? QStringLiteral("(unknown)") : host) + QLatin1Char('.');
    }
    m_noAnswer += QStringLiteral(" When no ") + m_program
        + QStringLiteral(" runs with this data folder, delete the file and start again.");
}

} // namespace platform
