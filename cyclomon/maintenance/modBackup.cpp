#include "modBackup.h"

#include "vb.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>
#include <QTemporaryDir>

#include <cmath>

namespace modBackup {

namespace {

const QString kBackupName = QStringLiteral("Cyclomon_Backup");

QString withoutTrailingSlash(QString path)
{
    while (path.size() > 1 && path.endsWith(QLatin1Char('/')))
        path.chop(1);
    return path;
}

// Copies one file; false with the reason.
bool copyFile(const QFileInfo &from, const QString &to, QString &reason)
{
    QFile in(from.filePath());
    QFile out(to);
    if (!in.open(QIODevice::ReadOnly)) {
        reason = QStringLiteral("%1 could not be read: %2").arg(from.filePath(), in.errorString());
        return false;
    }
    if (!out.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
        reason = QStringLiteral("%1 could not be written: %2").arg(to, out.errorString());
        return false;
    }
    while (!in.atEnd()) {
        const QByteArray chunk = in.read(1 << 20);
        if (chunk.isEmpty() && in.error() != QFileDevice::NoError) {
            reason = QStringLiteral("%1 could not be read: %2").arg(from.filePath(), in.errorString());
            return false;
        }
        if (out.write(chunk) != chunk.size()) {
            reason = QStringLiteral("%1 could not be written: %2").arg(to, out.errorString());
            return false;
        }
    }
    if (!out.flush()) {
        reason = QStringLiteral("%1 could not be written: %2").arg(to, out.errorString());
        return false;
    }
    out.setPermissions(from.permissions());
    out.setFileTime(from.lastModified(), QFileDevice::FileModificationTime);
    out.close();
    return true;
}

bool copyTree(const QString &source, const QString &target, QString &reason)
{
    const QDir dir(source);
    const QFileInfoList entries
        = dir.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo &entry : entries) {
        const QString to = target + QLatin1Char('/') + entry.fileName();
        if (entry.isSymLink()) {
            if (!QFile::link(entry.symLinkTarget(), to)) {
                reason = QStringLiteral("%1 could not be written").arg(to);
                return false;
            }
        } else if (entry.isDir()) {
            if (!QDir().mkdir(to)) {
                reason = QStringLiteral("the folder %1 could not be created").arg(to);
                return false;
            }
            if (!copyTree(entry.filePath(), to, reason))
                return false;
        } else if (entry.isFile()) {
            if (!copyFile(entry, to, reason))
                return false;
        }
        // A running test keeps polling while a large folder is copied.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    return true;
}

} // namespace

QString DriveOf(const QString &path)
{
    const QStorageInfo volume(path);
    return volume.isValid() ? volume.rootPath() : QStringLiteral("/");
}

QString BackupBase(const QString &copyDir)
{
    return copyDir.endsWith(QLatin1Char('/')) ? copyDir + kBackupName
                                              : copyDir + QLatin1Char('/') + kBackupName;
}

int32_t NextBackupNumber(const QString &base)
{
    const QFileInfo info(base);
    const QString prefix = info.fileName();
    bool any = false;
    double highest = 0;
    for (const QString &name :
        QDir(info.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
        if (!name.startsWith(prefix, Qt::CaseInsensitive))
            continue;
        const double number = vb::RoundHalfEven(vb::Val(name.mid(name.lastIndexOf(QLatin1Char('_')) + 1)));
        highest = any ? std::max(highest, number) : number;
        any = true;
    }
    return any ? vb::CLng(highest + 1) : 1;
}

bool IsInsideFolder(const QString &folder, const QString &dataDir)
{
    const QString f = QFileInfo(withoutTrailingSlash(folder)).canonicalFilePath();
    const QString d = QFileInfo(withoutTrailingSlash(dataDir)).canonicalFilePath();
    if (f.isEmpty() || d.isEmpty())
        return false;
    return f == d || f.startsWith(d.endsWith(QLatin1Char('/')) ? d : d + QLatin1Char('/'));
}

bool okCopyFolder(const QString &source, const QString &target, QString &reason)
{
    const QString from = withoutTrailingSlash(source);
    if (!QFileInfo(from).isDir()) {
        reason = QStringLiteral("the data directory %1 does not exist").arg(from);
        return false;
    }
    if (QFileInfo::exists(target)) {
        reason = QStringLiteral("%1 already exists").arg(target);
        return false;
    }
    const QFileInfo targetInfo(target);
    QTemporaryDir partial(targetInfo.path() + QStringLiteral("/.") + targetInfo.fileName()
        + QStringLiteral("-XXXXXX"));
    if (!partial.isValid()) {
        reason = QStringLiteral("the folder %1 could not be created: %2")
                     .arg(target, partial.errorString());
        return false;
    }
    if (!copyTree(from, partial.path(), reason))
        return false;
    QFile::setPermissions(partial.path(), QFileInfo(from).permissions());
    if (!QDir().rename(partial.path(), target)) {
        reason = QStringLiteral("the folder %1 could not be created").arg(target);
        return false;
    }
    partial.setAutoRemove(false);
    return true;
}

} // namespace modBackup
