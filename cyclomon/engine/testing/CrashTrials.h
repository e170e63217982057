#pragma once

#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <random>

namespace testing_support {

// What the kills of a crash run did to the test's files.
struct CrashTally
{
    int trials = 0;           // kills made
    int refused = 0;          // starts refused (the history ahead of the setup file)
    int falseFailures = 0;    // channels failed after a restart that the unkilled run has not failed
    int lostWindowEvents = 0; // failure-window events of the unkilled run missing after a restart
    int torn = 0;             // replaced files found cut short after a kill
    int lost = 0;             // cycles, records or rows of the unkilled run missing after a restart
    int doubled = 0;          // cycles, records, rows or window events counted twice
    int temporaries = 0;      // temporary files and kept sets left in the folder after a start
    int tests = 0;            // tests run, each to near a hundred events on some channel
    QMap<QString, int> stages; // kills by the step written last before them
    QStringList problems;     // one line for each fault found
};

// Runs demo tests in a helper process (engine-run, on the virtual clock) and kills it with SIGKILL
// at random moments or right after a random step of the records or of a start, starting it
// again after each kill as the operator would. After every kill it checks that no replaced file
// is torn; after the start that follows, that every data file of the test is what an unkilled
// run of the same demo test (whose events depend only on the data cycle) has at the cycle the
// setup file counts: the history's blocks, the cycle file's records, the tally log's rows and
// failure marks, the event file's windows and marks, the schmoo file and the snapshot, dates
// apart. A refused start is counted, and the count corrected as Edit Test Data would. A test
// ends when one of its channels nears 100 events, past which the history no longer lists it;
// the next test uses the other criterion.
class CrashTrials
{
public:
    // The helper program, and the data root of the tests (the environment's data root).
    CrashTrials(const QString &engineRun, const QString &dataRoot, uint32_t seed);
    ~CrashTrials();

    // Makes the data folder; False when it cannot be made.
    bool prepare();
    // Makes that many kills, then lets the last test run two cycles to their end and checks its
    // files once more.
    CrashTally run(int kills);

    QString setupFile() const;

private:
    struct Files;
    class Reference;
    struct Helper
    {
        int status = 0;         // exit status, -1 when killed, -2 when it did not start
        QString messages;       // its standard error
        QString lastWritten;    // the last step it wrote
        int written = 0;        // the steps it wrote
        double elapsedMs = 0.0; // the time it ran
    };
    // Runs the helper for that many cycles (0 with startOnly: the start alone); kills it after
    // killAfterMs (never when negative), or it kills itself after its killAtWrite-th step.
    Helper runHelper(int32_t cycles, double killAfterMs, int killAtWrite, bool startOnly = false);
    void beginTest();
    bool repairedRefusal(const Helper &helper, CrashTally &tally);
    void checkKillPoint(CrashTally &tally);
    void checkRestart(CrashTally &tally, const QString &when);
    void countKill(const Helper &helper, CrashTally &tally, const QString &timed);
    QString folder() const;

    QString m_engineRun;
    QString m_dataRoot;
    QString m_name;
    std::mt19937 m_random;
    uint32_t m_seed;
    int m_test = 0;
    double m_windowMs = 0.0;
    int m_writesPerRun = 0;
    int m_startHours = 0;
    std::unique_ptr<Reference> m_reference;
    QSet<QString> m_seen; // the faults counted, each once
};

} // namespace testing_support
