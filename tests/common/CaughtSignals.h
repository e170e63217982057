#pragma once

#include <QElapsedTimer>
#include <QFile>
#include <QString>
#include <QThread>

// Waits (a few seconds at most) until the process has its own handler for the signal, so that a
// signal sent then reaches the program and not the default action.
inline bool WaitUntilCaught(qint64 pid, int signalNumber, int ms = 20000)
{
    QElapsedTimer timer;
    timer.start();
    do {
        QFile status(QStringLiteral("/proc/%1/status").arg(pid));
        if (status.open(QIODevice::ReadOnly)) {
            for (const QByteArray &line : status.readAll().split('\n')) {
                if (!line.startsWith("SigCgt:"))
                    continue;
                bool ok = false;
                const qulonglong mask = line.mid(7).trimmed().toULongLong(&ok, 16);
                if (ok && (mask >> (signalNumber - 1) & 1u))
                    return true;
            }
        }
        QThread::msleep(20);
    } while (timer.elapsed() < ms);
    return false;
}
