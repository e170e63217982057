#pragma once

// Path and file helpers that the engine's file routines share: splitting a path, existence
// tests, deleting files by pattern, and finding a fixed file name whatever its case.

#include <QString>

#include <cstdint>

namespace enginepaths {

// Splits at the last "/" (folder, file name) and the file name at its last "." (base name,
// extension without the dot); a separator or dot in the first position does not split.
void SplitPath(const QString &path, QString &folder, QString &fileName, QString &baseName,
               QString &extension);
// True when the path names an existing normal file (not a folder).
bool IsFile(const QString &path);
// True when the path names an existing folder or file.
bool IsDirectory(const QString &path);
// Deletes every file that matches the pattern (wildcards in the file name). The flag is 1, after
// the message "Could not delete <pattern>. File(s) may be in use by another program.", when a
// delete failed or nothing matched.
void DeleteFiles(const QString &pattern, int16_t &failed);
// The path of the file of that name in the folder, matched without regard to case; folder/name
// when there is none, so that a file created there gets the exact name.
QString FindFixedName(const QString &folder, const QString &name);

} // namespace enginepaths
