#pragma once

// Saves the window as <name>.png and the box that the action shows as <name>_message.png into
// the folder that CYCLOMON_SHOTS names, then closes the box: the refusals of the number boxes
// to be looked at under Xvfb. Without CYCLOMON_SHOTS nothing is shown or saved.

#include "Services.h"
#include "ui/MessageBoxService.h"

#include <QApplication>
#include <QDir>
#include <QPixmap>
#include <QTimer>
#include <QWidget>

#include <functional>

inline bool ShotsWanted() { return !qEnvironmentVariable("CYCLOMON_SHOTS").isEmpty(); }

inline void ShotWithMessage(QWidget &window, const QString &name,
    const std::function<void()> &action, services::IMessageService *restore)
{
    if (!ShotsWanted())
        return;
    const QString folder = qEnvironmentVariable("CYCLOMON_SHOTS");
    QDir().mkpath(folder);
    QApplication::processEvents();
    window.grab().save(QDir(folder).filePath(name + QStringLiteral(".png")));
    MessageBoxService boxes;
    services::setMessages(&boxes);
    QTimer::singleShot(300, [folder, name] {
        if (QWidget *box = QApplication::activeModalWidget()) {
            box->grab().save(QDir(folder).filePath(name + QStringLiteral("_message.png")));
            box->close();
        }
    });
    action();
    services::setMessages(restore);
}
