#include "serial/MSComm.h"

#include "clock/Clock.h"
#include "serial/ComPortMap.h"
#include "serial/SerialError.h"

namespace platform {

QString serialErrorDescription(int32_t number)
{
    switch (number) {
    case comm::InvalidPropertyValue:
        return QStringLiteral("Invalid property value");
    case comm::PortOpen:
        return QStringLiteral("Operation not valid while the port is opened");
    case comm::PortInvalid:
        return QStringLiteral("Invalid Port Number");
    case comm::PortAlreadyOpen:
        return QStringLiteral("Port already open");
    case comm::NoOpen:
        return QStringLiteral("The device is not open");
    case comm::SetCommStateFailed:
        return QStringLiteral("Could not set comm state");
    case comm::PortNotOpen:
        return QStringLiteral("Operation valid only when the port is open");
    case comm::ReadError:
        return QStringLiteral("Internal error retrieving device control block for the port");
    default:
        return QString();
    }
}

MSComm::MSComm() = default;

MSComm::~MSComm()
{
    if (m_device && m_device->isOpen())
        m_device->close();
}

void MSComm::setCommPort(int16_t port)
{
    if (PortOpen())
        throw SerialError(comm::PortOpen);
    if (port < ComPortMap::kFirstPort || port > ComPortMap::kLastPort)
        throw SerialError(comm::PortInvalid);
    m_port = port;
}

void MSComm::setSettings(const QString &settings)
{
    SerialSettings parsed;
    if (!SerialSettings::parse(settings, parsed))
        throw SerialError(comm::InvalidPropertyValue);
    if (PortOpen())
        m_device->applySettings(parsed);
    m_settings = parsed;
    m_settingsText = settings;
}

bool MSComm::PortOpen() const { return m_device && m_device->isOpen(); }

void MSComm::setPortOpen(bool open)
{
    if (!open) {
        if (!PortOpen())
            throw SerialError(comm::NoOpen);
        m_device->close();
        m_device.reset();
        m_buffer.clear();
        return;
    }
    if (PortOpen())
        throw SerialError(comm::PortAlreadyOpen);
    m_path = ComPortMap::devicePath(m_port);
    if (m_path.isEmpty())
        throw SerialError(comm::PortInvalid);
    std::shared_ptr<SerialDevice> device = makeSerialDevice(m_port, m_path);
    if (!device)
        throw SerialError(comm::PortInvalid);
    device->open(m_settings);
    m_device = std::move(device);
    m_buffer.clear();
}

void MSComm::requireOpen() const
{
    if (!PortOpen())
        throw SerialError(comm::PortNotOpen);
}

void MSComm::fill() { m_buffer += m_device->takeReceived(); }

int32_t MSComm::InBufferCount()
{
    requireOpen();
    fill();
    return static_cast<int32_t>(m_buffer.size());
}

void MSComm::setInBufferCount(int32_t count)
{
    requireOpen();
    if (count != 0)
        throw SerialError(comm::InvalidPropertyValue);
    m_device->discardReceived();
    m_buffer.clear();
}

QByteArray MSComm::InputBytes()
{
    requireOpen();
    fill();
    const qsizetype take
        = m_inputLen > 0 ? std::min<qsizetype>(m_inputLen, m_buffer.size()) : m_buffer.size();
    QByteArray bytes = m_buffer.left(take);
    m_buffer.remove(0, take);
    return bytes;
}

QVariant MSComm::Input()
{
    const QByteArray bytes = InputBytes();
    if (m_inputMode == comInputModeBinary)
        return QVariant(bytes);
    return QVariant(QString::fromLatin1(bytes));
}

void MSComm::setOutput(const QByteArray &bytes)
{
    requireOpen();
    m_device->write(bytes);
}

void MSComm::setOutput(const QString &text) { setOutput(text.toLatin1()); }

bool MSComm::WaitForInput(int32_t count, double seconds)
{
    requireOpen();
    fill();
    if (m_buffer.size() >= count)
        return true;
    m_device->waitForReceived(count - static_cast<int32_t>(m_buffer.size()), seconds);
    fill();
    return m_buffer.size() >= count;
}

bool MSComm::YieldForInput(double seconds)
{
    requireOpen();
    fill();
    const qsizetype had = m_buffer.size();
    // A handler run meanwhile may close the port: the device lives until the wait is over.
    const std::shared_ptr<SerialDevice> device = m_device;
    device->yieldForReceived(seconds);
    if (!PortOpen())
        return false;
    fill();
    return m_buffer.size() > had;
}

} // namespace platform
