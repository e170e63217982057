#pragma once

#include <QString>
#include <QStringList>

// One key of an INI file at a time. Sections and keys compare without regard to case, blanks
// around keys and values are trimmed, one pair of surrounding quotes is stripped, lines that
// begin with ";" are comments, and the first match wins. Values are read and written whole.
namespace modIniFiles {

// The key's value; "" when the file, the section or the key is missing.
QString GetKeyValue(const QString &iniFile, const QString &section, const QString &key);
// Writes the key, keeping every other line; creates the file and the section when missing.
// False when the file could not be written, or when the section, the key or the value holds a
// line break or NUL, which would end the line and plant other keys (nothing is reported:
// callers decide).
bool PutKeyValue(const QString &iniFile, const QString &section, const QString &key,
                 const QString &value);

// An INI file read once, changed key by key in memory with the rules above, and written back
// whole in one atomic replace: a writer killed half-way leaves the old file, never one with some
// keys new and some old. Each change edits the lines exactly as PutKeyValue would edit the file.
class IniDocument
{
public:
    // Reads the file; a missing file is an empty document. False when it cannot be read.
    bool load(const QString &iniFile);
    QString value(const QString &section, const QString &key) const;
    // False (and nothing changed) for a section, key or value with CR, LF or NUL.
    bool setValue(const QString &section, const QString &key, const QString &value);
    // Writes every line to the file with "Output"; false when that failed (the old file stays).
    bool save(const QString &iniFile) const;

private:
    QStringList m_lines;
};

} // namespace modIniFiles
