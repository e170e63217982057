// Kill benchmark of the replacing writers: the tally log, the IPC/JEDEC event file and the setup
// file's cycle information. For each, a writer process rewrites the file over and over, each
// version from one generation number, and is killed with SIGKILL at a random moment; the file
// left behind is then checked. Every tenth trial starts without the file, so that first writes
// are killed too. After each check the file is written once more, as the restarted program
// would, and the temporary files still in the folder are counted.
//
//   writers_kill_bench                 300 trials of each writer
//   BENCH_TRIALS=3000 writers_kill_bench
//
// Prints, for each writer: trials, torn files (not a whole version), mixed files (parts of
// two versions), empty files, and leftover temporary files; the goal is 0 of each. It checks
// nothing itself.

#include "modIO.h"
#include "modIPCAnalysis.h"
#include "modMain.h"

#include "clock/Clock.h"
#include "vb.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <csignal>
#include <cstdio>
#include <random>
#include <set>
#include <thread>

namespace {

constexpr int kChannels = 1024;
constexpr int kEventChannels = 256;
const double kFirstDay = vb::DateSerial(2024, 1, 1);

enum class Kind { TallyLog, EventFile, SetupFile };

struct Writer
{
    Kind kind;
    const char *name;
    const char *word; // the command-line word of the writer process
};

const Writer kWriters[] = {
    { Kind::TallyLog, "tally log", "tally" },
    { Kind::EventFile, "event file", "event" },
    { Kind::SetupFile, "setup file", "setup" },
};

// Sets the loaded test "Run1" in the folder, with the records the writers read.
void loadTest(const QString &folder)
{
    using namespace modMain;
    InitProgramFolders();
    gsVersion = QStringLiteral("v1.0.0");
    gTestSetup = tSetup {};
    gTestSetup.TestName = QStringLiteral("Run1");
    gTestSetup.NumChannels = kChannels;
    gTestSetup.CyclePeriod = 300;
    gTestSetup.PollPeriod = 3;
    gTestSetup.PollsPerCycle = 100;
    gTestSetup.UseTempMod = 1;
    gTestSetup.IPCType = 1;
    gCycleInfo = tCycleInfo {};
    gsTestDir = folder;
    gsSetupFile = folder + QStringLiteral("/Run1.dst");
    gsHistoryFile = folder + QStringLiteral("/Run1.txt");
    gsLogFile = folder + QStringLiteral("/Run1.log");
    giIPCFileIndex = 1;
    gsIPCFile[1] = folder + QStringLiteral("/Run1.ipc");
    glngChanSummary.ReDim(1, 5, 1, kChannels);
    glngLogSummary.ReDim(1, 5, 1, kChannels);
    gbChannelFailed.ReDim(1, kChannels);
    gbHighEventChannel.ReDim(1, kChannels);
    glngIPCEvents.ReDim(1, kChannels, 1, 2, 0, 10);
}

QString fileOf(Kind kind)
{
    switch (kind) {
    case Kind::TallyLog: return modMain::gsLogFile;
    case Kind::EventFile: return modMain::gsIPCFile[1];
    case Kind::SetupFile: return modMain::gsSetupFile;
    }
    return QString();
}

// Writes version g of the file through the program's own writer.
bool writeVersion(Kind kind, int32_t g)
{
    using namespace modMain;
    int16_t failed = 0;
    switch (kind) {
    case Kind::TallyLog: {
        gCycleInfo.ElapsedDataCycles = g + 1;
        for (int c = 1; c <= kChannels; ++c) {
            glngLogSummary(1, c) = g; // the tally of every row is the version
            glngLogSummary(2, c) = 1;
            glngLogSummary(3, c) = g + 1;
            glngLogSummary(4, c) = 1;
            glngLogSummary(5, c) = g;
        }
        VbArray<int32_t> blockOffsets;
        VbArray<int32_t, 2> offsets(1, 2, 1, kChannels);
        VbArray<QString, 2> blocks(1, 2, 1, 25);
        modIO::WriteLogFile(blockOffsets, offsets, blocks, failed);
        return failed == 0;
    }
    case Kind::EventFile:
        gTestSetup.NumChannels = kEventChannels;
        for (int c = 1; c <= kEventChannels; ++c)
            for (int slot = 0; slot <= 10; ++slot) {
                glngIPCEvents(c, 1, slot) = g;
                glngIPCEvents(c, 2, slot) = g;
            }
        return modIPCAnalysis::SaveReadIPCArray(1, false);
    case Kind::SetupFile:
        // The per-cycle update of the counters: all of one cycle, or none.
        gCycleInfo.ElapsedDataCycles = g;
        gCycleInfo.ElapsedHours = static_cast<float>(g);
        gCycleInfo.ElapsedTempCycles = static_cast<float>(g) / 2;
        gCycleInfo.LastTestingDate = kFirstDay + g;
        gCycleInfo.LastTestingTime = vb::TimeSerial(g % 24, 0, 0);
        return modIO::okReadWriteSetupFile(false, false, QString());
    }
    return false;
}

// The writer process: prints "ready", then writes versions until it is killed (or a minute
// has passed, should its parent have died).
int runWriter(const Writer &writer, const QString &folder, int32_t first)
{
    loadTest(folder);
    std::printf("ready\n");
    std::fflush(stdout);
    QElapsedTimer alive;
    alive.start();
    for (int32_t g = first; alive.elapsed() < 60000; ++g)
        writeVersion(writer.kind, g);
    return 0;
}

struct Verdict
{
    bool absent = false;
    bool empty = false;
    bool torn = false;
    bool mixed = false;
};

QList<QByteArray> linesOf(const QByteArray &bytes)
{
    QList<QByteArray> lines = bytes.split('\n');
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

// Checks the file: a whole version of one generation?
Verdict check(Kind kind, const QString &path)
{
    Verdict v;
    QFile f(path);
    if (!f.exists()) {
        v.absent = true;
        return v;
    }
    if (!f.open(QIODevice::ReadOnly) || f.size() == 0) {
        v.empty = true;
        return v;
    }
    const QByteArray bytes = f.readAll();
    if (!bytes.endsWith("\r\n")) {
        v.torn = true;
        return v;
    }
    const QList<QByteArray> lines = linesOf(bytes);
    std::set<QByteArray> versions;
    switch (kind) {
    case Kind::TallyLog: {
        int rows = 0;
        for (const QByteArray &line : lines) {
            if (line.startsWith('\'') || line.trimmed().size() <= 20)
                continue;
            ++rows;
            versions.insert(line.mid(4, 9).trimmed()); // the tally column
        }
        v.torn = rows != kChannels || !lines.last().contains("<<<< End of LOG file >>>>");
        break;
    }
    case Kind::EventFile: {
        int rows = 0;
        for (const QByteArray &line : lines) {
            const qsizetype colon = line.indexOf(':');
            if (line.startsWith('\'') || colon < 0)
                continue;
            ++rows;
            versions.insert(line.mid(colon + 1, line.indexOf(',') - colon - 1));
        }
        v.torn = rows != kEventChannels;
        break;
    }
    case Kind::SetupFile: {
        // The counters must agree on one cycle; the setup sections must be whole.
        const QString text = QString::fromUtf8(bytes);
        auto value = [&](const char *key) {
            const QRegularExpression re(QStringLiteral("\\r\\n%1=([^\\r]*)\\r\\n")
                                            .arg(QLatin1String(key)));
            const auto m = re.match(QStringLiteral("\r\n") + text);
            return m.hasMatch() ? m.captured(1) : QString();
        };
        const QString cycles = value("ElapsedDataCycles");
        const QString hours = value("ElapsedHours");
        const QString date = value("LastTestingDate");
        v.torn = cycles.isEmpty() || hours.isEmpty() || date.isEmpty()
            || value("CyclePeriod") != QLatin1String("300") || value("IdleHourCount").isEmpty();
        if (!v.torn) {
            versions.insert(cycles.toUtf8());
            versions.insert(hours.toUtf8());
            versions.insert(QByteArray::number(
                static_cast<qint64>(vb::CDate(date) - kFirstDay + 0.5)));
        }
        break;
    }
    }
    v.mixed = !v.torn && versions.size() > 1;
    return v;
}

QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The temporary files of replacing writes in the folder.
int temporariesIn(const QString &folder)
{
    static const QRegularExpression temporary(QStringLiteral("^\\..+\\.[A-Za-z0-9]{6}$"));
    int n = 0;
    for (const QString &name : QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System))
        n += temporary.match(name).hasMatch() ? 1 : 0;
    return n;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() == 5 && args[1] == QLatin1String("write")) {
        for (const Writer &w : kWriters)
            if (args[2] == QLatin1String(w.word))
                return runWriter(w, args[3], args[4].toInt());
        return 2;
    }

    QTemporaryDir root;
    qputenv("CYCLOMON_DATA_ROOT", root.path().toUtf8());
    const int trials = qEnvironmentVariableIntValue("BENCH_TRIALS") > 0
        ? qEnvironmentVariableIntValue("BENCH_TRIALS")
        : 300;
    std::mt19937 random(20240309);
    std::printf("kill benchmark: %d trials of each writer, SIGKILL at a random moment\n", trials);
    std::printf("  %-11s %7s %5s %6s %6s %12s   (kills that left: the old file, a new one, no file; "
                "temporaries found at once)\n",
        "writer", "trials", "torn", "mixed", "empty", "temporaries");
    for (const Writer &w : kWriters) {
        const QString folder = root.path() + QLatin1Char('/') + QLatin1String(w.word);
        QDir().mkpath(folder);
        loadTest(folder);
        const QString path = fileOf(w.kind);
        if (w.kind == Kind::SetupFile)
            modIO::okReadWriteSetupFile(false, true, QString());

        // How long one write takes here: the kills fall within a few of them.
        QElapsedTimer timer;
        timer.start();
        for (int g = 1; g <= 5; ++g)
            writeVersion(w.kind, g);
        const qint64 writeUs = std::max<qint64>(100, timer.nsecsElapsed() / 5000);

        int torn = 0, mixed = 0, empty = 0, leftover = 0, found = 0;
        int kept = 0, replaced = 0, none = 0;
        int32_t generation = 1000;
        for (int trial = 1; trial <= trials; ++trial) {
            // The setup file is updated in place of a whole one; the others are written first
            // in every tenth trial.
            if (trial % 10 == 1 && w.kind != Kind::SetupFile)
                QFile::remove(path);
            const bool existed = QFile::exists(path);
            const QByteArray before = readAll(path);
            QProcess writer;
            writer.start(app.applicationFilePath(),
                { QStringLiteral("write"), QLatin1String(w.word), folder,
                    QString::number(generation) });
            if (!writer.waitForReadyRead(10000)) {
                std::printf("  %s: the writer did not start\n", w.name);
                return 1;
            }
            std::uniform_int_distribution<qint64> delay(0, 4 * writeUs);
            std::this_thread::sleep_for(std::chrono::microseconds(delay(random)));
            ::kill(static_cast<pid_t>(writer.processId()), SIGKILL);
            writer.waitForFinished(10000);
            generation += 1000;

            const Verdict v = check(w.kind, path);
            torn += v.torn || (v.absent && existed) ? 1 : 0; // a file that was there is gone
            mixed += v.mixed ? 1 : 0;
            empty += v.empty ? 1 : 0;
            if (v.absent)
                ++none;
            else if (existed && readAll(path) == before)
                ++kept;
            else
                ++replaced;
            found += temporariesIn(folder);

            // The restarted program writes the file again; no temporary may stay behind.
            loadTest(folder);
            writeVersion(w.kind, generation - 1);
            leftover += temporariesIn(folder);
        }
        std::printf("  %-11s %7d %5d %6d %6d %12d   (%d, %d, %d; %d)\n", w.name, trials, torn,
            mixed, empty, leftover, kept, replaced, none, found);
    }
    return 0;
}
