#pragma once

// The data backup's rules, without windows: where a backup goes, its number, and the copy that
// is either whole or not there at all.

#include <QString>

#include <cstdint>

namespace modBackup {

// The drive of a path: the root of the volume that holds it ("/" for most paths).
QString DriveOf(const QString &path);
// The name base of the backups in a folder: <folder>/Cyclomon_Backup (one "/" at a root).
QString BackupBase(const QString &copyDir);
// One above the highest number among the names in the folder that begin with the base's name
// (the leading number of the text after the name's last "_"), or 1 when there is none.
int32_t NextBackupNumber(const QString &base);
// True when the folder is the data folder or lies inside it.
bool IsInsideFolder(const QString &folder, const QString &dataDir);
// Copies the source folder whole, subfolders and all, into the target, which must not exist:
// the copy goes into a temporary folder beside the target that takes the target's name only
// once every file is in. False with the reason otherwise; nothing is then left behind.
bool okCopyFolder(const QString &source, const QString &target, QString &reason);

} // namespace modBackup
