#include "modIO_Repair.h"

#include "modIO_Log.h"

#include <QFile>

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
    const int64_t size = file.size();
    const int64_t tailStart = std::max<int64_t>(0, size - kTailBytes);
    file.seek(tailStart);
    const QByteArray tail = file.read(size - tailStart);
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

} // namespace modIO
