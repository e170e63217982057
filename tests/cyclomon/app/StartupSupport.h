#pragma once

// Cyclomon's start routine run in this process, and the real program beside it.

#include "Form.h"
#include "frmSchmoo.h"
#include "modMain_Start.h"
#include "modUI.h"

#include "modMain.h"

#include "clock/Clock.h"
#include "common/LiveProgram.h"
#include "common/Pty.h"
#include "common/TempDir.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QThread>

#include <ostream>

QT_BEGIN_NAMESPACE
inline void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}
QT_END_NAMESPACE

// Cyclomon.ini with every start-up reminder switched off, so the first activation opens no
// window of its own.
inline QByteArray quietIni()
{
    return "[General]\r\nTips Status=False\r\nBackup Status=False\r\nUpdate Status=False\r\n"
           "Adobe Status=False\r\nSound Status=False\r\n";
}

inline QString programLog(const TempDir &dir)
{
    return QString::fromUtf8(dir.read(QStringLiteral("TestLogs/TestLog.txt")));
}

// Waits (on the real clock, a few seconds at most) until the text shows up in the program log.
inline bool waitForLog(const TempDir &dir, const QString &text, int ms = 20000)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < ms) {
        if (programLog(dir).contains(text))
            return true;
        QThread::msleep(50);
    }
    return false;
}

// Cyclomon's start in this process, with no test set up before it and its first events handled.
inline bool StartInProcess()
{
    modMain::gTestSetup = tSetup {};
    modMain::gsSetupFile.clear();
    const bool started = modMain::Main();
    QApplication::processEvents();
    return started;
}

// Lets go of what a start in this process brought up: the windows, the interface, the lock.
inline void EndStartInProcess()
{
    modUI::UnloadAll();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    modUI::SetOperatorUi(nullptr);
    modMain::ReleaseInstance();
}

// The real program on a data root, its windows offscreen.
inline void StartCyclomon(QProcess &cyclomon, const TempDir &dir, const QStringList &arguments = {})
{
    StartOnDataRoot(cyclomon, QStringLiteral(CYCLOMON_EXE), dir.path(), arguments);
}
