#pragma once

// A demo test killed right after one step of a data cycle's records, as the crash tests see a
// kill: the test folder is copied when the write observer is told of that step, and the run then
// goes on in the folder the copy left. Also the same test never killed, and every data file of
// the test with its dates masked, to compare the two.

#include "EngineFixture.h"

#include <QDirIterator>

// The channels in event at each poll of a data cycle, by cycle.
using Schedule = QMap<int, QList<QList<int>>>;

inline constexpr int kCriterionCycle = 20;

struct Criterion
{
    const char *name;
    const char *ipcType; // as the setup file holds it: 0 IPC-785, 1 JESD22-B111
    Schedule events;
};

// IPC-785: channel 3's ten events of cycles 18 to 20 lie within 10 % of cycle 18; channel 20's
// event of cycle 20 pushes its event of cycle 2 out of its full window.
inline Schedule ipcEvents()
{
    Schedule s;
    for (int c = 1; c <= 11; ++c)
        s[c] = { { 20 }, {}, {}, {} };
    s[18] = { { 3 }, { 3 }, { 3 }, { 3 } };
    s[19] = { { 3 }, { 3 }, { 3 }, { 3 } };
    s[20] = { { 3, 20 }, { 3 }, {}, {} };
    return s;
}

// JESD22-B111: channel 3's four events of cycle 20; channel 20's event of cycle 20 pushes its
// event of cycle 1 out of its window of four.
inline Schedule jedecEvents()
{
    Schedule s;
    for (int c : { 1, 7, 13, 19 })
        s[c] = { { 20 }, {}, {}, {} };
    s[20] = { { 3, 20 }, { 3 }, { 3 }, { 3 } };
    return s;
}

inline void PrintTo(const Criterion &c, std::ostream *os) { *os << c.name; }

class KillTest : public EngineFixture
{
protected:
    ~KillTest() override { modTest::SetWriteObserver(nullptr); }

    // The demo replies of the schedule, by the data cycle in progress and the poll: a cycle run
    // again after a kill has the events it had before.
    void play(const Schedule &events)
    {
        modOps::SetRandomSource([this, events] {
            const int cycle = modMain::gCycleInfo.ElapsedDataCycles + 1;
            const int word = m_calls++ % 4;
            for (int ch : events.value(cycle).value(modTest::miPollIndex - 1))
                if ((ch - 1) / 16 == word)
                    return 0.25 + ((ch - 1) % 16 + 2) / 20.0 + 0.01;
            return 0.0;
        });
    }

    // The process ends where it stands, without the end of the test, as a kill ends it.
    void endProcess() { modTest::StartStopTimer(false); }

    // The start of a new process: the temperature trackers, which last for a program's run,
    // begin again.
    bool restart()
    {
        modMain::gCycleInfo = tCycleInfo {};
        modTest::msngCurrentTemp = 0.0f;
        modTest::miTempTracker = modTest::miTrendTracker = 0;
        modTest::miDirection = modTest::miPrevDirection = 0;
        modTest::miTempTrend = 0;
        m_calls = 0;
        return openAndStart();
    }

    // Every data file of the test, dates and times masked, and the setup file's count.
    QMap<QString, QByteArray> dataFiles() const
    {
        const QStringList suffixes { ".txt", ".log", ".ipc", "_IPC_Grid.xls", "_JEDEC_Grid.xls", ".lmc", ".sch",
            ".cyc", ".snp", ".th" };
        static const QRegularExpression date(QStringLiteral("\\d{1,2}[-/]\\d{1,2}[-/]\\d{4}"));
        static const QRegularExpression time(QStringLiteral("\\d{1,2}:\\d{2}:\\d{2}"));
        QMap<QString, QByteArray> files;
        for (const QString &suffix : suffixes) {
            QString text = QFile::exists(testFile(suffix)) ? QString::fromLatin1(read(suffix)) : QString();
            text.replace(date, QStringLiteral("<date>"));
            text.replace(time, QStringLiteral("<time>"));
            files[suffix] = text.toLatin1();
        }
        const QByteArray setup = read(".dst");
        const qsizetype at = setup.indexOf("ElapsedDataCycles=");
        files[".dst"] = setup.mid(at, setup.indexOf("\r\n", at) - at);
        return files;
    }

    static void copyFolder(const QString &from, const QString &to)
    {
        QDir(to).removeRecursively();
        QDir().mkpath(to);
        QDirIterator it(from, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            const QString target = to + path.mid(from.size());
            if (it.fileInfo().isDir())
                QDir().mkpath(target);
            else
                QFile::copy(path, target);
        }
    }

    // The files after the start that follows a clean end of the run after `cycles` cycles, and
    // after one more cycle.
    void runUnkilled(const Criterion &criterion, int cycles)
    {
        writeSetup(setupKeys(criterion));
        play(criterion.events);
        ASSERT_TRUE(restart()) << messages.texts().join("|").toStdString();
        ASSERT_EQ(run.runCycles(cycles), cycles);
        endProcess();
        ASSERT_TRUE(restart()) << messages.texts().join("|").toStdString();
        m_afterStart = dataFiles();
        ASSERT_EQ(run.runCycles(1), 1);
        m_nextCycle = dataFiles();
        endProcess();
        QDir(testDir()).removeRecursively();
        QDir().mkpath(testDir());
    }

    // Runs the test up to the criterion cycle, killed right after that cycle's step; the files
    // are then those the kill left.
    void runKilledAfter(const Criterion &criterion, const QString &stage)
    {
        writeSetup(setupKeys(criterion));
        play(criterion.events);
        const QString left = dir.path(QStringLiteral("AtTheKill"));
        bool killed = false;
        modTest::SetWriteObserver([&](const QString &written) {
            if (!killed && written == stage && modMain::gCycleInfo.ElapsedDataCycles == kCriterionCycle) {
                copyFolder(testDir(), left);
                killed = true;
            }
        });
        ASSERT_TRUE(restart()) << messages.texts().join("|").toStdString();
        ASSERT_EQ(run.runCycles(kCriterionCycle), kCriterionCycle);
        modTest::SetWriteObserver(nullptr);
        ASSERT_TRUE(killed) << stage.toStdString();
        endProcess();
        copyFolder(left, testDir());
    }

    void expectSameFiles(const QMap<QString, QByteArray> &expected, const char *when)
    {
        const QMap<QString, QByteArray> files = dataFiles();
        for (auto it = expected.begin(); it != expected.end(); ++it)
            EXPECT_EQ(files.value(it.key()).toStdString(), it.value().toStdString()) << it.key().toStdString() << " " << when;
    }

    QStringList leftInFolder() const
    {
        QStringList left = QDir(testDir() + "/Backups").entryList({ ".cycle*" }, QDir::Dirs | QDir::Hidden);
        static const QRegularExpression temporary(QStringLiteral("^\\..+\\.[A-Za-z0-9]{6}$"));
        for (const QString &entry : QDir(testDir()).entryList(QDir::Files | QDir::Hidden))
            if (temporary.match(entry).hasMatch())
                left << entry;
        return left;
    }

    QMap<QString, QString> setupKeys(const Criterion &criterion) const
    {
        QMap<QString, QString> keys { { "General/IPCType", criterion.ipcType } };
        if (m_temperatureMode)
            keys.insert({ { "TempModule/UseTempMod", "1" }, { "TempModule/HotTemp", "100" },
                { "TempModule/ColdTemp", "0" } });
        return keys;
    }

    bool m_temperatureMode = false;
    QMap<QString, QByteArray> m_afterStart;
    QMap<QString, QByteArray> m_nextCycle;
    int m_calls = 0;
};
