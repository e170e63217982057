#include "modIO_Repair.h"

#include "modIO_Log.h"
#include "modMain.h"

#include "FileHandle.h"
#include "modUtils.h"
#include "vb.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <unistd.h>

namespace modIO {

namespace {

// More than the largest block of a 1024-channel test (15 occurrence lines of 1024 tokens).
constexpr int64_t kTailBytes = 4 * 1024 * 1024;

const QByteArray kCycleLine = QByteArrayLiteral("Cycle #");
const QByteArray kCreation = QByteArrayLiteral("'Created using Cyclomon");
const QByteArray kCompleted = QByteArrayLiteral("Cycles completed at restart");

bool startsWith(QByteArrayView line, const QByteArray &prefix)
{
    // A line cut short counts as the line it begins.
    return line.size() >= prefix.size() ? line.startsWith(prefix) : prefix.startsWith(line);
}

// The folder of the test's backups, where the kept files and the cut blocks go.
QString backupsFolder() { return modMain::gsTestDir + QStringLiteral("/Backups"); }

QString keptFolderName(int32_t lngCounted) { return QStringLiteral(".cycle") + QString::number(lngCounted); }

// The files a data cycle's records replace before the setup file counts the cycle. Both grid
// names and the temperature history are always listed: a file that no record writes is not
// there, and not there is what a start puts back.
QStringList countedFiles()
{
    using namespace modMain;
    const auto index = static_cast<std::size_t>(giIPCFileIndex);
    const QString base = modUtils::StripExtension(gsHistoryFile, QStringLiteral(".txt"));
    return { index < gsIPCFile.size() ? gsIPCFile[index] : QString(), base + gsIPCGridSuffix,
        base + gsJEDECGridSuffix, gsLastMechCycleFile, gsLogFile, gsTempHistoryFile };
}

void syncFolder(const QString &folder)
{
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// A second name for the file's present contents: a hard link, which the next replacing write
// leaves pointing at the old contents, or a synced copy where the file system has no links.
bool keepCopy(const QString &from, const QString &to)
{
    if (::link(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0)
        return true;
    QFile source(from);
    QFile target(to);
    if (!source.open(QIODevice::ReadOnly) || !target.open(QIODevice::WriteOnly))
        return false;
    const QByteArray bytes = source.readAll();
    return target.write(bytes) == bytes.size() && target.flush() && ::fsync(target.handle()) == 0;
}

// Replaces the file with the bytes, whole or not at all.
bool replaceWith(const QString &path, const QByteArray &bytes)
{
    FileHandle file;
    if (!file.open(FileHandle::Mode::Output, path))
        return false;
    if (!file.writeBytes(bytes)) {
        file.abandon();
        return false;
    }
    return file.close();
}

bool contentsOf(const QString &path, QByteArray &bytes)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    bytes = f.readAll();
    return f.error() == QFileDevice::NoError;
}

// The last lines of a file, as far as a cycle's block can reach back.
QByteArray tailOf(QFile &file, int64_t &tailStart)
{
    const int64_t size = file.size();
    tailStart = std::max<int64_t>(0, size - kTailBytes);
    file.seek(tailStart);
    return file.read(size - tailStart);
}

// Cuts the file off at `at` after keeping the bytes cut at the end of Backups/<name>_<ext>.cut,
// and says so in the program log.
bool cutOffUncounted(QFile &file, int64_t at, const QByteArray &cut, const QString &what)
{
    const QString path = file.fileName();
    const QString name = QFileInfo(path).fileName();
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    const QString keptIn = backupsFolder() + QLatin1Char('/') + name.left(dot) + QLatin1Char('_')
        + name.right(3) + QStringLiteral(".cut");
    bool kept = QFileInfo(backupsFolder()).isDir() || QDir().mkdir(backupsFolder());
    if (kept) {
        FileHandle copy;
        kept = copy.open(FileHandle::Mode::Append, keptIn) && copy.writeBytes(cut) && copy.close();
    }
    if (!kept || !file.resize(at) || ::fsync(file.handle()) != 0) {
        WriteTestLog(QStringLiteral("Error in modIO.CutUncounted: ") + what + QStringLiteral(" of ")
            + path + QStringLiteral(" could not be cut off"));
        modUtils::ShowError(1, QString(),
            QStringLiteral("The following file ends with a cycle that the setup file does not count,")
                + QLatin1Char('\r') + QStringLiteral("and it could not be cut back:") + QLatin1Char('\r') + path);
        return false;
    }
    WriteTestLog(what + QStringLiteral(" of ") + path
        + QStringLiteral(" belonged to a cycle that the setup file does not count; it was cut off (")
        + QString::number(cut.size()) + QStringLiteral(" bytes) and kept in ") + keptIn);
    return true;
}

// The cycle number of a history line that is a cycle header, else -1.
int32_t headerCycle(const QByteArray &line)
{
    if (!line.startsWith("Cycle #"))
        return -1;
    return vb::CLng(vb::Val(QString::fromLatin1(line.mid(8, 6))));
}

// The cycle of the history's last block header in the tail, and where that header begins; -1
// when the tail holds none.
int32_t lastBlockCycle(const QByteArray &tail, int64_t tailStart, qsizetype &at)
{
    at = tail.lastIndexOf("\nCycle #");
    at = at >= 0 ? at + 1 : (tailStart == 0 && tail.startsWith("Cycle #") ? 0 : -1);
    if (at < 0)
        return -1;
    const qsizetype end = tail.indexOf('\n', at);
    return headerCycle(tail.mid(at, (end < 0 ? tail.size() : end) - at));
}

} // namespace

// The history's whole length: a torn unit is the last cycle block or the last restart lines.
int64_t WholeHistoryLength(const QByteArray &tail, int64_t tailStart)
{
    const int64_t end = tailStart + tail.size();
    if (tail.isEmpty() || tail.endsWith('\n'))
        return end;
    // The lines of the tail, from the last (cut short) back to the first whole one.
    QList<qsizetype> starts;
    qsizetype at = tail.lastIndexOf('\n');
    starts.append(at + 1);
    while (at >= 0) {
        const qsizetype previous = at == 0 ? -1 : tail.lastIndexOf('\n', at - 1);
        starts.append(previous + 1);
        at = previous;
    }
    // starts[0] is the cut line; starts.back() may begin mid-line when the tail begins inside the
    // file, so it is not looked at unless the tail is the whole file.
    const qsizetype usable = tailStart == 0 ? starts.size() : starts.size() - 1;
    const auto lineAt = [&](qsizetype i) {
        const qsizetype from = starts[i];
        const qsizetype to = i == 0 ? tail.size() : starts[i - 1];
        return QByteArrayView(tail.constData() + from, to - from);
    };
    for (qsizetype i = 0; i < usable; ++i) {
        const QByteArrayView line = lineAt(i);
        const QByteArrayView above = i + 1 < usable ? lineAt(i + 1) : QByteArrayView();
        if (i == 0) {
            // The cut line itself begins a block, or the restart lines' first separator; a cut
            // "Cycle" after the "Restarting" line is the restart lines' cycle count instead.
            if (startsWith(line, kCycleLine) && !above.startsWith("Restarting"))
                return tailStart + starts[i];
            if (line.startsWith('-') && !above.startsWith(kCompleted))
                return tailStart + starts[i];
        } else if (line.startsWith(kCycleLine)) {
            return tailStart + starts[i];
        }
        if (i == 0 ? startsWith(line, kCreation) : line.startsWith(kCreation))
            return tailStart + starts[above.startsWith('-') ? i + 1 : i];
    }
    // Nothing that begins a block was found: the cut line alone goes.
    return tailStart + starts[0];
}

// The cycle file's whole length: up to its last line end.
int64_t WholeCycleFileLength(const QByteArray &tail, int64_t tailStart)
{
    if (tail.isEmpty() || tail.endsWith('\n'))
        return tailStart + tail.size();
    return tailStart + tail.lastIndexOf('\n') + 1;
}

// Cuts a torn appended file back to its last whole block.
bool CutBackTornAppend(const QString &sPath, bool bHistory)
{
    QFile file(sPath);
    if (!file.exists())
        return true;
    if (!file.open(QIODevice::ReadWrite))
        return false;
    int64_t tailStart = 0;
    const QByteArray tail = tailOf(file, tailStart);
    const int64_t size = file.size();
    const int64_t whole
        = bHistory ? WholeHistoryLength(tail, tailStart) : WholeCycleFileLength(tail, tailStart);
    if (whole >= size)
        return true;
    if (!file.resize(whole) || ::fsync(file.handle()) != 0) {
        WriteTestLog(QStringLiteral("Error in modIO.CutBackTornAppend: ") + sPath
            + QStringLiteral(" ends in a block cut short and could not be cut back"));
        return false;
    }
    WriteTestLog(QStringLiteral("The last block of ") + sPath
        + QStringLiteral(" was cut short; the file was cut back to its last whole block (")
        + QString::number(size - whole) + QStringLiteral(" bytes removed)"));
    return true;
}

bool KeepCountedVersions(int32_t lngCounted)
{
    const QString backups = backupsFolder();
    const QString kept = backups + QLatin1Char('/') + keptFolderName(lngCounted);
    const QString filling = kept + QStringLiteral(".new");
    bool ok = QFileInfo(backups).isDir() || QDir().mkdir(backups);
    // A set is complete only once its folder has its name: a kill while it fills leaves the
    // ".new" folder, which no start takes.
    if (ok) {
        QDir(filling).removeRecursively();
        QDir(kept).removeRecursively();
        ok = QDir().mkdir(filling);
    }
    for (const QString &path : countedFiles()) {
        if (!ok)
            break;
        if (!path.isEmpty() && QFileInfo(path).isFile())
            ok = keepCopy(path, filling + QLatin1Char('/') + QFileInfo(path).fileName());
    }
    if (ok) {
        syncFolder(filling);
        ok = ::rename(QFile::encodeName(filling).constData(), QFile::encodeName(kept).constData()) == 0;
    }
    if (!ok) {
        QDir(filling).removeRecursively();
        WriteTestLog(QStringLiteral("Error in modIO.KeepCountedVersions: the files of cycle ")
            + QString::number(lngCounted) + QStringLiteral(" could not be kept in ") + kept);
        return false;
    }
    // The set must be on the disk before the first file it keeps is replaced.
    syncFolder(backups);
    return true;
}

void DropCountedVersions()
{
    const QDir backups(backupsFolder());
    if (!backups.exists())
        return;
    const QStringList sets = backups.entryList(
        { QStringLiteral(".cycle*") }, QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const QString &set : sets)
        QDir(backups.filePath(set)).removeRecursively();
}

bool RestoreCountedVersions(int32_t lngCounted)
{
    const QString kept = backupsFolder() + QLatin1Char('/') + keptFolderName(lngCounted);
    if (QFileInfo(kept).isDir()) {
        // Each file is put back whole from the kept set, which stays until all are back: a kill
        // on the way leaves the set for the next start to put back again.
        QStringList putBack;
        for (const QString &path : countedFiles()) {
            if (path.isEmpty())
                continue;
            const QString name = QFileInfo(path).fileName();
            const QString copy = kept + QLatin1Char('/') + name;
            bool ok = true;
            if (QFileInfo(copy).isFile()) {
                QByteArray bytes;
                QByteArray now;
                ok = contentsOf(copy, bytes);
                if (ok && (!contentsOf(path, now) || now != bytes)) {
                    ok = replaceWith(path, bytes);
                    putBack << name;
                }
            } else if (QFileInfo(path).isFile()) {
                ok = QFile::remove(path);
                putBack << name;
            }
            if (!ok) {
                WriteTestLog(QStringLiteral("Error in modIO.RestoreCountedVersions: ") + path
                    + QStringLiteral(" could not be put back as it was after cycle ")
                    + QString::number(lngCounted));
                modUtils::ShowError(1, QString(),
                    QStringLiteral("The following file could not be put back as it was after cycle ")
                        + QString::number(lngCounted) + QStringLiteral(":") + QLatin1Char('\r')
                        + path);
                return false;
            }
        }
        syncFolder(modMain::gsTestDir);
        if (!putBack.isEmpty())
            WriteTestLog(QStringLiteral("The records of cycle ") + QString::number(lngCounted + 1)
                + QStringLiteral(" were cut short before the setup file counted the cycle; ")
                + putBack.join(QStringLiteral(", "))
                + QStringLiteral(" were put back as they were after cycle ") + QString::number(lngCounted));
    }
    DropCountedVersions();
    return true;
}

bool CutUncountedHistoryBlock(int32_t lngCounted)
{
    QFile file(modMain::gsHistoryFile);
    if (!file.exists() || !file.open(QIODevice::ReadWrite))
        return true;
    int64_t tailStart = 0;
    const QByteArray tail = tailOf(file, tailStart);
    qsizetype at = -1;
    if (lastBlockCycle(tail, tailStart, at) != lngCounted + 1)
        return true;
    return cutOffUncounted(file, tailStart + at, tail.mid(at),
        QStringLiteral("The block of cycle ") + QString::number(lngCounted + 1));
}

int32_t LastWholeHistoryCycle()
{
    QFile file(modMain::gsHistoryFile);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    int64_t tailStart = 0;
    const QByteArray tail = tailOf(file, tailStart);
    // A block cut short is not the history's: a start cuts it back before anything else.
    qsizetype at = -1;
    return lastBlockCycle(tail.left(WholeHistoryLength(tail, tailStart) - tailStart), tailStart, at);
}

bool CutUncountedCycleRecord(int32_t lngCounted)
{
    QFile file(modMain::gsCycleFile);
    if (!file.exists() || !file.open(QIODevice::ReadWrite))
        return true;
    int64_t tailStart = 0;
    const QByteArray tail = tailOf(file, tailStart);
    if (!tail.endsWith('\n'))
        return true;
    // The record's fields end with the date, the time, the data cycle, the temperature cycles and
    // the temperature.
    const qsizetype at = tail.lastIndexOf('\n', tail.size() - 2) + 1;
    if (at == 0 && tailStart > 0)
        return true;
    const QList<QByteArray> fields = tail.mid(at).trimmed().split(',');
    if (fields.size() < 6 || vb::CLng(vb::Val(QString::fromLatin1(fields[fields.size() - 3]))) != lngCounted + 1)
        return true;
    // The first record came with the file's four header lines.
    qsizetype from = at;
    if (lngCounted == 0) {
        qsizetype header = at;
        for (int i = 0; i < 4 && header > 0; ++i)
            header = tail.lastIndexOf('\n', header - 2) + 1;
        if (tail.mid(header).startsWith(kCreation))
            from = header;
    }
    return cutOffUncounted(file, tailStart + from, tail.mid(from),
        QStringLiteral("The record of cycle ") + QString::number(lngCounted + 1));
}

int32_t CyclesCompletedIn(const QString &sPath)
{
    QFile file(sPath);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray head = file.read(4096);
    const QByteArray key = QByteArrayLiteral("Cycles Completed =");
    const qsizetype at = head.indexOf(key);
    if (at < 0)
        return -1;
    const qsizetype end = head.indexOf('\n', at);
    return vb::CLng(vb::Val(QString::fromLatin1(head.mid(at + key.size(), end < 0 ? -1 : end - at - key.size()))));
}

} // namespace modIO
