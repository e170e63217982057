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

} // namespace

QString commonAppDataFolder()
{
    if (qEnvironmentVariableIsSet("XDG_DATA_HOME") && !qEnvironmentVariableIsEmpty("XDG_DATA_HOME"))
        return fromEnv("XDG_DATA_HOME");
    return QDir::cleanPath(QDir::homePath() + "/.local/share");
}

QString dataRoot()
{
    if (!qEnvironmentVariableIsEmpty("CYCLOMON_DATA_ROOT"))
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
