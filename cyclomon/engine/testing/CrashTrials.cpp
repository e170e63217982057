#include "testing/CrashTrials.h"

#include "modMain.h"
#include "modOps.h"
#include "modTest.h"
#include "modTest_State.h"
#include "testing/EngineRun.h"
#include "testing/Recorders.h"

#include "clock/Clock.h"
#include "vb.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <csignal>

namespace testing_support {

namespace {

constexpr int kChannels = 64;
// The cycles each run of the helper asks for: the kills fall anywhere from its start to the end
// of the third.
constexpr int32_t kWindowCycles = 3;
// A test ends once a channel's tally reaches this: past 100 the history no longer lists the
// channel, while the unkilled run is compared through it.
constexpr int kTallyLimit = 90;
// Problem lines kept; the counts go on.
constexpr int kProblemLines = 40;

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

QList<int> numbers(const QByteArray &part)
{
    QList<int> values;
    for (const QByteArray &v : part.split(','))
        values.append(v.toInt());
    return values;
}

} // namespace

// The test's files at one moment, read back by their documented layouts, with the dates and
// times and the test folder's path masked, so that two runs' files compare.
struct CrashTrials::Files
{
    int setupCount = -1;
    int historyLast = 0;
    QMap<int, int> headerCount;     // cycle header -> how often
    QMap<int, QByteArray> blocks;   // cycle -> its block
    QMap<int, int> recordCount;     // cycle-file record -> how often
    QMap<int, QByteArray> records;
    int tallyCycles = -1;
    int maxTally = 0;
    QMap<int, QByteArray> tallyRows; // channel -> row
    QMap<int, int> tallies;
    QSet<int> tallyFailed;
    QMap<int, QList<int>> window; // channel -> row 1 slots 1..W
    QMap<int, int> mark;          // channel -> row 2 slot 0
    QByteArray schmoo, snapshot, grid, lastMech;
    QStringList torn;
    int temporaries = 0;

    static QByteArray mask(QByteArray text, const QByteArray &folder)
    {
        static const QRegularExpression date(QStringLiteral("\\d{1,2}[-/]\\d{1,2}[-/]\\d{4}"));
        static const QRegularExpression time(QStringLiteral("\\d{1,2}:\\d{2}:\\d{2}( [AP]M)?"));
        QString s = QString::fromLatin1(text.replace(folder, "<folder>"));
        s.replace(date, QStringLiteral("<date>"));
        s.replace(time, QStringLiteral("<time>"));
        return s.toLatin1();
    }

    void read(const QString &folder, const QString &name)
    {
        const QString base = folder + "/" + name;
        const QByteArray where = folder.toUtf8();
        const QByteArray setup = readAll(base + ".dst");
        if (!setup.endsWith("\r\n") || !setup.contains("[Cycle Info]") || !setup.contains("IdleHourCount="))
            torn.append("setup file");
        setupCount = valueAfter(setup, "ElapsedDataCycles=");

        int cycle = -1;
        for (const QByteArray &line : wholeLines(readAll(base + ".txt"))) {
            if (line.startsWith("Cycle #")) {
                cycle = line.mid(8, 6).trimmed().toInt();
                historyLast = cycle;
                if (headerCount[cycle]++ == 0)
                    blocks[cycle] = mask(line, where);
            } else if (line.startsWith("---") || line.startsWith("'Created") || line.startsWith("Starting")
                || line.startsWith("Restarting") || line.startsWith("Cycles completed")) {
                cycle = -1;
            } else if (cycle >= 0 && headerCount[cycle] == 1) {
                blocks[cycle] += '\n' + mask(line, where);
            }
        }

        const QByteArray log = readAll(base + ".log");
        if (!log.isEmpty()) {
            if (!log.endsWith("<<<< End of LOG file >>>>\r\n"))
                torn.append("tally log");
            tallyCycles = valueAfter(log, "'Total cycles for block =");
            for (const QByteArray &line : wholeLines(log)) {
                if (line.startsWith('\'') || line.size() <= 20)
                    continue;
                const int ch = line.mid(0, 4).trimmed().toInt();
                tallyRows[ch] = mask(line, where);
                tallies[ch] = line.mid(4, 9).trimmed().toInt();
                maxTally = std::max(maxTally, tallies[ch]);
                if (line.endsWith('X'))
                    tallyFailed.insert(ch);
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
                const QList<int> row1 = numbers(line.mid(colon + 1, prefix - colon - 1));
                const QList<int> row2 = numbers(line.mid(prefix + 2));
                const int ch = line.left(colon).toInt();
                window[ch] = row1.mid(1, row1.size() - 2); // the text after the last comma is empty
                mark[ch] = row2.value(0);
            }
        }

        for (const QByteArray &line : wholeLines(readAll(base + ".cyc"))) {
            if (line.count(',') < 5 || line.startsWith('\''))
                continue;
            const QList<QByteArray> fields = line.split(',');
            const int record = fields[fields.size() - 3].toInt();
            if (recordCount[record]++ == 0)
                records[record] = mask(line, where);
        }

        schmoo = readAll(base + ".sch");
        if (!schmoo.isEmpty() && !schmoo.endsWith("<<64\r\n"))
            torn.append("schmoo file");
        schmoo = mask(schmoo, where);
        snapshot = readAll(base + ".snp");
        if (!snapshot.isEmpty() && !snapshot.endsWith("%\r\n"))
            torn.append("snapshot");
        snapshot = mask(snapshot, where);
        grid = mask(readAll(base + "_IPC_Grid.xls") + readAll(base + "_JEDEC_Grid.xls"), where);
        lastMech = mask(readAll(base + ".lmc"), where);

        static const QRegularExpression temporary(QStringLiteral("^\\..+\\.[A-Za-z0-9]{6}$"));
        for (const QString &entry : QDir(folder).entryList(QDir::Files | QDir::Hidden))
            if (temporary.match(entry).hasMatch())
                ++temporaries;
        temporaries += QDir(folder + "/Backups")
                           .entryList({ ".cycle*" }, QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot)
                           .size();
    }
};

// The same demo test run in this process without a kill, one data cycle at a time as far as the
// crash test has gone.
class CrashTrials::Reference
{
public:
    Reference(const QString &setupFile, uint32_t cycleSeed)
        : m_clock(vb::DateSerial(2024, 3, 9) + vb::TimeSerial(8, 0, 0))
        , m_run(m_clock)
    {
        modMain::InitProgramFolders();
        // What a new process starts with, as the helper does.
        modMain::gTestSetup = tSetup {};
        modMain::gCycleInfo = tCycleInfo {};
        modTest::msngCurrentTemp = 0.0f;
        modTest::msngPrevDrift = 0.0f;
        modTest::miTempTracker = modTest::miTrendTracker = 0;
        modTest::miDirection = modTest::miPrevDirection = 0;
        modTest::miTempTrend = 0;
        modOps::SetRandomSource(CycleSeededRandom(cycleSeed));
        m_started = m_run.open(setupFile) && m_run.start();
    }
    ~Reference()
    {
        modTest::StartStopTimer(false);
        modOps::SetRandomSource(nullptr);
        platform::setClock(nullptr);
    }
    Reference(const Reference &) = delete;
    Reference &operator=(const Reference &) = delete;

    // Runs on to data cycle n; False when the run cannot get there.
    bool runTo(int32_t n)
    {
        while (m_started && modMain::gCycleInfo.ElapsedDataCycles < n)
            if (m_run.runCycles(1) != 1)
                m_started = false;
        return m_started && modMain::gCycleInfo.ElapsedDataCycles == n;
    }
    QString messages() const { return m_messages.texts().join(" | "); }

private:
    MessageRecorder m_messages;
    platform::VirtualClock m_clock;
    EngineRun m_run;
    bool m_started = false;
};

CrashTrials::CrashTrials(const QString &engineRun, const QString &dataRoot, uint32_t seed)
    : m_engineRun(engineRun)
    , m_dataRoot(dataRoot)
    , m_random(seed)
    , m_seed(seed)
{
}

CrashTrials::~CrashTrials() = default;

QString CrashTrials::folder() const { return m_dataRoot + "/Data/" + m_name; }

QString CrashTrials::setupFile() const { return folder() + "/" + m_name + ".dst"; }

bool CrashTrials::prepare() { return QDir().mkpath(m_dataRoot + "/Data"); }

// A fresh 64-channel demo test of a 12 s cycle of four polls, and its unkilled twin in a folder
// of its own; odd tests judge by JESD22-B111, even ones by IPC-785.
void CrashTrials::beginTest()
{
    m_reference.reset();
    ++m_test;
    m_name = "Crash" + QString::number(m_test);
    const QByteArray setup = "[General]\r\nCyclePeriod=12\r\nPollPeriod=3\r\nNumChannels=64\r\nEventDetComPort=1\r\n"
                             "DemoMode=True\r\nCycleFileInterval=1\r\nDigitalFilterEnabled=False\r\nIPCType="
        + QByteArray(m_test % 2 == 1 ? "1" : "0")
        + "\r\nNotEditable=False\r\n"
          "[TempModule]\r\nUseTempMod=0\r\nTempModComPort=2\r\nUseTerminateTest=False\r\n"
          "[ShockTest]\r\nShockTestEnabled=False\r\n"
          "[Cycle Info]\r\nElapsedDataCycles=0\r\n";
    const QString referenceFolder = m_dataRoot + "/Reference/" + m_name;
    for (const QString &dir : { folder(), referenceFolder }) {
        QDir().mkpath(dir);
        QFile f(dir + "/" + m_name + ".dst");
        f.open(QIODevice::WriteOnly);
        f.write(setup);
    }
    m_reference = std::make_unique<Reference>(referenceFolder + "/" + m_name + ".dst", m_seed + m_test);
}

CrashTrials::Helper CrashTrials::runHelper(int32_t cycles, double killAfterMs, int killAtWrite, bool startOnly)
{
    // Each run starts an hour after the one before, so the idle hours grow as they would.
    const QString start = QDateTime(QDate(2024, 3, 9), QTime(8, 0, 0)).addSecs(3600LL * m_startHours++).toString(Qt::ISODate);
    QStringList args { setupFile(), QString::number(cycles), "--cycle-seed", QString::number(m_seed + m_test),
        "--start", start, "--kill-at-write", QString::number(killAtWrite > 0 ? killAtWrite : 1000000) };
    if (startOnly)
        args << "--start-only";
    QProcess process;
    process.setProgram(m_engineRun);
    process.setArguments(args);
    Helper helper;
    QElapsedTimer timer;
    timer.start();
    process.start();
    if (!process.waitForStarted(10000)) {
        helper.status = -2;
        helper.messages = "the helper did not start";
        return helper;
    }
    helper.status = -1;
    if (killAfterMs >= 0 && !process.waitForFinished(static_cast<int>(killAfterMs))) {
        ::kill(static_cast<pid_t>(process.processId()), SIGKILL);
        process.waitForFinished(10000);
    } else {
        process.waitForFinished(-1);
        if (process.exitStatus() == QProcess::NormalExit)
            helper.status = process.exitCode();
    }
    helper.elapsedMs = static_cast<double>(timer.elapsed());
    helper.messages = QString::fromLocal8Bit(process.readAllStandardError());
    for (const QByteArray &line : process.readAllStandardOutput().split('\n'))
        if (line.startsWith("written ")) {
            helper.lastWritten = QString::fromUtf8(line.mid(8));
            ++helper.written;
        }
    return helper;
}

void CrashTrials::countKill(const Helper &helper, CrashTally &tally, const QString &timed)
{
    ++tally.trials;
    tally.stages[timed.isEmpty() ? "after " + (helper.lastWritten.isEmpty() ? "no step" : helper.lastWritten) : timed] += 1;
}

// After a kill: no replaced file torn, and the history no more than one cycle ahead of the
// setup file.
void CrashTrials::checkKillPoint(CrashTally &tally)
{
    Files files;
    files.read(folder(), m_name);
    const QString when = "after kill " + QString::number(tally.trials);
    if (!files.torn.isEmpty()) {
        ++tally.torn;
        tally.problems.append(when + ": torn " + files.torn.join(", "));
    }
    if (files.historyLast > files.setupCount + 1) {
        ++tally.lost;
        tally.problems.append(when + QStringLiteral(": the history reaches cycle %1, the setup file counts %2")
                                         .arg(files.historyLast)
                                         .arg(files.setupCount));
    }
}

// After a start: every file as the unkilled run has it at the cycle the setup file counts. Each
// fault is counted once, however many starts see it again.
void CrashTrials::checkRestart(CrashTally &tally, const QString &when)
{
    QSet<QString> &seen = m_seen;
    const QString test = m_name + ":";
    auto fault = [&](int &count, const QString &key, const QString &problem) {
        if (seen.contains(test + key))
            return;
        seen.insert(test + key);
        ++count;
        tally.problems.append(when + " (" + m_name + "): " + problem);
    };
    Files files;
    files.read(folder(), m_name);
    const int counted = files.setupCount;
    if (files.temporaries > 0) {
        tally.temporaries += files.temporaries;
        tally.problems.append(when + ": " + QString::number(files.temporaries) + " temporary files or kept sets left");
    }
    if (!m_reference->runTo(counted)) {
        tally.problems.append(when + ": the unkilled run did not reach cycle " + QString::number(counted) + ": "
            + m_reference->messages());
        return;
    }
    Files unkilled;
    unkilled.read(m_dataRoot + "/Reference/" + m_name, m_name);

    // The history's blocks and the cycle file's records: each of the unkilled run's once.
    const auto compareCycles = [&](const QMap<int, QByteArray> &mine, const QMap<int, int> &count,
                                   const QMap<int, QByteArray> &theirs, const QString &what) {
        for (auto it = count.begin(); it != count.end(); ++it)
            if (it.value() > 1)
                fault(tally.doubled, what + "twice" + QString::number(it.key()),
                    what + " of cycle " + QString::number(it.key()) + " is there " + QString::number(it.value()) + " times");
        for (auto it = theirs.begin(); it != theirs.end(); ++it) {
            if (!mine.contains(it.key()))
                fault(tally.lost, what + "lost" + QString::number(it.key()), what + " of cycle " + QString::number(it.key()) + " is missing");
            else if (mine[it.key()] != it.value())
                fault(tally.lost, what + "differs" + QString::number(it.key()),
                    what + " of cycle " + QString::number(it.key()) + " differs: " + QString::fromLatin1(mine[it.key()].left(120)));
        }
        for (auto it = mine.begin(); it != mine.end(); ++it)
            if (!theirs.contains(it.key()))
                fault(tally.doubled, what + "extra" + QString::number(it.key()),
                    what + " of cycle " + QString::number(it.key()) + " that the unkilled run has not");
    };
    compareCycles(files.blocks, files.headerCount, unkilled.blocks, "the history block");
    compareCycles(files.records, files.recordCount, unkilled.records, "the cycle-file record");

    // The failure marks of the event file and the tally log.
    QSet<int> falselyFailed;
    for (int ch = 1; ch <= kChannels; ++ch) {
        const bool failed = files.mark.value(ch) < 0 || files.tallyFailed.contains(ch);
        const bool failedThere = unkilled.mark.value(ch) < 0 || unkilled.tallyFailed.contains(ch);
        if (failed && !failedThere) {
            falselyFailed.insert(ch);
            fault(tally.falseFailures, "false" + QString::number(ch),
                QStringLiteral("channel %1 failed at cycle %2 (event file %3, tally log %4); the unkilled run has not failed it")
                    .arg(ch)
                    .arg(counted)
                    .arg(QString::fromLatin1(QByteArray::number(files.mark.value(ch))))
                    .arg(files.tallyFailed.contains(ch) ? "X" : "-"));
        } else if (!failed && failedThere) {
            fault(tally.lost, "missed" + QString::number(ch),
                QStringLiteral("channel %1 is not failed at cycle %2; the unkilled run has failed it").arg(ch).arg(counted));
        } else if (files.mark.value(ch) != unkilled.mark.value(ch)) {
            fault(tally.lost, "mark" + QString::number(ch),
                QStringLiteral("channel %1 has the mark %2 at cycle %3, the unkilled run %4")
                    .arg(ch)
                    .arg(files.mark.value(ch))
                    .arg(counted)
                    .arg(unkilled.mark.value(ch)));
        }
    }
    // The windows, but for channels failed falsely, whose windows stand still from then on.
    for (int ch = 1; ch <= kChannels; ++ch) {
        if (falselyFailed.contains(ch))
            continue;
        QList<int> mine = files.window.value(ch);
        for (int event : unkilled.window.value(ch)) {
            if (event == 0)
                continue;
            const qsizetype at = mine.indexOf(event);
            if (at >= 0)
                mine[at] = 0;
            else
                fault(tally.lostWindowEvents, QStringLiteral("window%1/%2").arg(ch).arg(event),
                    QStringLiteral("channel %1 lacks its window event of cycle %2 at cycle %3").arg(ch).arg(event).arg(counted));
        }
        for (int event : mine)
            if (event != 0)
                fault(tally.doubled, QStringLiteral("extra%1/%2").arg(ch).arg(event),
                    QStringLiteral("channel %1 has a window event of cycle %2 at cycle %3 that the unkilled run has not")
                        .arg(ch)
                        .arg(event)
                        .arg(counted));
    }

    // The tally log's rows, failure marks apart (counted above).
    if (files.tallyCycles != unkilled.tallyCycles)
        fault(tally.lost, "tallycycles" + QString::number(counted),
            QStringLiteral("the tally log counts %1 cycles at cycle %2").arg(files.tallyCycles).arg(counted));
    for (int ch = 1; ch <= kChannels; ++ch) {
        QByteArray mine = files.tallyRows.value(ch);
        QByteArray theirs = unkilled.tallyRows.value(ch);
        if (mine.endsWith('X'))
            mine.chop(9);
        if (theirs.endsWith('X'))
            theirs.chop(9);
        if (mine == theirs)
            continue;
        const int diff = files.tallies.value(ch) - unkilled.tallies.value(ch);
        fault(diff > 0 ? tally.doubled : tally.lost, QStringLiteral("row%1/%2").arg(ch).arg(counted),
            QStringLiteral("channel %1's tally-log row at cycle %2 is \"%3\", the unkilled run's \"%4\"")
                .arg(ch)
                .arg(counted)
                .arg(QString::fromLatin1(mine))
                .arg(QString::fromLatin1(theirs)));
    }

    // The files that follow from the others.
    const struct
    {
        const char *what;
        const QByteArray &mine;
        const QByteArray &theirs;
    } whole[] = { { "schmoo file", files.schmoo, unkilled.schmoo }, { "snapshot", files.snapshot, unkilled.snapshot },
        { "criterion grid", files.grid, unkilled.grid }, { "last-mechanical-cycle file", files.lastMech, unkilled.lastMech } };
    for (const auto &file : whole)
        if (file.mine != file.theirs)
            fault(tally.lost, QString(file.what) + QString::number(counted),
                QString(file.what) + " differs at cycle " + QString::number(counted));
}

// A start refused because the history was ahead of the setup file: counted, and the count
// corrected as the operator would through Edit Test Data.
bool CrashTrials::repairedRefusal(const Helper &helper, CrashTally &tally)
{
    if (helper.status != 1 || !helper.messages.contains("message: Error: A failure was recorded at Cycle number"))
        return false;
    Files files;
    files.read(folder(), m_name);
    ++tally.refused;
    if (files.historyLast != files.setupCount + 1)
        tally.problems.append("a start was refused with the history at cycle " + QString::number(files.historyLast)
            + " and the setup file at " + QString::number(files.setupCount));
    QByteArray setup = readAll(setupFile());
    const qsizetype at = setup.indexOf("ElapsedDataCycles=");
    const qsizetype end = setup.indexOf("\r\n", at);
    setup.replace(at, end - at, "ElapsedDataCycles=" + QByteArray::number(files.historyLast));
    QFile f(setupFile());
    f.open(QIODevice::WriteOnly);
    f.write(setup);
    return true;
}

CrashTally CrashTrials::run(int kills)
{
    CrashTally tally;
    beginTest();
    tally.tests = 1;
    // The first run, to its end, measures how long a start and three cycles take and how many
    // steps they write. A run that ends before its kill shows the window too long, and the next
    // kills fall within the time that run took.
    Helper first = runHelper(kWindowCycles, -1, 0);
    if (first.status != 0) {
        tally.problems.append("the first run failed: " + first.messages);
        return tally;
    }
    m_windowMs = first.elapsedMs;
    m_writesPerRun = std::max(first.written, 1);
    checkRestart(tally, "after the first run");

    int unkilled = 0;
    while (tally.trials < kills) {
        // Half the kills at a random moment (the start, a poll, a write under way), half right
        // after a random step of the start or of the records.
        const bool timed = std::uniform_int_distribution<int>(0, 1)(m_random) == 0;
        const double killAfterMs = timed ? std::uniform_real_distribution<double>(0.0, m_windowMs)(m_random) : -1.0;
        const int killAtWrite = timed ? 0 : std::uniform_int_distribution<int>(1, m_writesPerRun)(m_random);
        const Helper helper = runHelper(kWindowCycles, killAfterMs, killAtWrite);
        if (repairedRefusal(helper, tally))
            continue;
        if (helper.status == 0) {
            if (++unkilled > kills)
                break;
            if (timed)
                m_windowMs = std::min(m_windowMs, helper.elapsedMs);
            checkRestart(tally, "after a run not killed");
            continue;
        }
        if (helper.status != -1) {
            tally.problems.append("a run ended with status " + QString::number(helper.status) + ": " + helper.messages);
            break;
        }
        countKill(helper, tally, timed ? "at a random moment" : QString());
        checkKillPoint(tally);
        const QString when = "after kill " + QString::number(tally.trials);

        // Now and then the start that follows is killed too, right after one of its steps.
        if (tally.trials < kills && std::uniform_int_distribution<int>(0, 3)(m_random) == 0) {
            const Helper start = runHelper(0, -1, std::uniform_int_distribution<int>(1, 5)(m_random), true);
            if (repairedRefusal(start, tally))
                continue;
            if (start.status == -1) {
                countKill(start, tally, QString());
                checkKillPoint(tally);
            }
        }

        // The start that the operator makes next, checked before it polls.
        Helper start = runHelper(0, -1, 0, true);
        if (repairedRefusal(start, tally))
            start = runHelper(0, -1, 0, true);
        if (start.status != 0) {
            tally.problems.append(when + ": the start failed: " + start.messages);
            break;
        }
        checkRestart(tally, when);

        Files files;
        files.read(folder(), m_name);
        if (files.maxTally >= kTallyLimit && tally.trials < kills) {
            beginTest();
            ++tally.tests;
        }
    }
    Helper last = runHelper(2, -1, 0);
    if (repairedRefusal(last, tally))
        last = runHelper(2, -1, 0);
    if (last.status != 0)
        tally.problems.append("the last run failed: " + last.messages);
    checkKillPoint(tally);
    checkRestart(tally, "at the end");
    m_reference.reset();
    if (tally.problems.size() > kProblemLines) {
        const qsizetype more = tally.problems.size() - kProblemLines;
        tally.problems = tally.problems.mid(0, kProblemLines);
        tally.problems.append("... and " + QString::number(more) + " more");
    }
    return tally;
}

} // namespace testing_support
