#include "Port.h"

#include <QDateTime>

#include <cerrno>
#include <fcntl.h>
#include <stdlib.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

namespace sim {

double monotonicNow()
{
    timespec ts {};
    ::clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<double>(ts.tv_sec) + ts.tv_nsec / 1e9;
}

bool ByteLog::open(const QString &path)
{
    m_file = std::fopen(path.toLocal8Bit().constData(), "w");
    return m_file != nullptr;
}

ByteLog::~ByteLog()
{
    if (m_file)
        std::fclose(m_file);
}

void ByteLog::line(int16_t port, const QString &text)
{
    if (!m_file)
        return;
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("HH:mm:ss.zzz"));
    std::fprintf(
        m_file, "%s COM%d %s\n", stamp.toLatin1().constData(), port, text.toUtf8().constData());
    std::fflush(m_file);
}

void ByteLog::bytes(int16_t port, const char *direction, const QByteArray &bytes)
{
    QString hex;
    for (char b : bytes)
        hex += QStringLiteral(" %1")
                   .arg(static_cast<unsigned char>(b), 2, 16, QLatin1Char('0'))
                   .toUpper();
    line(port, QString::fromLatin1(direction) + hex);
}

void ByteLog::note(int16_t port, const QString &text) { line(port, QStringLiteral("# ") + text); }

Port::~Port()
{
    if (m_slave >= 0)
        ::close(m_slave);
    if (m_master >= 0)
        ::close(m_master);
}

bool Port::create(QString &error)
{
    m_master = ::posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK);
    if (m_master < 0 || ::grantpt(m_master) != 0 || ::unlockpt(m_master) != 0) {
        error = QStringLiteral("cannot create a pseudo-terminal: %1")
                    .arg(QString::fromLocal8Bit(strerror(errno)));
        return false;
    }
    m_slavePath = QString::fromLocal8Bit(::ptsname(m_master));
    m_slave = ::open(m_slavePath.toLocal8Bit().constData(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    if (m_slave < 0) {
        error = QStringLiteral("cannot open %1").arg(m_slavePath);
        return false;
    }
    termios t {};
    ::tcgetattr(m_slave, &t);
    ::cfmakeraw(&t);
    ::cfsetspeed(&t, B9600);
    ::tcsetattr(m_slave, TCSANOW, &t);
    return true;
}

int32_t Port::baud() const
{
    termios t {};
    // The master reports the settings of the program's side of the line.
    if (::tcgetattr(m_master, &t) != 0)
        return 9600;
    switch (::cfgetospeed(&t)) {
    case B300:
        return 300;
    case B600:
        return 600;
    case B1200:
        return 1200;
    case B2400:
        return 2400;
    case B4800:
        return 4800;
    case B9600:
        return 9600;
    case B19200:
        return 19200;
    case B38400:
        return 38400;
    case B57600:
        return 57600;
    case B115200:
        return 115200;
    case B230400:
        return 230400;
    case B460800:
        return 460800;
    case B921600:
        return 921600;
    default:
        return 9600;
    }
}

void Port::send(const QByteArray &bytes, double earliest)
{
    for (char b : bytes)
        m_out.append(Out { b, earliest });
}

double Port::nextDue()
{
    if (m_out.isEmpty())
        return -1;
    if (m_headDue < 0) {
        const double start = std::max(m_out.first().earliest, m_lineFreeAt);
        m_headDue = start + 10.0 / baud();
    }
    return m_headDue;
}

void Port::pump(double now)
{
    QByteArray sent;
    while (!m_out.isEmpty() && nextDue() <= now) {
        const char b = m_out.first().byte;
        const ssize_t n = ::write(m_master, &b, 1);
        if (n == 1)
            sent.append(b);
        else if (errno != EINTR)
            m_log.note(m_com, QStringLiteral("byte lost: nobody reads the line"));
        else
            break;
        m_lineFreeAt = m_headDue;
        m_headDue = -1;
        m_out.removeFirst();
    }
    if (!sent.isEmpty())
        m_log.bytes(m_com, ">", sent);
}

QByteArray Port::receive()
{
    QByteArray got;
    char buf[512];
    for (;;) {
        const ssize_t n = ::read(m_master, buf, sizeof buf);
        if (n <= 0)
            break;
        got.append(buf, n);
    }
    if (!got.isEmpty())
        m_log.bytes(m_com, "<", got);
    return got;
}

} // namespace sim
