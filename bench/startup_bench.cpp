// Cyclomon's start on the demo test, from the program's start to the first test poll, as
// scripts/demo.sh starts it (the demo test named on the command line, a data root of its own):
// the whole time, the waits the program makes (the splash's 3.0 s, the test start's waits, the
// poll period before the first poll), and what lies between them. Prints figures; it checks
// nothing.
//   startup_bench [runs]   (3 by default; each run is a process of its own, the first a first
//                           start, the others finding the data root and the desktop's entries
//                           of the runs before)
//
// The start routine runs as the program runs it. The waits are seen through the clock that every
// wait reads; the splash and the main window through their show and hide events; the first poll
// as the moment the test's elapsed hours begin; the steps of the start that have no window of
// their own are timed again one by one after the first poll.

#include "modMain_Start.h"

#include "modIO.h"
#include "modMain.h"
#include "modTest.h"

#include "Services.h"
#include "clock/Clock.h"
#include "modFileAssoc.h"
#include "ui/ShutdownRequest.h"
#include "ui/WidgetServices.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <ctime>
#include <unistd.h>
#include <vector>

namespace {

QElapsedTimer gSinceMain;

double nowMs()
{
    return gSinceMain.nsecsElapsed() / 1e6;
}

// Milliseconds from the process's start to main(), from the kernel's start time of the process.
double processStartMs()
{
    QFile stat(QStringLiteral("/proc/self/stat"));
    if (!stat.open(QIODevice::ReadOnly))
        return -1.0;
    const QByteArray text = stat.readAll();
    const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
    if (fields.size() < 20)
        return -1.0;
    const double startTicks = fields[19].toDouble(); // field 22 of the whole line
    timespec boot {};
    ::clock_gettime(CLOCK_BOOTTIME, &boot);
    const double nowSinceBoot = boot.tv_sec * 1e3 + boot.tv_nsec / 1e6;
    return nowSinceBoot - startTicks * 1e3 / double(::sysconf(_SC_CLK_TCK));
}

struct Wait
{
    double startMs;
    double ms;
};

// The system clock, with every wait that yields to the message loop kept; waits that follow
// one another at once (a pause that yields more than once) count as one.
class RecordingClock : public platform::SystemClock
{
public:
    std::vector<Wait> waits;
    void yieldFor(double maxSeconds) override
    {
        const double start = nowMs();
        platform::SystemClock::yieldFor(maxSeconds);
        const double end = nowMs();
        if (!waits.empty() && start - (waits.back().startMs + waits.back().ms) < 1.0)
            waits.back().ms = end - waits.back().startMs;
        else
            waits.push_back({ start, end - start });
    }
};

// When the splash and the main window come and go.
class WindowWatch : public QObject
{
public:
    double splashShown = -1, splashHidden = -1, mainShown = -1;

protected:
    bool eventFilter(QObject *object, QEvent *event) override
    {
        if (event->type() != QEvent::Show && event->type() != QEvent::Hide)
            return false;
        const QString name = object->objectName();
        const bool show = event->type() == QEvent::Show;
        if (name == QLatin1String("frmAbout")) {
            if (show && splashShown < 0)
                splashShown = nowMs();
            else if (!show && splashHidden < 0)
                splashHidden = nowMs();
        } else if (name == QLatin1String("frmSchmoo") && show && mainShown < 0) {
            mainShown = nowMs();
        }
        return false;
    }
};

double sumOf(const std::vector<Wait> &waits, double from, double to)
{
    double sum = 0.0;
    for (const Wait &w : waits)
        if (w.startMs >= from && w.startMs < to)
            sum += w.ms;
    return sum;
}

template <typename Step>
double timed(Step step)
{
    const double start = nowMs();
    step();
    return nowMs() - start;
}

// One start in this process; prints its figures.
int runOnce(char **argv)
{
    const double beforeMain = processStartMs();
    gSinceMain.start();
    // The data root and the desktop's data folder that the runs share, as the demo's are kept
    // from one start to the next.
    const QString root = qEnvironmentVariable("CYCLOMON_DATA_ROOT");
    // The demo test in the data folder, as scripts/demo.sh puts it there on the first start,
    // named on the command line as the program is given it.
    const QString programFolder = QFileInfo(QFile::symLinkTarget(QStringLiteral("/proc/self/exe"))).path();
    const QString demoDir = root + QStringLiteral("/Data/Demo");
    QDir().mkpath(demoDir);
    if (!QFile::exists(demoDir + QStringLiteral("/Demo.dst")))
        QFile::copy(programFolder + QStringLiteral("/Demo/Demo.dst"), demoDir + QStringLiteral("/Demo.dst"));
    QByteArray test = (demoDir + QStringLiteral("/Demo.dst")).toLocal8Bit();
    char *programArgs[] = { argv[0], test.data(), nullptr };
    int programArgc = 2;

    const double appStart = nowMs();
    QApplication app(programArgc, programArgs);
    const double appMade = nowMs();

    auto &ctx = services::context();
    ctx.programName = QStringLiteral("Cyclomon");
    commonui::InstallWidgetServices();
    RecordingClock clock;
    platform::setClock(&clock);
    WindowWatch watch;
    app.installEventFilter(&watch);

    double timerOn = -1, firstPoll = -1;
    QTimer probe;
    probe.setInterval(1);
    QObject::connect(&probe, &QTimer::timeout, [&] {
        if (timerOn < 0 && modTest::IsTestRunning())
            timerOn = nowMs();
        float hours = 0;
        if (timerOn >= 0 && firstPoll < 0 && !modTest::GetElapsedHours(hours).isEmpty())
            firstPoll = nowMs();
        // The test stops between ticks, so that the program ends from its main loop.
        if (firstPoll >= 0 && !modTest::TickUnderWay()) {
            modTest::StartStopTimer(false);
            probe.stop();
            app.quit();
        }
    });
    probe.start();
    QTimer::singleShot(60000, &app, [&] { app.quit(); });

    const double mainStart = nowMs();
    if (!modMain::Main()) {
        std::printf("the start routine ended the program\n");
        return 1;
    }
    const double mainDone = nowMs();
    commonui::StartupDone();
    app.exec();
    if (firstPoll < 0) {
        std::printf("no poll within 60 s\n");
        return 1;
    }

    // The documented waits: the splash's 3.0 s (loading included), the test start's waits and
    // the poll period before the first poll.
    const double splashWait = sumOf(clock.waits, watch.splashShown, watch.splashHidden);
    const double startWaits = sumOf(clock.waits, watch.splashHidden, mainDone);
    const double pollPeriodMs = modMain::gTestSetup.PollPeriod * 1000.0;
    const double total = firstPoll + (beforeMain > 0 ? beforeMain : 0);
    const double documented = 3000.0 + startWaits + pollPeriodMs;
    const double loading = watch.splashHidden - watch.splashShown - splashWait;

    // The start's steps that have no window of their own, once more one by one.
    const double commandLine = timed([] { modIO::ProcessCommandLine(); });
    const double association = timed([] { modFileAssoc::CreateFileAssociations(); });
    const double log = timed([] { modIO::WriteTestLog(QStringLiteral("Cyclomon is starting..."), true); });
    const double ports = timed([] { modIO::okEnumComPorts(); });

    std::printf("program start to the first test poll:        %8.0f ms\n", total);
    std::printf("  documented waits (3.0 s splash, %4.0f ms of test start, %4.0f ms poll period): %6.0f ms\n",
                startWaits, pollPeriodMs, documented);
    std::printf("  beyond them:                                %8.0f ms\n", total - documented);
    std::printf("parts:\n");
    std::printf("  process start to main()                     %8.1f ms\n", beforeMain);
    std::printf("  QApplication                                %8.1f ms\n", appMade - appStart);
    std::printf("  start routine to the splash                 %8.1f ms\n", watch.splashShown - mainStart);
    std::printf("  splash: loading the windows                 %8.1f ms (within its 3.0 s)\n", loading);
    std::printf("  splash: its wait                            %8.1f ms\n", splashWait);
    std::printf("  splash hidden to the main window shown      %8.1f ms\n", watch.mainShown - watch.splashHidden);
    std::printf("  main window to the end of the start routine %8.1f ms, of it waits %.1f ms, work %.1f ms\n",
                mainDone - watch.mainShown, startWaits, mainDone - watch.mainShown - startWaits);
    for (const Wait &w : clock.waits)
        if (w.startMs >= watch.splashHidden && w.startMs < mainDone && w.ms >= 0.5)
            std::printf("    wait at %8.1f ms: %8.1f ms\n", w.startMs, w.ms);
    std::printf("    of the work, again one by one: command line %.1f ms, file association %.1f ms, "
                "program log %.1f ms, COM port listing %.1f ms\n",
                commandLine, association, log, ports);
    std::printf("  timer on to the first poll                  %8.1f ms (poll period %.0f ms)\n",
                firstPoll - (timerOn >= 0 ? timerOn : mainDone), pollPeriodMs);
    std::printf("  end of the start routine to the timer seen  %8.1f ms\n", timerOn - mainDone);
    std::fflush(stdout);
    platform::setClock(nullptr);
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc >= 2 && QByteArray(argv[1]) == "--once")
        return runOnce(argv);
    const int runs = argc >= 2 ? std::max(1, std::atoi(argv[1])) : 3;
    QTemporaryDir root;
    qputenv("CYCLOMON_DATA_ROOT", root.path().toLocal8Bit());
    qputenv("XDG_DATA_HOME", (root.path() + QStringLiteral("/xdg")).toLocal8Bit());
    for (int run = 0; run < runs; ++run) {
        std::printf("%s start:\n", run == 0 ? "first" : "next");
        std::fflush(stdout);
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedChannels);
        child.start(QString::fromLocal8Bit(argv[0]), { QStringLiteral("--once") });
        child.waitForFinished(-1);
    }
    return 0;
}
