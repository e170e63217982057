// The crash test at length: demo tests in a helper process (engine-run, on the virtual clock)
// killed with SIGKILL at random moments and right after random steps of the records and of the
// start, and started again after each kill. After every start the test's files are compared with
// those of the same demo test run without a kill. Prints the kills by the step before them, the
// starts refused, the channels failed falsely, the failure-window events lost, the replaced files
// found torn, the cycles (or records, rows) lost or counted twice and the temporary files left.
//   engine_crash_bench [kills] [seed]   (1000 and 1 by default)
#include "testing/CrashTrials.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int kills = argc > 1 ? std::atoi(argv[1]) : 1000;
    const auto seed = static_cast<uint32_t>(argc > 2 ? std::atoi(argv[2]) : 1);
    QTemporaryDir root;
    qputenv("CYCLOMON_DATA_ROOT", root.path().toUtf8());

    testing_support::CrashTrials trials(QCoreApplication::applicationDirPath() + "/engine-run", root.path(), seed);
    if (!trials.prepare()) {
        std::fprintf(stderr, "the data folder could not be made\n");
        return 1;
    }
    QElapsedTimer wall;
    wall.start();
    const testing_support::CrashTally tally = trials.run(kills);
    std::printf("kills:              %d (64-channel demo tests, 12 s cycles on the virtual clock)\n", tally.trials);
    for (auto it = tally.stages.begin(); it != tally.stages.end(); ++it)
        std::printf("  %-40s %d\n", qPrintable(it.key()), it.value());
    std::printf("tests:              %d (each to a tally of 90 on some channel)\n", tally.tests);
    std::printf("starts refused:     %d (goal 0)\n", tally.refused);
    std::printf("false failures:     %d (goal 0)\n", tally.falseFailures);
    std::printf("lost window events: %d (goal 0)\n", tally.lostWindowEvents);
    std::printf("torn files:         %d (goal 0)\n", tally.torn);
    std::printf("lost:               %d (goal 0)\n", tally.lost);
    std::printf("counted twice:      %d (goal 0)\n", tally.doubled);
    std::printf("temporary files:    %d (goal 0)\n", tally.temporaries);
    std::printf("wall time:          %.1f s\n", wall.elapsed() / 1000.0);
    for (const QString &problem : tally.problems)
        std::printf("  %s\n", qPrintable(problem));
    const bool clean = tally.refused == 0 && tally.falseFailures == 0 && tally.lostWindowEvents == 0 && tally.torn == 0
        && tally.lost == 0 && tally.doubled == 0 && tally.temporaries == 0 && tally.problems.isEmpty();
    return clean ? 0 : 1;
}
