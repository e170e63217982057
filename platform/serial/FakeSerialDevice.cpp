#include "serial/FakeSerialDevice.h"

#include "clock/Clock.h"
#include "serial/SerialError.h"

#include <algorithm>

namespace platform {

double FakeSerialDevice::clockSeconds() const { return clock().now() * 86400.0; }

void FakeSerialDevice::reply(const QByteArray &bytes, double afterSeconds)
{
    double due = clockSeconds() + (afterSeconds > 0 ? afterSeconds : 0.0);
    if (!m_pending.isEmpty() && m_pending.last().due > due)
        due = m_pending.last().due;
    for (char b : bytes)
        m_pending.append(Pending { due, b });
}

void FakeSerialDevice::open(const SerialSettings &settings)
{
    if (m_openError != 0) {
        const int32_t number = m_openError;
        m_openError = 0;
        throw SerialError(number);
    }
    if (m_open)
        throw SerialError(comm::PortAlreadyOpen);
    m_open = true;
    m_settings = settings;
    ++m_openCount;
}

void FakeSerialDevice::close()
{
    m_open = false;
    m_pending.clear();
    m_arrived.clear();
}

void FakeSerialDevice::write(const QByteArray &bytes)
{
    m_written += bytes;
    m_writes.append(bytes);
    if (m_responder)
        m_responder(*this, bytes);
}

void FakeSerialDevice::releaseDue()
{
    const double now = clockSeconds() + 1e-6; // the clock keeps days: allow its rounding
    qsizetype n = 0;
    while (n < m_pending.size() && m_pending[n].due <= now)
        m_arrived.append(m_pending[n++].byte);
    m_pending.remove(0, n);
}

QByteArray FakeSerialDevice::takeReceived()
{
    if (m_failReads > 0) {
        --m_failReads;
        throw SerialError(comm::ReadError);
    }
    releaseDue();
    QByteArray bytes;
    bytes.swap(m_arrived);
    return bytes;
}

void FakeSerialDevice::discardReceived()
{
    releaseDue();
    m_arrived.clear();
}

bool FakeSerialDevice::waitForReceived(int wanted, double seconds)
{
    if (m_failReads > 0) {
        --m_failReads;
        throw SerialError(comm::ReadError);
    }
    releaseDue();
    if (!m_arrived.isEmpty())
        return true;
    // Sleep until the wanted byte (or the last one queued within the time) is due.
    const double now = clockSeconds();
    double until = now + (seconds > 0 ? seconds : 0.0);
    if (!m_pending.isEmpty()) {
        const qsizetype index = std::min<qsizetype>(std::max(wanted, 1), m_pending.size()) - 1;
        until = std::min(until, std::max(now, m_pending[index].due));
    }
    clock().sleep(until - now);
    releaseDue();
    return !m_arrived.isEmpty();
}

bool FakeSerialDevice::yieldForReceived(double seconds)
{
    if (m_failReads > 0) {
        --m_failReads;
        throw SerialError(comm::ReadError);
    }
    releaseDue();
    if (!m_arrived.isEmpty())
        return true;
    // Let the program's events run until the next queued byte is due, or for the whole time.
    const double now = clockSeconds();
    double until = now + (seconds > 0 ? seconds : 0.0);
    if (!m_pending.isEmpty())
        until = std::min(until, std::max(now, m_pending.first().due));
    clock().yieldFor(until - now);
    releaseDue();
    return !m_arrived.isEmpty();
}

} // namespace platform
