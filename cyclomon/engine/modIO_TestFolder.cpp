#include "modIO_TestFolder.h"

#include "EnginePaths.h"
#include "modIO_Log.h"
#include "modMain.h"

#include "FileHandle.h"
#include "VbError.h"
#include "modUtils.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdio>
#include <exception>

namespace modIO {

namespace {

// The characters that a test name may not hold: those the new-test dialog refuses, and "\" for
// files made on the original platform. A control character is refused as well.
const QString kForbidden = QStringLiteral("!@#$%^&*()+|~;:<>,.\"{}[]?/\\");

// Copies a file over another through a temporary file beside the target, so that the target is
// the old copy or the new one, never a torn one.
bool copyOver(const QString &from, const QString &to)
{
    const QString temp = to + QStringLiteral(".copying");
    QFile::remove(temp);
    if (!QFile::copy(from, temp))
        return false;
    if (std::rename(QFile::encodeName(temp).constData(), QFile::encodeName(to).constData()) != 0) {
        QFile::remove(temp);
        return false;
    }
    return true;
}

// The file names of a folder that match a pattern; "*.*" means every file, as it did on the
// original platform.
QStringList filesMatching(const QDir &folder, const QString &pattern)
{
    // Name filters compare without regard to case, as names did on the original platform.
    if (pattern == QLatin1String("*.*") || pattern == QLatin1String("*"))
        return folder.entryList(QDir::Files, QDir::Name);
    return folder.entryList({ pattern }, QDir::Files, QDir::Name);
}

// Writes a copy failure into the program log.
void logCopyFailure(int32_t number, const QString &what)
{
    WriteTestLog(QStringLiteral("Error in modIO.CopyDirectory - Error #") + QString::number(number)
        + QStringLiteral("  ") + vb::ErrorDescription(number) + QStringLiteral(": ") + what);
}

// The path with every folder that exists resolved, for comparing two folders.
QString resolvedPath(const QString &path)
{
    QFileInfo info(QDir::cleanPath(QDir(path).absolutePath()));
    QStringList missing;
    while (!info.exists() && !info.isRoot()) {
        missing.prepend(info.fileName());
        info = QFileInfo(info.absolutePath());
    }
    QString resolved = info.canonicalFilePath();
    for (const QString &part : missing)
        resolved += QLatin1Char('/') + part;
    return resolved;
}

} // namespace

// Rotates the test's backups and copies every file of the test folder in as the new .bk1.
void BackupFiles()
{
    try {
        const QString backups = modMain::gsTestDir + QStringLiteral("/Backups");
        if (!modUtils::IsDirectory(backups) && !QDir().mkdir(backups))
            vb::Raise(vb::errors::PathNotFound);
        const QDir backupDir(backups);

        const QStringList names = backupDir.entryList(QDir::Files | QDir::Hidden);
        for (const QString &name : names)
            if (name.endsWith(QLatin1String("bk3")) && !QFile::remove(backupDir.filePath(name)))
                vb::Raise(vb::errors::PathFileAccessError);
        // The generation's extension replaces what follows the last ".".
        struct Move
        {
            QLatin1String from;
            QLatin1String to;
        };
        for (const Move &move : { Move { QLatin1String("bk2"), QLatin1String(".bk3") },
                 Move { QLatin1String("bk1"), QLatin1String(".bk2") } }) {
            const QStringList current = backupDir.entryList(QDir::Files | QDir::Hidden);
            for (const QString &name : current) {
                if (!name.endsWith(move.from))
                    continue;
                const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
                const QString renamed = (dot >= 0 ? name.left(dot) : name) + move.to;
                if (!QFile::rename(backupDir.filePath(name), backupDir.filePath(renamed)))
                    vb::Raise(vb::errors::PathFileAccessError);
            }
        }

        const QStringList files = QDir(modMain::gsTestDir).entryList(QDir::Files, QDir::Name);
        for (const QString &name : files) {
            // Test1.dst gives Test1_dst.bk1 and Test1.th gives Test1_.th.bk1; a name without "."
            // gives <name>_.bk1.
            const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
            const QString copy = dot >= 0 ? name.left(dot) + QLatin1Char('_') + name.right(3)
                                          : name + QLatin1Char('_');
            if (!copyOver(modMain::gsTestDir + QLatin1Char('/') + name,
                    backupDir.filePath(copy + QStringLiteral(".bk1"))))
                vb::Raise(vb::errors::PathFileAccessError);
        }
    } catch (const std::exception &e) {
        vb::SetErrFrom(e);
        modUtils::ShowError(0, QStringLiteral("modIO.BackupFiles"), QString());
    }
}

// Copies the source folder's matching files into the target, and every subfolder likewise.
bool CopyDirectory(const QString &source, const QString &target, const QString &pattern)
{
    QString to = target;
    if (to.endsWith(QLatin1Char('/')) && to.size() > 1)
        to.chop(1);

    // A target inside the source would copy into itself without end.
    const QString from = resolvedPath(source);
    const QString into = resolvedPath(to);
    if (into == from || into.startsWith(from + QLatin1Char('/'))) {
        WriteTestLog(QStringLiteral("Error in modIO.CopyDirectory: the folder ") + to
            + QStringLiteral(" lies inside ") + source + QStringLiteral(", nothing copied"));
        return false;
    }

    if (!QFileInfo(to).isDir() && !QDir().mkpath(to)) {
        logCopyFailure(vb::errors::PathNotFound, QStringLiteral("could not create ") + to);
        return false;
    }
    const QDir sourceDir(source);
    if (!sourceDir.exists()) {
        logCopyFailure(vb::errors::PathNotFound, source);
        return false;
    }
    // A linked folder is not followed: a link back up the tree would copy without end.
    const QStringList subfolders
        = sourceDir.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks, QDir::Name);
    for (const QString &name : sourceDir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name))
        if (!subfolders.contains(name))
            WriteTestLog(QStringLiteral("Error in modIO.CopyDirectory: the linked folder ")
                + sourceDir.filePath(name) + QStringLiteral(" is not copied"));
    for (const QString &name : filesMatching(sourceDir, pattern)) {
        if (!copyOver(sourceDir.filePath(name), to + QLatin1Char('/') + name)) {
            logCopyFailure(vb::errors::PathFileAccessError,
                QStringLiteral("could not copy ") + sourceDir.filePath(name)
                    + QStringLiteral(" to ") + to);
            return false;
        }
    }
    bool whole = true;
    for (const QString &name : subfolders)
        if (!name.startsWith(QLatin1Char('.')))
            whole = CopyDirectory(sourceDir.filePath(name), to + QLatin1Char('/') + name, pattern)
                && whole;
    return whole;
}

// Makes the folder of a new test and sets its name, folder and setup file.
bool okCreateNewTest(const QString &testName)
{
    // An empty name would make the default data folder itself the test folder.
    if (testName.isEmpty()) {
        modUtils::ShowError(1, QString(),
            QStringLiteral("Error: The new test setup file name cannot be blank."));
        return false;
    }
    for (const QChar c : testName) {
        if (c.category() == QChar::Other_Control) {
            modUtils::ShowError(1, QString(),
                QStringLiteral("Error: The test name cannot contain a control "
                               "character."));
            return false;
        }
        if (kForbidden.contains(c)) {
            modUtils::ShowError(1, QString(),
                QStringLiteral("Error: The test name cannot contain the ") + c
                    + QStringLiteral(" character."));
            return false;
        }
    }
    try {
        QString dataDir = modMain::gsDefaultDataDir;
        if (!dataDir.endsWith(QLatin1Char('/')))
            dataDir += QLatin1Char('/');
        const QString folder = dataDir + testName;
        // A file of the test's name is no test folder: making the folder then fails.
        if (!modUtils::FolderExists(folder) && !QDir().mkdir(folder))
            vb::Raise(QFileInfo::exists(folder) ? vb::errors::PathFileAccessError
                                                : vb::errors::PathNotFound);
        modMain::gTestSetup.TestName = testName;
        modMain::gsTestDir = folder;
        modMain::gsSetupFile = folder + QLatin1Char('/') + testName + QStringLiteral(".dst");
        return true;
    } catch (const std::exception &e) {
        vb::SetErrFrom(e);
        modUtils::ShowError(0, QStringLiteral("modIO.okCreateNewTest"), QString());
        return false;
    }
}

// The program's command line: its arguments joined by single blanks.
QString CommandLine()
{
    QStringList arguments = QCoreApplication::arguments();
    if (!arguments.isEmpty())
        arguments.removeFirst();
    return arguments.join(QLatin1Char(' '));
}

// Takes a test named on the program's command line.
void ProcessCommandLine() { ProcessCommandLine(CommandLine()); }

// Takes a test named on a command line: an existing file with the extension "dst".
void ProcessCommandLine(const QString &commandLine)
{
    try {
        if (commandLine.isEmpty() || !modUtils::FileExists(commandLine))
            return;
        // A file named relative to the folder the program started in.
        const QString setupFile = QDir::cleanPath(QDir::current().absoluteFilePath(commandLine));
        QString folder, fileName, baseName, extension;
        modUtils::GetPathAndFilename(setupFile, folder, fileName, baseName, extension);
        if (extension != QLatin1String("dst"))
            return;
        modMain::gsTestDir = folder;
        modMain::gTestSetup.TestName = baseName;
        modMain::gsSetupFile = setupFile;
        modMain::gbOpenedFromCommandLine = true;
    } catch (const std::exception &e) {
        vb::SetErrFrom(e);
        modUtils::ShowError(0, QStringLiteral("modIO.ProcessCommandLine"), QString());
    }
}

// The tip of number giLastTip from the tips file.
void ReadLineFile(QString &result)
{
    result.clear();
    if (modMain::giLastTip < 1)
        return;
    const QString path = enginepaths::FindFixedName(modMain::gsAppPath, QStringLiteral("tips.txt"));
    for (int pass = 0; pass < 2; ++pass) {
        FileHandle file;
        if (!file.open(FileHandle::Mode::Input, path))
            return;
        QString line;
        int read = 0;
        while (read < modMain::giLastTip && file.lineInput(line))
            ++read;
        file.close();
        if (read == 0)
            return; // no tip at all
        if (read == modMain::giLastTip) {
            result = line;
            return;
        }
        // Past the last tip: start again from the first.
        modMain::giLastTip = 1;
    }
}

// The whole text file, every line followed by CR LF.
bool RtfFileReader(const QString &path, QString &text, QString &errorText)
{
    text.clear();
    errorText.clear();
    if (path.trimmed().isEmpty())
        return true;
    FileHandle file;
    ErrorRecord error;
    if (!file.open(FileHandle::Mode::Input, path, &error)) {
        errorText = QStringLiteral("Error in RtfFileReader: ") + error.description;
        return false;
    }
    // The help documents are a few hundred kilobytes.
    if (file.size() > 64 * 1024 * 1024) {
        errorText = QStringLiteral("Error in RtfFileReader: ")
            + vb::ErrorDescription(vb::errors::FileTooLarge);
        return false;
    }
    QString line;
    while (file.lineInput(line))
        text += line + QStringLiteral("\r\n");
    file.close();
    return true;
}

} // namespace modIO
