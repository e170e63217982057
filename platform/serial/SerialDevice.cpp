#include "serial/SerialDevice.h"

#include "serial/QtSerialDevice.h"

#include <QStringList>
#include <QtDebug>

namespace platform {

namespace {

SerialDeviceFactory &installedFactory()
{
    static SerialDeviceFactory factory;
    return factory;
}

std::function<void(const QString &)> &installedLog()
{
    static std::function<void(const QString &)> log;
    return log;
}

} // namespace

bool SerialSettings::parse(const QString &text, SerialSettings &settings)
{
    const QStringList parts = text.split(QLatin1Char(','));
    if (parts.size() != 4)
        return false;
    bool ok = false;
    SerialSettings s;
    s.baud = parts[0].trimmed().toInt(&ok);
    if (!ok || s.baud <= 0)
        return false;
    const QString parity = parts[1].trimmed().toUpper();
    if (parity.size() != 1 || !QStringLiteral("NEOMS").contains(parity))
        return false;
    s.parity = parity.at(0).toLatin1();
    s.dataBits = parts[2].trimmed().toInt(&ok);
    if (!ok || s.dataBits < 5 || s.dataBits > 8)
        return false;
    const QString stop = parts[3].trimmed();
    if (stop == QLatin1String("1"))
        s.stopBits = 1;
    else if (stop == QLatin1String("1.5") || stop == QLatin1String("2"))
        s.stopBits = 2;
    else
        return false;
    settings = s;
    return true;
}

void setSerialDeviceFactory(SerialDeviceFactory factory)
{
    installedFactory() = std::move(factory);
}

std::shared_ptr<SerialDevice> makeSerialDevice(int16_t port, const QString &path)
{
    if (installedFactory())
        return installedFactory()(port, path);
    return std::make_shared<QtSerialDevice>(path);
}

void setSerialLog(std::function<void(const QString &line)> log) { installedLog() = std::move(log); }

void serialLog(const QString &line)
{
    if (installedLog())
        installedLog()(line);
    else
        qWarning().noquote() << line;
}

} // namespace platform
