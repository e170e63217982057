// A virtual day of a 1024-channel test at a 1 s poll period (a 300 s data cycle) against an
// in-process fake detector whose replies take the 133 ms of 128 bytes at 9600 baud: the poll
// times against the ideal schedule, the end of the last data cycle against start + k x cycle
// period, and the CPU time of a poll and of a cycle's records.
//   engine_day_bench [hours] [cycle period in seconds]   (24 and 300 by default)
#include "modIO.h"
#include "modMain.h"
#include "modTest.h"
#include "modTest_State.h"
#include "testing/EngineRun.h"

#include "clock/Clock.h"
#include "serial/FakeSerialPorts.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <random>
#include <vector>

namespace {

double threadCpuMs()
{
    timespec ts {};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

double percentile(std::vector<double> values, double p)
{
    if (values.empty())
        return 0.0;
    std::sort(values.begin(), values.end());
    const auto at = static_cast<std::size_t>(std::min<double>(values.size() - 1, std::floor(p * values.size())));
    return values[at];
}

double mean(const std::vector<double> &values)
{
    double sum = 0.0;
    for (double v : values)
        sum += v;
    return values.empty() ? 0.0 : sum / static_cast<double>(values.size());
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const double hours = argc > 1 ? std::atof(argv[1]) : 24.0;
    const int cyclePeriod = argc > 2 ? std::atoi(argv[2]) : 300;
    QTemporaryDir root;
    qputenv("CYCLOMON_DATA_ROOT", root.path().toUtf8());
    modMain::InitProgramFolders();

    constexpr int kChannels = 1024;
    constexpr double kPollPeriod = 1.0;
    const double kCyclePeriod = cyclePeriod;
    const QString testDir = root.filePath("Data/Day");
    QDir().mkpath(testDir);
    QFile setup(testDir + "/Day.dst");
    setup.open(QIODevice::WriteOnly);
    setup.write("[General]\r\nCyclePeriod=" + QByteArray::number(cyclePeriod)
        + "\r\nPollPeriod=1\r\nNumChannels=1024\r\nEventDetComPort=1\r\n"
          "DemoMode=False\r\nCycleFileInterval=1\r\n[TempModule]\r\nUseTempMod=0\r\n"
          "[Cycle Info]\r\nElapsedDataCycles=0\r\n");
    setup.close();

    // Mar 9, 2024 08:00:00, so the day crosses midnight.
    platform::VirtualClock clock(45360.0 + 8.0 / 24.0);
    testing_support::EngineRun run(clock);

    platform::FakeSerialPorts ports;
    std::mt19937 random(20240309u);
    std::vector<double> commandTimes; // seconds of the virtual clock since the start
    double startAt = 0.0;
    bool started = false;
    ports.device(1).setResponder([&](platform::FakeSerialDevice &d, const QByteArray &written) {
        if (started)
            for (int i = 0; i < written.size(); ++i)
                commandTimes.push_back((clock.now() - startAt) * 86400.0);
        QByteArray reply(kChannels / 8, '\xFF');
        // About one poll in three has a channel in event.
        if (random() % 3 == 0) {
            const int ch = static_cast<int>(random() % kChannels);
            reply[ch / 8] = static_cast<char>(reply[ch / 8] & ~(1 << (ch % 8)));
        }
        d.reply(reply, kChannels / 8 * 10.0 / 9600.0);
    });
    modIO::giComPorts = { 1 };
    modIO::gbComPortsFound = true;

    if (!run.open(setup.fileName()) || !run.start()) {
        std::fprintf(stderr, "the test did not start\n");
        return 1;
    }
    // The schedule counts from the start's own reading of the clock.
    startAt = clock.now();
    started = true;
    const double startTimeOfDay = modTest::msngLastPollTime;

    std::vector<double> pollCpu, recordsCpu, idleCpu, cycleEnds;
    const double endAt = startAt + hours / 24.0;
    while (clock.now() < endAt && modTest::IsTestRunning()) {
        const std::size_t polls = commandTimes.size();
        const int32_t cycles = modMain::gCycleInfo.ElapsedDataCycles;
        const double cpu0 = threadCpuMs();
        run.tick();
        const double cpu = threadCpuMs() - cpu0;
        if (modMain::gCycleInfo.ElapsedDataCycles != cycles) {
            recordsCpu.push_back(cpu);
            cycleEnds.push_back((clock.now() - startAt) * 86400.0);

        } else if (commandTimes.size() != polls) {
            pollCpu.push_back(cpu);
        } else {
            idleCpu.push_back(cpu);
        }
    }
    const bool running = modTest::IsTestRunning();

    std::vector<double> scheduleError, periodError;
    for (std::size_t k = 0; k < commandTimes.size(); ++k) {
        scheduleError.push_back(std::fabs(commandTimes[k] - (k + 1) * kPollPeriod));
        if (k > 0)
            periodError.push_back(std::fabs(commandTimes[k] - commandTimes[k - 1] - kPollPeriod));
    }
    const double lastEnd = cycleEnds.empty() ? 0.0 : cycleEnds.back();
    double shortest = 1e9, longest = 0.0;
    for (std::size_t k = 1; k < cycleEnds.size(); ++k) {
        shortest = std::min(shortest, cycleEnds[k] - cycleEnds[k - 1]);
        longest = std::max(longest, cycleEnds[k] - cycleEnds[k - 1]);
    }
    const double lastIdeal = static_cast<double>(cycleEnds.size()) * kCyclePeriod;
    const double pollMs = mean(pollCpu);
    const double recordsMs = mean(recordsCpu) - pollMs;

    std::printf("test:             %d channels, %.0f s polls, %.0f s cycles, %.1f virtual hours from %.0f s after midnight\n",
        kChannels, kPollPeriod, kCyclePeriod, hours, static_cast<double>(startTimeOfDay));
    std::printf("polls:            %zu, data cycles: %zu, test still running: %s\n", commandTimes.size(),
        cycleEnds.size(), running ? "yes" : "no");
    std::printf("poll vs schedule: median %.1f ms, p99 %.1f ms, max %.1f ms (start + k x poll period)\n",
        1e3 * percentile(scheduleError, 0.5), 1e3 * percentile(scheduleError, 0.99),
        1e3 * percentile(scheduleError, 1.0));
    // Each data cycle's worst poll apart from its other polls, so that a poll that one cycle
    // puts out (its records, the drift correction) shows beside the polls' common lateness.
    std::vector<double> worstOfCycle, others;
    const std::size_t pollsPerCycle = static_cast<std::size_t>(kCyclePeriod / kPollPeriod + 0.5);
    for (std::size_t from = 0; from < scheduleError.size(); from += pollsPerCycle) {
        const std::size_t to = std::min(scheduleError.size(), from + pollsPerCycle);
        const auto worst = std::max_element(scheduleError.begin() + from, scheduleError.begin() + to);
        worstOfCycle.push_back(*worst);
        for (auto it = scheduleError.begin() + from; it != scheduleError.begin() + to; ++it)
            if (it != worst)
                others.push_back(*it);
    }
    std::printf("  each cycle's worst poll: median %.1f ms, p99 %.1f ms, max %.1f ms (%zu polls, one of each cycle's %zu)\n",
        1e3 * percentile(worstOfCycle, 0.5), 1e3 * percentile(worstOfCycle, 0.99),
        1e3 * percentile(worstOfCycle, 1.0), worstOfCycle.size(), pollsPerCycle);
    std::printf("  the other polls:         median %.1f ms, p99 %.1f ms, max %.1f ms (%zu polls)\n",
        1e3 * percentile(others, 0.5), 1e3 * percentile(others, 0.99), 1e3 * percentile(others, 1.0),
        others.size());
    std::printf("poll interval:    median %.1f ms, p99 %.1f ms off the poll period (goal p99 within one 10 ms tick)\n",
        1e3 * percentile(periodError, 0.5), 1e3 * percentile(periodError, 0.99));
    std::printf("last cycle end:   cycle %zu at %.3f s, ideal %.3f s: %+.3f s (goal within one poll period)\n",
        cycleEnds.size(), lastEnd, lastIdeal, lastEnd - lastIdeal);
    std::printf("cycle lengths:    %.1f s to %.1f s\n", shortest, longest);
    std::printf("cpu per poll:     %.3f ms (goal below 0.5 ms)\n", pollMs);
    std::printf("cpu per records:  %.2f ms for a cycle's files, beyond its poll\n", recordsMs);
    std::printf("cpu per idle tick: %.4f ms\n", mean(idleCpu));
    return running ? 0 : 1;
}
