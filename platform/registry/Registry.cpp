#include "registry/Registry.h"

#include "folders/SpecialFolders.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSaveFile>
#include <QTimer>

#include <memory>

namespace platform::registry {

namespace {

QString slugOf(const QString &progId)
{
    return progId.trimmed().toLower().replace(QLatin1Char(' '), QLatin1Char('-'));
}

QString mimePackagePath(const QString &progId)
{
    return commonAppDataFolder() + QLatin1String("/mime/packages/") + slugOf(progId)
        + QLatin1String(".xml");
}

QString applicationsFolder() { return commonAppDataFolder() + QLatin1String("/applications"); }

// Quotes one argument of an Exec line as the desktop entry format asks.
QString execArgument(const QString &arg)
{
    if (arg == QLatin1String("%1"))
        return QStringLiteral("%f");
    static const QString reserved = QStringLiteral(" \t\n\"'\\><~|&;$*?#()`");
    QString escaped;
    bool quote = arg.isEmpty();
    for (const QChar c : arg) {
        if (reserved.contains(c))
            quote = true;
        if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$')
            || c == QLatin1Char('\\'))
            escaped += QLatin1Char('\\');
        escaped += c;
        if (c == QLatin1Char('%'))
            escaped += QLatin1Char('%');
    }
    return quote ? QLatin1Char('"') + escaped + QLatin1Char('"') : escaped;
}

// A value as the desktop entry's string type writes it.
QString desktopString(const QString &value)
{
    QString out;
    for (const QChar c : value) {
        if (c == QLatin1Char('\\'))
            out += QLatin1String("\\\\");
        else if (c == QLatin1Char('\n'))
            out += QLatin1String("\\n");
        else if (c == QLatin1Char('\r'))
            out += QLatin1String("\\r");
        else
            out += c;
    }
    return out;
}

// Writes the file unless it already holds the bytes; `changed` is set when it was written.
bool writeWhole(const QString &path, const QByteArray &bytes, QString &error, bool &changed)
{
    // Every start registers the type again: a file that holds it already is left as it is, so
    // the start neither waits for its sync nor asks the desktop to rebuild its caches.
    {
        QFile existing(path);
        if (existing.size() == bytes.size() && existing.open(QIODevice::ReadOnly)
            && existing.readAll() == bytes)
            return true;
    }
    changed = true;
    if (!QDir().mkpath(QFileInfo(path).absolutePath())) {
        error = QLatin1String("Cannot create the folder of ") + path;
        return false;
    }
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !f.commit()) {
        error = f.errorString() + QLatin1String(": ") + path;
        return false;
    }
    return true;
}

// Sets one key of the [Default Applications] group of mimeapps.list, keeping every other line.
bool setDefaultApplication(
    const QString &mimeType, const QString &desktopId, QString &error, bool &changed)
{
    const QString path = applicationsFolder() + QLatin1String("/mimeapps.list");
    QStringList lines;
    QFile in(path);
    if (in.open(QIODevice::ReadOnly))
        lines = QString::fromUtf8(in.readAll()).split(QLatin1Char('\n'));
    in.close();
    while (!lines.isEmpty() && lines.last().trimmed().isEmpty())
        lines.removeLast();
    const QString group = QStringLiteral("[Default Applications]");
    const QString entry = mimeType + QLatin1Char('=') + desktopId;
    int groupAt = -1;
    for (int i = 0; i < lines.size(); ++i) {
        if (lines[i].trimmed() == group) {
            groupAt = i;
            break;
        }
    }
    if (groupAt < 0) {
        lines << group << entry;
    } else {
        int i = groupAt + 1;
        bool replaced = false;
        for (; i < lines.size() && !lines[i].trimmed().startsWith(QLatin1Char('[')); ++i) {
            if (lines[i].section(QLatin1Char('='), 0, 0).trimmed() == mimeType) {
                lines[i] = entry;
                replaced = true;
                break;
            }
        }
        if (!replaced)
            lines.insert(groupAt + 1, entry);
    }
    return writeWhole(
        path, (lines.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8(), error, changed);
}

QByteArray readSmallFile(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.read(1 << 20);
}

// The system's data folders as the XDG base directory rules name them; relative ones are ignored.
QStringList systemDataFolders()
{
    QStringList folders;
    for (const QString &dir :
        qEnvironmentVariable("XDG_DATA_DIRS").split(QLatin1Char(':'), Qt::SkipEmptyParts)) {
        if (QDir::isAbsolutePath(dir))
            folders << QDir::cleanPath(dir);
    }
    if (folders.isEmpty())
        folders << QStringLiteral("/usr/local/share") << QStringLiteral("/usr/share");
    return folders;
}

bool entryListsMimeType(const QByteArray &entry, const QString &mimeType)
{
    for (const QByteArray &line : entry.split('\n')) {
        const QByteArray key = line.left(line.indexOf('=')).trimmed();
        if (key == "MimeType") {
            const QString value = QString::fromUtf8(line.mid(line.indexOf('=') + 1)).trimmed();
            return value.split(QLatin1Char(';'), Qt::SkipEmptyParts).contains(mimeType);
        }
    }
    return false;
}

QString normalisedKey(const QString &subkey)
{
    QString k = subkey;
    k.replace(QLatin1Char('/'), QLatin1Char('\\'));
    while (k.endsWith(QLatin1Char('\\')))
        k.chop(1);
    return k.toLower();
}

} // namespace

QString mimeTypeOf(const QString &progId)
{
    return QLatin1String("application/x-") + slugOf(progId);
}

QString desktopIdOf(const QString &progId) { return slugOf(progId) + QLatin1String(".desktop"); }

QString desktopExec(const QStringList &command)
{
    QStringList parts;
    // GLib looks the program up by its text before it turns "%%" back into "%", and drops an
    // entry whose program it cannot find: a program path with "%" is started through env.
    if (!command.isEmpty() && command.first().contains(QLatin1Char('%')))
        parts << QStringLiteral("/usr/bin/env");
    for (const QString &arg : command)
        parts << execArgument(arg);
    return desktopString(parts.join(QLatin1Char(' ')));
}

bool registerFileType(const DesktopFileType &type, QString &error, bool *changed)
{
    bool written = false;
    if (changed)
        *changed = false;
    const QString mime = mimeTypeOf(type.progId);
    QString ext = type.extension;
    if (!ext.startsWith(QLatin1Char('.')))
        ext.prepend(QLatin1Char('.'));

    const QString xml = QLatin1String("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                      "<mime-info xmlns=\"http://www.freedesktop.org/standards/"
                                      "shared-mime-info\">\n  <mime-type type=\"")
        + mime.toHtmlEscaped() + QLatin1String("\">\n    <comment>")
        + type.description.toHtmlEscaped() + QLatin1String("</comment>\n    <glob pattern=\"*")
        + ext.toHtmlEscaped() + QLatin1String("\"/>\n  </mime-type>\n</mime-info>\n");
    if (!writeWhole(mimePackagePath(type.progId), xml.toUtf8(), error, written))
        return false;

    QString entry = QLatin1String("[Desktop Entry]\nType=Application\nName=")
        + desktopString(type.description) + QLatin1String("\nNoDisplay=true\nMimeType=") + mime
        + QLatin1String(";\n");
    if (!type.iconPath.isEmpty())
        entry += QLatin1String("Icon=") + desktopString(type.iconPath) + QLatin1Char('\n');
    if (!type.verbs.isEmpty())
        entry
            += QLatin1String("Exec=") + desktopExec(type.verbs.first().second) + QLatin1Char('\n');
    // Further verbs become actions of the entry.
    QStringList actions;
    QString actionGroups;
    for (qsizetype i = 1; i < type.verbs.size(); ++i) {
        const QString id = slugOf(type.verbs[i].first);
        actions << id;
        actionGroups += QLatin1String("\n[Desktop Action ") + id + QLatin1String("]\nName=")
            + desktopString(type.verbs[i].first) + QLatin1String("\nExec=")
            + desktopExec(type.verbs[i].second) + QLatin1Char('\n');
    }
    if (!actions.isEmpty())
        entry += QLatin1String("Actions=") + actions.join(QLatin1Char(';')) + QLatin1String(";\n");
    entry += actionGroups;
    const QString desktopId = desktopIdOf(type.progId);
    if (!writeWhole(applicationsFolder() + QLatin1Char('/') + desktopId, entry.toUtf8(), error, written))
        return false;
    const bool ok = setDefaultApplication(mime, desktopId, error, written);
    if (changed)
        *changed = written;
    return ok;
}

bool installedFileTypeExists(const QString &name, const QString &mimeType)
{
    const QByteArray declared = "type=\"" + mimeType.toUtf8() + '"';
    for (const QString &dir : systemDataFolders()) {
        if (readSmallFile(dir + QLatin1String("/mime/packages/") + name + QLatin1String(".xml"))
                .contains(declared)
            && entryListsMimeType(readSmallFile(dir + QLatin1String("/applications/") + name
                                      + QLatin1String(".desktop")),
                mimeType))
            return true;
    }
    return false;
}

bool keyExists(int32_t root, const QString &subkey)
{
    const QString key = normalisedKey(subkey);
    if (root == HKEY_LOCAL_MACHINE) {
        if (key == QLatin1String("software\\adobe\\adobe acrobat")
            || key == QLatin1String("software\\adobe\\acrobat reader"))
            return pdfReaderPresent();
        return false;
    }
    if (root != HKEY_CLASSES_ROOT || key.isEmpty() || key.contains(QLatin1Char('\\')))
        return false;
    if (key.startsWith(QLatin1Char('.'))) {
        const QDir packages(commonAppDataFolder() + QLatin1String("/mime/packages"));
        const QString glob = QLatin1String("pattern=\"*") + key + QLatin1Char('"');
        for (const QString &name : packages.entryList({ QStringLiteral("*.xml") }, QDir::Files)) {
            QFile f(packages.filePath(name));
            if (f.open(QIODevice::ReadOnly)
                && QString::fromUtf8(f.readAll()).contains(glob, Qt::CaseInsensitive))
                return true;
        }
        return false;
    }
    return QFileInfo::exists(applicationsFolder() + QLatin1Char('/') + desktopIdOf(key));
}

namespace {

const QString pdfQueryProgram = QStringLiteral("xdg-mime");
const QStringList pdfQueryArguments
    = { QStringLiteral("query"), QStringLiteral("default"), QStringLiteral("application/pdf") };
constexpr int pdfQueryMilliseconds = 5000;

// The query's answer: it ended by itself and named an application.
bool pdfQueryAnswer(QProcess &query)
{
    return query.exitStatus() == QProcess::NormalExit && query.exitCode() == 0
        && !query.readAllStandardOutput().trimmed().isEmpty();
}

} // namespace

bool pdfReaderPresent()
{
    QProcess query;
    query.start(pdfQueryProgram, pdfQueryArguments);
    if (!query.waitForFinished(pdfQueryMilliseconds)) {
        query.kill();
        query.waitForFinished(1000);
        return false;
    }
    return pdfQueryAnswer(query);
}

QObject *askPdfReaderPresent(QObject *owner, std::function<void(bool)> answered)
{
    auto *query = new QProcess(owner);
    auto *deadline = new QTimer(query);
    deadline->setSingleShot(true);
    auto done = std::make_shared<bool>(false);
    const auto finish = [query, answered = std::move(answered), done](bool present) {
        if (*done)
            return;
        *done = true;
        answered(present);
        query->deleteLater();
    };
    QObject::connect(query, &QProcess::finished, query,
        [query, finish] { finish(pdfQueryAnswer(*query)); });
    QObject::connect(query, &QProcess::errorOccurred, query, [finish](QProcess::ProcessError e) {
        if (e == QProcess::FailedToStart)
            finish(false);
    });
    QObject::connect(deadline, &QTimer::timeout, query, [query, finish] {
        query->kill();
        finish(false);
    });
    deadline->start(pdfQueryMilliseconds);
    query->start(pdfQueryProgram, pdfQueryArguments);
    return query;
}

} // namespace platform::registry
