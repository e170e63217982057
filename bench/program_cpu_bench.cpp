// The whole Cyclomon program running a 1024-channel demo test at 1 s polls and 300 s cycles on
// the real clock, with its main window, its live grid and its 10 ms tick: the share of a core
// its process takes, from the operating system's own count of the process's CPU time, once the
// test has run for a while. Needs a display: run it under xvfb-run. Prints figures; it checks
// nothing.
//   program_cpu_bench [seconds measured] [seconds before]   (300 and 30 by default)
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>

namespace {

// The process's CPU time (user and system) in seconds, from /proc.
double cpuSecondsOf(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return -1.0;
    const QByteArray text = stat.readAll();
    // The fields after the command's closing parenthesis: state is field 3, utime 14, stime 15.
    const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
    if (fields.size() < 13)
        return -1.0;
    return (fields[11].toDouble() + fields[12].toDouble()) / static_cast<double>(::sysconf(_SC_CLK_TCK));
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const double measured = argc > 1 ? std::atof(argv[1]) : 300.0;
    const double before = argc > 2 ? std::atof(argv[2]) : 30.0;
    QTemporaryDir root;
    const QString testDir = root.filePath(QStringLiteral("Data/Bench"));
    QDir().mkpath(testDir);
    QFile setup(testDir + QStringLiteral("/Bench.dst"));
    setup.open(QIODevice::WriteOnly);
    setup.write("[General]\r\nCyclePeriod=300\r\nPollPeriod=1\r\nNumChannels=1024\r\nCycleFileInterval=0\r\n"
                "EventDetComPort=1\r\nIPCType=0\r\nDemoMode=True\r\n[TempModule]\r\nUseTempMod=0\r\n"
                "[ShockTest]\r\nShockTestEnabled=False\r\n[Cycle Info]\r\nElapsedDataCycles=0\r\n");
    setup.close();

    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("CYCLOMON_DATA_ROOT"), root.path());
    program.setProcessEnvironment(environment);
    program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    program.setStandardOutputFile(QProcess::nullDevice());
    program.start(QCoreApplication::applicationDirPath() + QStringLiteral("/cyclomon"), { setup.fileName() });
    if (!program.waitForStarted(10000)) {
        std::fprintf(stderr, "cyclomon did not start\n");
        return 1;
    }
    // The start-up (splash, test start) and the first polls are left out.
    QThread::msleep(static_cast<unsigned long>(before * 1000));
    const double cpu0 = cpuSecondsOf(program.processId());
    QElapsedTimer wall;
    wall.start();
    QThread::msleep(static_cast<unsigned long>(measured * 1000));
    const double cpu = cpuSecondsOf(program.processId()) - cpu0;
    const double seconds = wall.nsecsElapsed() / 1e9;
    const bool running = program.state() == QProcess::Running && cpu0 >= 0.0;
    program.kill();
    program.waitForFinished(5000);

    std::printf("test:       1024 channels in demo mode, 1 s polls, 300 s cycles, the whole program\n");
    std::printf("measured:   %.1f s of the real clock, from %.0f s after the program's start\n", seconds, before);
    std::printf("cpu time:   %.2f s\n", cpu);
    std::printf("cpu share:  %.3f %% of a core (goal below 1 %%)%s\n", 100.0 * cpu / seconds,
                running ? "" : " (THE PROGRAM HAD ENDED)");
    return running ? 0 : 1;
}
