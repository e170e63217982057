#pragma once

#include <QDirIterator>
#include <QHash>
#include <QString>
#include <QStringList>

#include <sys/inotify.h>
#include <unistd.h>

// Watches every folder of a tree through inotify: which files were opened, and which paths were
// created, written, moved, deleted or had their attributes changed, by any process.
class TreeWatch
{
public:
    explicit TreeWatch(const QString &top)
    {
        m_fd = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        add(top);
        QDirIterator it(
            top, QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext())
            add(it.next());
    }
    ~TreeWatch()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    TreeWatch(const TreeWatch &) = delete;
    TreeWatch &operator=(const TreeWatch &) = delete;

    bool watching() const { return m_fd >= 0 && !m_dirs.isEmpty(); }
    QStringList opened()
    {
        drain();
        return m_opened;
    }
    QStringList changed()
    {
        drain();
        return m_changed;
    }

private:
    static constexpr uint32_t kChanges = IN_CREATE | IN_MODIFY | IN_CLOSE_WRITE | IN_ATTRIB
        | IN_MOVED_FROM | IN_MOVED_TO | IN_DELETE | IN_DELETE_SELF | IN_MOVE_SELF;

    void add(const QString &dir)
    {
        const int wd = inotify_add_watch(m_fd, dir.toUtf8().constData(), kChanges | IN_OPEN);
        if (wd >= 0)
            m_dirs.insert(wd, dir);
    }
    void drain()
    {
        alignas(inotify_event) char buffer[64 * 1024];
        for (;;) {
            const ssize_t n = ::read(m_fd, buffer, sizeof buffer);
            if (n <= 0)
                return;
            for (ssize_t at = 0; at < n;) {
                const auto *e = reinterpret_cast<const inotify_event *>(buffer + at);
                QString path = m_dirs.value(e->wd);
                if (e->len > 0)
                    path += QLatin1Char('/') + QString::fromUtf8(e->name);
                if (e->mask & IN_OPEN)
                    m_opened << path;
                if (e->mask & kChanges)
                    m_changed << path;
                at += static_cast<ssize_t>(sizeof(inotify_event) + e->len);
            }
        }
    }

    int m_fd = -1;
    QHash<int, QString> m_dirs;
    QStringList m_opened;
    QStringList m_changed;
};
