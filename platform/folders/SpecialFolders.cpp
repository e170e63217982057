#include "folders/SpecialFolders.h"

#include <QCoreApplication>
#include <QDir>

namespace platform {

namespace {

QString fromEnv(const char *name)
{
    const QString v = qEnvironmentVariable(name);
    return QDir::cleanPath(v);
}

// A folder named by the environment, when it names one by an absolute path: a relative one
// would move with the folder the program was started in, and the XDG rules say to ignore it.
bool absoluteInEnv(const char *name)
{
    return QDir::isAbsolutePath(qEnvironmentVariable(name));
}

} // namespace

QString commonAppDataFolder()
{
    if (absoluteInEnv("XDG_DATA_HOME"))
        return fromEnv("XDG_DATA_HOME");
    return QDir::cleanPath(QDir::homePath() + "/.local/share");
}

QString dataRoot()
{
    if (absoluteInEnv("CYCLOMON_DATA_ROOT"))
        return fromEnv("CYCLOMON_DATA_ROOT");
    return commonAppDataFolder() + "/Cyclomon";
}

QString programFolder()
{
    if (!qEnvironmentVariableIsEmpty("CYCLOMON_APP_DIR"))
        return fromEnv("CYCLOMON_APP_DIR");
    if (QCoreApplication::instance())
        return QCoreApplication::applicationDirPath();
    return QDir::currentPath();
}

} // namespace platform
