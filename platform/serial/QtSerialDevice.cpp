#include "serial/QtSerialDevice.h"

#include "clock/Clock.h"
#include "serial/SerialError.h"

#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <termios.h>
#include <unistd.h>

namespace platform {

namespace {

// How much earlier than the line time of the awaited bytes a wait starts watching the port.
constexpr double kSleepMargin = 0.0015;

QSerialPort::Parity parityOf(char parity)
{
    switch (parity) {
    case 'E':
        return QSerialPort::EvenParity;
    case 'O':
        return QSerialPort::OddParity;
    case 'M':
        return QSerialPort::MarkParity;
    case 'S':
        return QSerialPort::SpaceParity;
    default:
        return QSerialPort::NoParity;
    }
}

} // namespace

QtSerialDevice::QtSerialDevice(QString path)
    : m_path(std::move(path))
{
}

QtSerialDevice::~QtSerialDevice()
{
    if (m_port.isOpen())
        m_port.close();
}

void QtSerialDevice::open(const SerialSettings &settings)
{
    if (m_port.isOpen())
        throw SerialError(comm::PortAlreadyOpen);
    if (m_path.isEmpty() || !QFileInfo::exists(m_path))
        throw SerialError(comm::PortInvalid);
    // Tell a missing permission apart from a busy device: both look alike once open() fails.
    if (::access(m_path.toLocal8Bit().constData(), R_OK | W_OK) != 0 && errno == EACCES) {
        serialLog(QStringLiteral("Permission denied on %1: the user must be in the dialout group "
                                 "(sudo usermod -aG dialout $USER, then log in again).")
                      .arg(m_path));
        throw SerialError(comm::PortInvalid);
    }
    m_port.setPortName(m_path);
    if (!m_port.open(QIODevice::ReadWrite)) {
        const QSerialPort::SerialPortError error = m_port.error();
        m_port.clearError();
        if (error == QSerialPort::PermissionError || error == QSerialPort::OpenError)
            throw SerialError(comm::PortAlreadyOpen);
        throw SerialError(comm::PortInvalid);
    }
    try {
        applySettings(settings);
    } catch (...) {
        m_port.close();
        throw;
    }
}

void QtSerialDevice::close()
{
    if (m_port.isOpen())
        m_port.close();
    m_port.clearError();
}

bool QtSerialDevice::isOpen() const { return m_port.isOpen(); }

void QtSerialDevice::applySettings(const SerialSettings &settings)
{
    const bool ok = m_port.setBaudRate(settings.baud)
        && m_port.setDataBits(static_cast<QSerialPort::DataBits>(settings.dataBits))
        && m_port.setParity(parityOf(settings.parity))
        && m_port.setStopBits(settings.stopBits == 2 ? QSerialPort::TwoStop : QSerialPort::OneStop)
        && m_port.setFlowControl(QSerialPort::NoFlowControl);
    if (!ok) {
        m_port.clearError();
        throw SerialError(comm::SetCommStateFailed);
    }
}

void QtSerialDevice::write(const QByteArray &bytes)
{
    if (m_port.write(bytes) != bytes.size())
        raiseIfFailed();
    m_port.flush();
    while (m_port.bytesToWrite() > 0) {
        if (!m_port.waitForBytesWritten(1000)) {
            raiseIfFailed();
            throw SerialError(comm::ReadError);
        }
    }
    raiseIfFailed();
}

QByteArray QtSerialDevice::takeReceived()
{
    // Outside the event loop the port reads only when asked to.
    while (m_port.waitForReadyRead(0)) { }
    raiseIfFailed();
    return m_port.readAll();
}

void QtSerialDevice::discardReceived()
{
    m_port.clear(QSerialPort::Input);
    m_port.readAll();
    raiseIfFailed();
}

bool QtSerialDevice::waitForReceived(int wanted, double seconds)
{
    if (m_port.bytesAvailable() > 0)
        return true;
    // The bytes cannot come faster than the line carries them (10 bit times a byte): sleep
    // through most of that time instead of being woken by each byte, then block on the port.
    const double lineTime = wanted * 10.0 / std::max<qint32>(m_port.baudRate(), 1);
    if (lineTime > kSleepMargin * 2) {
        const double nap = std::min(lineTime - kSleepMargin, seconds);
        clock().sleep(nap);
        seconds -= nap;
    }
    // The kernel wakes us once the whole remainder is there, not for every byte.
    setWakeCount(wanted);
    const bool got = clock().waitForReadyRead(m_port, seconds > 0 ? seconds : 0.0);
    setWakeCount(0);
    raiseIfFailed();
    return got;
}

bool QtSerialDevice::yieldForReceived(double seconds)
{
    const bool got = clock().yieldForReadyRead(m_port, seconds > 0 ? seconds : 0.0);
    raiseIfFailed();
    return got;
}

void QtSerialDevice::setWakeCount(int count)
{
    const int fd = static_cast<int>(m_port.handle());
    termios t {};
    if (fd < 0 || ::tcgetattr(fd, &t) != 0)
        return;
    const cc_t wanted = static_cast<cc_t>(std::clamp(count, 0, 255));
    if (t.c_cc[VMIN] == wanted && t.c_cc[VTIME] == 0)
        return;
    t.c_cc[VMIN] = wanted;
    t.c_cc[VTIME] = 0;
    ::tcsetattr(fd, TCSANOW, &t);
}

void QtSerialDevice::raiseIfFailed()
{
    const QSerialPort::SerialPortError error = m_port.error();
    if (error == QSerialPort::NoError)
        return;
    m_port.clearError();
    if (error == QSerialPort::TimeoutError)
        return;
    throw SerialError(comm::ReadError);
}

} // namespace platform
