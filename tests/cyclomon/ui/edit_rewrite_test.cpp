// The rewrite of a stopped test's setup file, data history and tally log, against before and
// after files written by hand from the layouts, and read back by the engine's restart readers.

#include "EditFixture.h"
#include "EditTestData.h"

#include "FileHandle.h"

#include "../engine/FileSizeLimit.h"

#include <QDir>
#include <QFileInfo>

namespace {

using EditTestData::ChannelPair;
using EditTestData::Edit;

class EditRewrite : public EditFixture
{
protected:
    // The edit the window makes of the counters typed.
    Edit counters(int32_t cycles, float hours, float temp, float mech)
    {
        Edit edit;
        edit.cycleInfo
            = EditTestData::UpdatedCycleInfo(modMain::gCycleInfo, cycles, hours, temp, mech);
        return edit;
    }
    // The three files as they are now.
    QList<QByteArray> files(const QString &name) const
    {
        return { file(name + QStringLiteral(".dst")), file(name + QStringLiteral(".txt")),
                 file(name + QStringLiteral(".log")) };
    }
};

TEST_F(EditRewrite, ReducingTheCyclesFrom120To100CutsTheHistoryAndLowersTheTally)
{
    loadTest(QStringLiteral("Rig"));
    const QList<QByteArray> before = files(QStringLiteral("Rig"));
    Edit edit = counters(100, 8.3333f, 50.0f, 0.0f);
    edit.lastCycle = 100;
    QStringList status;
    ASSERT_TRUE(EditTestData::okApplyEdit(edit, [&](const QString &s) { status.append(s); }));
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(u'|').toStdString();

    expectSameFile(file(QStringLiteral("Rig.dst")), golden(QStringLiteral("Rig_after100.dst")));
    expectSameFile(file(QStringLiteral("Rig.txt")), golden(QStringLiteral("Rig_after100.txt")));
    expectSameFile(file(QStringLiteral("Rig.log")), golden(QStringLiteral("Rig_after100.log")));
    // One backup of each file, holding it as it was.
    EXPECT_EQ(file(QStringLiteral("Copy of Rig.dst")), before[0]);
    EXPECT_EQ(file(QStringLiteral("Copy of Rig.txt")), before[1]);
    EXPECT_EQ(file(QStringLiteral("Copy of Rig.log")), before[2]);
    EXPECT_FALSE(QFileInfo::exists(dir.path(QStringLiteral("data.tmp"))));
    EXPECT_EQ(modMain::gCycleInfo.ElapsedDataCycles, 100);
    EXPECT_EQ(status.first(), QStringLiteral("Updating setup file..."));
    EXPECT_TRUE(status.contains(QStringLiteral("Editing data history file...")));
    EXPECT_TRUE(status.contains(QStringLiteral("Editing tally file...")));
    EXPECT_TRUE(status.contains(QStringLiteral("Reading line # 1  'Created using Cyclomon v3.1.7 on 03/01/2024 at 08:00:00")));

    // A restart reads the edited counts back: the setup file's 100 cycles agree with the
    // history, and the log's lowered tallies are taken.
    modMain::gCycleInfo = tCycleInfo {};
    ASSERT_TRUE(modIO::okReadWriteSetupFile(true, true, QString()));
    EXPECT_EQ(modMain::gCycleInfo.ElapsedDataCycles, 100);
    int16_t historyFailed = 0;
    int16_t logFailed = 0;
    readBack(historyFailed, logFailed);
    EXPECT_EQ(historyFailed, 0);
    EXPECT_EQ(logFailed, 0);
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(u'|').toStdString();
    using modMain::glngChanSummary;
    const int32_t channel5[] = { 3, 1, 100, 1, 50 };
    const int32_t channel12[] = { 1, 1, 1, 2, 2 };
    for (int row = 1; row <= 5; ++row) {
        EXPECT_EQ(glngChanSummary(row, 5), channel5[row - 1]) << "row " << row;
        EXPECT_EQ(glngChanSummary(row, 12), channel12[row - 1]) << "row " << row;
        EXPECT_EQ(glngChanSummary(row, 40), 0) << "row " << row;
    }
}

TEST_F(EditRewrite, ACountOfZeroDropsEveryCycleBlock)
{
    loadTest(QStringLiteral("Rig"));
    Edit edit = counters(0, 0.0f, 0.0f, 0.0f);
    edit.lastCycle = 0;
    ASSERT_TRUE(EditTestData::okApplyEdit(edit));
    expectSameFile(file(QStringLiteral("Rig.dst")), golden(QStringLiteral("Rig_after0.dst")));
    expectSameFile(file(QStringLiteral("Rig.txt")), golden(QStringLiteral("Rig_after0.txt")));
    expectSameFile(file(QStringLiteral("Rig.log")), golden(QStringLiteral("Rig_after0.log")));
}

// Channel pairs 5-5 and 1000-1024 and the data after cycle 3 of a 1024-channel test: a block
// of 12 events less 5 becomes one line of 7, blocks whose events all go leave with their
// continuation lines while their cycle lines stay, and the rows of the deleted channels go.
TEST_F(EditRewrite, DeletesChannelPairsAndTheCyclesAfterOneOfA1024ChannelTest)
{
    loadTest(QStringLiteral("Wide"));
    ASSERT_EQ(modMain::gTestSetup.NumChannels, 1024);
    Edit edit = counters(4, 0.0667f, 0.0f, 0.0f);
    edit.pairs = { { 5, 5 }, { 1000, 1024 } };
    edit.lastCycle = 3;
    ASSERT_TRUE(EditTestData::okApplyEdit(edit));
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(u'|').toStdString();
    expectSameFile(file(QStringLiteral("Wide.dst")), golden(QStringLiteral("Wide_after.dst")));
    expectSameFile(file(QStringLiteral("Wide.txt")), golden(QStringLiteral("Wide_after.txt")));
    expectSameFile(file(QStringLiteral("Wide.log")), golden(QStringLiteral("Wide_after.log")));

    int16_t historyFailed = 0;
    int16_t logFailed = 0;
    readBack(historyFailed, logFailed);
    EXPECT_EQ(historyFailed, 0);
    EXPECT_EQ(logFailed, 0);
    for (int c : { 5, 9, 1000, 1003, 1012, 1024 })
        EXPECT_EQ(modMain::glngChanSummary(1, c), 0) << "channel " << c;
    EXPECT_EQ(modMain::glngChanSummary(1, 999), 1);
    EXPECT_EQ(modMain::glngChanSummary(3, 8), 3);
}

TEST_F(EditRewrite, APairOfOneChannelRemovesOnlyItsEventsAndItsRow)
{
    loadTest(QStringLiteral("Rig"));
    Edit edit = counters(120, 10.0f, 60.0f, 0.0f);
    edit.pairs = { { 12, 12 } };
    ASSERT_TRUE(EditTestData::okApplyEdit(edit));
    QByteArray history = golden(QStringLiteral("Rig.txt"));
    history.replace("  1::       5 0.200  12 1.000", "  1::       5 0.200")
        .replace("  1::       5 0.400  12 0.500", "  1::       5 0.400");
    expectSameFile(file(QStringLiteral("Rig.txt")), history);
    QByteArray log = golden(QStringLiteral("Rig.log"));
    log.replace("  12        2        1      101        2       50        0.0\r\n", "");
    expectSameFile(file(QStringLiteral("Rig.log")), log);
}

TEST_F(EditRewrite, WithTheLogMissingALowerCountCutsTheHistoryAlone)
{
    loadTest(QStringLiteral("Rig"));
    QFile::remove(dir.path(QStringLiteral("Rig.log")));
    Edit edit = counters(100, 8.3333f, 50.0f, 0.0f);
    edit.lastCycle = 100;
    edit.dataFilesMissing = true;
    ASSERT_TRUE(EditTestData::okApplyEdit(edit));
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(u'|').toStdString();
    expectSameFile(file(QStringLiteral("Rig.txt")), golden(QStringLiteral("Rig_after100.txt")));
    expectSameFile(file(QStringLiteral("Rig.dst")), golden(QStringLiteral("Rig_after100.dst")));
    EXPECT_FALSE(QFileInfo::exists(dir.path(QStringLiteral("Rig.log"))));
}

TEST_F(EditRewrite, ADeleteWithAFileGoneSinceTheWindowOpenedChangesNothing)
{
    loadTest(QStringLiteral("Rig"));
    QFile::remove(dir.path(QStringLiteral("Rig.log")));
    const QList<QByteArray> before = files(QStringLiteral("Rig"));
    Edit edit = counters(120, 10.0f, 60.0f, 0.0f);
    edit.pairs = { { 5, 5 } };
    EXPECT_FALSE(EditTestData::okApplyEdit(edit));
    EXPECT_EQ(messages.texts(),
        QStringList { QStringLiteral("Can't find the following log file: \r") + dir.path(QStringLiteral("Rig.log")) });
    EXPECT_EQ(files(QStringLiteral("Rig")), before);
}

// Every failure on the way leaves the three files and the counters in memory as they were.
class EditFailure : public EditRewrite
{
protected:
    void SetUp() override
    {
        EditRewrite::SetUp();
        loadTest(QStringLiteral("Rig"));
        before = files(QStringLiteral("Rig"));
        counts = modMain::gCycleInfo;
        edit = counters(100, 8.3333f, 50.0f, 0.0f);
        edit.lastCycle = 100;
        edit.pairs = { { 12, 12 } };
    }
    void expectUnchanged()
    {
        EXPECT_EQ(files(QStringLiteral("Rig")), before);
        EXPECT_EQ(modMain::gCycleInfo, counts);
        EXPECT_FALSE(QFileInfo::exists(dir.path(QStringLiteral("data.tmp"))));
        const QStringList left = QDir(dir.path()).entryList(QStringList { QStringLiteral(".*.??????") },
            QDir::Files | QDir::Hidden);
        EXPECT_TRUE(left.isEmpty()) << left.join(u' ').toStdString();
    }
    QList<QByteArray> before;
    tCycleInfo counts;
    Edit edit;
};

TEST_F(EditFailure, ALogHeldByAnotherProgramStopsTheEditBeforeAnyChange)
{
    FileHandle holder;
    ASSERT_TRUE(holder.open(FileHandle::Mode::Append, dir.path(QStringLiteral("Rig.log"))));
    EXPECT_FALSE(EditTestData::okApplyEdit(edit));
    holder.close();
    ASSERT_EQ(messages.texts().size(), 1);
    EXPECT_TRUE(messages.texts().first().contains(
        QStringLiteral("could not be opened.\rThe file may be in use by another program.")));
    expectUnchanged();
}

TEST_F(EditFailure, AFullDiskChangesNothing)
{
    {
        FileSizeLimit limit(400);
        EXPECT_FALSE(EditTestData::okApplyEdit(edit));
    }
    EXPECT_FALSE(messages.texts().isEmpty());
    expectUnchanged();
}

// The history has been rebuilt when the tally log turns out unreadable: nothing is replaced.
TEST_F(EditFailure, AnUnreadableTallyRowAfterTheHistoryChangesNothing)
{
    QByteArray log = before[2];
    log.replace("  40        1", "9e99        1");
    dir.write(QStringLiteral("Rig.log"), log);
    before[2] = log;
    EXPECT_FALSE(EditTestData::okApplyEdit(edit));
    ASSERT_EQ(messages.texts().size(), 1);
    EXPECT_TRUE(messages.texts().first().startsWith(
        QStringLiteral("Error in frmEditFile.EditLogFile - Error #6  Overflow")))
        << messages.texts().first().toStdString();
    expectUnchanged();
}

TEST_F(EditFailure, AMissingSetupFileIsReported)
{
    QFile::remove(dir.path(QStringLiteral("Rig.dst")));
    before[0].clear();
    EXPECT_FALSE(EditTestData::okApplyEdit(edit));
    EXPECT_EQ(messages.texts(),
        QStringList { QStringLiteral("Can't find the following setup file: \r") + dir.path(QStringLiteral("Rig.dst")) });
    expectUnchanged();
}

} // namespace
