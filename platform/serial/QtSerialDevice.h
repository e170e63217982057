#pragma once

#include "serial/SerialDevice.h"

#include <QSerialPort>

namespace platform {

// A real serial port (or pseudo-terminal) through QSerialPort.
class QtSerialDevice : public SerialDevice
{
public:
    explicit QtSerialDevice(QString path);
    ~QtSerialDevice() override;

    void open(const SerialSettings &settings) override;
    void close() override;
    bool isOpen() const override;
    void applySettings(const SerialSettings &settings) override;
    void write(const QByteArray &bytes) override;
    QByteArray takeReceived() override;
    void discardReceived() override;
    bool waitForReceived(int wanted, double seconds) override;
    bool yieldForReceived(double seconds) override;

private:
    void raiseIfFailed();
    void setWakeCount(int count);

    QString m_path;
    QSerialPort m_port;
};

} // namespace platform
