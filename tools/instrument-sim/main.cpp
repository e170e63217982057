// The instrument simulator: plays event detectors, the temperature/actuator module and the drop
// tester on pseudo-terminals, as a script file says, so the programs talk to real serial devices
// without the instruments. See tools/README.md.
#include "Instruments.h"
#include "Script.h"

#include <QCoreApplication>
#include <QFile>
#include <QSaveFile>
#include <QStringList>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <poll.h>
#include <vector>

namespace {

volatile std::sig_atomic_t g_stop = 0;

void onSignal(int) { g_stop = 1; }

int usage()
{
    std::fprintf(stderr, "usage: instrument-sim --script FILE --ports COMPORTS.INI [--log FILE]\n");
    return 2;
}

// Writes the COM map: every instrument's pseudo-terminal, every other number empty.
bool writeComPorts(
    const QString &path, const std::vector<std::unique_ptr<sim::Instrument>> &instruments)
{
    QByteArray text = "[ComPorts]\r\n";
    for (int16_t com = 1; com <= 16; ++com) {
        QByteArray device;
        for (const auto &i : instruments)
            if (i->spec().port == com)
                device = i->port().slavePath().toLocal8Bit();
        text += "COM" + QByteArray::number(com) + "=" + device + "\r\n";
    }
    QSaveFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(text) == text.size() && f.commit();
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    QString scriptPath, portsPath, logPath;
    for (int i = 1; i + 1 < args.size(); i += 2) {
        if (args[i] == QLatin1String("--script"))
            scriptPath = args[i + 1];
        else if (args[i] == QLatin1String("--ports"))
            portsPath = args[i + 1];
        else if (args[i] == QLatin1String("--log"))
            logPath = args[i + 1];
        else
            return usage();
    }
    if (scriptPath.isEmpty() || portsPath.isEmpty() || args.size() % 2 == 0)
        return usage();

    sim::Script script;
    QString error;
    if (!sim::Script::load(scriptPath, script, error)) {
        std::fprintf(stderr, "instrument-sim: %s\n", error.toUtf8().constData());
        return 2;
    }
    sim::ByteLog log;
    if (!logPath.isEmpty() && !log.open(logPath)) {
        std::fprintf(
            stderr, "instrument-sim: cannot write the log %s\n", logPath.toUtf8().constData());
        return 2;
    }

    const double start = sim::monotonicNow();
    std::vector<std::unique_ptr<sim::Instrument>> instruments;
    for (const auto &spec : script.instruments) {
        instruments.push_back(sim::Instrument::make(spec, log, start));
        if (!instruments.back()->port().create(error)) {
            std::fprintf(stderr, "instrument-sim: %s\n", error.toUtf8().constData());
            return 1;
        }
    }
    if (!writeComPorts(portsPath, instruments)) {
        std::fprintf(stderr, "instrument-sim: cannot write %s\n", portsPath.toUtf8().constData());
        return 1;
    }

    // Signals end the run; they are let through only while the loop sleeps.
    sigset_t blocked, waiting;
    sigemptyset(&blocked);
    sigaddset(&blocked, SIGTERM);
    sigaddset(&blocked, SIGINT);
    sigprocmask(SIG_BLOCK, &blocked, &waiting);
    struct sigaction sa
    {
    };
    sa.sa_handler = onSignal;
    sigaction(SIGTERM, &sa, nullptr);
    sigaction(SIGINT, &sa, nullptr);

    for (const auto &i : instruments)
        std::printf("COM%d %s\n", i->spec().port, i->port().slavePath().toLocal8Bit().constData());
    std::printf("ready\n");
    std::fflush(stdout);

    std::vector<pollfd> fds(instruments.size());
    while (!g_stop) {
        double next = -1;
        for (std::size_t k = 0; k < instruments.size(); ++k) {
            fds[k] = pollfd { instruments[k]->port().masterFd(), POLLIN, 0 };
            const double due = instruments[k]->port().nextDue();
            if (due >= 0 && (next < 0 || due < next))
                next = due;
        }
        double wait = next < 0 ? 1.0 : next - sim::monotonicNow();
        if (wait < 0)
            wait = 0;
        if (wait > 1.0)
            wait = 1.0;
        timespec ts { static_cast<time_t>(wait),
            static_cast<long>((wait - static_cast<time_t>(wait)) * 1e9) };
        const int ready = ::ppoll(fds.data(), fds.size(), &ts, &waiting);
        if (ready < 0 && errno != EINTR)
            break;
        const double now = sim::monotonicNow();
        for (std::size_t k = 0; k < instruments.size(); ++k)
            if (ready > 0 && (fds[k].revents & POLLIN)) {
                const QByteArray got = instruments[k]->port().receive();
                if (!got.isEmpty())
                    instruments[k]->received(got, now);
            }
        for (auto &i : instruments)
            i->port().pump(sim::monotonicNow());
    }
    return 0;
}
