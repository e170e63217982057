#pragma once

#include "serial/SerialDevice.h"

#include <QByteArray>
#include <QString>
#include <QVariant>

#include <cstdint>
#include <memory>

namespace platform {

// The serial communications control: one COM port with the properties the engine uses.
//
// COM numbers map to devices through ComPortMap. Failures raise platform::SerialError with the
// control's numbers: 8002 no such port or no permission, 8005 busy, 8015 settings refused,
// 8018 an operation that needs an open port, 8021 a device that fails while in use.
class MSComm
{
public:
    enum InputModeConstants : int16_t { comInputModeText = 0, comInputModeBinary = 1 };

    MSComm();
    ~MSComm();
    MSComm(const MSComm &) = delete;
    MSComm &operator=(const MSComm &) = delete;

    int16_t CommPort() const { return m_port; }
    // Raises 8002 for a number outside 1 to 16, 8000 while the port is open.
    void setCommPort(int16_t port);

    const QString &Settings() const { return m_settingsText; }
    // "9600,N,8,1" and the like; raises 380 for a string that is not one.
    void setSettings(const QString &settings);

    int16_t InputMode() const { return m_inputMode; }
    void setInputMode(int16_t mode) { m_inputMode = mode; }

    // How many bytes one read of Input takes; 0 takes everything buffered.
    int16_t InputLen() const { return m_inputLen; }
    void setInputLen(int16_t length) { m_inputLen = length < 0 ? 0 : length; }

    // Bytes waiting in the input buffer; setting 0 empties it.
    int32_t InBufferCount();
    void setInBufferCount(int32_t count);

    // Reads from the input buffer: a QByteArray in binary mode, a QString in text mode.
    QVariant Input();
    QByteArray InputBytes();

    // Sends bytes (text is sent as Latin-1, one byte a character).
    void setOutput(const QByteArray &bytes);
    void setOutput(const QString &text);

    bool PortOpen() const;
    // Opens or closes the port; closing a port that is not open raises 8012.
    void setPortOpen(bool open);

    // Blocks, without processing events, until the input buffer holds `count` bytes or the time
    // is up. True when it holds them.
    bool WaitForInput(int32_t count, double seconds);
    // Processes the program's other events until more bytes arrive or the time is up; true when
    // more have arrived.
    bool YieldForInput(double seconds);

    // The device the port number maps to, as of the last open.
    const QString &DevicePath() const { return m_path; }

private:
    void requireOpen() const;
    void fill();

    int16_t m_port = 1;
    QString m_settingsText = QStringLiteral("9600,N,8,1");
    SerialSettings m_settings;
    int16_t m_inputMode = comInputModeText;
    int16_t m_inputLen = 0;
    QString m_path;
    std::shared_ptr<SerialDevice> m_device;
    QByteArray m_buffer;
};

} // namespace platform
