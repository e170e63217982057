// Exchanges with a 1024-channel detector played by the instrument simulator at 9600 baud:
// prints the time the reply takes on the line, and the wall and CPU time of one exchange.
//   detector_exchange_bench [exchanges]   (1000 by default)
#include "frmPeripherals.h"
#include "modMain.h"
#include "modOps.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>
#include <ctime>

namespace {

double cpuMilliseconds()
{
    timespec ts {};
    ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int exchanges = argc > 1 ? std::atoi(argv[1]) : 1000;
    QTemporaryDir root;
    qputenv("CYCLOMON_DATA_ROOT", root.path().toUtf8());
    modMain::InitProgramFolders();

    QFile script(root.filePath("bench-script.txt"));
    script.open(QIODevice::WriteOnly);
    script.write("detector COM1 channels 1024\n");
    script.close();
    QProcess sim;
    sim.start(QCoreApplication::applicationDirPath() + "/instrument-sim",
        { "--script", script.fileName(), "--ports", root.filePath("ComPorts.ini") });
    QByteArray out;
    while (!out.contains("ready\n")) {
        if (!sim.waitForReadyRead(5000)) {
            std::fprintf(stderr, "the simulator did not start: %s\n",
                sim.readAllStandardError().constData());
            return 1;
        }
        out += sim.readAllStandardOutput();
    }

    platform::MSComm &com = frmPeripherals::instance().MSComm(2);
    com.setInputMode(platform::MSComm::comInputModeBinary);
    com.setCommPort(1);
    com.setPortOpen(true);

    constexpr int16_t n = 128;
    VbArray<int32_t> words(0, 128);
    int16_t failed = 0;
    for (int i = 0; i < 5; ++i)
        modOps::RecvBasic(0xF9, 1, n, words, failed);

    int failures = 0;
    QElapsedTimer wall;
    const double cpu0 = cpuMilliseconds();
    wall.start();
    for (int i = 0; i < exchanges; ++i) {
        modOps::RecvBasic(0xF9, 1, n, words, failed);
        failures += failed != 0;
    }
    const double wallMs = wall.nsecsElapsed() / 1e6 / exchanges;
    const double cpuMs = (cpuMilliseconds() - cpu0) / exchanges;
    const double lineMs = n * 10.0 / 9600.0 * 1000.0;

    sim.terminate();
    sim.waitForFinished(3000);

    std::printf("exchanges:       %d (1024 channels, %d reply bytes, 9600 baud)\n", exchanges, n);
    std::printf("line time:       %.2f ms per exchange\n", lineMs);
    std::printf(
        "wall time:       %.2f ms per exchange (%.2f ms over the line time; goal within 2 ms)\n",
        wallMs, wallMs - lineMs);
    std::printf("cpu time:        %.3f ms per exchange (%.2f %% of wall; goal below 1 %%)\n", cpuMs,
        100.0 * cpuMs / wallMs);
    std::printf("failed:          %d\n", failures);
    return failures == 0 ? 0 : 1;
}
