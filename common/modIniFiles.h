#pragma once

#include <QString>

// One key of an INI file at a time. Sections and keys compare without regard to case, blanks
// around keys and values are trimmed, one pair of surrounding quotes is stripped, lines that
// begin with ";" are comments, and the first match wins. Values are read and written whole.
namespace modIniFiles {

// The key's value; "" when the file, the section or the key is missing.
QString GetKeyValue(const QString &iniFile, const QString &section, const QString &key);
// Writes the key, keeping every other line; creates the file and the section when missing.
// False when the file could not be written (nothing is reported: callers decide).
bool PutKeyValue(const QString &iniFile, const QString &section, const QString &key,
                 const QString &value);

} // namespace modIniFiles
