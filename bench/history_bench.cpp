// Benchmark of the data history and tally log: 10,000 data cycles of a 1024-channel
// temperature test with random events through both writers, then the restart readers on the
// resulting files beside `cat` of the same history, and the first-event temperature reader of
// the histogram on it. Prints milliseconds; it checks nothing.
//
//   history_bench                      writes the files into a temporary folder and reads them
//   history_bench --keep DIR           the same, leaving DIR/Bench.txt and DIR/Bench.log
//   history_bench --restart FILE       only the restart reader on an existing history (of this
//   history_bench --first-event FILE   benchmark's test), or only the first-event reader, for
//                                      timing the whole process against `cat FILE`
// BENCH_MODE=0, 2 or 3 reads the history as a test of that temperature mode (1 by default).
//
// Every channel here stays listed in the history: the benchmark clears the high-event marks
// that the tally writer sets, so that the history grows to its worst-case size (about 100 MB)
// instead of stopping once every channel has passed 100 events.

#include "RandomCycle.h"

#include "modIO.h"
#include "modMain.h"
#include "modTest_State.h"

#include "vb.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <random>
#include <vector>

namespace {

constexpr int kChannels = 1024;
constexpr int kPolls = 100;
const int kCycles = qEnvironmentVariableIntValue("BENCH_CYCLES") > 0
    ? qEnvironmentVariableIntValue("BENCH_CYCLES")
    : 10000;

// Fills the completed cycle's events: 0, 1 or 2 events per channel at random polls, with the
// summaries and the poll texts that the scan and the poll routine would have produced.
void randomCycle(std::mt19937 &random, int32_t cycle)
{
    using namespace modMain;
    using namespace modTest;
    const std::vector<int> pollsWithEvents = RandomCycleEvents(random, kChannels, kPolls);
    for (int c = 1; c <= kChannels; ++c) {
        if (mlngPrevCycleEvents(c) > 0) {
            glngChanSummary(1, c) += mlngPrevCycleEvents(c);
            if (glngChanSummary(2, c) == 0)
                glngChanSummary(2, c) = cycle;
            glngChanSummary(3, c) = cycle;
            glngChanSummary(5, c) = cycle / 2;
            if (glngChanSummary(4, c) == 0)
                glngChanSummary(4, c) = glngChanSummary(5, c);
        }
    }
    miTempTextCount = 0;
    for (int p : pollsWithEvents) {
        const QString position = vb::Format(static_cast<double>(p) / kPolls, u"0.000");
        modIO::StoreTempText(
            miTempTextCount, msTempTexts, modIO::TempText(85, position, cycle / 2.0f, 1));
    }
}

double mbOf(qint64 bytes) { return bytes / (1024.0 * 1024.0); }

// The test whose history this benchmark writes: 1024 channels in temperature mode.
void setUpTest(const QString &folder, int32_t completedCycles)
{
    using namespace modMain;
    using namespace modTest;
    gTestSetup = tSetup {};
    gTestSetup.TestName = QStringLiteral("Bench");
    gTestSetup.CyclePeriod = 300;
    gTestSetup.PollPeriod = 3;
    gTestSetup.PollsPerCycle = kPolls;
    gTestSetup.NumChannels = kChannels;
    gTestSetup.UseTempMod = qEnvironmentVariableIsSet("BENCH_MODE") ? int16_t(qEnvironmentVariableIntValue("BENCH_MODE")) : int16_t(1);
    gTestSetup.IPCType = 1;
    gCycleInfo = tCycleInfo {};
    gCycleInfo.ElapsedDataCycles = completedCycles;
    gsVersion = QStringLiteral("v1.0.0");
    gsHistoryFile = folder + QStringLiteral("/Bench.txt");
    gsLogFile = folder + QStringLiteral("/Bench.log");

    glngChanSummary.ReDim(1, 5, 1, kChannels);
    glngLogSummary.ReDim(1, 5, 1, kChannels);
    gbHighEventChannel.ReDim(1, kChannels);
    gbChannelFailed.ReDim(1, kChannels);
    mlngPrevCycleEvents.ReDim(1, kChannels);
    miPrevEventPolls.ReDim(1, kChannels, 1, 18);
    mlngTotals.ReDim(1, kChannels);
    mlngFirstFailCycle.ReDim(1, kChannels);
    mlngOffsets.ReDim(1, 2, 1, kChannels);
    msTempTexts.ReDim(1, 50);
    msMechTexts.ReDim(1, 50);
}

// One reader on an existing history, for timing the whole process.
int readOnly(const QString &mode, const QString &file)
{
    const QFileInfo info(file);
    setUpTest(info.absolutePath(), kCycles);
    modMain::gsHistoryFile = info.absoluteFilePath();
    QElapsedTimer timer;
    timer.start();
    if (mode == QLatin1String("--restart")) {
        int16_t failed = 0;
        modIO::ReadHistory(modTest::mlngTotals, modTest::mlngFirstFailCycle, failed);
        const double ms = timer.nsecsElapsed() / 1e6;
        // A digest of what the reader rebuilt, to compare readers by.
        quint64 digest = 1469598103934665603ull;
        auto mix = [&](int64_t v) { digest = (digest ^ quint64(v)) * 1099511628211ull; };
        for (int c = 1; c <= kChannels; ++c) {
            mix(modTest::mlngTotals(c));
            mix(modTest::mlngFirstFailCycle(c));
            for (int r = 1; r <= 5; ++r)
                mix(modMain::glngChanSummary(r, c));
        }
        std::printf("restart reader (two passes): %.1f ms%s, digest %016llx\n", ms,
            failed == 0 ? "" : " (READ FAILED)", static_cast<unsigned long long>(digest));
        return failed == 0 ? 0 : 1;
    }
    VbArray<float> rising;
    VbArray<float> falling;
    const bool read = modIO::ReadEventTempHistory(rising, falling);
    std::printf("first-event temperatures: %.1f ms, %d rising and %d falling%s\n",
        timer.nsecsElapsed() / 1e6, rising.empty() ? 0 : rising.UBound(),
        falling.empty() ? 0 : falling.UBound(), read ? "" : " (READ FAILED)");
    return read ? 0 : 1;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    qputenv("CYCLOMON_DATA_ROOT", dir.path().toUtf8());
    const QStringList args = app.arguments();
    if (args.size() == 3 && (args[1] == QLatin1String("--restart") || args[1] == QLatin1String("--first-event")))
        return readOnly(args[1], args[2]);
    const QString folder = args.size() == 3 && args[1] == QLatin1String("--keep") ? args[2] : dir.path();

    using namespace modMain;
    using namespace modTest;
    setUpTest(folder, 0);
    VbArray<QString, 2> blocks(1, 2, 1, 25);
    VbArray<int32_t> blockOffsets;
    modIO::BuildOccurrencePrefixes(msOccurrencePrefix);

    int16_t failed = 0;
    modIO::WriteHistoryOpening(failed);
    std::mt19937 random(20240309);
    std::vector<double> ms(kCycles + 1, 0.0);
    QElapsedTimer timer;
    for (int32_t n = 1; n <= kCycles && failed == 0; ++n) {
        randomCycle(random, n);
        timer.start();
        gCycleInfo.ElapsedDataCycles = n;
        glngLogSummary = glngChanSummary;
        modIO::WriteLogFile(blockOffsets, mlngOffsets, blocks, failed);
        gbHighEventChannel.Clear();
        if (failed == 0)
            modIO::WriteHistory(mlngPrevCycleEvents, msOccurrencePrefix, miPrevEventPolls,
                miTempTextCount, msTempTexts, miMechTextCount, msMechTexts, failed);
        ms[static_cast<std::size_t>(n)] = timer.nsecsElapsed() / 1e6;
        msTempTexts.Clear();
    }
    if (failed != 0) {
        std::printf("a writer failed\n");
        return 1;
    }
    auto around = [&](int n) {
        // The mean of the 10 cycles ending at n (cycle 1 alone), to smooth out the disk.
        const int from = std::max(1, n - 9);
        double sum = 0;
        for (int i = from; i <= n; ++i)
            sum += ms[static_cast<std::size_t>(i)];
        return sum / (n - from + 1);
    };
    std::printf("writers (tally log + history), 1024 channels, ms per data cycle:\n");
    for (int n : { 1, 1000, 10000 })
        if (n <= kCycles)
            std::printf("  cycle %5d: %8.3f ms (mean of cycles %d-%d: %.3f ms)\n", n,
                ms[static_cast<std::size_t>(n)], std::max(1, n - 9), n, around(n));

    const qint64 bytes = QFileInfo(gsHistoryFile).size();
    // BENCH_READS > 1 repeats the restart read, for profiling the reader alone.
    const int reads = std::max(1, qEnvironmentVariableIntValue("BENCH_READS"));
    double readMs = 0;
    for (int r = 0; r < reads; ++r) {
        glngChanSummary.Clear();
        mlngTotals.Clear();
        mlngFirstFailCycle.Clear();
        timer.start();
        modIO::ReadHistory(mlngTotals, mlngFirstFailCycle, failed);
        readMs = timer.nsecsElapsed() / 1e6;
    }
    timer.start();
    modIO::ReadLogFile(kChannels, mlngOffsets, mlngFirstFailCycle, failed);
    const double logMs = timer.nsecsElapsed() / 1e6;

    VbArray<float> rising;
    VbArray<float> falling;
    timer.start();
    const bool histogramRead = modIO::ReadEventTempHistory(rising, falling);
    const double histogramMs = timer.nsecsElapsed() / 1e6;

    QProcess cat;
    cat.setStandardOutputFile(QProcess::nullDevice());
    timer.start();
    cat.start(QStringLiteral("cat"), { gsHistoryFile });
    cat.waitForFinished(-1);
    const double catMs = timer.nsecsElapsed() / 1e6;

    std::printf("history: %.1f MB, %s\n", mbOf(bytes), failed == 0 ? "read back" : "READ FAILED");
    std::printf("  restart reader (two passes): %8.1f ms, %7.1f MB/s\n", readMs,
        mbOf(bytes) / (readMs / 1000.0));
    std::printf("  cat of the same file:        %8.1f ms, %7.1f MB/s\n", catMs,
        mbOf(bytes) / (catMs / 1000.0));
    std::printf("  tally log reader:            %8.1f ms\n", logMs);
    std::printf("  first-event temperatures:    %8.1f ms, %7.1f MB/s, %d rising and %d falling%s\n",
        histogramMs, mbOf(bytes) / (histogramMs / 1000.0), rising.empty() ? 0 : rising.UBound(),
        falling.empty() ? 0 : falling.UBound(), histogramRead ? "" : " (READ FAILED)");
    return failed == 0 ? 0 : 1;
}
