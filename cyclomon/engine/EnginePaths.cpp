#include "EnginePaths.h"

#include "modUtils.h"
#include "VbError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace enginepaths {

// Splits a path into folder, file name, base name and extension.
void SplitPath(const QString &path, QString &folder, QString &fileName, QString &baseName,
               QString &extension)
{
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    if (slash >= 1) {
        folder = path.left(slash);
        fileName = path.mid(slash + 1);
    } else {
        folder.clear();
        fileName = path;
    }
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    if (dot >= 1) {
        baseName = fileName.left(dot);
        extension = fileName.mid(dot + 1);
    } else {
        baseName = fileName;
        extension.clear();
    }
}

// True when the path names an existing normal file.
bool IsFile(const QString &path)
{
    if (path.isEmpty())
        return false;
    const QFileInfo info(path);
    return info.exists() && info.isFile();
}

// True when the path names an existing folder or file.
bool IsDirectory(const QString &path)
{
    return !path.isEmpty() && QFileInfo::exists(path);
}

// Deletes every file that matches the pattern.
void DeleteFiles(const QString &pattern, int16_t &failed)
{
    failed = 0;
    const QFileInfo where(pattern);
    const QDir folder = where.dir();
    const QStringList names = folder.entryList({ where.fileName() }, QDir::Files | QDir::Hidden);
    bool ok = !names.isEmpty();
    int32_t error = vb::errors::FileNotFound;
    for (const QString &name : names) {
        if (!QFile::remove(folder.filePath(name))) {
            ok = false;
            error = vb::errors::PathFileAccessError;
        }
    }
    if (!ok) {
        failed = 1;
        vb::SetErr(error, vb::ErrorDescription(error));
        modUtils::ShowError(0, QString(),
                            QStringLiteral("Could not delete ") + pattern + QLatin1Char('.')
                                + QLatin1Char('\r')
                                + QStringLiteral("File(s) may be in use by another program."));
    }
}

// The path of the named file in the folder, matched without regard to case.
QString FindFixedName(const QString &folder, const QString &name)
{
    const QString exact = folder + QLatin1Char('/') + name;
    if (QFileInfo::exists(exact))
        return exact;
    const QStringList entries = QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString &entry : entries)
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return folder + QLatin1Char('/') + entry;
    return exact;
}

} // namespace enginepaths
