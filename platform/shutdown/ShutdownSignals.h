#pragma once

#include <QObject>

class QSocketNotifier;

namespace platform {

// The system's requests to end the program (SIGTERM at a shutdown, a logout or a service stop;
// SIGHUP when its terminal goes away) as a Qt signal in the event loop. The signal handler only
// writes the signal's number into a pipe, which is all a handler may safely do; the pipe's
// notifier reads it on the thread that installed the handlers.
class ShutdownSignals : public QObject
{
    Q_OBJECT

public:
    // The one instance; the handlers are installed at its first use, on the calling thread.
    static ShutdownSignals &instance();
    // The signal and what usually sends it, for a log line.
    static QString describe(int signalNumber);

signals:
    void received(int signalNumber);

private:
    ShutdownSignals();
    void readPipe();

    QSocketNotifier *m_notifier = nullptr;
};

} // namespace platform
