#pragma once

// Saves a window as <name>.png into the folder that CYCLOMON_SHOTS names, when it is set: the
// window tests run under Xvfb leave pictures of the states they reach, to be looked at; other
// runs save nothing. For example:
//   CYCLOMON_SHOTS=/tmp/shots QT_QPA_PLATFORM=xcb xvfb-run -s "-screen 0 1600x1200x24"
//     build/tests/bin/cyclomon_ui_tests --gtest_filter='SetupDialog.*:Modes/CreationEndToEnd.*'

#include <QApplication>
#include <QDir>
#include <QPixmap>
#include <QString>
#include <QWidget>

inline void Screenshot(QWidget &window, const QString &name)
{
    const QString folder = qEnvironmentVariable("CYCLOMON_SHOTS");
    if (folder.isEmpty())
        return;
    QDir().mkpath(folder);
    QApplication::processEvents();
    window.grab().save(QDir(folder).filePath(name + QStringLiteral(".png")));
}
