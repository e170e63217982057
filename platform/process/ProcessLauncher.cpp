#include "process/ProcessLauncher.h"

#include <QProcess>

namespace platform {

bool startDetached(const QString &program, const QStringList &arguments)
{
    if (program.isEmpty())
        return false;
    return QProcess::startDetached(program, arguments);
}

bool openDocument(const QString &document)
{
    if (document.isEmpty())
        return false;
    // The document is one argument of its own: whatever it holds, it names only itself.
    return QProcess::startDetached(QStringLiteral("xdg-open"), { document });
}

} // namespace platform
