#include "shutdown/ShutdownSignals.h"

#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace platform {

namespace {

int gPipe[2] = { -1, -1 };

void onSignal(int signalNumber)
{
    const int saved = errno;
    const unsigned char byte = static_cast<unsigned char>(signalNumber);
    // A full pipe already holds a request to end; losing this one changes nothing.
    [[maybe_unused]] const ssize_t n = ::write(gPipe[1], &byte, 1);
    errno = saved;
}

} // namespace

ShutdownSignals &ShutdownSignals::instance()
{
    static ShutdownSignals shutdown;
    return shutdown;
}

QString ShutdownSignals::describe(int signalNumber)
{
    switch (signalNumber) {
    case SIGTERM: return QStringLiteral("SIGTERM (a system shutdown, a logout or a stop request)");
    case SIGHUP: return QStringLiteral("SIGHUP (its terminal or session has closed)");
    default: return QStringLiteral("signal ") + QString::number(signalNumber);
    }
}

ShutdownSignals::ShutdownSignals()
{
    if (::pipe2(gPipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    m_notifier = new QSocketNotifier(gPipe[0], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &ShutdownSignals::readPipe);
    struct sigaction action {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    // Waits that a signal interrupts carry on by themselves.
    action.sa_flags = SA_RESTART;
    for (const int signalNumber : { SIGTERM, SIGHUP })
        ::sigaction(signalNumber, &action, nullptr);
}

void ShutdownSignals::readPipe()
{
    unsigned char bytes[16];
    ssize_t n = 0;
    while ((n = ::read(gPipe[0], bytes, sizeof bytes)) > 0)
        for (ssize_t i = 0; i < n; ++i)
            emit received(bytes[i]);
}

} // namespace platform
