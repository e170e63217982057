#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <random>

namespace testing_support {

// What the kills of a crash run did to the test's files.
struct CrashTally
{
    int trials = 0;        // kills made
    int refused = 0;       // starts refused because the history was one cycle ahead of the setup
    int torn = 0;          // replaced files found cut short after a kill
    int lost = 0;          // cycles the setup file counts that the history or tally log lack
    int doubled = 0;       // cycles or events counted twice
    QStringList problems;  // one line for each fault found
};

// Runs a demo test in a helper process (engine-run, on the virtual clock) and kills it with
// SIGKILL at random moments, starting it again after each kill as the operator would. After every
// kill it checks that no replaced file is torn and that the history, the setup file's count and
// the tally log agree; a start refused because the kill fell between the history and the setup
// file is counted, and the count is corrected as Edit Test Data would before the next start.
class CrashTrials
{
public:
    // The helper program, and the data root of the test (the environment's data root).
    CrashTrials(const QString &engineRun, const QString &dataRoot, uint32_t seed);

    // Writes the setup file of a 64-channel demo test: a 12 s cycle of four polls.
    bool prepare();
    // Makes that many kills, then lets the test run two cycles to their end and checks the files
    // once more.
    CrashTally run(int kills);

    QString setupFile() const;

private:
    struct Files;
    // Runs the helper until it ends or is killed after `killAfterMs` (never when negative); its
    // exit status, or -1 when killed. Its standard error goes to `messages`, the milliseconds it
    // ran to `elapsedMs`.
    int runHelper(int32_t cycles, double killAfterMs, QString &messages, double *elapsedMs = nullptr);
    bool repairedRefusal(int status, const QString &messages, CrashTally &tally);
    void checkKillPoint(CrashTally &tally);
    void checkAgreement(const Files &files, CrashTally &tally, bool final);
    QString nextStart();

    QString m_engineRun;
    QString m_dataRoot;
    QString m_name = QStringLiteral("Crash");
    std::mt19937 m_random;
    uint32_t m_seed;
    double m_windowMs = 0.0;
    int m_startHours = 0;
};

} // namespace testing_support
