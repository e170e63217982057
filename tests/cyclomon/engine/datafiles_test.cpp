// The temperature history, schmoo, cycle, last-mechanical-cycle and snapshot files of a
// 64-channel test, against golden files written from the documented layouts, and their readers.
#include "DataFileFixture.h"
#include "modIO.h"
#include "modMain.h"

#include <QList>

namespace {

using modMain::gCycleInfo;
using modMain::glngLastMechCycle;

class DataFiles : public DataFileFixture
{
protected:
    // Totals of the golden schmoo and snapshot: 0, 9, 10, 15, 16 and 400 among them.
    VbArray<int32_t> totals() const
    {
        VbArray<int32_t> t(1, 64);
        const int32_t first[] = { 0, 1, 9, 10, 15, 16, 400 };
        for (int ch = 1; ch <= 7; ++ch)
            t(ch) = first[ch - 1];
        t(32) = 2;
        t(33) = 11;
        t(64) = 12;
        return t;
    }
    VbArray<float> history() const
    {
        VbArray<float> h(0, 600);
        // 2.35 as a Single is 2.3499999 as a Double: its own 7 digits round it up.
        const float first[] = { 60.0f, 25.0f, 85.25f, -40.0f, 0.04f, 125.5f, 2.35f };
        for (int i = 0; i < 7; ++i)
            h(i) = first[i];
        return h;
    }
};

TEST_F(DataFiles, TemperatureHistoryMatchesTheGoldenFileAndReadsBack)
{
    modIO::WriteTemperatureFile(history());
    EXPECT_EQ(file("Board7.th"), golden("Board7.th"));

    VbArray<float> read(0, 600);
    read(7) = 99.0f;
    ASSERT_TRUE(modIO::ReadTemperatureFile(read));
    EXPECT_FLOAT_EQ(read(0), 60.0f);
    EXPECT_FLOAT_EQ(read(2), 85.3f);
    EXPECT_FLOAT_EQ(read(3), -40.0f);
    EXPECT_FLOAT_EQ(read(4), 0.0f);
    EXPECT_FLOAT_EQ(read(5), 125.5f);
    EXPECT_FLOAT_EQ(read(6), 2.4f);
    EXPECT_FLOAT_EQ(read(7), 0.0f);
    EXPECT_TRUE(messages.texts().isEmpty());
}

TEST_F(DataFiles, TemperatureHistoryReaderTakesWhatTheFileHolds)
{
    VbArray<float> h(0, 600);
    h(10) = 5.0f;
    // No file yet: not an error, and the array stays.
    ASSERT_TRUE(modIO::ReadTemperatureFile(h));
    EXPECT_FLOAT_EQ(h(10), 5.0f);

    // Ten lines fill elements 0 to 9; commas separate fields too; blanks do not matter.
    dir.write("Board7.th", " 60.0\r\n 1.5\r\n 2.5, 3.5\r\n - 4\r\nx\r\n 6\r\n 7\r\n 8\r\n 9\n");
    ASSERT_TRUE(modIO::ReadTemperatureFile(h));
    const QList<float> expected { 60, 1.5f, 2.5f, 3.5f, -4, 0, 6, 7, 8, 9 };
    for (int i = 0; i < expected.size(); ++i)
        EXPECT_FLOAT_EQ(h(i), expected[i]) << i;
    EXPECT_FLOAT_EQ(h(10), 5.0f);

    // 700 lines fill elements 0 to 600; the rest is not read.
    QByteArray many;
    for (int i = 0; i < 700; ++i)
        many += " " + QByteArray::number(i) + ".0\r\n";
    dir.write("Board7.th", many);
    ASSERT_TRUE(modIO::ReadTemperatureFile(h));
    EXPECT_FLOAT_EQ(h(600), 600.0f);
    EXPECT_TRUE(messages.texts().isEmpty());

    // A number beyond single precision: the file is invalid, what was read before stays.
    dir.write("Board7.th", " 1.0\r\n 2.0\r\n 1E39\r\n 4.0\r\n");
    EXPECT_FALSE(modIO::ReadTemperatureFile(h));
    EXPECT_FLOAT_EQ(h(1), 2.0f);
    EXPECT_FLOAT_EQ(h(3), 3.0f);
    ASSERT_EQ(messages.boxes().size(), 1);
    EXPECT_EQ(messages.boxes()[0].text,
        "The following temperature history file is invalid: \r\n" + dir.path("Board7.th"));
    EXPECT_EQ(messages.boxes()[0].icon, services::MsgIcon::Exclamation);
}

TEST_F(DataFiles, SchmooAndSnapshotMatchTheGoldenFiles)
{
    gCycleInfo.ElapsedDataCycles = 25;
    for (int ch : { 2, 3, 8 })
        modMain::gbChannelFailed(ch) = true;
    int16_t failed = 9;
    modIO::WriteSchmooFile(totals(), failed);
    EXPECT_EQ(failed, 0);
    EXPECT_EQ(file("Board7.sch"), golden("Board7.sch"));
    failed = 9;
    modIO::WriteSnapshotFile(totals(), failed);
    EXPECT_EQ(failed, 0);
    EXPECT_EQ(file("Board7.snp"), golden("Board7.snp"));
    EXPECT_TRUE(messages.texts().isEmpty());
}

TEST_F(DataFiles, SnapshotPercentagesOfOneChannel)
{
    VbArray<int32_t> t(1, 64);
    t(40) = 3;
    int16_t failed = 0;
    modIO::WriteSnapshotFile(t, failed);
    const QList<QByteArray> lines = file("Board7.snp").split('\n');
    EXPECT_EQ(lines[6], "Number of channels with Events: 1\r");
    EXPECT_EQ(lines[7], "Percentage of channels with Events: 1.56%\r");
    EXPECT_EQ(lines[9], "Number of channels with IPC or JEDEC Events: 0\r");
    EXPECT_EQ(lines[10], "Percentage of channels with IPC or JEDEC Events: 0.0%\r");
}

TEST_F(DataFiles, SchmooRowsOfLargeAndSmallTests)
{
    int16_t failed = 0;
    modMain::gTestSetup.NumChannels = 1024;
    modIO::WriteSchmooFile(VbArray<int32_t>(1, 1024), failed);
    QList<QByteArray> lines = file("Board7.sch").split('\n');
    ASSERT_EQ(lines.size(), 4 + 32 + 1);
    EXPECT_EQ(
        lines[35], " 993>> ........  1001>> ........  1009>> ........  1017>> ........ <<1024\r");

    modMain::gTestSetup.NumChannels = 32;
    modIO::WriteSchmooFile(VbArray<int32_t>(1, 32), failed);
    lines = file("Board7.sch").split('\n');
    ASSERT_EQ(lines.size(), 4 + 1 + 1);
    EXPECT_EQ(lines[4].size(), 71 + 1);
}

TEST_F(DataFiles, CycleFileHeaderOnlyAtTheFirstCycle)
{
    modMain::gTestSetup.CycleFileInterval = 10;
    VbArray<float> accum(1, 64);
    accum(2) = 1;
    accum(3) = 3;
    accum(7) = 120;
    gCycleInfo.ElapsedDataCycles = 1;
    gCycleInfo.ElapsedTempCycles = 0.5f;
    int16_t failed = 9;
    modIO::WriteCycleFile(accum, 85.25f, failed);
    EXPECT_EQ(failed, 0);

    accum.Clear();
    accum(1) = 2;
    accum(33) = 65536;
    accum(64) = 7;
    gCycleInfo.ElapsedDataCycles = 10;
    gCycleInfo.ElapsedTempCycles = 12.5f;
    clock.setNow(vb::DateSerial(2024, 3, 10) + vb::TimeSerial(2, 0, 5));
    modIO::WriteCycleFile(accum, -2.35f, failed);
    EXPECT_EQ(failed, 0);
    EXPECT_EQ(file("Board7.cyc"), golden("Board7.cyc"));
    EXPECT_TRUE(messages.texts().isEmpty());
}

TEST_F(DataFiles, LastMechanicalCyclesMatchTheGoldenFileAndReadBackIn32Bits)
{
    glngLastMechCycle(5) = 1234;
    glngLastMechCycle(7) = 40000;
    glngLastMechCycle(64) = 2000000;
    int16_t failed = 9;
    modIO::ReadWriteLastMechCycleFile(false, failed);
    EXPECT_EQ(failed, 0);
    EXPECT_EQ(file("Board7.lmc"), golden("Board7.lmc"));

    glngLastMechCycle.ReDim(1, 64);
    modIO::ReadWriteLastMechCycleFile(true, failed);
    EXPECT_EQ(failed, 0);
    EXPECT_EQ(glngLastMechCycle(5), 1234);
    EXPECT_EQ(glngLastMechCycle(7), 40000);
    EXPECT_EQ(glngLastMechCycle(64), 2000000);
    EXPECT_EQ(glngLastMechCycle(6), 0);

    // Blanks around either number do not matter; channels without a line keep their value.
    dir.write("Board7.lmc", "'Created using Cyclomon\r\n'\r\n3:17\r\n  4 :  0 \r\n");
    glngLastMechCycle.ReDim(1, 64);
    glngLastMechCycle(4) = 8;
    glngLastMechCycle(9) = 6;
    modIO::ReadWriteLastMechCycleFile(true, failed);
    EXPECT_EQ(glngLastMechCycle(3), 17);
    EXPECT_EQ(glngLastMechCycle(4), 0);
    EXPECT_EQ(glngLastMechCycle(9), 6);
    EXPECT_TRUE(messages.texts().isEmpty());
}

TEST_F(DataFiles, DamagedLastMechanicalCycleFileIsReportedAndKeepsWhatWasRead)
{
    struct Case
    {
        const char *line;
        int32_t error;
    };
    const Case cases[] = { { " 5 40000", 9 }, { " 65: 1", 9 }, { " 5: 3000000000", 6 } };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.line);
        messages.clear();
        glngLastMechCycle.ReDim(1, 64);
        dir.write("Board7.lmc", QByteArray("'\r\n 1: 11\r\n") + c.line + "\r\n 2: 22\r\n");
        int16_t failed = 9;
        modIO::ReadWriteLastMechCycleFile(true, failed);
        EXPECT_EQ(failed, 0);
        EXPECT_EQ(glngLastMechCycle(1), 11);
        EXPECT_EQ(glngLastMechCycle(2), 0);
        ASSERT_EQ(messages.texts().size(), 1);
        EXPECT_TRUE(messages.texts()[0].startsWith(
            QStringLiteral("Error in modIO.ReadWriteLastMechCycleFile - Error #%1 ").arg(c.error)));
    }
}

TEST_F(DataFiles, FileThatCannotBeOpenedSetsTheFlag)
{
    modMain::gsSchmooFile = dir.path("missing/Board7.sch");
    modMain::gsLastMechCycleFile = dir.path("missing/Board7.lmc");
    int16_t failed = 0;
    modIO::WriteSchmooFile(totals(), failed);
    EXPECT_EQ(failed, 1);
    failed = 0;
    modIO::ReadWriteLastMechCycleFile(true, failed);
    EXPECT_EQ(failed, 1);
    EXPECT_EQ(messages.texts().size(), 2);
}

TEST_F(DataFiles, UnexpectedErrorKeepsTheOldFileAndTheFlagClear)
{
    dir.write("Board7.snp", "the old snapshot\r\n");
    int16_t failed = 9;
    // Totals of fewer channels than the test has.
    modIO::WriteSnapshotFile(VbArray<int32_t>(1, 32), failed);
    EXPECT_EQ(failed, 0);
    EXPECT_EQ(file("Board7.snp"), QByteArray("the old snapshot\r\n"));
    ASSERT_EQ(messages.texts().size(), 1);
    EXPECT_TRUE(messages.texts()[0].startsWith("Error in modIO.WriteSnapshotFile - Error #9 "));
}

} // namespace
