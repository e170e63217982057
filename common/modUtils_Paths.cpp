// modUtils: paths, files, dialogs, texts, dates and the layout of a row of controls.
#include "modUtils.h"

#include "FileHandle.h"
#include "Services.h"
#include "VbError.h"
#include "folders/SpecialFolders.h"
#include "vb.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMetaObject>
#include <QRect>
#include <QVariant>

#include <cmath>
#include <limits>

namespace modUtils {

namespace {

constexpr int kTwipsPerPixel = 15;
constexpr int32_t kControlGap = 100; // twips between neighbouring controls

qsizetype lastSeparator(const QString &path)
{
    return std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
}

bool hasWildcard(const QString &name)
{
    return name.contains(QLatin1Char('*')) || name.contains(QLatin1Char('?'));
}

// The folder and name part of a path for a directory search; "" folder means the current one.
void splitForSearch(const QString &path, QString &folder, QString &name)
{
    const qsizetype at = lastSeparator(path);
    if (at < 0) {
        folder = QStringLiteral(".");
        name = path;
    } else {
        folder = at == 0 ? path.left(1) : path.left(at);
        name = path.mid(at + 1);
    }
}

// The normal files a name or pattern finds, as the platform's directory search finds them;
// with folders allowed, a pattern finds folders too.
QStringList matchingFiles(const QString &path, bool foldersToo = false)
{
    QString folder, name;
    splitForSearch(path, folder, name);
    if (name.isEmpty() || hasWildcard(folder) || path.contains(QChar(0)))
        return {};
    const QDir dir(folder);
    QStringList out;
    if (hasWildcard(name)) {
        const QDir::Filters kinds = foldersToo ? QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot
                                               : QDir::Files;
        for (const QString &entry : dir.entryList({ name }, kinds))
            out << dir.filePath(entry);
    } else if (QFileInfo(path).isFile()) {
        out << path;
    }
    return out;
}

void reportUnexpected(const QString &procedure, const std::exception &e)
{
    vb::SetErrFrom(e);
    ShowError(0, procedure, QString());
}

} // namespace

void GetPathAndFilename(const QString &sFullPath, QString &sFolder, QString &sFileName,
    QString &sBaseName, QString &sExtension)
{
    const qsizetype at = lastSeparator(sFullPath);
    if (at >= 1) {
        sFolder = sFullPath.left(at);
        sFileName = sFullPath.mid(at + 1);
    } else {
        // A separator in the first place is the root of the file system: no folder left.
        sFolder.clear();
        sFileName = at == 0 ? sFullPath.mid(1) : sFullPath;
    }
    const qsizetype dot = sFileName.lastIndexOf(QLatin1Char('.'));
    if (dot >= 1) {
        sBaseName = sFileName.left(dot);
        sExtension = sFileName.mid(dot + 1);
    } else {
        sBaseName = sFileName;
        sExtension.clear();
    }
}

bool IsFile(const QString &sPath)
{
    if (sPath.isEmpty())
        return false;
    return !matchingFiles(sPath).isEmpty();
}

bool IsDirectory(const QString &sPath)
{
    if (sPath.isEmpty())
        return false;
    return FolderExists(sPath) || !matchingFiles(sPath, true).isEmpty();
}

bool FolderExists(const QString &sPath)
{
    return !sPath.isEmpty() && !sPath.contains(QChar(0)) && QFileInfo(sPath).isDir();
}

bool FileInUse(const QString &sPath)
{
    if (sPath.isEmpty() || !QFileInfo::exists(sPath))
        return false;
    FileHandle f;
    if (!f.open(FileHandle::Mode::Input, sPath))
        return true; // unreadable, or no regular file
    f.close();
    return FileHandle::isLocked(sPath);
}

QString StripExtension(const QString &sName, const QString &sExtension)
{
    if (sName.trimmed().isEmpty() || sExtension.trimmed().isEmpty())
        return sName.trimmed();
    const qsizetype at = sName.lastIndexOf(sExtension, -1, Qt::CaseInsensitive);
    return at < 0 ? sName : sName.left(at);
}

QString UniqueFileName(const QString &sBase, const QString &sSuffix)
{
    QString candidate = sBase + sSuffix;
    for (int32_t n = 1; IsFile(candidate); ++n)
        candidate = sBase + QLatin1Char('_') + QString::number(n) + sSuffix;
    return candidate;
}

bool FileExists(const QString &sPath)
{
    return !sPath.isEmpty() && !sPath.contains(QChar(0)) && QFileInfo(sPath).isFile();
}

namespace {

// Deletes the files; the flag is 1 and the failure shown under the name given when a delete
// fails or there is no file.
void deleteAll(const QStringList &files, const QString &sShownName, int16_t &iFailed)
{
    iFailed = 0;
    ErrorRecord err;
    if (files.isEmpty())
        err = { vb::errors::FileNotFound, vb::ErrorDescription(vb::errors::FileNotFound) };
    for (const QString &file : files) {
        QFile f(file);
        if (!f.remove() && err.number == 0) {
            const int32_t n = f.error() == QFileDevice::PermissionsError
                ? vb::errors::PermissionDenied
                : vb::errors::PathFileAccessError;
            err = { n, vb::ErrorDescription(n) };
        }
    }
    if (err.number == 0)
        return;
    iFailed = 1;
    vb::SetErr(err);
    ShowError(0, QString(),
        QLatin1String("Could not delete ") + sShownName + QLatin1String(".") + QLatin1Char('\r')
            + QLatin1String("File(s) may be in use by another program."));
}

} // namespace

void DeleteFiles(const QString &sPattern, int16_t &iFailed)
{
    deleteAll(matchingFiles(sPattern), sPattern, iFailed);
}

void DeleteFile(const QString &sPath, int16_t &iFailed)
{
    deleteAll(FileExists(sPath) ? QStringList(sPath) : QStringList(), sPath, iFailed);
}

void OpenFileDialog(
    bool bOpen, QString &sResult, QString &sFilter, const QString &sDefaultPath, QObject *textBox)
{
    sResult.clear();
    try {
        if (sFilter.isEmpty())
            sFilter = QStringLiteral("All files (*.*)|*.*");
        QString start = textBox ? textBox->property("text").toString() : QString();
        if (!IsFile(start))
            start.clear();
        if (start.isEmpty())
            start = sDefaultPath;
        QString folder, file, base, ext;
        GetPathAndFilename(start, folder, file, base, ext);
        if (folder.isEmpty() && start.startsWith(QLatin1Char('/')))
            folder = QStringLiteral("/");

        services::FileDialogRequest request;
        request.open = bOpen;
        request.initialFolder = folder;
        request.fileName = file;
        request.filter = sFilter;
        request.overwritePrompt = true;
        request.fileMustExist = bOpen;
        QString chosen;
        auto *dialogs = services::dialogs();
        if (dialogs && dialogs->fileDialog(request, chosen))
            sResult = chosen;
        if (textBox) {
            if (!sResult.isEmpty()) {
                textBox->setProperty("text", sResult);
                textBox->setProperty("cursorPosition", static_cast<int>(sResult.size()));
            }
            QMetaObject::invokeMethod(textBox, "setFocus");
        }
    } catch (const std::exception &e) {
        reportUnexpected(QStringLiteral("modUtils.OpenFile"), e);
    }
}

void ShellExec(QObject *form, const QString &sFile)
{
    Q_UNUSED(form); // the desktop places the program's window itself
    try {
        if (!services::processes()->openDocument(sFile))
            services::MsgBox(QLatin1String("Could not open the file ") + sFile);
    } catch (const std::exception &e) {
        reportUnexpected(QStringLiteral("modUtils.ShellExec"), e);
    }
}

void ShowReadme(const QString &sAppPath)
{
    const QString readme = sAppPath + QStringLiteral("/readme.txt");
    if (!FileExists(readme)) {
        ShowError(1, QString(), QStringLiteral("The file ") + readme + QStringLiteral(" could not be found."));
        return;
    }
    if (services::processes()->openDocument(readme))
        return;
    // No desktop opener: the suite's own viewer shows text files as well.
    const QString viewer = sAppPath + QStringLiteral("/textora");
    if (FileExists(viewer) && services::processes()->startDetached(viewer, { readme }))
        return;
    ShowError(1, QString(), QStringLiteral("The file ") + readme + QStringLiteral(" could not be opened."));
}

QString GetWinDir() { return QStringLiteral("/usr/bin"); }

QString GetSpecialFolder(int32_t lngFolderId)
{
    QString path;
    switch (lngFolderId) {
    case 35: // common application data
    case 26: // application data
    case 28: // local application data
        path = platform::commonAppDataFolder();
        break;
    case 5: // documents
    case 40: // the user's profile
        path = QDir::homePath();
        break;
    default:
        break;
    }
    if (path.isEmpty())
        throw VbError(513, QStringLiteral("The folder path could not be detected"));
    return path;
}

int16_t GetCycleTypeLabel(QString &sLabel, QString &sPrefix)
{
    const auto &provider = services::context().testKind;
    const services::TestKind kind = provider ? provider() : services::TestKind {};
    if (kind.shockTestEnabled) {
        sLabel = QStringLiteral("Drop Cycles");
        sPrefix = QStringLiteral("D ");
        return 0;
    }
    if (kind.useTempMod == 1) {
        sLabel = QStringLiteral("Temperature Cycles");
        sPrefix = QStringLiteral("T ");
        return 1;
    }
    if (kind.useTempMod == 2) {
        sLabel = QStringLiteral("Mechanical Cycles");
        sPrefix = QStringLiteral("M ");
        return 2;
    }
    sLabel = QStringLiteral("Data Cycles");
    sPrefix = QStringLiteral("D ");
    return 0;
}

bool IsBlank(const QString &sText)
{
    for (const QChar c : sText)
        if (c != QLatin1Char(' '))
            return false;
    return true;
}

int16_t DaysSince(const QString &sDate)
{
    double date = 0.0;
    if (!vb::ParseDateTime(sDate, date))
        return 7000;
    const double days = vb::RoundHalfEven(vb::Date()) - vb::RoundHalfEven(date);
    if (days < std::numeric_limits<int16_t>::min() || days > std::numeric_limits<int16_t>::max())
        return 7000;
    return static_cast<int16_t>(days);
}

QString PadRight(double width, QString &sText)
{
    try {
        const int32_t w = vb::CLng(width);
        if (sText.size() < w)
            sText += QString(w - sText.size(), QLatin1Char(' '));
        return sText;
    } catch (const std::exception &e) {
        reportUnexpected(QStringLiteral("modUtils.PadRight"), e);
        return QString();
    }
}

QList<int32_t> CenteredLefts(int32_t formWidth, const QList<int32_t> &widths)
{
    QList<int32_t> lefts;
    if (widths.isEmpty())
        return lefts;
    double total = 0;
    for (const int32_t w : widths)
        total += w;
    total += static_cast<double>(kControlGap) * static_cast<double>(widths.size() - 1);
    int32_t left = vb::CLng((formWidth - total) / 2.0);
    for (qsizetype i = 0; i < widths.size(); ++i) {
        if (i > 0)
            left += widths[i - 1] + kControlGap;
        lefts << left;
    }
    return lefts;
}

void CenterControls(QObject *form, const QList<QObject *> &controls)
{
    try {
        if (!form || controls.isEmpty())
            return;
        QList<int32_t> widths;
        for (QObject *c : controls) {
            if (!c)
                throw VbError(91, QStringLiteral("Object variable or With block variable not set"));
            widths << c->property("geometry").toRect().width() * kTwipsPerPixel;
        }
        const int32_t formWidth = form->property("width").toInt() * kTwipsPerPixel;
        const QList<int32_t> lefts = CenteredLefts(formWidth, widths);
        const int top = controls.first()->property("geometry").toRect().top();
        for (qsizetype i = 0; i < controls.size(); ++i) {
            QRect g = controls[i]->property("geometry").toRect();
            g.moveTo(static_cast<int>(std::lround(lefts[i] / double(kTwipsPerPixel))), top);
            controls[i]->setProperty("geometry", g);
        }
    } catch (const std::exception &e) {
        reportUnexpected(QStringLiteral("modUtils.CenterControls"), e);
    }
}

QString FindFileNoCase(const QString &sPath)
{
    if (sPath.isEmpty())
        return QString();
    if (QFileInfo(sPath).isFile())
        return sPath;
    QString folder, name;
    splitForSearch(sPath, folder, name);
    if (name.isEmpty())
        return QString();
    const QDir dir(folder);
    for (const QString &entry : dir.entryList(QDir::Files | QDir::Hidden)) {
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return lastSeparator(sPath) < 0 ? entry : dir.filePath(entry);
    }
    return QString();
}

} // namespace modUtils
