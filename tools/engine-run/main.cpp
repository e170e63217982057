// Runs a test on the virtual clock in a process of its own, with no windows: opens the setup
// file, starts the test (a restart when it has completed cycles) and ticks the main loop until
// the cycles asked for are complete. For tests that need a whole engine in another process, such
// as killing it at random moments.
//
//   engine-run <setup file> <cycles> [--seed <n>] [--start <yyyy-MM-ddTHH:mm:ss>]
//
// Prints "cycle <n>" (the setup's completed data cycles) after every data cycle and every
// message box text as "message: <text>" on standard error. Exit status 0 when the cycles are
// complete, 1 when the test could not be opened or started, 2 when it stopped before.

#include "modMain.h"
#include "modOps.h"
#include "modTest.h"
#include "testing/EngineRun.h"

#include "Services.h"
#include "clock/Clock.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QStringList>

#include <cstdio>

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
    for (int i = 3; i + 1 < args.size(); i += 2) {
        if (args[i] == QLatin1String("--seed"))
            seed = args[i + 1].toUInt();
        else if (args[i] == QLatin1String("--start"))
            start = QDateTime::fromString(args[i + 1], Qt::ISODate);
    }

    PrintedMessages messages;
    services::setMessages(&messages);
    platform::VirtualClock clock(platform::toDateValue(start));
    testing_support::EngineRun run(clock);
    modMain::InitProgramFolders();
    modOps::Randomize(seed);
    if (!run.open(setupFile) || !run.start())
        return 1;
    for (int32_t done = 0; done < cycles; ++done) {
        if (run.runCycles(1) != 1)
            return 2;
        std::printf("cycle %d\n", modMain::gCycleInfo.ElapsedDataCycles);
        std::fflush(stdout);
    }
    modTest::StopTest();
    return 0;
}
