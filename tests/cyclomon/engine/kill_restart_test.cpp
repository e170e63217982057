// A kill right after each writer of a data cycle's records, in a cycle in which a channel meets
// its failure criterion and another's window moves on: the start that follows leaves every data
// file as a run has it whose kill came just before those records (or just after them, once the
// setup file counted the cycle), dates apart, and so does the next cycle.
#include "KillFixture.h"

namespace {

struct KillCase
{
    const char *stage; // the step after which the kill comes
    bool counted;      // the setup file had counted the cycle
};

const KillCase kStages[] = { { "kept files", false }, { "event file", false }, { "criterion grid", false },
    { "last-mechanical-cycle file", false }, { "tally log", false }, { "data history", false },
    { "cycle file", false }, { "setup file", true }, { "schmoo file", true }, { "snapshot", true },
    { "remote stores", true } };

void PrintTo(const KillCase &k, std::ostream *os) { *os << k.stage; }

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
