// The history's line kinds, tokens and texts, the writer's special cycles, and what a writer
// does when its file cannot be written.

#include "FileSizeLimit.h"
#include "modIO.h"
#include "modMain.h"
#include "modTest_State.h"

#include "FileHandle.h"
#include "clock/Clock.h"
#include "common/TempDir.h"
#include "testing/Recorders.h"
#include "vb.h"

#include <gtest/gtest.h>


namespace {

struct LineKind
{
    const char *line;
    int32_t kind;
};

TEST(HistoryLines, KindsComeFromTheirFixedColumns)
{
    const LineKind cases[] = {
        { "Cycle #      1  03-09-2024 15:05:00  Board7  Cycle=5.00 min, 100 polls/cy.", 1 },
        { "Cycle # 999999  03-09-2024 15:05:00  B  Cycle=5.00 min, 100 polls/cy.", 1 },
        { "Cycle  1000000  03-09-2024 15:05:00  B  Cycle=5.00 min, 100 polls/cy.", 0 },
        { "cycle #      1", 0 },
        { "  1::       5 0.200  12 1.000", 2 },
        { " 15::      64 0.150", 2 },
        { "    T =    25 @ 0.200 T cycle = # 0.0(+)    ", 3 },
        { "    M =          @ 0.013 M cycle = #0.0", 4 },
        { " 40 0.900  50 0.990", 0 },
        { "Starting Date/Time: 03-09-2024  15:00:00  Cycle =5.000 min. @100 polls/cycle", 0 },
        { "----------------------------------------------------------------------", 0 },
        { "'Created using Cyclomon v1.0.0 on 03/09/2024 at 15:00:00", 0 },
        { "    T", 0 },
        { "", 0 },
    };
    for (const LineKind &c : cases)
        EXPECT_EQ(modIO::GetHistoryLineType(QString::fromLatin1(c.line)), c.kind) << c.line;
}

// The channels that a scan of the whole line finds, right to left.
std::vector<int16_t> channelsOf(const QString &line)
{
    std::vector<int16_t> found;
    const int16_t length = static_cast<int16_t>(line.size());
    for (int16_t p = 1; p <= length; ++p) {
        int16_t channel = -1;
        modIO::FrameChan(p, length, line, channel);
        if (channel != 0)
            found.push_back(channel);
    }
    return found;
}

TEST(HistoryLines, FrameChanReadsEachTokensChannelFromItsPoint)
{
    EXPECT_EQ(channelsOf(QStringLiteral("  1::       1 0.005 100 0.250 512 0.500 998 0.010 999 0.015 "
                                        "000 0.995 001 0.020")),
              (std::vector<int16_t> { 1001, 1000, 999, 998, 512, 100, 1 }));
    EXPECT_EQ(channelsOf(QStringLiteral("023 0.025 024 0.030")), (std::vector<int16_t> { 1024, 1023 }));
    // A "." in columns 1 to 5 has no channel field before it.
    EXPECT_TRUE(channelsOf(QStringLiteral("0.5 .")).empty());
    EXPECT_TRUE(channelsOf(QStringLiteral("  2::")).empty());
}

struct TextCase
{
    QString text;
    const char *expected;
};

TEST(HistoryTexts, TemperatureAndMechanicalTextsKeepTheirColumns)
{
    const TextCase cases[] = {
        { modIO::TempText(85, QStringLiteral("0.200"), 12.5f, 1), "T =    85 @ 0.200 T cycle = # 12.5(+)" },
        { modIO::TempText(5, QStringLiteral("0.500"), 0, -1), "T =    5 @ 0.500 T cycle = # 0.0(-)" },
        { modIO::TempText(-40, QStringLiteral("1.000"), 3, 0), "T =   -40 @ 1.000 T cycle = # 3.0(-)" },
        { modIO::TempText(125, QStringLiteral("0.010"), 100.5f, 1), "T =   125 @ 0.010 T cycle = # 100.5(+)" },
        { modIO::TempText(84.5f, QStringLiteral("0.010"), 0.25f, 1), "T =    85 @ 0.010 T cycle = # 0.3(+)" },
        { modIO::MechText(QStringLiteral("0.013"), 40), "M =          @ 0.013 M cycle = #40.0" },
        { modIO::MechText(QStringLiteral("1.000"), 12345.5f), "M =          @ 1.000 M cycle = #12345.5" },
    };
    for (const TextCase &c : cases)
        EXPECT_EQ(c.text, QString::fromLatin1(c.expected));
    // On a text line the first text's temperature count begins in column 35, after the "#" in
    // column 33 and a blank (one column earlier for a one-digit temperature); the mechanical
    // count begins in column 37, directly after its "#" in column 36.
    const QString line = QStringLiteral("    ") + cases[0].text;
    EXPECT_EQ(line.mid(33, 4), QStringLiteral(" 12."));
    EXPECT_EQ((QStringLiteral("    ") + cases[5].text).mid(35, 3), QStringLiteral("#40"));
}

TEST(HistoryTexts, ACycleStores49TemperatureOr50MechanicalTexts)
{
    VbArray<QString> temps(1, 50);
    VbArray<QString> mechs(1, 50);
    int16_t tempCount = 0;
    int16_t mechCount = 0;
    for (int i = 1; i <= 60; ++i) {
        modIO::StoreTempText(tempCount, temps, QString::number(i));
        modIO::StoreMechText(mechCount, mechs, QString::number(i));
    }
    EXPECT_EQ(tempCount, 60);
    EXPECT_EQ(mechCount, 60);
    EXPECT_EQ(temps(49), QStringLiteral("49"));
    EXPECT_TRUE(temps(50).isEmpty());
    EXPECT_EQ(mechs(50), QStringLiteral("50"));
}

TEST(HistoryTexts, OccurrencePrefixesEndInFourBlanks)
{
    VbArray<QString> prefixes;
    modIO::BuildOccurrencePrefixes(prefixes);
    EXPECT_EQ(prefixes.LBound(), 0);
    EXPECT_EQ(prefixes.UBound(), 16);
    EXPECT_EQ(prefixes(1), QStringLiteral("   1::    "));
    EXPECT_EQ(prefixes(15), QStringLiteral("  15::    "));
    EXPECT_TRUE(prefixes(0).isEmpty() && prefixes(16).isEmpty());
}

class HistoryWriter : public ::testing::Test
{
protected:
    void SetUp() override
    {
        using namespace modMain;
        platform::setClock(&clock);
        gTestSetup = tSetup {};
        gTestSetup.TestName = QStringLiteral("T");
        gTestSetup.CyclePeriod = 300;
        gTestSetup.PollsPerCycle = 100;
        gTestSetup.NumChannels = 32;
        gTestSetup.UseTempMod = 1;
        gCycleInfo = tCycleInfo {};
        gsVersion = QStringLiteral("v1.0.0");
        gsHistoryFile = tmp.path(QStringLiteral("T.txt"));
        gbHighEventChannel.ReDim(1, 32);
        events.ReDim(1, 32);
        polls.ReDim(1, 32, 1, 18);
        temps.ReDim(1, 50);
        mechs.ReDim(1, 50);
        modIO::BuildOccurrencePrefixes(prefixes);
        tmp.write(QStringLiteral("T.txt"), "old\r\n");
    }
    void TearDown() override { platform::setClock(nullptr); }

    int16_t write(int32_t cycle, int16_t tempCount = 0)
    {
        modMain::gCycleInfo.ElapsedDataCycles = cycle;
        int16_t failed = -1;
        modIO::WriteHistory(events, prefixes, polls, tempCount, temps, 0, mechs, failed);
        return failed;
    }
    QByteArray written() { return tmp.read(QStringLiteral("T.txt")).mid(5); }

    platform::VirtualClock clock { vb::DateSerial(2024, 3, 9) + vb::TimeSerial(15, 6, 23) };
    TempDir tmp;
    testing_support::MessageRecorder messages;
    testing_support::SoundRecorder sounds;
    VbArray<int32_t> events;
    VbArray<int16_t, 2> polls;
    VbArray<QString> temps;
    VbArray<QString> mechs;
    VbArray<QString> prefixes;
};

TEST_F(HistoryWriter, CyclesWithoutEventsWriteTheCycleLineOnlyEvery100Cycles)
{
    EXPECT_EQ(write(100), 0);
    EXPECT_EQ(written(), "Cycle #    100  03-09-2024 15:06:23  T  Cycle=5.00 min, 100 polls/cy.\r\n");
    EXPECT_EQ(write(101), 0);
    EXPECT_EQ(written().count('\n'), 1);
}

TEST_F(HistoryWriter, HighEventChannelsAreLeftOut)
{
    events(3) = 2;
    polls(3, 1) = 10;
    polls(3, 2) = 20;
    modMain::gbHighEventChannel(3) = true;
    EXPECT_EQ(write(7), 0);
    EXPECT_TRUE(written().isEmpty());
    events(9) = 1;
    polls(9, 1) = 50;
    EXPECT_EQ(write(8), 0);
    EXPECT_EQ(written(), "Cycle #      8  03-09-2024 15:06:23  T  Cycle=5.00 min, 100 polls/cy.\r\n"
                         "  1::       9 0.500\r\n");
}

TEST_F(HistoryWriter, SevenDigitCycleNumbersLoseTheirHash)
{
    events(1) = 1;
    polls(1, 1) = 1;
    EXPECT_EQ(write(1000000), 0);
    const QString header = QString::fromLatin1(written().split('\r').first());
    EXPECT_TRUE(header.startsWith(QStringLiteral("Cycle  1000000  03-09-2024"))) << header.toStdString();
    EXPECT_EQ(modIO::GetHistoryLineType(header), 0);
}

TEST_F(HistoryWriter, TextsBeyondTheTableLeaveTheLastLineHalfEmpty)
{
    events(1) = 1;
    polls(1, 1) = 1;
    for (int i = 1; i <= 49; ++i)
        temps(i) = QStringLiteral("T =    25 @ 0.010 T cycle = # 0.0(+)");
    EXPECT_EQ(write(2, 60), 0);
    const QList<QByteArray> lines = written().split('\n');
    // Cycle line, one occurrence line, 25 text lines and the empty rest after the last CR LF.
    ASSERT_EQ(lines.size(), 28);
    EXPECT_EQ(lines[26], "    T =    25 @ 0.010 T cycle = # 0.0(+)    \r");
}

TEST_F(HistoryWriter, ALockedHistoryFailsAndKeepsItsContent)
{
    FileHandle other;
    ASSERT_TRUE(other.open(FileHandle::Mode::Append, modMain::gsHistoryFile));
    events(1) = 1;
    polls(1, 1) = 1;
    EXPECT_EQ(write(2), 1);
    other.close();
    EXPECT_EQ(tmp.read(QStringLiteral("T.txt")), "old\r\n");
    ASSERT_EQ(messages.texts().size(), 1);
    EXPECT_TRUE(messages.texts()[0].contains(QStringLiteral("could not be opened.")));

    int16_t failed = 0;
    modMain::gCycleInfo.ElapsedDataCycles = 0;
    ASSERT_TRUE(other.open(FileHandle::Mode::Append, modMain::gsHistoryFile));
    modIO::WriteHistoryOpening(failed);
    other.close();
    EXPECT_EQ(failed, 1);
    EXPECT_EQ(tmp.read(QStringLiteral("T.txt")), "old\r\n");
}

TEST_F(HistoryWriter, AWriteThatFailsIsReportedAsAFailure)
{
    for (int c = 1; c <= 32; ++c) {
        events(c) = 15;
        for (int k = 1; k <= 15; ++k)
            polls(c, k) = static_cast<int16_t>(k);
    }
    int16_t failed = 0;
    {
        FileSizeLimit limit(200);
        failed = write(3);
    }
    EXPECT_EQ(failed, 1);
    ASSERT_EQ(messages.texts().size(), 1);
    EXPECT_TRUE(messages.texts()[0].startsWith(QStringLiteral("Error in modIO.WriteHistory - Error #")))
        << messages.texts()[0].toStdString();
}

} // namespace
