#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

#include <chrono>
#include <condition_variable>
#include <csignal>
#include <fcntl.h>
#include <mutex>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

// A FIFO in place of a file, for the readers and writers that must not wait on one. Should a
// call block on it anyway, a partner opens the other end after a few seconds, so the test ends
// and fails on its time instead of hanging.
class Fifo
{
public:
    explicit Fifo(const QString &path, int seconds = 3)
        : m_path(QFile::encodeName(path))
    {
        ::signal(SIGPIPE, SIG_IGN); // a released writer writes into a pipe without a reader
        ::mkfifo(m_path.constData(), 0666);
        m_partner = std::thread([this, seconds] {
            std::unique_lock lock(m_mutex);
            auto wait = std::chrono::milliseconds(seconds * 1000);
            while (!m_done.wait_for(lock, wait, [this] { return m_stop; })) {
                const int fd = ::open(m_path.constData(), O_RDWR | O_NONBLOCK);
                if (fd >= 0)
                    ::close(fd);
                wait = std::chrono::milliseconds(100);
            }
        });
    }
    ~Fifo()
    {
        {
            std::lock_guard lock(m_mutex);
            m_stop = true;
        }
        m_done.notify_all();
        m_partner.join();
    }

private:
    QByteArray m_path;
    std::mutex m_mutex;
    std::condition_variable m_done;
    bool m_stop = false;
    std::thread m_partner;
};
