// The crash test at length: a demo test in a helper process (engine-run, on the virtual clock)
// killed with SIGKILL at random moments and started again after each kill. Prints the kills, the
// replaced files found torn, the starts refused because the kill fell between the history and the
// setup file, and the cycles lost or counted twice.
//   engine_crash_bench [kills] [seed]   (200 and 1 by default)
#include "testing/CrashTrials.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int kills = argc > 1 ? std::atoi(argv[1]) : 200;
    const auto seed = static_cast<uint32_t>(argc > 2 ? std::atoi(argv[2]) : 1);
    QTemporaryDir root;
    qputenv("CYCLOMON_DATA_ROOT", root.path().toUtf8());

    testing_support::CrashTrials trials(QCoreApplication::applicationDirPath() + "/engine-run", root.path(), seed);
    if (!trials.prepare()) {
        std::fprintf(stderr, "the setup file could not be written\n");
        return 1;
    }
    QElapsedTimer wall;
    wall.start();
    const testing_support::CrashTally tally = trials.run(kills);
    std::printf("kills:            %d (64-channel demo test, 12 s cycles on the virtual clock)\n", tally.trials);
    std::printf("torn files:       %d (goal 0)\n", tally.torn);
    std::printf("starts refused:   %d (the history one cycle ahead of the setup file)\n", tally.refused);
    std::printf("cycles lost:      %d (goal 0)\n", tally.lost);
    std::printf("counted twice:    %d (goal 0)\n", tally.doubled);
    std::printf("wall time:        %.1f s\n", wall.elapsed() / 1000.0);
    for (const QString &problem : tally.problems)
        std::printf("  %s\n", qPrintable(problem));
    return tally.torn == 0 && tally.lost == 0 && tally.doubled == 0 && tally.problems.isEmpty() ? 0 : 1;
}
