#pragma once

// A file system of a few pages (tmpfs) mounted on a folder while it lives, so that writes there
// fail with "no space left on device" as on a full disk. The mount is made in a mount namespace
// of this process's own, so it never shows among the machine's mounts and goes with the process.
// It needs root, or a user namespace where the system allows one; ok() says whether it is there.

#include <QFile>
#include <QString>

#include <cerrno>
#include <cstring>

#include <sched.h>
#include <sys/mount.h>
#include <sys/statvfs.h>
#include <unistd.h>

class SmallFilesystem
{
public:
    SmallFilesystem(const QString &folder, int kibibytes)
        : m_folder(QFile::encodeName(folder))
    {
        if (!ownMountNamespace())
            return;
        const QByteArray options = "size=" + QByteArray::number(kibibytes) + "k,mode=0755";
        if (::mount("cyclomon-test", m_folder.constData(), "tmpfs", MS_NOSUID | MS_NODEV,
                options.constData())
            != 0) {
            m_error = QStringLiteral("mount: ") + QString::fromLocal8Bit(std::strerror(errno));
            return;
        }
        m_mounted = true;
    }
    ~SmallFilesystem()
    {
        if (m_mounted)
            ::umount2(m_folder.constData(), MNT_DETACH);
    }
    SmallFilesystem(const SmallFilesystem &) = delete;
    SmallFilesystem &operator=(const SmallFilesystem &) = delete;

    bool ok() const { return m_mounted; }
    QString error() const { return m_error; }
    // The bytes that may still be written.
    qint64 freeBytes() const
    {
        struct statvfs st {};
        if (::statvfs(m_folder.constData(), &st) != 0)
            return -1;
        return qint64(st.f_bavail) * qint64(st.f_frsize);
    }

private:
    bool ownMountNamespace()
    {
        static bool done = false;
        static QString failure;
        if (!done) {
            done = true;
            if (::unshare(CLONE_NEWNS) != 0 && !ownUserNamespace())
                failure = QStringLiteral("unshare: ") + QString::fromLocal8Bit(std::strerror(errno));
            // Nothing mounted here may reach the machine's own mounts.
            else if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
                failure = QStringLiteral("mount --make-rprivate: ")
                    + QString::fromLocal8Bit(std::strerror(errno));
        }
        m_error = failure;
        return failure.isEmpty();
    }

    // A user namespace in which this user keeps its own numbers and may mount.
    static bool ownUserNamespace()
    {
        const QByteArray uid = QByteArray::number(geteuid());
        const QByteArray gid = QByteArray::number(getegid());
        if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0)
            return false;
        const auto put = [](const char *path, const QByteArray &text) {
            QFile f(QString::fromLatin1(path));
            return f.open(QIODevice::WriteOnly) && f.write(text) == text.size();
        };
        return put("/proc/self/setgroups", "deny") && put("/proc/self/uid_map", uid + ' ' + uid + " 1")
            && put("/proc/self/gid_map", gid + ' ' + gid + " 1");
    }

    QByteArray m_folder;
    bool m_mounted = false;
    QString m_error;
};
