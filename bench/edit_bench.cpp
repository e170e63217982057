// Benchmark of Edit Test Data's rewrite on a 100 MB history of a 1024-channel temperature test
// with 10,000 data cycles: deleting the data after cycle 5,000, and deleting the channels 1000
// to 1024. Prints seconds and the peak resident memory before and after each edit; it checks
// nothing.

#include "EditTestData.h"

#include "modIO.h"
#include "modMain.h"

#include "vb.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>
#include <random>
#include <sys/resource.h>
#include <vector>

namespace {

constexpr int kChannels = 1024;
constexpr int kPolls = 100;
constexpr int kCycles = 10000;
constexpr int kListed = 160;       // channels with events in every cycle
constexpr int kEventsEach = 5;     // their events a cycle: occurrence lines 1 to 5

long peakKilobytes()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

QByteArray token(int channel, int poll)
{
    const QByteArray field = channel >= 1000 ? QByteArray::number(channel).right(3)
                                             : QByteArray::number(channel).rightJustified(3, ' ');
    return ' ' + field + ' ' + vb::Format(double(poll) / kPolls, u"0.000").toLatin1();
}

// Writes a logical occurrence line as the history holds it: pieces of 80 characters, each
// without its first character.
void writePieces(QFile &out, const QByteArray &logical)
{
    for (qsizetype at = 0; at < logical.size(); at += 80)
        out.write(logical.mid(at + 1, 79) + "\r\n");
}

void writeHistory(const QString &path, std::vector<int> &tallies)
{
    QFile out(path);
    out.open(QIODevice::WriteOnly);
    out.write("'Created using Cyclomon v3.1.7 on 03/01/2024 at 08:00:00\r\n"
              "Starting Date/Time: 03-01-2024  08:00:00  Cycle =5.000 min. @100 polls/cycle\r\n");
    std::mt19937 random(7);
    std::uniform_int_distribution<int> channelOf(1, kChannels);
    for (int cycle = 1; cycle <= kCycles; ++cycle) {
        QByteArray header = QByteArrayLiteral("Cycle #        ").left(14 - vb::Str(cycle).size())
            + vb::Str(cycle).toLatin1() + "  03-01-2024 08:05:00  Big  Cycle=5.00 min, 100 polls/cy.\r\n";
        out.write(header);
        std::vector<int> listed;
        for (int i = 0; i < kListed - 25; ++i)
            listed.push_back(channelOf(random) % 999 + 1);
        for (int c = 1000; c <= 1024; ++c)
            listed.push_back(c);
        std::sort(listed.begin(), listed.end());
        listed.erase(std::unique(listed.begin(), listed.end()), listed.end());
        for (int k = 1; k <= kEventsEach; ++k) {
            QByteArray logical = ("   " + vb::Str(k).toLatin1() + "::    ").right(10);
            for (int c : listed)
                logical += token(c, 10 * k + c % 7);
            writePieces(out, logical);
        }
        for (int c : listed)
            tallies[static_cast<std::size_t>(c)] += kEventsEach;
        for (int t = 1; t < 49; t += 2) {
            out.write("    T =    85 @ " + vb::Format(double(t) / kPolls, u"0.000").toLatin1()
                + " T cycle = # " + vb::Format(cycle / 2.0, u"0.0").toLatin1() + "(+)    T =    86 @ "
                + vb::Format(double(t + 1) / kPolls, u"0.000").toLatin1() + " T cycle = # "
                + vb::Format(cycle / 2.0, u"0.0").toLatin1() + "(+)\r\n");
        }
    }
}

QByteArray field(int value)
{
    return QByteArray::number(value).rightJustified(9, ' ');
}

void writeLog(const QString &path, const std::vector<int> &tallies)
{
    QFile out(path);
    out.open(QIODevice::WriteOnly);
    out.write("'Created using Cyclomon v3.1.7 on 03/05/2024 at 08:00:00\r\n'\r\n"
              "'Test block cycle-offset = 0 \r\n'\r\n");
    for (int c = 1; c <= kChannels; ++c) {
        if (tallies[static_cast<std::size_t>(c)] == 0)
            continue;
        out.write(QByteArray::number(c).rightJustified(4, ' ') + field(tallies[static_cast<std::size_t>(c)])
            + field(1) + field(kCycles) + field(1) + field(kCycles / 2) + "        0.1\r\n");
    }
    out.write("'                    <<<< End of LOG file >>>>\r\n");
}

void writeSetup(const QString &path)
{
    QFile out(path);
    out.open(QIODevice::WriteOnly);
    out.write("[General]\r\nCyclePeriod=300\r\nPollPeriod=3\r\nNumChannels=1024\r\nIPCType=0\r\n"
              "[TempModule]\r\nUseTempMod=1\r\n[Cycle Info]\r\nElapsedDataCycles=10000\r\n"
              "ElapsedHours=833.3333\r\nElapsedTempCycles=5000\r\n");
}

void run(const char *name, const EditTestData::Edit &edit, const QString &dir)
{
    std::vector<int> tallies(kChannels + 1, 0);
    writeHistory(dir + QStringLiteral("/Big.txt"), tallies);
    writeLog(dir + QStringLiteral("/Big.log"), tallies);
    writeSetup(dir + QStringLiteral("/Big.dst"));
    modMain::gsSetupFile = dir + QStringLiteral("/Big.dst");
    modIO::okReadWriteSetupFile(true, true, QString());
    const qint64 before = QFileInfo(modMain::gsHistoryFile).size();
    const long peakBefore = peakKilobytes();
    EditTestData::Edit e = edit;
    e.cycleInfo = modMain::gCycleInfo;
    QElapsedTimer timer;
    timer.start();
    const bool ok = EditTestData::okApplyEdit(e, [&](const QString &s) { if (!s.startsWith(QLatin1String("Reading"))) std::printf("  %6.3f %s\n", timer.nsecsElapsed() / 1e9, qPrintable(s)); });
    const double seconds = timer.nsecsElapsed() / 1e9;
    std::printf("%-34s %s  %7.1f MB -> %7.1f MB  %6.2f s  peak RSS %ld kB before, %ld kB after\n",
        name, ok ? "ok    " : "FAILED", before / 1e6, QFileInfo(modMain::gsHistoryFile).size() / 1e6,
        seconds, peakBefore, peakKilobytes());
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir root;
    qputenv("CYCLOMON_DATA_ROOT", root.path().toUtf8());
    modMain::InitProgramFolders();
    EditTestData::Edit cut;
    cut.lastCycle = 5000;
    run("delete after cycle 5,000 of 10,000", cut, root.path());
    EditTestData::Edit pair;
    pair.pairs = { { 1000, 1024 } };
    run("delete channels 1000-1024", pair, root.path());
    return 0;
}
