// The live channel panels against the instrument simulator at 9600 baud: the threshold-setting
// panel on 32 and 1024 channels and the virtual front panel on 32 and 128 channels, each
// monitoring for a while. Prints the scans per second, the latency from the last byte of the
// reply that changed a channel to the painted label or lamp (goal under 20 ms), the CPU time per
// scan and the program's CPU share while monitoring (goal under 5 % of a core).
//   instrument_panels_bench [seconds per run]   (60 by default)
#include "InstrumentUi.h"
#include "LedShape.h"
#include "frmSetThreshold.h"
#include "frmVirtualFrontPanel.h"

#include "frmPeripherals.h"
#include "modIO.h"
#include "modMain.h"

#include "Services.h"
#include "updown/widgets/UpDown.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <QFile>
#include <QLabel>
#include <QMap>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTime>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>
#include <vector>

namespace {

constexpr int kEventEvery = 10; // polls between two changes of a watched channel
constexpr int kStampSlackMs = 10;

double cpuMilliseconds()
{
    timespec ts {};
    ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

int nowMs() { return QTime::currentTime().msecsSinceStartOfDay(); }

class QuietBoxes : public services::IMessageService
{
public:
    services::MsgResult show(const services::MessageBox &box) override
    {
        std::fprintf(stderr, "message: %s\n", qPrintable(box.text));
        return services::DefaultAnswer(box.buttons, box.defaultButton);
    }
};

// Notes the time of every paint of a watched widget at which what it shows has changed.
class PaintWatch : public QObject
{
public:
    std::function<QString(QObject *)> state;
    QMap<QObject *, QString> last;
    std::vector<std::pair<int, QString>> changes; // (time of day in ms, widget/state)

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            const QString s = state(watched);
            if (last.value(watched) != s) {
                last[watched] = s;
                changes.emplace_back(nowMs(), watched->objectName() + QLatin1Char('=') + s);
            }
        }
        return false;
    }
};

// The end of each poll's reply in the simulator's log: time of day in ms of its last byte,
// by poll number (1 the search's probe).
QMap<int, int> replyEnds(const QString &log)
{
    static const QRegularExpression line(
        QStringLiteral("^(\\d\\d):(\\d\\d):(\\d\\d)\\.(\\d{3}) COM3 ([<>]) "));
    QMap<int, int> ends;
    int poll = 0;
    for (const QString &l : log.split(QLatin1Char('\n'))) {
        const auto m = line.match(l);
        if (!m.hasMatch())
            continue;
        const int ms = ((m.captured(1).toInt() * 60 + m.captured(2).toInt()) * 60
                           + m.captured(3).toInt())
                * 1000
            + m.captured(4).toInt();
        if (m.captured(5) == QLatin1String("<"))
            ++poll;
        else
            ends[poll] = ms;
    }
    return ends;
}

struct Figures
{
    double scansPerSecond = 0;
    std::vector<int> latencies;
    double cpuPerScanMs = 0;
    double cpuShare = 0;
};

void print(const char *name, const Figures &f)
{
    std::vector<int> l = f.latencies;
    std::sort(l.begin(), l.end());
    const auto at = [&](double q) { return l.empty() ? -1 : l[static_cast<std::size_t>(q * (l.size() - 1))]; };
    std::printf("%-26s %6.2f scans/s  latency ms: median %3d  p95 %3d  max %3d (%zu changes)  "
                "CPU %.2f ms/scan  CPU share %.2f %%\n",
        name, f.scansPerSecond, at(0.5), at(0.95), l.empty() ? -1 : l.back(), l.size(),
        f.cpuPerScanMs, f.cpuShare * 100.0);
    std::fflush(stdout);
}

// Starts the simulator on a detector whose watched channels change every kEventEvery polls.
bool startSimulator(QProcess &sim, QTemporaryDir &root, int channels, const QByteArray &rules)
{
    QFile script(root.filePath(QStringLiteral("script.txt")));
    script.open(QIODevice::WriteOnly);
    script.write("detector COM3 channels " + QByteArray::number(channels) + "\n" + rules);
    script.close();
    QFile::remove(root.filePath(QStringLiteral("bytes.log")));
    sim.start(QCoreApplication::applicationDirPath() + QStringLiteral("/instrument-sim"),
        { QStringLiteral("--script"), script.fileName(), QStringLiteral("--ports"),
            root.filePath(QStringLiteral("ComPorts.ini")), QStringLiteral("--log"),
            root.filePath(QStringLiteral("bytes.log")) });
    QByteArray out;
    while (!out.contains("ready\n")) {
        if (!sim.waitForReadyRead(5000))
            return false;
        out += sim.readAllStandardOutput();
    }
    modIO::gbComPortsFound = modIO::okEnumComPorts();
    return true;
}

// Monitors for the given time after Start and works out the figures. expected(poll) names the
// painted change that poll's reply must bring ("" for none).
Figures monitor(ChannelPanel &panel, PaintWatch &watch, QTemporaryDir &root, int seconds,
    const std::function<QString(int)> &expected)
{
    panel.btnStartStop->click(); // the search: probe, reset and its 1 s
    const int firstPoll = 3;
    const double cpu0 = cpuMilliseconds();
    QElapsedTimer wall;
    wall.start();
    QEventLoop loop;
    QTimer::singleShot(seconds * 1000, &loop, &QEventLoop::quit);
    loop.exec();
    const double cpu = cpuMilliseconds() - cpu0;
    const double elapsed = wall.elapsed();
    const int endMs = nowMs();
    panel.btnStartStop->click();

    QFile logFile(root.filePath(QStringLiteral("bytes.log")));
    logFile.open(QIODevice::ReadOnly);
    const QMap<int, int> ends = replyEnds(QString::fromLatin1(logFile.readAll()));
    Figures f;
    const int scans = ends.isEmpty() ? 0 : ends.lastKey() - firstPoll + 1;
    f.scansPerSecond = scans / (elapsed / 1000.0);
    f.cpuPerScanMs = scans > 0 ? cpu / scans : 0;
    f.cpuShare = cpu / elapsed;
    for (auto it = ends.begin(); it != ends.end(); ++it) {
        const QString change = expected(it.key());
        // A reply that came as monitoring ended may never have been shown.
        if (change.isEmpty() || it.value() > endMs - 500)
            continue;
        // The simulator stamps a line of bytes once they are written, so the program can show
        // them within the same few milliseconds: such a paint counts as 0 ms.
        for (const auto &[ms, what] : watch.changes)
            if (what == change && ms >= it.value() - kStampSlackMs) {
                f.latencies.push_back(std::max(0, ms - it.value()));
                break;
            }
    }
    return f;
}

Figures threshold(QTemporaryDir &root, int channels, int seconds)
{
    // The watched channel, the last, is open for kEventEvery/2 polls of every kEventEvery.
    QByteArray rules;
    const int polls = seconds * 12 + 40;
    for (int p = kEventEvery; p < polls; p += kEventEvery)
        rules += "COM3 poll " + QByteArray::number(p) + "-" + QByteArray::number(p + kEventEvery / 2 - 1)
            + " open " + QByteArray::number(channels) + "\n";
    QProcess sim;
    if (!startSimulator(sim, root, channels, rules))
        return {};
    frmSetThreshold panel;
    panel.show();
    panel.UpDownEDChannels->setValue(channels - 32);
    if (channels > 32)
        panel.UpDownEDChannels->stepUp();
    panel.UpDownChannelNumber->setValue(channels - 1);
    panel.UpDownChannelNumber->stepUp();
    PaintWatch watch;
    watch.state = [&](QObject *) { return panel.lblChannelStatus->text(); };
    panel.lblChannelStatus->installEventFilter(&watch);
    const Figures f = monitor(panel, watch, root, seconds, [](int poll) {
        if (poll >= kEventEvery && poll % kEventEvery == 0)
            return QStringLiteral("lblChannelStatus=Tripped / Open Circuit");
        if (poll > kEventEvery && poll % kEventEvery == kEventEvery / 2)
            return QStringLiteral("lblChannelStatus=Set / Closed Circuit");
        return QString();
    });
    panel.btnClose->click();
    sim.terminate();
    sim.waitForFinished();
    return f;
}

Figures frontPanel(QTemporaryDir &root, int channels, int seconds)
{
    // A single-poll event on a channel of its own every kEventEvery polls: its lamp latches.
    QByteArray rules;
    for (int j = 1; j <= channels; ++j)
        rules += "COM3 poll " + QByteArray::number(j * kEventEvery) + " open "
            + QByteArray::number(j) + "\n";
    QProcess sim;
    if (!startSimulator(sim, root, channels, rules))
        return {};
    modMain::gsSetupFile.clear();
    frmVirtualFrontPanel panel;
    panel.show();
    if (channels > 32) {
        panel.UpDownEDChannels->setValue(channels - 32);
        panel.UpDownEDChannels->stepUp();
    }
    PaintWatch watch;
    watch.state = [](QObject *o) {
        return static_cast<LedShape *>(o)->FillColor() == 0x0000FF ? QStringLiteral("red")
                                                                   : QStringLiteral("off");
    };
    for (LedShape *led : panel.ShapeChannelLed)
        led->installEventFilter(&watch);
    const Figures f = monitor(panel, watch, root, seconds, [channels](int poll) {
        if (poll % kEventEvery != 0 || poll / kEventEvery > channels)
            return QString();
        return QStringLiteral("ShapeChannelLed_%1=red").arg(poll / kEventEvery - 1);
    });
    panel.btnClose->click();
    sim.terminate();
    sim.waitForFinished();
    return f;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int seconds = argc > 1 ? std::max(5, std::atoi(argv[1])) : 60;
    QTemporaryDir root;
    qputenv("CYCLOMON_DATA_ROOT", root.path().toUtf8());
    modMain::InitProgramFolders();
    QuietBoxes boxes;
    services::setMessages(&boxes);

    std::printf("%d s of monitoring each, detector at 9600 baud (goals: latency under 20 ms, "
                "CPU share under 5 %%)\n",
        seconds);
    print("threshold, 32 channels", threshold(root, 32, seconds));
    print("threshold, 1024 channels", threshold(root, 1024, seconds));
    print("front panel, 32 channels", frontPanel(root, 32, seconds));
    print("front panel, 128 channels", frontPanel(root, 128, seconds));
    return 0;
}
