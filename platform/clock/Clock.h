#pragma once

#include <QDateTime>

class QIODevice;

namespace platform {

// The one clock every wait of the suite reads.
//
// Time of day comes from a monotonic clock anchored to local time when the clock is made, so a
// daylight-saving change or a clock step never stalls a wait; date-times come from the wall clock.
class Clock
{
public:
    virtual ~Clock() = default;

    // Seconds since midnight, 0 <= t < 86400, with fractions.
    virtual double secondsSinceMidnight() = 0;
    // The current local date-time as days since 1899-12-30.
    virtual double now() = 0;
    // Processes pending events once, then goes on processing them for up to maxSeconds.
    virtual void yieldFor(double maxSeconds) = 0;
    // Blocks on the device, without processing events, until it has bytes to read or the time is
    // up. True when bytes are there.
    virtual bool waitForReadyRead(QIODevice &device, double seconds) = 0;
    // Processes events until the device has bytes to read or the time is up: a wait that keeps
    // the windows alive and still wakes the moment an instrument answers. True when bytes are
    // there.
    virtual bool yieldForReadyRead(QIODevice &device, double maxSeconds) = 0;
    // Blocks for the given time without processing events.
    virtual void sleep(double seconds) = 0;
};

// The real clock.
class SystemClock : public Clock
{
public:
    SystemClock();
    double secondsSinceMidnight() override;
    double now() override;
    void yieldFor(double maxSeconds) override;
    bool waitForReadyRead(QIODevice &device, double seconds) override;
    bool yieldForReadyRead(QIODevice &device, double maxSeconds) override;
    void sleep(double seconds) override;

private:
    double m_anchorSeconds; // seconds since midnight when the clock was made
    qint64 m_anchorNanos;   // monotonic reading at that moment
};

// The real clock shifted by a settable offset, for tests that must cross midnight on real devices.
class OffsetClock : public SystemClock
{
public:
    void setOffset(double seconds) { m_offset = seconds; }
    // Shifts the clock so that the time of day reads the given seconds now.
    void setTimeOfDay(double seconds);
    double offset() const { return m_offset; }

    double secondsSinceMidnight() override;
    double now() override;

private:
    double m_offset = 0.0;
};

// A clock that stands still until a wait advances it, for in-process fake devices: a day of
// polling runs in seconds.
class VirtualClock : public Clock
{
public:
    explicit VirtualClock(double startDateTime = 0.0);
    void setNow(double dateTime) { m_now = dateTime; }
    void advance(double seconds);

    double secondsSinceMidnight() override;
    double now() override;
    void yieldFor(double maxSeconds) override;
    bool waitForReadyRead(QIODevice &device, double seconds) override;
    bool yieldForReadyRead(QIODevice &device, double maxSeconds) override;
    void sleep(double seconds) override;

private:
    double m_now;
};

// The installed clock; the system clock until a test installs another.
Clock &clock();
// Installs a clock (not owned); nullptr restores the system clock.
void setClock(Clock *clock);

// Date-times as days since 1899-12-30, local time.
double toDateValue(const QDateTime &dateTime);
QDateTime fromDateValue(double value);

} // namespace platform
