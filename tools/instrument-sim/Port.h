#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <cstdint>
#include <cstdio>

namespace sim {

// Seconds on the monotonic clock.
double monotonicNow();

// The byte log: every byte received and sent, with the wall-clock time.
class ByteLog
{
public:
    bool open(const QString &path);
    ~ByteLog();
    void bytes(int16_t port, const char *direction, const QByteArray &bytes);
    void note(int16_t port, const QString &text);

private:
    void line(int16_t port, const QString &text);
    std::FILE *m_file = nullptr;
};

// One pseudo-terminal standing for one instrument's serial port. Bytes sent leave one at a time,
// each after 10 bit times at the baud rate the program has set on its side of the line.
class Port
{
public:
    Port(int16_t com, ByteLog &log)
        : m_com(com)
        , m_log(log)
    {
    }
    ~Port();
    Port(const Port &) = delete;
    Port &operator=(const Port &) = delete;

    bool create(QString &error);
    int16_t com() const { return m_com; }
    int masterFd() const { return m_master; }
    const QString &slavePath() const { return m_slavePath; }

    // The line's baud rate as the program set it (9600 until it sets one).
    int32_t baud() const;
    // Queues bytes to leave no earlier than the given time.
    void send(const QByteArray &bytes, double earliest);
    // The time the next byte is due, or a negative value when nothing is queued.
    double nextDue();
    // Writes every byte that is due.
    void pump(double now);
    // Reads what the program sent.
    QByteArray receive();

private:
    struct Out
    {
        char byte;
        double earliest;
    };
    int16_t m_com;
    ByteLog &m_log;
    int m_master = -1;
    int m_slave = -1; // kept open so the line stays up while the program has the port closed
    QString m_slavePath;
    QList<Out> m_out;
    double m_headDue = -1; // when the first queued byte has left the line
    double m_lineFreeAt = 0;
};

} // namespace sim
