// Benchmark of Durascope's reading and fit: a 120 MB data history of a 1024-channel temperature
// test, read through both passes of the occurrence-limit reader, beside `cat` of the same file;
// then the fit of its 1023 failures. Prints figures; it checks nothing.
//
//   durascope_reading_bench                 writes the history into a temporary folder and runs
//   durascope_reading_bench --keep DIR      the same, leaving DIR/bench1024.txt
//   durascope_reading_bench --analyse FILE  only the analysis of an existing history, for
//                                           timing the whole process against `cat FILE`
//
// The history is written here from the file's documented layout (not by the engine, which
// Durascope does not link): every channel has up to two events in each data cycle and fails
// (three events or more) once, at a cycle drawn from a Weibull distribution, so the occurrence
// lines are full throughout and the reader scans every token of both passes.

#include "modDurascope.h"

#include "Services.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int kChannels = 1024;
constexpr double kTargetBytes = 120.0 * 1024 * 1024;

std::string signedForm(long n)
{
    return (n < 0 ? "-" : " ") + std::to_string(std::labs(n));
}

std::string position(int poll)
{
    char text[16];
    std::snprintf(text, sizeof text, "%.3f", poll / 100.0);
    return text;
}

std::string token(int channel, int poll)
{
    const std::string field = channel < 1000 ? signedForm(channel) : " " + std::to_string(channel).substr(1);
    const std::string whole = "   " + field + " " + position(poll);
    return whole.substr(whole.size() - 10);
}

void writeOccurrenceLine(std::string &out, int k, const std::string &tokens)
{
    std::string prefix = "   " + signedForm(k) + "::    ";
    const std::string logical = prefix.substr(prefix.size() - 10) + tokens;
    for (std::size_t at = 0; at < logical.size(); at += 80) {
        out.append(logical, at + 1, std::min<std::size_t>(79, logical.size() - at - 1));
        out += "\r\n";
    }
}

// Writes the history; returns its size.
qint64 writeHistory(const QString &path)
{
    std::mt19937 random(7);
    std::weibull_distribution<double> onset(2.0, 4000.0);
    std::vector<int> failAt(kChannels + 1);
    for (int c = 1; c <= kChannels; ++c)
        failAt[c] = 2 + std::min(8997, static_cast<int>(onset(random)));
    std::uniform_int_distribution<int> eventsOf(0, 2), pollOf(1, 100);

    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        std::printf("cannot write %s\n", qPrintable(path));
        return -1;
    }
    std::string out = "'Created using Cyclomon v1.0.0 on 03/09/2024 at 15:06:23\r\n"
                      "Starting Date/Time: 03-09-2024  15:06:23  Cycle =5.000 min. @100 polls/cycle\r\n";
    qint64 written = 0;
    std::vector<std::vector<int>> polls(kChannels + 1);
    for (int cycle = 1; written + qint64(out.size()) < kTargetBytes; ++cycle) {
        int maxEvents = 0;
        std::vector<int> temperaturePolls;
        for (int c = 1; c <= kChannels; ++c) {
            const int n = cycle == failAt[c] ? 3 : eventsOf(random);
            polls[c].clear();
            for (int e = 0; e < n; ++e)
                polls[c].push_back(pollOf(random));
            std::sort(polls[c].begin(), polls[c].end());
            maxEvents = std::max(maxEvents, n);
            temperaturePolls.insert(temperaturePolls.end(), polls[c].begin(), polls[c].end());
        }
        const std::string number = signedForm(cycle);
        out += std::string("Cycle #        ").substr(0, 14 - number.size()) + number
            + "  03-09-2024 15:06:23  Bench1024  Cycle=5.00 min, 100 polls/cy.\r\n";
        for (int k = 1; k <= maxEvents; ++k) {
            std::string tokens;
            for (int c = 1; c <= kChannels; ++c)
                if (int(polls[c].size()) >= k)
                    tokens += token(c, polls[c][std::size_t(k - 1)]);
            writeOccurrenceLine(out, k, tokens);
        }
        std::sort(temperaturePolls.begin(), temperaturePolls.end());
        temperaturePolls.erase(std::unique(temperaturePolls.begin(), temperaturePolls.end()),
                               temperaturePolls.end());
        const std::size_t texts = std::min<std::size_t>(temperaturePolls.size(), 49);
        char count[32];
        std::snprintf(count, sizeof count, "%.1f", cycle / 2.0);
        for (std::size_t i = 0; i < texts; i += 2) {
            for (std::size_t j = i; j < std::min(i + 2, texts); ++j)
                out += "    T =    85 @ " + position(temperaturePolls[j]) + " T cycle = # " + count + "(+)";
            out += texts - i == 1 ? "    \r\n" : "\r\n";
        }
        if (out.size() > (1 << 20)) {
            if (file.write(out.data(), qint64(out.size())) != qint64(out.size()))
                return -1;
            written += qint64(out.size());
            out.clear();
        }
    }
    written += file.write(out.data(), qint64(out.size()));
    file.close();
    return written;
}

long peakKilobytes()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// Sets up data set 1 on all 1024 channels at occurrence limit 3 and reads it; milliseconds.
double readOnce(const QString &history, bool dataCycles)
{
    using namespace modDurascope;
    ResetState();
    giMinFailures = 5;
    IncDataSetCount();
    bool failed = false;
    CheckSetupEntries(history, QStringLiteral("bench"), false, QString(), true, 1, kChannels, 3,
                      dataCycles, true, failed);
    QElapsedTimer timer;
    timer.start();
    int16_t result = 0;
    ProcessData(result);
    const double ms = timer.nsecsElapsed() / 1e6;
    if (result != 0)
        std::printf("  the reading reported a failure (%d)\n", result);
    return ms;
}

double catOnce(const QString &path)
{
    QProcess cat;
    cat.setStandardOutputFile(QProcess::nullDevice());
    QElapsedTimer timer;
    timer.start();
    cat.start(QStringLiteral("cat"), { path });
    cat.waitForFinished(-1);
    return timer.nsecsElapsed() / 1e6;
}

double best(std::vector<double> values)
{
    return *std::min_element(values.begin(), values.end());
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    services::context().soundOn = false;
    const QStringList args = app.arguments();

    if (args.size() == 3 && args[1] == QLatin1String("--analyse")) {
        readOnce(args[2], true);
        modDurascope::AnalyzeData(false);
        std::printf("%s\n", qPrintable(modDurascope::gsNxLine[1]));
        return 0;
    }

    QTemporaryDir temporary;
    QString folder = temporary.path();
    if (args.size() == 3 && args[1] == QLatin1String("--keep"))
        folder = args[2];
    const QString history = folder + QLatin1String("/bench1024.txt");

    QElapsedTimer timer;
    timer.start();
    const qint64 bytes = writeHistory(history);
    if (bytes < 0)
        return 1;
    const double mb = bytes / (1024.0 * 1024.0);
    std::printf("history of a 1024-channel test: %.1f MB, written in %.0f ms\n", mb,
                timer.nsecsElapsed() / 1e6);

    const long before = peakKilobytes();
    std::vector<double> cats, reads, tmReads;
    for (int run = 0; run < 3; ++run) {
        cats.push_back(catOnce(history));
        reads.push_back(readOnce(history, true));
    }
    tmReads.push_back(readOnce(history, false));
    const long after = peakKilobytes();

    const double catMs = best(cats), readMs = best(reads);
    std::printf("cat of the file:                 %8.1f ms  %7.0f MB/s\n", catMs, mb / catMs * 1000);
    std::printf("both passes, data cycles:        %8.1f ms  %7.0f MB/s (of the two passes' bytes: %.0f MB/s)\n",
                readMs, mb / readMs * 1000, 2 * mb / readMs * 1000);
    std::printf("both passes, temperature cycles: %8.1f ms\n", best(tmReads));
    std::printf("goal: the two passes within 3 x cat reading the file twice: %.2f x, %s (%.2f x cat "
                "reading it once)\n",
                readMs / (2 * catMs), readMs <= 3 * 2 * catMs ? "met" : "NOT met", readMs / catMs);
    std::printf("peak memory before the readings %ld KB, after eight passes over the file %ld KB\n",
                before, after);

    readOnce(history, true);
    std::printf("failures: %d of %d channels\n", modDurascope::giNumEvents[1], modDurascope::giNumChannels[1]);
    std::vector<double> fits;
    for (int run = 0; run < 5; ++run) {
        modDurascope::gsBetaLine[1].clear();
        timer.restart();
        modDurascope::AnalyzeData(false);
        fits.push_back(timer.nsecsElapsed() / 1e6);
    }
    std::printf("fit of %d failures with its confidence values: %.3f ms\n",
                modDurascope::giNumEvents[1], best(fits));
    std::printf("  BETA =%s\n  N50 =%s\n  %s\n", qPrintable(modDurascope::gsBetaLine[1]),
                qPrintable(modDurascope::gsNxLine[1]), qPrintable(modDurascope::gsRSquaredLine[1]));
    return 0;
}
