#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>

namespace platform {

// The line settings of a settings string such as "9600,N,8,1".
struct SerialSettings
{
    int32_t baud = 9600;
    char parity = 'N'; // N, E, O, M or S
    int dataBits = 8; // 5 to 8
    int stopBits = 1; // 1 or 2 (1.5 is taken as 2)

    // Reads a settings string; false when it is not one.
    static bool parse(const QString &text, SerialSettings &settings);
};

// One serial device under the control: a real port, or an in-process fake in tests.
// Every method raises platform::SerialError with the control's number on failure.
class SerialDevice
{
public:
    virtual ~SerialDevice() = default;

    virtual void open(const SerialSettings &settings) = 0;
    virtual void close() = 0;
    virtual bool isOpen() const = 0;
    virtual void applySettings(const SerialSettings &settings) = 0;
    virtual void write(const QByteArray &bytes) = 0;
    // Takes every byte received so far, without waiting.
    virtual QByteArray takeReceived() = 0;
    // Drops everything received and not yet taken.
    virtual void discardReceived() = 0;
    // Blocks, without processing events, until `wanted` more bytes have arrived or the time is
    // up; true when any byte has arrived.
    virtual bool waitForReceived(int wanted, double seconds) = 0;
    // Processes the program's events until a byte arrives or the time is up; true when any
    // byte has arrived.
    virtual bool yieldForReceived(double seconds) = 0;
};

// Makes the device for a COM number and its path; tests install one that hands out fakes.
using SerialDeviceFactory
    = std::function<std::shared_ptr<SerialDevice>(int16_t port, const QString &path)>;
// Installs a factory; an empty one restores the real ports.
void setSerialDeviceFactory(SerialDeviceFactory factory);
std::shared_ptr<SerialDevice> makeSerialDevice(int16_t port, const QString &path);

// Where the serial layer writes the lines an operator needs (a port we may not open); the
// program points it at its log. Without one the lines go to the Qt warning output.
void setSerialLog(std::function<void(const QString &line)> log);
void serialLog(const QString &line);

} // namespace platform
