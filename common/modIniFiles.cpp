#include "modIniFiles.h"

#include "FileHandle.h"
#include "modUtils.h"
#include "vb.h"

#include <QFile>
#include <QStringList>

namespace modIniFiles {

namespace {

// The file's lines; false when it cannot be read.
bool readLines(const QString &path, QStringList &lines)
{
    FileHandle f;
    if (!f.open(FileHandle::Mode::Input, path))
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

QString GetKeyValue(const QString &iniFile, const QString &section, const QString &key)
{
    try {
        QStringList lines;
        if (!readLines(iniFile, lines))
            return QString();
        bool inSection = false;
        for (const QString &line : lines) {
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
        QStringList lines;
        if (QFile::exists(iniFile) && !readLines(iniFile, lines))
            return false;
        const QString newLine = key.trimmed() + QLatin1Char('=') + value;
        qsizetype sectionAt = -1;
        qsizetype lastKeyLine = -1;
        bool written = false;
        for (qsizetype i = 0; i < lines.size(); ++i) {
            const QString name = sectionName(lines[i]);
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
            if (splitKey(lines[i], k, v) && sameName(k, key.trimmed())) {
                lines[i] = newLine;
                written = true;
                break;
            }
            if (!lines[i].trimmed().isEmpty())
                lastKeyLine = i;
        }
        if (!written) {
            if (sectionAt >= 0) {
                lines.insert(lastKeyLine + 1, newLine);
            } else {
                lines.append(QLatin1Char('[') + section + QLatin1Char(']'));
                lines.append(newLine);
            }
        }
        FileHandle out;
        if (!out.open(FileHandle::Mode::Output, iniFile))
            return false;
        for (const QString &line : lines)
            out.printLine(line);
        return out.close();
    } catch (const std::exception &e) {
        vb::SetErrFrom(e);
        modUtils::ShowError(0, QStringLiteral("modIniFiles.PutKeyValue"), QString());
        return false;
    }
}

} // namespace modIniFiles
