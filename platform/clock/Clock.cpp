#include "clock/Clock.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QIODevice>
#include <QThread>
#include <QTimer>

#include <cmath>

namespace platform {

namespace {

constexpr double kSecondsPerDay = 86400.0;
const QDate kDateZero(1899, 12, 30);

qint64 monotonicNanos()
{
    static QElapsedTimer timer = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return timer.nsecsElapsed();
}

double wrapDay(double seconds)
{
    double s = std::fmod(seconds, kSecondsPerDay);
    if (s < 0)
        s += kSecondsPerDay;
    return s;
}

int toMillis(double seconds)
{
    if (seconds <= 0)
        return 0;
    const double ms = std::ceil(seconds * 1000.0);
    return ms > 1e9 ? 1000000000 : static_cast<int>(ms);
}

Clock *g_installed = nullptr;

} // namespace

double toDateValue(const QDateTime &dateTime)
{
    const double days = static_cast<double>(kDateZero.daysTo(dateTime.date()));
    const double frac = dateTime.time().msecsSinceStartOfDay() / (kSecondsPerDay * 1000.0);
    // Before 1899-12-30 the day count is negative while the time part still counts forward.
    return days >= 0 ? days + frac : days - frac;
}

QDateTime fromDateValue(double value)
{
    const double whole = std::trunc(value);
    const double frac = std::fabs(value - whole);
    qint64 ms = std::llround(frac * kSecondsPerDay * 1000.0);
    qint64 days = static_cast<qint64>(whole);
    if (ms >= static_cast<qint64>(kSecondsPerDay * 1000)) {
        ms -= static_cast<qint64>(kSecondsPerDay * 1000);
        days += value >= 0 ? 1 : -1;
    }
    return QDateTime(kDateZero.addDays(days), QTime::fromMSecsSinceStartOfDay(static_cast<int>(ms)));
}

SystemClock::SystemClock()
{
    const QDateTime start = QDateTime::currentDateTime();
    m_anchorNanos = monotonicNanos();
    m_anchorSeconds = start.time().msecsSinceStartOfDay() / 1000.0;
}

double SystemClock::secondsSinceMidnight()
{
    const double elapsed = (monotonicNanos() - m_anchorNanos) / 1e9;
    return wrapDay(m_anchorSeconds + elapsed);
}

double SystemClock::now()
{
    return toDateValue(QDateTime::currentDateTime());
}

void SystemClock::yieldFor(double maxSeconds)
{
    if (!QCoreApplication::instance()) {
        sleep(maxSeconds);
        return;
    }
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    const int ms = toMillis(maxSeconds);
    if (ms <= 0)
        return;
    // A nested loop sleeps in the event dispatcher until an event or the deadline arrives.
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    timer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
    timer.start(ms);
    loop.exec();
}

bool SystemClock::waitForReadyRead(QIODevice &device, double seconds)
{
    if (device.bytesAvailable() > 0)
        return true;
    const int ms = toMillis(seconds);
    if (ms <= 0)
        return device.waitForReadyRead(0) || device.bytesAvailable() > 0;
    return device.waitForReadyRead(ms) || device.bytesAvailable() > 0;
}

bool SystemClock::yieldForReadyRead(QIODevice &device, double maxSeconds)
{
    if (!QCoreApplication::instance())
        return waitForReadyRead(device, maxSeconds);
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    if (device.bytesAvailable() > 0)
        return true;
    const int ms = toMillis(maxSeconds);
    if (ms <= 0)
        return false;
    // As yieldFor, but the device's news of bytes ends the nested loop too.
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    timer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
    QObject::connect(&device, &QIODevice::readyRead, &loop, &QEventLoop::quit);
    timer.start(ms);
    loop.exec();
    return device.bytesAvailable() > 0;
}

void SystemClock::sleep(double seconds)
{
    const int ms = toMillis(seconds);
    if (ms > 0)
        QThread::msleep(static_cast<unsigned long>(ms));
}

void OffsetClock::setTimeOfDay(double seconds)
{
    m_offset = 0.0;
    m_offset = seconds - SystemClock::secondsSinceMidnight();
}

double OffsetClock::secondsSinceMidnight()
{
    return wrapDay(SystemClock::secondsSinceMidnight() + m_offset);
}

double OffsetClock::now()
{
    return SystemClock::now() + m_offset / kSecondsPerDay;
}

VirtualClock::VirtualClock(double startDateTime) : m_now(startDateTime) { }

void VirtualClock::advance(double seconds)
{
    if (seconds > 0)
        m_now += seconds / kSecondsPerDay;
}

double VirtualClock::secondsSinceMidnight()
{
    const double frac = std::fabs(m_now - std::trunc(m_now));
    return wrapDay(std::round(frac * kSecondsPerDay * 1e6) / 1e6);
}

double VirtualClock::now()
{
    return m_now;
}

void VirtualClock::yieldFor(double maxSeconds)
{
    if (QCoreApplication::instance())
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    advance(maxSeconds);
}

bool VirtualClock::waitForReadyRead(QIODevice &device, double seconds)
{
    if (device.bytesAvailable() > 0)
        return true;
    // An in-process device answers at once; otherwise the whole wait passes.
    if (device.waitForReadyRead(0) || device.bytesAvailable() > 0)
        return true;
    advance(seconds);
    return device.bytesAvailable() > 0;
}

bool VirtualClock::yieldForReadyRead(QIODevice &device, double maxSeconds)
{
    if (QCoreApplication::instance())
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    return waitForReadyRead(device, maxSeconds);
}

void VirtualClock::sleep(double seconds)
{
    advance(seconds);
}

Clock &clock()
{
    static SystemClock system;
    return g_installed ? *g_installed : system;
}

void setClock(Clock *clock)
{
    g_installed = clock;
}

} // namespace platform
