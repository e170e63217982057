#include "modIniFiles.h"

#include "FileHandle.h"
#include "modUtils.h"
#include "vb.h"

#include <QFile>
#include <QStringList>

namespace modIniFiles {

namespace {

// Setup files and settings are a few kilobytes.
constexpr qint64 kIniLimit = 16 * 1024 * 1024;

// The file's lines; false when it cannot be read or is far too large for an INI file.
bool readLines(const QString &path, QStringList &lines)
{
    FileHandle f;
    if (!f.open(FileHandle::Mode::Input, path))
        return false;
    if (f.size() > kIniLimit)
        return false;
    QString line;
    while (f.lineInput(line))
        lines.append(line);
    f.close();
    return true;
}

// The name of a "[section]" line, or a null string.
QString sectionName(const QString &line)
{
    const QString t = line.trimmed();
    if (t.size() < 2 || t.front() != QLatin1Char('['))
        return QString();
    const qsizetype close = t.indexOf(QLatin1Char(']'));
    if (close < 0)
        return QString();
    return t.mid(1, close - 1).trimmed();
}

bool isComment(const QString &line)
{
    const QString t = line.trimmed();
    return t.startsWith(QLatin1Char(';'));
}

// Splits "key = value" into its trimmed key and value; false for a line without "=".
bool splitKey(const QString &line, QString &key, QString &value)
{
    const qsizetype eq = line.indexOf(QLatin1Char('='));
    if (eq < 0 || isComment(line))
        return false;
    key = line.left(eq).trimmed();
    value = line.mid(eq + 1).trimmed();
    return true;
}

QString stripQuotes(const QString &value)
{
    if (value.size() >= 2) {
        const QChar q = value.front();
        if ((q == QLatin1Char('"') || q == QLatin1Char('\'')) && value.back() == q)
            return value.mid(1, value.size() - 2);
    }
    return value;
}

bool sameName(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

} // namespace

bool IniDocument::load(const QString &iniFile)
{
    m_lines.clear();
    return !QFile::exists(iniFile) || readLines(iniFile, m_lines);
}

QString IniDocument::value(const QString &section, const QString &key) const
{
    bool inSection = false;
    for (const QString &line : m_lines) {
        const QString name = sectionName(line);
        if (!name.isNull()) {
            inSection = sameName(name, section.trimmed());
            continue;
        }
        QString k, v;
        if (inSection && splitKey(line, k, v) && sameName(k, key.trimmed()))
            return stripQuotes(v);
    }
    return QString();
}

bool IniDocument::setValue(const QString &section, const QString &key, const QString &value)
{
    const auto oneLine = [](const QString &text) {
        return !text.contains(QLatin1Char('\r')) && !text.contains(QLatin1Char('\n'))
            && !text.contains(QChar(0));
    };
    if (!oneLine(section) || !oneLine(key) || !oneLine(value))
        return false;
    const QString newLine = key.trimmed() + QLatin1Char('=') + value;
    qsizetype sectionAt = -1;
    qsizetype lastKeyLine = -1;
    for (qsizetype i = 0; i < m_lines.size(); ++i) {
        const QString name = sectionName(m_lines[i]);
        if (!name.isNull()) {
            if (sectionAt >= 0)
                break; // past the end of the section
            if (sameName(name, section.trimmed())) {
                sectionAt = i;
                lastKeyLine = i;
            }
            continue;
        }
        if (sectionAt < 0)
            continue;
        QString k, v;
        if (splitKey(m_lines[i], k, v) && sameName(k, key.trimmed())) {
            m_lines[i] = newLine;
            return true;
        }
        if (!m_lines[i].trimmed().isEmpty())
            lastKeyLine = i;
    }
    if (sectionAt >= 0) {
        m_lines.insert(lastKeyLine + 1, newLine);
    } else {
        m_lines.append(QLatin1Char('[') + section + QLatin1Char(']'));
        m_lines.append(newLine);
    }
    return true;
}

bool IniDocument::save(const QString &iniFile) const
{
    FileHandle out;
    if (!out.open(FileHandle::Mode::Output, iniFile))
        return false;
    for (const QString &line : m_lines)
        out.printLine(line);
    return out.close();
}

QString GetKeyValue(const QString &iniFile, const QString &section, const QString &key)
{
    try {
        IniDocument ini;
        if (!ini.load(iniFile))
            return QString();
        return ini.value(section, key);
    } catch (const std::exception &e) {
        vb::SetErrFrom(e);
        modUtils::ShowError(0, QStringLiteral("modInifiles.GetGeyValue"), QString());
        return QString();
    }
}

bool PutKeyValue(const QString &iniFile, const QString &section, const QString &key,
                 const QString &value)
{
    try {
        IniDocument ini;
        if (!ini.load(iniFile))
            return false;
        return ini.setValue(section, key, value) && ini.save(iniFile);
    } catch (const std::exception &e) {
        vb::SetErrFrom(e);
        modUtils::ShowError(0, QStringLiteral("modIniFiles.PutKeyValue"), QString());
        return false;
    }
}

} // namespace modIniFiles
