#pragma once

#include <QString>
#include <QStringList>

namespace platform {

// Starts a program with its own arguments, without waiting and without a shell.
bool startDetached(const QString &program, const QStringList &arguments);
// Opens a document, folder or address with the desktop's associated program (xdg-open).
bool openDocument(const QString &document);

} // namespace platform
