// A kill right after each writer of a data cycle's records, in a cycle in which a channel meets
// its failure criterion and another's window moves on: the start that follows leaves every data
// file as a run has it whose kill came just before those records (or just after them, once the
// setup file counted the cycle), dates apart, and so does the next cycle.
#include "EngineFixture.h"

#include <QDirIterator>

namespace {

// The channels in event at each poll of a data cycle, by cycle.
using Schedule = QMap<int, QList<QList<int>>>;

constexpr int kCriterionCycle = 20;

struct Criterion
{
    const char *name;
    const char *ipcType; // as the setup file holds it: 0 IPC-785, 1 JESD22-B111
    Schedule events;
};

// IPC-785: channel 3's ten events of cycles 18 to 20 lie within 10 % of cycle 18; channel 20's
// event of cycle 20 pushes its event of cycle 2 out of its full window.
Schedule ipcEvents()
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
Schedule jedecEvents()
{
    Schedule s;
    for (int c : { 1, 7, 13, 19 })
        s[c] = { { 20 }, {}, {}, {} };
    s[20] = { { 3, 20 }, { 3 }, { 3 }, { 3 } };
    return s;
}

struct KillCase
{
    const char *stage; // the step after which the kill comes
    bool counted;      // the setup file had counted the cycle
};

const KillCase kStages[] = { { "kept files", false }, { "event file", false }, { "criterion grid", false },
    { "last-mechanical-cycle file", false }, { "tally log", false }, { "data history", false },
    { "cycle file", false }, { "setup file", true }, { "schmoo file", true }, { "snapshot", true },
    { "remote stores", true } };

void PrintTo(const Criterion &c, std::ostream *os) { *os << c.name; }
void PrintTo(const KillCase &k, std::ostream *os) { *os << k.stage; }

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

class KillAfterWriter : public KillTest, public ::testing::WithParamInterface<std::tuple<Criterion, KillCase>>
{
};

TEST_P(KillAfterWriter, RestartsAsARunKilledAtTheCycleItsSetupFileCounts)
{
    const auto &[criterion, stage] = GetParam();
    runUnkilled(criterion, stage.counted ? kCriterionCycle : kCriterionCycle - 1);
    // The unkilled run: channel 3 failed at the criterion cycle, channel 20 did not.
    ASSERT_TRUE(QString::fromLatin1(m_nextCycle[".log"]).contains(QRegularExpression("\r\n   3 [^\r]*X\r\n")))
        << m_nextCycle[".log"].toStdString();
    ASSERT_EQ(modMain::gbChannelFailed(3), true);
    ASSERT_EQ(modMain::gbChannelFailed(20), false);
    ASSERT_EQ(QString::fromLatin1(m_nextCycle[".snp"]).contains("Number of channels with IPC or JEDEC Events: 1"), true);

    runKilledAfter(criterion, stage.stage);
    messages.clear();
    ASSERT_TRUE(restart()) << messages.texts().join("|").toStdString();
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join("|").toStdString();
    EXPECT_EQ(modMain::gCycleInfo.ElapsedDataCycles, stage.counted ? kCriterionCycle : kCriterionCycle - 1);
    expectSameFiles(m_afterStart, "after the start");
    EXPECT_EQ(leftInFolder(), QStringList());
    ASSERT_EQ(run.runCycles(1), 1);
    expectSameFiles(m_nextCycle, "after the next cycle");
}

INSTANTIATE_TEST_SUITE_P(Stages, KillAfterWriter,
    ::testing::Combine(::testing::Values(Criterion { "IPC785", "0", ipcEvents() }, Criterion { "JESD22B111", "1", jedecEvents() }),
        ::testing::ValuesIn(kStages)),
    [](const ::testing::TestParamInfo<std::tuple<Criterion, KillCase>> &info) {
        QString stage = QString::fromLatin1(std::get<1>(info.param).stage);
        stage.remove(QRegularExpression(QStringLiteral("[^A-Za-z]")));
        return std::string(std::get<0>(info.param).name) + "_After_" + stage.toStdString();
    });

// In temperature mode the temperature history is written before the count too, and put back
// with the files kept; the windows take the temperature cycles of the cycle's texts.
class KillInTemperatureMode : public KillTest, public ::testing::WithParamInterface<KillCase>
{
};

TEST_P(KillInTemperatureMode, RestartsAsARunKilledAtTheCycleItsSetupFileCounts)
{
    m_temperatureMode = true;
    const KillCase &stage = GetParam();
    const Criterion criterion { "IPC785", "0", ipcEvents() };
    runUnkilled(criterion, stage.counted ? kCriterionCycle : kCriterionCycle - 1);
    ASSERT_FALSE(m_nextCycle[".th"].isEmpty());
    runKilledAfter(criterion, stage.stage);
    messages.clear();
    ASSERT_TRUE(restart()) << messages.texts().join("|").toStdString();
    expectSameFiles(m_afterStart, "after the start");
    ASSERT_EQ(run.runCycles(1), 1);
    expectSameFiles(m_nextCycle, "after the next cycle");
}

INSTANTIATE_TEST_SUITE_P(Stages, KillInTemperatureMode,
    ::testing::Values(KillCase { "event file", false }, KillCase { "cycle file", false },
        KillCase { "temperature history", false }, KillCase { "setup file", true }),
    [](const ::testing::TestParamInfo<KillCase> &info) {
        QString stage = QString::fromLatin1(info.param.stage);
        stage.remove(QRegularExpression(QStringLiteral("[^A-Za-z]")));
        return "After_" + stage.toStdString();
    });

// The stages between the history's block and the setup file's count, whose starts were refused
// until the operator changed the count: the block (and the cycle-file record) of the uncounted
// cycle are cut off, kept in the test's backups and named in the program log, and the start goes
// on without a message.
class KillBeforeTheCount : public KillTest
{
protected:
    void expectCutAndKept(const QString &stage)
    {
        runKilledAfter(Criterion { "IPC785", "0", ipcEvents() }, stage);
        const QByteArray history = read(".txt");
        const qsizetype block = history.lastIndexOf("Cycle #     20 ");
        ASSERT_GT(block, 0);
        const QByteArray record = read(".cyc").split('\n').value(read(".cyc").count('\n') - 1);
        messages.clear();
        ASSERT_TRUE(restart()) << messages.texts().join("|").toStdString();
        EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join("|").toStdString();
        EXPECT_EQ(modMain::gCycleInfo.ElapsedDataCycles, kCriterionCycle - 1);
        EXPECT_TRUE(read(".txt").startsWith(history.left(block) + "-----")) << read(".txt").toStdString();
        EXPECT_EQ(dir.read("Data/" + name + "/Backups/" + name + "_txt.cut"), history.mid(block));
        const QStringList log = testLog();
        EXPECT_EQ(log.filter("The block of cycle 20 of " + testFile(".txt")
                             + " belonged to a cycle that the setup file does not count; it was cut off")
                      .size(),
            1)
            << log.join("\n").toStdString();
        if (stage == "cycle file") {
            EXPECT_TRUE(record.contains(",20,")) << record.toStdString();
            EXPECT_EQ(dir.read("Data/" + name + "/Backups/" + name + "_cyc.cut"), record + "\n");
            EXPECT_FALSE(read(".cyc").contains(",20,"));
        }
        ASSERT_EQ(run.runCycles(1), 1);
        EXPECT_EQ(read(".txt").count("Cycle #     20 "), 1);
    }
};

TEST_F(KillBeforeTheCount, AfterTheHistoryBlock) { expectCutAndKept("data history"); }

TEST_F(KillBeforeTheCount, AfterTheCycleFileRecord) { expectCutAndKept("cycle file"); }

// A history two cycles ahead of the setup file was not left by a kill: the start is refused
// with the message that sends the operator to Edit Test Data, and nothing is cut.
TEST_F(KillTest, HistoryTwoCyclesAheadIsRefused)
{
    writeSetup();
    play(ipcEvents());
    ASSERT_TRUE(openAndStart());
    ASSERT_EQ(run.runCycles(3), 3);
    modTest::StopTest();
    QByteArray setup = read(".dst");
    setup.replace("ElapsedDataCycles=3", "ElapsedDataCycles=1");
    writeFile(name + ".dst", setup);
    const QByteArray history = read(".txt");
    messages.clear();
    EXPECT_FALSE(restart());
    EXPECT_TRUE(messages.texts().value(0).startsWith("Error: A failure was recorded at Cycle number 3 in the data history file."))
        << messages.texts().join("|").toStdString();
    EXPECT_EQ(read(".txt"), history);
}

} // namespace
