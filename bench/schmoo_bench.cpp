// Benchmark of the main window: the event grid's refresh at 1024 channels (milliseconds per
// refresh, every channel with events), and the time from `cyclomon <test>` to its first poll of
// the simulated detector, less the waits the start documents. Prints figures; checks nothing.
//
//   schmoo_bench                 both figures (the second needs cyclomon and instrument-sim
//                                beside this program, as the build puts them)
//   BENCH_REFRESHES=n            refreshes to time (2000)

#include "Form.h"
#include "OperatorUi.h"
#include "frmSchmoo.h"

#include "modMain.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>

#include <cstdio>
#include <random>

namespace {

void gridRefresh()
{
    const int refreshes = qEnvironmentVariableIntValue("BENCH_REFRESHES") > 0
        ? qEnvironmentVariableIntValue("BENCH_REFRESHES")
        : 2000;
    modMain::gTestSetup.NumChannels = 1024;
    modMain::gTestSetup.PollsPerCycle = 100;
    modMain::gTestSetup.UseTempMod = 1;
    modUI::InstallOperatorUi();
    frmSchmoo &window = Form<frmSchmoo>::get();
    window.UpDownScroll();
    window.show();
    QApplication::processEvents();
    VbArray<int32_t> counts(1, 1024);
    std::mt19937 random(7);
    std::uniform_int_distribution<int> events(0, 20);
    for (int ch = 1; ch <= 1024; ++ch)
        counts(ch) = events(random);
    QElapsedTimer rebuild;
    rebuild.start();
    for (int i = 0; i < refreshes; ++i) {
        counts(1 + i % 1024) += 1;
        window.DisplayData(counts, static_cast<int16_t>(1 + i % 100), 23.5f);
    }
    std::printf("grid refresh, 1024 channels, rebuild only: %.3f ms a refresh\n",
        rebuild.nsecsElapsed() / 1e6 / refreshes);
    QElapsedTimer timer;
    double worst = 0.0;
    timer.start();
    for (int i = 0; i < refreshes; ++i) {
        QElapsedTimer one;
        one.start();
        counts(1 + i % 1024) += 1;
        window.DisplayData(counts, static_cast<int16_t>(1 + i % 100), 23.5f);
        // The repaint the event loop would make after the tick.
        window.repaint();
        worst = std::max(worst, one.nsecsElapsed() / 1e6);
    }
    const double total = timer.nsecsElapsed() / 1e6;
    std::printf("grid refresh, 1024 channels, rebuild and repaint: %.3f ms a refresh (worst %.3f ms, %d refreshes)\n",
        total / refreshes, worst, refreshes);
}

// Seconds since midnight of a simulator log line's time ("15:06:23.117 COM3 < F9").
double logTime(const QString &line)
{
    const QTime t = QTime::fromString(line.left(12), QStringLiteral("HH:mm:ss.zzz"));
    return t.msecsSinceStartOfDay() / 1000.0;
}

void timeToFirstPoll()
{
    const QString bin = QCoreApplication::applicationDirPath();
    const QString cyclomon = bin + QStringLiteral("/cyclomon");
    const QString simulator = bin + QStringLiteral("/instrument-sim");
    if (!QFile::exists(cyclomon) || !QFile::exists(simulator)) {
        std::printf("time to first poll: cyclomon or instrument-sim not found beside the benchmark\n");
        return;
    }
    QTemporaryDir root;
    QDir().mkpath(root.filePath(QStringLiteral("Data/Bench")));
    const QString setup = root.filePath(QStringLiteral("Data/Bench/Bench.dst"));
    QFile f(setup);
    f.open(QIODevice::WriteOnly);
    f.write("[General]\r\nCyclePeriod=8\r\nPollPeriod=2\r\nNumChannels=1024\r\nEventDetComPort=3\r\n"
            "DemoMode=False\r\nIPCType=1\r\n[TempModule]\r\nUseTempMod=0\r\n[ShockTest]\r\n"
            "ShockTestEnabled=False\r\n[Cycle Info]\r\nElapsedDataCycles=0\r\n");
    f.close();
    QFile ini(root.filePath(QStringLiteral("Cyclomon.ini")));
    ini.open(QIODevice::WriteOnly);
    ini.write("[General]\r\nTips Status=False\r\nBackup Status=False\r\nUpdate Status=False\r\n");
    ini.close();
    const QString script = root.filePath(QStringLiteral("bench.sim"));
    QFile s(script);
    s.open(QIODevice::WriteOnly);
    s.write("detector COM3 channels 1024\n");
    s.close();
    const QString bytes = root.filePath(QStringLiteral("bytes.log"));
    QProcess sim;
    sim.start(simulator, { QStringLiteral("--script"), script, QStringLiteral("--ports"),
                             root.filePath(QStringLiteral("ComPorts.ini")), QStringLiteral("--log"), bytes });
    QByteArray out;
    while (!out.contains("ready\n") && sim.waitForReadyRead(5000))
        out += sim.readAllStandardOutput();

    QProcess program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("CYCLOMON_DATA_ROOT"), root.path());
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    program.setProcessEnvironment(env);
    const double started = QTime::currentTime().msecsSinceStartOfDay() / 1000.0;
    program.start(cyclomon, { setup });
    program.waitForStarted(5000);
    // Polls that come after the start's log line "Test Started." are the test's; the probes of
    // the instrument search come before it. The first test poll is the one after the probes.
    double firstPoll = 0.0;
    int probes = 0;
    for (int waited = 0; waited < 60000 && firstPoll == 0.0; waited += 100) {
        QThread::msleep(100);
        QFile log(bytes);
        if (!log.open(QIODevice::ReadOnly))
            continue;
        const QString text = QString::fromLatin1(log.readAll());
        QFile testLog(root.filePath(QStringLiteral("TestLogs/TestLog.txt")));
        if (!testLog.open(QIODevice::ReadOnly) || !testLog.readAll().contains("Back from okOpenComPorts TestInit with success"))
            continue;
        const QStringList polls = text.split(QLatin1Char('\n')).filter(QStringLiteral("# poll"));
        // The search's probes and the reset are done by now; the next poll is the test's.
        if (probes == 0)
            probes = static_cast<int>(polls.size());
        if (polls.size() > probes)
            firstPoll = logTime(polls[probes]);
    }
    program.terminate();
    program.waitForFinished(5000);
    sim.terminate();
    sim.waitForFinished(3000);
    if (firstPoll == 0.0) {
        std::printf("time to first poll: no poll seen\n");
        return;
    }
    // The start's documented waits: the splash's 3.0 s, the start's two 1.0 s pauses, and one
    // poll period before the first poll. What is left is loading, the instrument search (its
    // probes wait for the detector's reply) and the detector's reset.
    const double waits = 3.0 + 1.0 + 1.0 + 2.0;
    const double total = firstPoll - started;
    std::printf("cyclomon <test> to first poll: %.3f s in all, %d probe(s); less the documented "
                "waits (%.1f s): %.3f s\n",
        total, probes, waits, total - waits);
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir root;
    qputenv("CYCLOMON_DATA_ROOT", root.path().toUtf8());
    modMain::InitProgramFolders();
    gridRefresh();
    timeToFirstPoll();
    return 0;
}
