#include "testing/CrashTrials.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMap>
#include <QProcess>

#include <algorithm>
#include <csignal>

namespace testing_support {

namespace {

constexpr int kChannels = 64;
constexpr int kWindowSlots = 10;

QByteArray readAll(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

// The whole lines of a text (a last line without its line end is left out), without CR LF.
QList<QByteArray> wholeLines(const QByteArray &text)
{
    QList<QByteArray> lines = text.split('\n');
    lines.removeLast(); // after the last line end: empty, or a line cut short
    for (QByteArray &l : lines)
        if (l.endsWith('\r'))
            l.chop(1);
    return lines;
}

int valueAfter(const QByteArray &text, const QByteArray &key)
{
    const qsizetype at = text.indexOf(key);
    if (at < 0)
        return -1;
    qsizetype from = at + key.size();
    while (from < text.size() && text[from] == ' ')
        ++from;
    qsizetype to = from;
    while (to < text.size() && (std::isdigit(static_cast<unsigned char>(text[to])) || text[to] == '-'))
        ++to;
    return to > from ? text.mid(from, to - from).toInt() : -1;
}

} // namespace

// The test's files at one moment, read back by their documented layouts.
struct CrashTrials::Files
{
    int setupCount = -1;  // the setup file's ElapsedDataCycles
    int historyLast = 0;  // the last cycle header of the history's whole lines
    int tallyCycles = -1; // "Total cycles for block" of the tally log
    QList<int> headers;   // every cycle header, in order
    QList<int> restartCounts;
    // Events by channel and data cycle, from the history's tokens.
    QMap<int, QMap<int, int>> events;
    struct Row
    {
        int tally = 0, first = 0, last = 0;
    };
    QMap<int, Row> tally;
    QMap<int, QList<int>> window; // the event file's data cycles, slots 1 to 10
    QStringList torn;

    void read(const QString &base)
    {
        const QByteArray setup = readAll(base + ".dst");
        if (!setup.endsWith("\r\n") || !setup.contains("[Cycle Info]") || !setup.contains("IdleHourCount="))
            torn.append("setup file");
        setupCount = valueAfter(setup, "ElapsedDataCycles=");

        int cycle = 0;
        for (const QByteArray &line : wholeLines(readAll(base + ".txt"))) {
            if (line.startsWith("Cycle #")) {
                cycle = line.mid(8, 6).trimmed().toInt();
                headers.append(cycle);
                continue;
            }
            if (line.startsWith("Cycles completed at restart =")) {
                restartCounts.append(valueAfter(line, "="));
                continue;
            }
            const bool occurrence = line.size() > 5 && line.mid(3, 2) == "::";
            const bool continuation = line.size() > 5 && line[5] == '.';
            if ((!occurrence && !continuation) || line.mid(4, 3) == "T =" || line.mid(4, 3) == "M =")
                continue;
            for (qsizetype q = line.indexOf('.', 5); q >= 0; q = line.indexOf('.', q + 1)) {
                const int channel = line.mid(q - 5, 3).trimmed().toInt();
                if (channel > 0)
                    events[channel][cycle] += 1;
            }
        }
        historyLast = headers.isEmpty() ? 0 : headers.last();

        const QByteArray log = readAll(base + ".log");
        if (!log.isEmpty()) {
            if (!log.endsWith("<<<< End of LOG file >>>>\r\n"))
                torn.append("tally log");
            tallyCycles = valueAfter(log, "'Total cycles for block =");
            for (const QByteArray &line : wholeLines(log)) {
                if (line.startsWith('\'') || line.size() <= 20)
                    continue;
                tally[line.mid(0, 4).trimmed().toInt()]
                    = { line.mid(4, 9).trimmed().toInt(), line.mid(13, 9).trimmed().toInt(),
                          line.mid(22, 9).trimmed().toInt() };
            }
        }

        const QByteArray ipc = readAll(base + ".ipc");
        if (!ipc.isEmpty()) {
            const QList<QByteArray> lines = wholeLines(ipc);
            if (!ipc.endsWith(",\r\n") || lines.size() != kChannels + 1)
                torn.append("event file");
            for (const QByteArray &line : lines) {
                const qsizetype colon = line.indexOf(':');
                if (line.startsWith('\'') || colon < 0)
                    continue;
                // Row 1 (data cycles) runs up to the cycle kind's prefix ("D ", "T " or "M ").
                qsizetype prefix = colon + 1;
                while (prefix < line.size() && !std::isalpha(static_cast<unsigned char>(line[prefix])))
                    ++prefix;
                const QList<QByteArray> values = line.mid(colon + 1, prefix - colon - 1).split(',');
                QList<int> slotCycles;
                for (int s = 1; s <= kWindowSlots && s < values.size(); ++s)
                    slotCycles.append(values[s].toInt());
                window[line.left(colon).toInt()] = slotCycles;
            }
        }

        const QByteArray schmoo = readAll(base + ".sch");
        if (!schmoo.isEmpty() && !schmoo.endsWith("<<64\r\n"))
            torn.append("schmoo file");
        const QByteArray snapshot = readAll(base + ".snp");
        if (!snapshot.isEmpty() && !snapshot.endsWith("%\r\n"))
            torn.append("snapshot");
    }
};

CrashTrials::CrashTrials(const QString &engineRun, const QString &dataRoot, uint32_t seed)
    : m_engineRun(engineRun)
    , m_dataRoot(dataRoot)
    , m_random(seed)
    , m_seed(seed)
{
}

QString CrashTrials::setupFile() const
{
    return m_dataRoot + "/Data/" + m_name + "/" + m_name + ".dst";
}

bool CrashTrials::prepare()
{
    QDir().mkpath(m_dataRoot + "/Data/" + m_name);
    QFile f(setupFile());
    if (!f.open(QIODevice::WriteOnly))
        return false;
    f.write("[General]\r\nCyclePeriod=12\r\nPollPeriod=3\r\nNumChannels=64\r\nEventDetComPort=1\r\n"
            "DemoMode=True\r\nCycleFileInterval=1\r\nDigitalFilterEnabled=False\r\nIPCType=1\r\n"
            "NotEditable=False\r\n"
            "[TempModule]\r\nUseTempMod=0\r\nTempModComPort=2\r\nUseTerminateTest=False\r\n"
            "[ShockTest]\r\nShockTestEnabled=False\r\n"
            "[Cycle Info]\r\nElapsedDataCycles=0\r\n");
    return true;
}

QString CrashTrials::nextStart()
{
    // Each run starts an hour after the one before, so the idle hours grow as they would.
    const QDateTime start(QDate(2024, 3, 9), QTime(8, 0, 0));
    return start.addSecs(3600LL * m_startHours++).toString(Qt::ISODate);
}

int CrashTrials::runHelper(int32_t cycles, double killAfterMs, QString &messages, double *elapsedMs)
{
    QProcess helper;
    helper.setProgram(m_engineRun);
    helper.setArguments({ setupFile(), QString::number(cycles), "--seed",
        QString::number(m_seed + static_cast<uint32_t>(m_startHours)), "--start", nextStart() });
    QElapsedTimer timer;
    timer.start();
    helper.start();
    if (!helper.waitForStarted(10000)) {
        messages = "the helper did not start";
        return -2;
    }
    int status = -1;
    if (killAfterMs >= 0 && !helper.waitForFinished(static_cast<int>(killAfterMs))) {
        ::kill(static_cast<pid_t>(helper.processId()), SIGKILL);
        helper.waitForFinished(10000);
    } else {
        helper.waitForFinished(-1);
        status = helper.exitStatus() == QProcess::NormalExit ? helper.exitCode() : -1;
    }
    if (elapsedMs)
        *elapsedMs = static_cast<double>(timer.elapsed());
    messages = QString::fromLocal8Bit(helper.readAllStandardError());
    return status;
}

// After a kill: the replaced files whole, and the history no more than one cycle ahead of the
// setup file.
void CrashTrials::checkKillPoint(CrashTally &tally)
{
    Files files;
    files.read(m_dataRoot + "/Data/" + m_name + "/" + m_name);
    if (!files.torn.isEmpty()) {
        ++tally.torn;
        tally.problems.append("torn after kill " + QString::number(tally.trials) + ": "
            + files.torn.join(", "));
    }
    checkAgreement(files, tally, false);
}

// The history's cycles once each and in order; the setup file's count is the history's last
// cycle (or one behind it, which a start refuses); the tally log and the event file count each
// event of the history once and nothing of a cycle that the setup file does not count.
void CrashTrials::checkAgreement(const Files &files, CrashTally &tally, bool final)
{
    const QString when = final ? QStringLiteral("at the end") : "after kill " + QString::number(tally.trials);
    for (qsizetype i = 1; i < files.headers.size(); ++i) {
        if (files.headers[i] <= files.headers[i - 1]) {
            ++tally.doubled;
            tally.problems.append(when + ": cycle " + QString::number(files.headers[i])
                + " follows cycle " + QString::number(files.headers[i - 1]) + " in the history");
        } else if (files.headers[i] > files.headers[i - 1] + 1) {
            tally.lost += files.headers[i] - files.headers[i - 1] - 1;
            tally.problems.append(when + ": the history has no cycle between "
                + QString::number(files.headers[i - 1]) + " and " + QString::number(files.headers[i]));
        }
    }
    const int e = files.setupCount;
    if (files.historyLast < e || files.historyLast > e + 1 || (final && files.historyLast != e)) {
        ++tally.lost;
        tally.problems.append(when + ": the setup file counts " + QString::number(e)
            + " cycles, the history's last is " + QString::number(files.historyLast));
    }
    // The tally log is compared where it was written at the history's last cycle and the setup
    // file counts that cycle (so its block is whole).
    if (files.tallyCycles >= 0 && files.tallyCycles == files.historyLast && files.historyLast == e) {
        for (int ch = 1; ch <= kChannels; ++ch) {
            const QMap<int, int> byCycle = files.events.value(ch);
            int count = 0;
            for (int n : byCycle)
                count += n;
            const Files::Row row = files.tally.value(ch);
            const Files::Row expected { count, byCycle.isEmpty() ? 0 : byCycle.firstKey(),
                byCycle.isEmpty() ? 0 : byCycle.lastKey() };
            // Once a channel's tally passes 100 the history stops listing its events while the
            // tally log counts on: there the history may only lag behind the log.
            const bool pastHundred = row.tally > 100;
            const bool agrees = pastHundred
                ? row.tally >= expected.tally && row.first == expected.first && row.last >= expected.last
                : row.tally == expected.tally && row.first == expected.first && row.last == expected.last;
            if (!agrees) {
                if (row.tally > expected.tally)
                    ++tally.doubled;
                else
                    ++tally.lost;
                tally.problems.append(when + QStringLiteral(": channel %1 has tally %2 (cycles %3-%4) in the "
                                                            "tally log, %5 (cycles %6-%7) in the history")
                                                 .arg(ch)
                                                 .arg(row.tally)
                                                 .arg(row.first)
                                                 .arg(row.last)
                                                 .arg(expected.tally)
                                                 .arg(expected.first)
                                                 .arg(expected.last));
            }
        }
    }
    // The event file: every entry of a cycle the history has, and no more entries of a cycle
    // than the channel had events in it. Entries of the cycle after the setup file's count may be
    // there after a kill (the event file is written first): a start must not take them.
    for (auto it = files.window.begin(); it != files.window.end(); ++it) {
        QMap<int, int> entries;
        for (int c : it.value())
            if (c > 0)
                entries[c] += 1;
        for (auto e2 = entries.begin(); e2 != entries.end(); ++e2) {
            if (e2.key() > e)
                continue;
            const int events = files.events.value(it.key()).value(e2.key());
            if (e2.value() > events) {
                ++tally.doubled;
                tally.problems.append(when + QStringLiteral(": channel %1 has %2 entries of cycle %3 in the "
                                                            "event file, %4 events in the history")
                                                 .arg(it.key())
                                                 .arg(e2.value())
                                                 .arg(e2.key())
                                                 .arg(events));
            }
        }
    }
}

// A start refused because the kill fell after the history's block and before the setup file's
// count: counted, checked, and the count corrected as the operator would through Edit Test Data.
bool CrashTrials::repairedRefusal(int status, const QString &messages, CrashTally &tally)
{
    if (status != 1 || !messages.contains("message: Error: A failure was recorded at Cycle number"))
        return false;
    Files files;
    files.read(m_dataRoot + "/Data/" + m_name + "/" + m_name);
    ++tally.refused;
    if (files.historyLast != files.setupCount + 1)
        tally.problems.append("a start was refused with the history at cycle "
            + QString::number(files.historyLast) + " and the setup file at "
            + QString::number(files.setupCount));
    QFile f(setupFile());
    f.open(QIODevice::ReadOnly);
    QByteArray setup = f.readAll();
    f.close();
    const qsizetype at = setup.indexOf("ElapsedDataCycles=");
    const qsizetype end = setup.indexOf("\r\n", at);
    setup.replace(at, end - at, "ElapsedDataCycles=" + QByteArray::number(files.historyLast));
    f.open(QIODevice::WriteOnly);
    f.write(setup);
    return true;
}

CrashTally CrashTrials::run(int kills)
{
    CrashTally tally;
    QString messages;
    // The first run, to its end, measures how long a start and three cycles take: the kills
    // fall anywhere from the helper's start to the third cycle of a run. Each run asks for those
    // three cycles only, so a machine that runs faster than while the window was measured cannot
    // carry a run on for hundreds of cycles before its kill; a run that ends before its kill
    // shows the window too long, and the next kills fall within the time that run took.
    constexpr int32_t kWindowCycles = 3;
    if (runHelper(kWindowCycles, -1, messages, &m_windowMs) != 0) {
        tally.problems.append("the first run failed: " + messages);
        return tally;
    }
    int unkilled = 0;
    while (tally.trials < kills && tally.problems.size() < 20) {
        const double killAfterMs = std::uniform_real_distribution<double>(0.0, m_windowMs)(m_random);
        double elapsedMs = 0.0;
        const int status = runHelper(kWindowCycles, killAfterMs, messages, &elapsedMs);
        if (repairedRefusal(status, messages, tally))
            continue;
        if (status == 0 && ++unkilled <= kills) {
            m_windowMs = std::min(m_windowMs, elapsedMs);
            checkKillPoint(tally);
            continue;
        }
        if (status != -1) {
            tally.problems.append("a run ended with status " + QString::number(status) + ": " + messages);
            break;
        }
        ++tally.trials;
        checkKillPoint(tally);
    }
    int status = runHelper(2, -1, messages);
    if (repairedRefusal(status, messages, tally))
        status = runHelper(2, -1, messages);
    if (status != 0)
        tally.problems.append("the last run failed: " + messages);
    Files files;
    files.read(m_dataRoot + "/Data/" + m_name + "/" + m_name);
    if (!files.torn.isEmpty()) {
        ++tally.torn;
        tally.problems.append("torn at the end: " + files.torn.join(", "));
    }
    checkAgreement(files, tally, true);
    return tally;
}

} // namespace testing_support
