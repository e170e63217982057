// The tally log writer: three-column layout, blocks by cycle offset, fail rates, high-event
// marks, and a log that cannot be written keeping the old one.

#include "FileSizeLimit.h"
#include "modIO.h"
#include "modMain.h"

#include "FileHandle.h"
#include "clock/Clock.h"
#include "common/TempDir.h"
#include "testing/Recorders.h"
#include "vb.h"

#include <gtest/gtest.h>


namespace {

class TallyWriter : public ::testing::Test
{
protected:
    void SetUp() override
    {
        using namespace modMain;
        platform::setClock(&clock);
        gTestSetup = tSetup {};
        gTestSetup.TestName = QStringLiteral("A");
        gTestSetup.CyclePeriod = 330;
        gTestSetup.PollsPerCycle = 110;
        gTestSetup.NumChannels = 32;
        gTestSetup.UseTempMod = 3;
        gTestSetup.IPCType = 1;
        gCycleInfo = tCycleInfo {};
        gCycleInfo.ElapsedDataCycles = 600;
        gsVersion = QStringLiteral("v1.0.0");
        gsHistoryFile = QStringLiteral("/tests/A/A.txt");
        gsLogFile = tmp.path(QStringLiteral("A.log"));
        glngLogSummary.ReDim(1, 5, 1, 32);
        gbHighEventChannel.ReDim(1, 32);
        gbChannelFailed.ReDim(1, 32);
        offsets.ReDim(1, 2, 1, 32);
        blocks.ReDim(1, 2, 1, 25);
        for (int c = 17; c <= 32; ++c) {
            offsets(1, c) = 500;
            offsets(2, c) = 7;
        }
        blocks(2, 1) = QStringLiteral("0"); // a block without a name never matches
        blocks(1, 2) = QStringLiteral("Second board");
        blocks(2, 2) = QStringLiteral("500.9");
        setRow(2, { 12, 5, 28, 9, 9 });
        setRow(3, { 101, 600, 600, 0, 0 });
        setRow(4, { 100, 1, 600, 0, 0 });
        setRow(20, { 5, 550, 599, 30, 40 });
        gbChannelFailed(20) = true;
    }
    void TearDown() override { platform::setClock(nullptr); }

    void setRow(int c, std::array<int32_t, 5> values)
    {
        for (int row = 1; row <= 5; ++row)
            modMain::glngLogSummary(row, c) = values[static_cast<std::size_t>(row - 1)];
    }
    int16_t write()
    {
        int16_t failed = -1;
        modIO::WriteLogFile(blockOffsets, offsets, blocks, failed);
        return failed;
    }

    platform::VirtualClock clock { vb::DateSerial(2024, 3, 9) + vb::TimeSerial(15, 6, 23) };
    TempDir tmp;
    testing_support::MessageRecorder messages;
    testing_support::SoundRecorder sounds;
    VbArray<int32_t> blockOffsets;
    VbArray<int32_t, 2> offsets;
    VbArray<QString, 2> blocks;
};

TEST_F(TallyWriter, ActuatorTestHasThreeColumnsInTwoBlocks)
{
    ASSERT_EQ(write(), 0);
    const QByteArray expected =
        "'Created using Cyclomon v1.0.0 on 03/09/2024 at 15:06:23\r\n"
        "'Data history file: /tests/A/A.txt\r\n"
        "'Total number of tests (cycle-offset blocks) = 2 \r\n"
        "'Date/time: 03-09-2024  15:06:23  Cycle= 5.5 min, 110 polls/cy.\r\n"
        "'\r\n"
        "'Test block cycle-offset = 0 \r\n"
        "'Total cycles for block = 600 \r\n"
        "'Maximum possible # of events = 66000 \r\n"
        "'\r\n"
        "'       Event   1st-Ev  Last-Ev  Fail Rate(%)    IPC\r\n"
        "'Ch#    Tally  D-Cycle  D-Cycle   After 1st     Event\r\n"
        "'---    -----  -------  -------  ------------  -------\r\n"
        "   2       12        5       28        0.0\r\n"
        "   3      101      600      600      100.0\r\n"
        "   4      100        1      600        0.2\r\n"
        "'Test block name: 'Second board'\r\n"
        "'Test block cycle-offset = 500 \r\n"
        "'Total cycles for block = 100 \r\n"
        "'Maximum possible # of events = 11000 \r\n"
        "'\r\n"
        "'       Event   1st-Ev  Last-Ev  Fail Rate(%)    IPC\r\n"
        "'Ch#    Tally  D-Cycle  D-Cycle   After 1st     Event\r\n"
        "'---    -----  -------  -------  ------------  -------\r\n"
        "  20        5       50       99        0.1        X\r\n"
        "'                    <<<< End of LOG file >>>>\r\n";
    EXPECT_EQ(tmp.read(QStringLiteral("A.log")).toStdString(), expected.toStdString());

    using modMain::glngLogSummary;
    EXPECT_EQ(glngLogSummary(2, 20), 50);
    EXPECT_EQ(glngLogSummary(3, 20), 99);
    EXPECT_EQ(glngLogSummary(4, 20), 30); // only the written columns are made relative
    EXPECT_EQ(blockOffsets.UBound(), 100);
    EXPECT_EQ(blockOffsets(1), 0);
    EXPECT_EQ(blockOffsets(2), 500);
    EXPECT_TRUE(modMain::gbHighEventChannel(3));
    EXPECT_FALSE(modMain::gbHighEventChannel(4));
}

TEST_F(TallyWriter, TemperatureTestFailRateCountsTheFirstCycleAsHalf)
{
    using namespace modMain;
    gTestSetup.UseTempMod = 1;
    gTestSetup.PollsPerCycle = 100;
    gCycleInfo.ElapsedDataCycles = 30;
    glngLogSummary.Clear();
    setRow(7, { 12, 5, 28, 3, 14 });
    ASSERT_EQ(write(), 0);
    const QList<QByteArray> lines = tmp.read(QStringLiteral("A.log")).split('\n');
    EXPECT_EQ(lines[6], "'Total cycles for block = 30 \r");
    EXPECT_EQ(lines[7], "'Maximum possible # of events = 3000 \r");
    EXPECT_EQ(lines[10], "'Ch#    Tally  D-Cycle  D-Cycle  T-Cycle  T-Cycle   After 1st     Event\r");
    EXPECT_EQ(lines[12], "   7       12        5       28        3       14        0.5\r");
}

TEST_F(TallyWriter, ALogThatCannotBeWrittenFailsAndTheOldLogStaysWhole)
{
    tmp.write(QStringLiteral("A.log"), "old log\r\n");
    int16_t failed = 0;
    {
        FileSizeLimit limit(300);
        failed = write();
    }
    EXPECT_EQ(failed, 1);
    EXPECT_EQ(tmp.read(QStringLiteral("A.log")), "old log\r\n");
    ASSERT_EQ(messages.texts().size(), 1);
    EXPECT_TRUE(messages.texts()[0].startsWith(QStringLiteral("Error in modIO.WriteLogFile - Error #")))
        << messages.texts()[0].toStdString();

    messages.clear();
    FileHandle other;
    ASSERT_TRUE(other.open(FileHandle::Mode::Append, modMain::gsLogFile));
    EXPECT_EQ(write(), 1);
    other.close();
    EXPECT_EQ(tmp.read(QStringLiteral("A.log")), "old log\r\n");
    EXPECT_EQ(messages.texts().size(), 1);
}

} // namespace
