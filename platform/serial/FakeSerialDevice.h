#pragma once

#include "serial/SerialDevice.h"

#include <QByteArray>
#include <QList>

#include <functional>

namespace platform {

// An in-process stand-in for an instrument on a serial port, for unit tests.
//
// What the program writes goes to a responder, which queues the instrument's reply; queued bytes
// become readable when the installed clock reaches their time, so on the virtual clock a reply
// "0.2 s later" costs nothing, and a wait that no reply ends advances the clock to its end.
class FakeSerialDevice : public SerialDevice
{
public:
    using Responder = std::function<void(FakeSerialDevice &device, const QByteArray &written)>;

    void setResponder(Responder responder) { m_responder = std::move(responder); }
    // Queues bytes that arrive `afterSeconds` from now (after the bytes already queued).
    void reply(const QByteArray &bytes, double afterSeconds = 0.0);
    // Makes the next open fail with this number (0: open normally).
    void failOpenWith(int32_t number) { m_openError = number; }
    // Makes the next reads fail with 8021, as a device pulled from the computer does.
    void failNextReads(int count) { m_failReads = count; }

    // Everything written since the fake was made, and each write on its own.
    const QByteArray &written() const { return m_written; }
    const QList<QByteArray> &writes() const { return m_writes; }
    const SerialSettings &settings() const { return m_settings; }
    int openCount() const { return m_openCount; }

    void open(const SerialSettings &settings) override;
    void close() override;
    bool isOpen() const override { return m_open; }
    void applySettings(const SerialSettings &settings) override { m_settings = settings; }
    void write(const QByteArray &bytes) override;
    QByteArray takeReceived() override;
    void discardReceived() override;
    bool waitForReceived(int wanted, double seconds) override;
    bool yieldForReceived(double seconds) override;

private:
    struct Pending
    {
        double due; // seconds on the clock's date-time scale
        char byte;
    };
    double clockSeconds() const;
    void releaseDue();

    Responder m_responder;
    QList<Pending> m_pending;
    QByteArray m_arrived;
    QByteArray m_written;
    QList<QByteArray> m_writes;
    SerialSettings m_settings;
    bool m_open = false;
    int m_failReads = 0;
    int32_t m_openError = 0;
    int m_openCount = 0;
};

} // namespace platform
