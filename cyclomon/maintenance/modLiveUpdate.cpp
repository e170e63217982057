#include "modLiveUpdate.h"

#include "modMain.h"

#include "Services.h"

#include <QDir>
#include <QFile>

namespace modLiveUpdate {

namespace {

int digitAt(const QString &text, int position)
{
    if (position > text.size())
        return 0;
    const QChar c = text.at(position - 1);
    return c >= QLatin1Char('0') && c <= QLatin1Char('9') ? c.unicode() - '0' : 0;
}

void deleteFilesEndingIn(const QStringList &endings)
{
    const QDir folder(UpdateFolder());
    for (const QString &name : folder.entryList(QDir::Files | QDir::Hidden | QDir::System))
        if (HasEnding(name, endings))
            QFile::remove(folder.filePath(name));
}

} // namespace

Limits &limits()
{
    static Limits l;
    return l;
}

QString CurrentVersionText()
{
    const auto &ctx = services::context();
    return QStringLiteral("%1.%2.%3").arg(ctx.versionMajor).arg(ctx.versionMinor).arg(ctx.versionRevision);
}

int32_t VersionValue(const QString &version)
{
    return 100 * digitAt(version, 1) + 10 * digitAt(version, 3) + digitAt(version, 5);
}

// Fields as the original's sequential input read them: blanks before a field are skipped, a
// quoted field runs to its closing quote, any other to the next comma or line end.
void ReadVersionPage(const QByteArray &page, QString &updateVersion)
{
    const QString text = QString::fromLatin1(page);
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n) {
        while (i < n && (text[i] == QLatin1Char(' ') || text[i] == QLatin1Char('\t')))
            ++i;
        QString field;
        if (i < n && text[i] == QLatin1Char('"')) {
            const qsizetype close = text.indexOf(QLatin1Char('"'), i + 1);
            field = text.mid(i + 1, (close < 0 ? n : close) - i - 1);
            i = close < 0 ? n : close + 1;
            while (i < n && text[i] != QLatin1Char(',') && text[i] != QLatin1Char('\r')
                && text[i] != QLatin1Char('\n'))
                ++i;
        } else {
            const qsizetype start = i;
            while (i < n && text[i] != QLatin1Char(',') && text[i] != QLatin1Char('\r')
                && text[i] != QLatin1Char('\n'))
                ++i;
            field = text.mid(start, i - start);
        }
        // One delimiter ends the field: a comma, or a line end (CR LF counts once).
        if (i < n && text[i] == QLatin1Char('\r'))
            ++i;
        if (i < n && (text[i] == QLatin1Char(',') || text[i] == QLatin1Char('\n')))
            ++i;
        updateVersion = field;
        const qsizetype marker = field.indexOf(QLatin1String("Ver. "), 0, Qt::CaseInsensitive);
        if (marker >= 0) {
            updateVersion = field.mid(marker + 5, 5);
            return;
        }
    }
}

QString ArchiveName(const QString &updateVersion)
{
    QString digits;
    for (int position : { 1, 3, 5 }) {
        if (position > updateVersion.size() || !updateVersion.at(position - 1).isDigit()
            || updateVersion.at(position - 1).unicode() > '9')
            return QString();
        digits += updateVersion.at(position - 1);
    }
    return QStringLiteral("cyu") + digits + QStringLiteral(".zip");
}

bool okServerUrl(const QString &server, QUrl &base, QString &reason)
{
    const QString text = server.trimmed();
    if (text.isEmpty()) {
        reason = QStringLiteral("no update server is set (the \"Update Server\" key of Cyclomon.ini)");
        return false;
    }
    const QUrl url(text, QUrl::StrictMode);
    if (!url.isValid() || url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) != 0
        || url.host().isEmpty() || !url.userInfo().isEmpty() || url.hasQuery() || url.hasFragment()
        || (!url.path().isEmpty() && url.path() != QLatin1String("/"))) {
        reason = QStringLiteral("the update server \"%1\" is not an https://host[:port] address").arg(text);
        return false;
    }
    base = url.adjusted(QUrl::RemovePath);
    return true;
}

QString UpdateFolder() { return modMain::gsSettingsDir + QStringLiteral("LiveUpdate/"); }

bool HasEnding(const QString &name, const QStringList &endings)
{
    for (const QString &ending : endings)
        if (name.endsWith(ending, Qt::CaseInsensitive))
            return true;
    return false;
}

QString FirstUpdateArchive()
{
    const QDir folder(UpdateFolder());
    const QStringList names
        = folder.entryList(QDir::Files | QDir::Hidden, QDir::Name | QDir::IgnoreCase);
    for (const QString &name : names)
        if (name.startsWith(QLatin1String("cyu"), Qt::CaseInsensitive)
            && name.endsWith(QLatin1String(".zip"), Qt::CaseInsensitive))
            return folder.filePath(name);
    return QString();
}

void PrepareUpdateFolder()
{
    if (!QFileInfo(UpdateFolder()).isDir()) {
        QDir().mkpath(UpdateFolder());
        return;
    }
    deleteFilesEndingIn({ QStringLiteral(".htm"), QStringLiteral(".zip"), QStringLiteral(".exe") });
    // An installation cut short leaves the folder it unpacked into.
    const QDir folder(UpdateFolder());
    for (const QString &name : folder.entryList({ QStringLiteral("unpack-*") }, QDir::Dirs | QDir::Hidden))
        QDir(folder.filePath(name)).removeRecursively();
}

void DeleteDownloadedFiles()
{
    deleteFilesEndingIn({ QStringLiteral(".htm"), QStringLiteral(".zip") });
}

} // namespace modLiveUpdate
