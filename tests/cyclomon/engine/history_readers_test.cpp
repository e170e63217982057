// Every message of the restart readers for a bad or inconsistent history or tally log.

#include "modIO.h"
#include "modMain.h"
#include "modTest_State.h"

#include "common/TempDir.h"
#include "testing/Recorders.h"

#include <gtest/gtest.h>

#include <QFile>

namespace {

QByteArray fixture(const QString &name)
{
    QFile f(QStringLiteral(CYCLOMON_TEST_SOURCE_DIR "/fixtures/history/") + name);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

const QByteArray kSmallHistory = "'Created using Cyclomon v1.0.0 on 03/09/2024 at 15:00:00\r\n"
                                 "Cycle #      1  03-09-2024 15:05:00  T  Cycle=5.00 min, 100 polls/cy.\r\n"
                                 "  1::       1 0.200  12 1.000\r\n"
                                 "    T =    25 @ 0.200 T cycle = # 0.0(+)    \r\n"
                                 "Cycle #      2  03-09-2024 15:10:00  T  Cycle=5.00 min, 100 polls/cy.\r\n"
                                 "  1::       5 0.500\r\n"
                                 "Cycle #      3  03-09-2024 15:15:00  T  Cycle=5.00 min, 100 polls/cy.\r\n"
                                 "  1::       7 0.300\r\n"
                                 "    T =    40 @ 0.300 T cycle = # 3.0(+)    \r\n";

// A tally log with the small history's heading and the given rows.
QByteArray logWith(const QByteArray &rows)
{
    return "'Created using Cyclomon v1.0.0 on 03/09/2024 at 15:15:00\r\n"
           "'Data history file: x.txt\r\n"
           "'Total number of tests (cycle-offset blocks) = 1 \r\n"
           "'\r\n"
           + rows + "'                    <<<< End of LOG file >>>>\r\n";
}

enum class Reader { History, Log, Histogram };

struct BadFileCase
{
    const char *name;
    Reader reader;
    int16_t mode;
    int16_t channels;
    int32_t completed;
    QByteArray history; // empty: no file
    QByteArray log;     // empty: no file
    int16_t flag;       // expected flag (the histogram reader: 1 for False)
    QStringList messages; // "%1" is the history file, "%2" the tally log
};

// Names the case in test listings, so they read the same from build to build.
void PrintTo(const BadFileCase &c, std::ostream *os)
{
    *os << c.name;
}

QString line(const QByteArray &file, int number)
{
    return QString::fromLatin1(file.split('\n').at(number - 1)).chopped(1);
}

std::vector<BadFileCase> badFiles()
{
    const QByteArray wide = fixture(QStringLiteral("Wide.txt"));
    const QByteArray board = fixture(QStringLiteral("Board7.txt"));
    const QString missing = QStringLiteral("The Data History file could not be found:\r%1");
    const QString overflowRow = QStringLiteral("   1     9e99        1        1        1        1        0.7");
    return {
        { "HistoryMissing", Reader::History, 1, 64, 3, {}, {}, 1, { missing } },
        { "HistogramHistoryMissing", Reader::Histogram, 1, 64, 3, {}, {}, 1, { missing } },
        { "ChannelAboveTheChannelCount", Reader::History, 0, 512, 1101, wide, {}, 1,
          { QStringLiteral("An error was found in the data history file:\r%1\rat line number 4 shown "
                           "below:\r")
                + line(wide, 4) + QStringLiteral("\r\rA channel higher than 512 was found.") } },
        { "ChannelOnAContinuationLine", Reader::History, 0, 1022, 1101, wide, {}, 1,
          { QStringLiteral("An error was found in the data history file:\r%1\rat line number 5 shown "
                           "below:\r")
                + line(wide, 5) + QStringLiteral("\r\rA channel higher than 1022 was found.") } },
        { "LastCycleAboveTheCompletedCycles", Reader::History, 1, 64, 4, board, {}, 1,
          { QStringLiteral("Error: A failure was recorded at Cycle number 5 in the data history file.\r"
                           "The test setup file reports the last Cycle to be 4.\r"
                           "Correct the problem by selecting 'Edit Test Data' from the 'Utilities' "
                           "menu,\rand changing the Elapsed Cycles.") } },
        { "AssociationEndsInTemperatureMode", Reader::History, 1, 64, 3, kSmallHistory, {}, 0,
          { QStringLiteral("Error in Data History file:\r%1\rData cycle to temperature cycle "
                           "association ends at cycle # 2") } },
        { "AssociationEndsInDigitalInputMode", Reader::History, 2, 64, 3, kSmallHistory, {}, 0,
          { QStringLiteral("Error in Data History file:\r%1\rData cycle to temperature cycle "
                           "association ends at cycle # 2") } },
        { "ChannelFieldTooLargeIsSkipped", Reader::History, 0, 64, 3,
          "Cycle #      1  03-09-2024 15:05:00  T  Cycle=5.00 min, 100 polls/cy.\r\n"
          "  1::       5 0.200 9e9 0.300\r\n",
          {}, 0, { QStringLiteral("Error in modIO.FrameChan - Error #6  Overflow\r") } },
        { "NoAssociationWithoutCycleCounts", Reader::History, 3, 64, 3, kSmallHistory, {}, 0, {} },
        { "LogRowForChannel0", Reader::Log, 1, 64, 3, kSmallHistory,
          logWith("   0        1        1        1        1        1        0.7\r\n"), 1,
          { QStringLiteral("Error at line #5 of Log file:\r%2\r   0        1        1        1        1"
                           "        1        0.7") } },
        { "LogRowAboveTheChannelCount", Reader::Log, 1, 64, 3, kSmallHistory,
          logWith("   7        1        3        3        3        3        0.4\r\n"
                  "  65        1        1        1        1        1        0.7\r\n"),
          1,
          { QStringLiteral("Error at line #6 of Log file:\r%2\r  65        1        1        1        1"
                           "        1        0.7") } },
        { "LogNumberTooLargeForItsField", Reader::Log, 1, 64, 3, kSmallHistory,
          logWith(overflowRow.toLatin1() + "\r\n"), 1,
          { QStringLiteral("Error in modIO.ReadLogFile - Error #6  Overflow\rError at line #5 of Log "
                           "file:\r%2\r")
                + overflowRow } },
        { "LogShorterThan100Bytes", Reader::Log, 1, 64, 3, kSmallHistory,
          "   1       99        1        1        1        1\r\n", 0, {} },
        { "LogMissing", Reader::Log, 1, 64, 3, kSmallHistory, {}, 0, {} },
    };
}

class BadFiles : public ::testing::TestWithParam<BadFileCase>
{
protected:
    TempDir tmp;
    testing_support::MessageRecorder messages;
    testing_support::SoundRecorder sounds;
};

TEST_P(BadFiles, ShowTheirMessageAndSetTheFlag)
{
    const BadFileCase &c = GetParam();
    using namespace modMain;
    gTestSetup = tSetup {};
    gTestSetup.NumChannels = c.channels;
    gTestSetup.UseTempMod = c.mode;
    gTestSetup.PollsPerCycle = 100;
    gCycleInfo = tCycleInfo {};
    gCycleInfo.ElapsedDataCycles = c.completed;
    gsHistoryFile = tmp.path(QStringLiteral("T.txt"));
    gsLogFile = tmp.path(QStringLiteral("T.log"));
    if (!c.history.isEmpty())
        tmp.write(QStringLiteral("T.txt"), c.history);
    if (!c.log.isEmpty())
        tmp.write(QStringLiteral("T.log"), c.log);
    glngChanSummary.ReDim(1, 5, 1, c.channels);
    modTest::mlngTotals.ReDim(1, c.channels);
    modTest::mlngFirstFailCycle.ReDim(1, c.channels);
    VbArray<int32_t, 2> offsets(1, 2, 1, c.channels);

    int16_t flag = 0;
    if (c.reader == Reader::Histogram) {
        VbArray<float> rising;
        VbArray<float> falling;
        flag = modIO::ReadEventTempHistory(rising, falling) ? 0 : 1;
    } else {
        if (c.reader == Reader::Log) {
            // The log is read after the history, whose first-event cycles it is checked against.
            modIO::ReadHistory(modTest::mlngTotals, modTest::mlngFirstFailCycle, flag);
            ASSERT_EQ(flag, 0);
            messages.clear();
            modIO::ReadLogFile(c.channels, offsets, modTest::mlngFirstFailCycle, flag);
        } else {
            modIO::ReadHistory(modTest::mlngTotals, modTest::mlngFirstFailCycle, flag);
        }
    }
    EXPECT_EQ(flag, c.flag);
    QStringList expected;
    for (const QString &m : c.messages)
        expected << QString(m).replace(QLatin1String("%1"), gsHistoryFile).replace(QLatin1String("%2"), gsLogFile);
    EXPECT_EQ(messages.texts(), expected);
}

INSTANTIATE_TEST_SUITE_P(Readers, BadFiles, ::testing::ValuesIn(badFiles()),
                         [](const auto &info) { return std::string(info.param.name); });

class ReaderCases : public ::testing::Test
{
protected:
    void SetUp() override
    {
        using namespace modMain;
        gTestSetup = tSetup {};
        gTestSetup.NumChannels = 64;
        gTestSetup.UseTempMod = 1;
        gCycleInfo = tCycleInfo {};
        gCycleInfo.ElapsedDataCycles = 3;
        gsHistoryFile = tmp.path(QStringLiteral("T.txt"));
        gsLogFile = tmp.path(QStringLiteral("T.log"));
        glngChanSummary.ReDim(1, 5, 1, 64);
        modTest::mlngTotals.ReDim(1, 64);
        modTest::mlngFirstFailCycle.ReDim(1, 64);
    }

    TempDir tmp;
    testing_support::MessageRecorder messages;
    testing_support::SoundRecorder sounds;
};

TEST_F(ReaderCases, AssociationMessageStillLetsTheCountingPassRun)
{
    tmp.write(QStringLiteral("T.txt"), kSmallHistory);
    int16_t flag = 0;
    modIO::ReadHistory(modTest::mlngTotals, modTest::mlngFirstFailCycle, flag);
    EXPECT_EQ(flag, 0);
    // Channel 5 of cycle 2 never got a count: it takes 0. Channel 7 comes after the message,
    // whose pass ended, so its cycle has no entry either.
    EXPECT_EQ(modMain::glngChanSummary(1, 5), 1);
    EXPECT_EQ(modMain::glngChanSummary(4, 5), 0);
    EXPECT_EQ(modMain::glngChanSummary(4, 7), 0);
    EXPECT_EQ(modTest::mlngFirstFailCycle(7), 3);
}

TEST_F(ReaderCases, LogRowThatDisagreesWithTheHistoryIsIgnored)
{
    tmp.write(QStringLiteral("T.txt"), kSmallHistory);
    // Channel 1's first event: cycle 1 in the history, cycle 2 in the log; channel 7 agrees.
    tmp.write(QStringLiteral("T.log"),
              logWith("   1       40        2        3        9        9        0.7\r\n"
                      "   7       30        3        3        4        5        0.7\r\n"));
    int16_t flag = 0;
    modIO::ReadHistory(modTest::mlngTotals, modTest::mlngFirstFailCycle, flag);
    messages.clear();
    VbArray<int32_t, 2> offsets(1, 2, 1, 64);
    modIO::ReadLogFile(64, offsets, modTest::mlngFirstFailCycle, flag);
    EXPECT_EQ(flag, 0);
    EXPECT_EQ(modMain::glngChanSummary(1, 1), 1);
    EXPECT_EQ(modMain::glngChanSummary(3, 1), 1);
    EXPECT_EQ(modMain::glngChanSummary(1, 7), 30);
    EXPECT_EQ(modMain::glngChanSummary(4, 7), 4);
    EXPECT_EQ(modMain::glngChanSummary(5, 7), 5);
}

TEST_F(ReaderCases, EmptyLogIsDeletedAndRestoresNothing)
{
    tmp.write(QStringLiteral("T.log"), QByteArray());
    int16_t flag = 0;
    VbArray<int32_t, 2> offsets(1, 2, 1, 64);
    modIO::ReadLogFile(64, offsets, modTest::mlngFirstFailCycle, flag);
    EXPECT_EQ(flag, 0);
    EXPECT_FALSE(QFile::exists(tmp.path(QStringLiteral("T.log"))));
}

TEST_F(ReaderCases, OccurrenceLinesAddEveryListedEventAndTheirContinuations)
{
    // Channel 9 on lines 1 to 15 of one cycle adds 15; the continuation line counts with k = 3.
    QByteArray history = "Cycle #      2  03-09-2024 15:05:00  T  Cycle=5.00 min, 100 polls/cy.\r\n";
    for (int k = 1; k <= 15; ++k)
        history += (QByteArray("   ") + QByteArray::number(k)).right(3) + "::       9 0.100\r\n";
    history += "  3::      10 0.100  11 0.100  12 0.100  13 0.100  14 0.100  15 0.100  16 0.100\r\n"
               " 17 0.500\r\n"
               "    T =    25 @ 0.100 T cycle = # 4.5(+)\r\n";
    tmp.write(QStringLiteral("T.txt"), history);
    int16_t flag = 0;
    modIO::ReadHistory(modTest::mlngTotals, modTest::mlngFirstFailCycle, flag);
    EXPECT_EQ(flag, 0);
    EXPECT_EQ(modTest::mlngTotals(9), 15);
    EXPECT_EQ(modTest::mlngTotals(17), 1);
    // Not listed on occurrence line 1: no first cycle, and no association entry.
    EXPECT_EQ(modTest::mlngFirstFailCycle(17), 0);
    EXPECT_EQ(modMain::glngChanSummary(2, 17), 2);
    // Channel 9 was first listed in cycle 2, whose first text has 4.5: 5.
    EXPECT_EQ(modMain::glngChanSummary(4, 9), 5);
}

TEST_F(ReaderCases, HistogramOfAHistoryWithEventsOnlyInCycle1IsEmpty)
{
    tmp.write(QStringLiteral("T.txt"), QByteArray(kSmallHistory).left(kSmallHistory.indexOf("Cycle #      2")));
    VbArray<float> rising;
    VbArray<float> falling;
    ASSERT_TRUE(modIO::ReadEventTempHistory(rising, falling));
    EXPECT_TRUE(rising.empty());
    EXPECT_TRUE(falling.empty());
}

TEST_F(ReaderCases, HistogramReadsOddLinesAsItsLineParsersDo)
{
    // A position written "0.2" on one token and "0.2x00" (the letter left out) on another is one
    // key; a test name that is UTF-8 or Latin-1, and a text line that is not ASCII, read alike;
    // a temperature with a blank between its digits reads as the number reading reads it.
    const QByteArray history =
        "'Created using Cyclomon v1.0.0 on 03/09/2024 at 15:00:00\r\n"
        "Cycle #      1  03-09-2024 15:05:00  T  Cycle=5.00 min, 100 polls/cy.\r\n"
        "  1::       1 0.200\r\n"
        "    T =    25 @ 0.200 T cycle = # 0.0(+)\r\n"
        "Cycle #      2  03-09-2024 15:10:00  B\xC3\xB6rd\xC3\xA9  Cycle=5.00 min, 100 polls/cy.\r\n"
        "  1::       5 0.2     6 0.2x00    7 0.300\r\n"
        "    T =   -12 @ 0.200 T cycle = # 1.0(-)    T =    30 @  0.3 T cycle = # 1.0(+)\r\n"
        "Cycle #      3  03-09-2024 15:15:00  B\xF6rd  Cycle=5.00 min, 100 polls/cy.\r\n"
        "  1::       8 0.100   9 0.100\r\n"
        " 10 0.500\r\n"
        "    T =    41 @ 0.100 T cycle = # 1.5(+)    T =     7 @ 0.500 T cycle = # 1.5(-) \xC3\xA9\r\n"
        "    T = 8 5 @ 0.500 T cycle = # 1.5(-)\r\n";
    tmp.write(QStringLiteral("T.txt"), history);
    VbArray<float> rising;
    VbArray<float> falling;
    ASSERT_TRUE(modIO::ReadEventTempHistory(rising, falling));
    auto values = [](const VbArray<float> &a) {
        std::vector<float> v;
        for (int i = 1; !a.empty() && i <= a.UBound(); ++i)
            v.push_back(a(i));
        return v;
    };
    EXPECT_EQ(values(rising), (std::vector<float> { 30, 41, 41 }));
    EXPECT_EQ(values(falling), (std::vector<float> { -12, -12, 7, 85 }));

    // The line parsers on their own, line by line, give the same.
    modIO::PositionCounts counts;
    VbArray<float> rising2;
    VbArray<float> falling2;
    counts.emplace();
    modIO::ParseEventLine(QStringLiteral("  1::       8 0.100   9 0.100"), counts);
    modIO::ParseEventLine(QStringLiteral(" 10 0.500"), counts);
    modIO::ParseTempLine(QString::fromUtf8(history.split('\n')[10].trimmed()), counts, rising2, falling2);
    modIO::ParseTempLine(QStringLiteral("    T = 8 5 @ 0.500 T cycle = # 1.5(-)"), counts, rising2, falling2);
    EXPECT_EQ(values(rising2), (std::vector<float> { 41, 41 }));
    EXPECT_EQ(values(falling2), (std::vector<float> { 7, 85 }));
    counts.emplace();
    modIO::ParseEventLine(QStringLiteral("  1::       5 0.2     6 0.2x00    7 0.300"), counts);
    EXPECT_EQ(counts->value(QStringLiteral("0.2")), 2);
    EXPECT_EQ(counts->value(QStringLiteral("0.3")), 1);
}

} // namespace
