#pragma once

// What the screenshot programs share: letting the event loop run a while, and saving the whole
// screen, so a dialog shows over the windows behind it as the operator sees it, as the next
// numbered picture of the folder.

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QScreen>
#include <QString>

#include <cstdio>

namespace screenshots {

// The folder the pictures go to.
inline QString &folder()
{
    static QString path;
    return path;
}

inline void runFor(int ms)
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms)
        QApplication::processEvents(QEventLoop::AllEvents, 10);
}

inline void saveScreen(const QString &name)
{
    static int shot = 0;
    const QString path = QDir(folder()).filePath(
        QStringLiteral("%1_%2.png").arg(++shot, 2, 10, QLatin1Char('0')).arg(name));
    const bool saved = QGuiApplication::primaryScreen()->grabWindow(0).save(path);
    std::printf("%s %s\n", saved ? "saved" : "FAILED", qPrintable(path));
}

} // namespace screenshots
