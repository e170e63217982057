// A 1024-channel test at a 1 s poll period on the real clock against the instrument simulator at
// 9600 baud: the share of a core that the engine's process takes while the main loop ticks every
// 10 ms and polls once a second.
//   engine_simulator_cpu_bench [seconds]   (600 by default)
#include "modIO.h"
#include "modMain.h"
#include "modTest.h"
#include "testing/EngineRun.h"

#include "clock/Clock.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>
#include <ctime>

namespace {

double cpuSeconds()
{
    timespec ts {};
    ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + ts.tv_nsec / 1e9;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const double seconds = argc > 1 ? std::atof(argv[1]) : 600.0;
    QTemporaryDir root;
    qputenv("CYCLOMON_DATA_ROOT", root.path().toUtf8());
    modMain::InitProgramFolders();

    QFile script(root.filePath("bench-script.txt"));
    script.open(QIODevice::WriteOnly);
    // A channel or two in event now and then, so that the cycles have something to write.
    script.write("detector COM1 channels 1024\n"
                 "COM1 poll 10-40 open 17\n"
                 "COM1 poll 200-230 open 500 901\n");
    script.close();
    QProcess sim;
    sim.start(QCoreApplication::applicationDirPath() + "/instrument-sim",
        { "--script", script.fileName(), "--ports", root.filePath("ComPorts.ini") });
    QByteArray out;
    while (!out.contains("ready\n")) {
        if (!sim.waitForReadyRead(5000)) {
            std::fprintf(stderr, "the simulator did not start: %s\n", sim.readAllStandardError().constData());
            return 1;
        }
        out += sim.readAllStandardOutput();
    }

    const QString testDir = root.filePath("Data/Bench");
    QDir().mkpath(testDir);
    QFile setup(testDir + "/Bench.dst");
    setup.open(QIODevice::WriteOnly);
    setup.write("[General]\r\nCyclePeriod=300\r\nPollPeriod=1\r\nNumChannels=1024\r\nEventDetComPort=1\r\n"
                "DemoMode=False\r\nCycleFileInterval=1\r\n[TempModule]\r\nUseTempMod=0\r\n"
                "[Cycle Info]\r\nElapsedDataCycles=0\r\n");
    setup.close();
    modMain::gTestSetup.DemoMode = false;
    modIO::gbComPortsFound = modIO::okEnumComPorts();

    platform::SystemClock clock;
    testing_support::EngineRun run(clock);
    if (!run.open(setup.fileName()) || !run.start()) {
        std::fprintf(stderr, "the test did not start\n");
        return 1;
    }
    QElapsedTimer wall;
    const double cpu0 = cpuSeconds();
    wall.start();
    const int32_t cycles0 = modMain::gCycleInfo.ElapsedDataCycles;
    run.runFor(seconds);
    const double wallSeconds = wall.nsecsElapsed() / 1e9;
    const double cpu = cpuSeconds() - cpu0;
    const bool running = modTest::IsTestRunning();
    const int32_t cycles = modMain::gCycleInfo.ElapsedDataCycles - cycles0;
    modTest::StopTest();
    sim.terminate();
    sim.waitForFinished(3000);

    std::printf("test:            1024 channels, 1 s polls, 300 s cycles, simulator at 9600 baud\n");
    std::printf("wall time:       %.1f s (%d data cycles written)\n", wallSeconds, cycles);
    std::printf("cpu time:        %.2f s\n", cpu);
    std::printf("cpu share:       %.3f %% of a core (goal below 1 %%)\n", 100.0 * cpu / wallSeconds);
    std::printf("test running:    %s\n", running ? "yes" : "no, it stopped");
    return running ? 0 : 1;
}
