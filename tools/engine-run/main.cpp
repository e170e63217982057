// Runs a test on the virtual clock in a process of its own, with no windows: opens the setup
// file, starts the test (a restart when it has completed cycles) and ticks the main loop until
// the cycles asked for are complete. For tests that need a whole engine in another process, such
// as killing it at random moments.
//
//   engine-run <setup file> <cycles> [--seed <n>] [--cycle-seed <n>] [--start <yyyy-MM-ddTHH:mm:ss>]
//              [--kill-at-write <n>] [--start-only]
//
// Prints "cycle <n>" (the setup's completed data cycles) after every data cycle and every
// message box text as "message: <text>" on standard error. Exit status 0 when the cycles are
// complete, 1 when the test could not be opened or started, 2 when it stopped before.
//
// --cycle-seed draws the demo events from the seed and the data cycle in progress, so a cycle
// run again after a kill has the events it had before. --kill-at-write prints "written <step>"
// for each step the records and the start write, and kills the process with SIGKILL right after
// the n-th. --start-only ends the process after the start, as a kill there would.

#include "modMain.h"
#include "modOps.h"
#include "modTest.h"
#include "testing/EngineRun.h"

#include "Services.h"
#include "clock/Clock.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QStringList>

#include <csignal>
#include <cstdio>
#include <memory>

namespace {

// Message boxes go to standard error and take their default answer.
class PrintedMessages : public services::IMessageService
{
public:
    services::MsgResult show(const services::MessageBox &box) override
    {
        std::fprintf(stderr, "message: %s\n", qPrintable(QString(box.text).replace('\r', ' ')));
        std::fflush(stderr);
        return services::DefaultAnswer(box.buttons, box.defaultButton);
    }
};

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 3) {
        std::fprintf(stderr, "usage: engine-run <setup file> <cycles> [--seed <n>] [--start <date-time>]\n");
        return 1;
    }
    const QString setupFile = args[1];
    const int32_t cycles = args[2].toInt();
    uint32_t seed = 1;
    QDateTime start = QDateTime::currentDateTime();
    bool cycleSeeded = false;
    uint32_t cycleSeed = 0;
    int killAtWrite = 0;
    bool startOnly = false;
    for (int i = 3; i < args.size(); ++i) {
        const bool valued = i + 1 < args.size();
        if (args[i] == QLatin1String("--start-only"))
            startOnly = true;
        else if (args[i] == QLatin1String("--seed") && valued)
            seed = args[++i].toUInt();
        else if (args[i] == QLatin1String("--cycle-seed") && valued) {
            cycleSeeded = true;
            cycleSeed = args[++i].toUInt();
        } else if (args[i] == QLatin1String("--start") && valued)
            start = QDateTime::fromString(args[++i], Qt::ISODate);
        else if (args[i] == QLatin1String("--kill-at-write") && valued)
            killAtWrite = args[++i].toInt();
    }
    if (killAtWrite > 0) {
        auto writes = std::make_shared<int>(0);
        modTest::SetWriteObserver([writes, killAtWrite](const QString &step) {
            std::printf("written %s\n", qPrintable(step));
            std::fflush(stdout);
            if (++*writes == killAtWrite)
                ::raise(SIGKILL);
        });
    }

    PrintedMessages messages;
    services::setMessages(&messages);
    platform::VirtualClock clock(platform::toDateValue(start));
    testing_support::EngineRun run(clock);
    modMain::InitProgramFolders();
    modOps::Randomize(seed);
    if (cycleSeeded)
        modOps::SetRandomSource(testing_support::CycleSeededRandom(cycleSeed));
    if (!run.open(setupFile) || !run.start())
        return 1;
    if (startOnly)
        return 0;
    for (int32_t done = 0; done < cycles; ++done) {
        if (run.runCycles(1) != 1)
            return 2;
        std::printf("cycle %d\n", modMain::gCycleInfo.ElapsedDataCycles);
        std::fflush(stdout);
    }
    modTest::StopTest();
    return 0;
}
