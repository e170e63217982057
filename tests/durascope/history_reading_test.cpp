// Reading a data history file into failure cycles: the hand-written histories under fixtures/
// (made by make_histories.py from the documented layout) through the setup store, both passes
// and the fit, with the result lines worked out in fixtures/expected_fits.py.

#include "AnalysisFixture.h"

#include <QFile>

using namespace modDurascope;

namespace {

class HistoryReadingTest : public AnalysisTest
{
protected:
    QString writeHistory(const QString &name, const QStringList &lines)
    {
        dir.write(name, (lines.join("\r\n") + "\r\n").toUtf8());
        return dir.path(name);
    }
    QString writeSelection(const QString &text)
    {
        dir.write("sel_ChSelFile.txt", text.toUtf8());
        return dir.path("sel_ChSelFile.txt");
    }
    // The channels of the failures as the debug trace recorded them, in the order taken.
    QList<int> tracedChannels(qsizetype from = 0) const
    {
        QList<int> channels;
        for (const QString &line : debug.lines().mid(from))
            if (line.startsWith("Event #"))
                channels << line.section("Ch #", 1).section('@', 0, 0).trimmed().toInt();
        return channels;
    }
};

TEST_F(HistoryReadingTest, DataCycleAnalysisOfChannelRange)
{
    ASSERT_TRUE(setUpRange(fixture("board10.txt"), 1, 10, 1));
    EXPECT_EQ(analyse(), 0);
    EXPECT_EQ(failures(), QList<int32_t>({ 12, 19, 24, 30, 38, 47 }));
    EXPECT_EQ(giNumChannels[1], 10);
    EXPECT_FALSE(gbTMCyclesAvailable);
    EXPECT_EQ(ui.resultLines(),
              QStringList({ "Data Set #1", "Data Set ID: ",
                            "Test Data History File: " + fixture("board10.txt"),
                            "Channels Selected:1 to 10", "Data cycle analysis selected.",
                            "Occurrence limit to be considered: 1",
                            "Finished reading data history file.", "Number of analyzed events = 6",
                            "BETA = 1.61   (90% confidence level: +/- 6.8%)",
                            "N50 = 38   (90% confidence range:  26 to 54)", "R-squared =  0.99" }));
    EXPECT_EQ(ui.status, "Analysis complete.");
    EXPECT_TRUE(ui.calls.contains("updateParams: 1 0"));
    EXPECT_TRUE(messages.boxes().isEmpty());
}

TEST_F(HistoryReadingTest, TemperatureCycleAnalysisTakesTheCountOfTheNextTextLine)
{
    // Counts x.0 and x.5 both give x + 1, the cycle in progress; a one-digit temperature moves
    // the count a column to the left.
    ASSERT_TRUE(setUpRange(fixture("board10.txt"), 1, 10, 1, false));
    EXPECT_EQ(analyse(), 0);
    EXPECT_EQ(failures(), QList<int32_t>({ 120, 190, 240, 300, 380, 470 }));
    EXPECT_TRUE(gbTMCyclesAvailable);
    EXPECT_EQ(giCycleKind, 1);
    EXPECT_EQ(resultLines(), QStringList({ "BETA = 1.61   (90% confidence level: +/- 6.8%)",
                                           "N50 = 379   (90% confidence range:  265 to 542)",
                                           "R-squared =  0.99" }));
}

TEST_F(HistoryReadingTest, MechanicalCountsOfAMillionAndMoreReadWhole)
{
    ASSERT_TRUE(setUpRange(fixture("mech1m.txt"), 1, 10, 1, false));
    EXPECT_EQ(analyse(), 0);
    EXPECT_EQ(failures(), QList<int32_t>({ 412000, 655000, 830000, 998000, 1140200, 1362000 }));
    EXPECT_EQ(giCycleKind, 2);
    EXPECT_EQ(resultLines(),
              QStringList({ "BETA = 1.84   (90% confidence level: +/- 5.1%)",
                            "N50 = 1172312   (90% confidence range:  851118 to 1614717)",
                            "R-squared =  1.00" }));
}

TEST_F(HistoryReadingTest, OccurrenceLimitReadsOnlyItsOwnLine)
{
    // At limit 2 only channel 7 (two events in cycle 19) fails among channels 1 to 10.
    ASSERT_TRUE(setUpRange(fixture("board10.txt"), 1, 10, 2));
    EXPECT_EQ(analyse(), 1);
    EXPECT_EQ(giNumEvents[1], 1);
    EXPECT_EQ(messages.texts(), QStringList { "Analysis requires at least 5 failed channels." });
    EXPECT_EQ(ui.resultLines().mid(6),
              QStringList({ "Finished reading data history file.", "Number of analyzed events = 1",
                            "Analysis requires at least 5 failed channels." }));
    EXPECT_EQ(ui.status, "Analysis did not complete successfully.");
    EXPECT_EQ(gsngNx[1], 0.0f);
}

TEST_F(HistoryReadingTest, NoChannelFailed)
{
    ASSERT_TRUE(setUpRange(fixture("board10.txt"), 11, 19, 1));
    EXPECT_EQ(analyse(), 1);
    EXPECT_EQ(giNumEvents[1], 0);
    EXPECT_EQ(messages.texts(), QStringList { "Analysis requires at least 5 failed channels." });
}

TEST_F(HistoryReadingTest, AllChannelsFailedKeepsOneUnfailed)
{
    ASSERT_TRUE(setUpSelection(fixture("board10.txt"), writeSelection(" 1 \r\n 3 \r\n 5 \r\n 7 \r\n 9 \r\n 10 \r\n"), 1));
    EXPECT_EQ(giNumChannels[1], 6);
    EXPECT_EQ(analyse(), 0);
    EXPECT_EQ(giNumEvents[1], 5);
    EXPECT_EQ(resultLines(), QStringList({ "BETA = 2.00   (90% confidence level: +/- 5.7%)",
                                           "N50 = 24   (90% confidence range:  17 to 34)",
                                           "R-squared =  1.00" }));
    EXPECT_EQ(ui.resultLines()[3], "Channel Selection File: " + dir.path("sel_ChSelFile.txt"));
}

TEST_F(HistoryReadingTest, ContinuationLinesAndChannelsAbove999)
{
    // Tokens are taken from right to left, line by line; "000" to "024" are channels 1000 to 1024.
    gbDebugMode = true;
    ASSERT_TRUE(setUpRange(fixture("wide1024.txt"), 990, 1024, 1));
    EXPECT_EQ(analyse(), 0);
    const QList<int> order { 1001, 1000, 999,  998,  997,  996,  995,  1009, 1008, 1007,
                             1006, 1005, 1004, 1003, 1002, 1010, 1017, 1016, 1015, 1014,
                             1013, 1012, 1011, 1024, 1023, 1022, 1021, 1020, 1019, 1018 };
    EXPECT_EQ(tracedChannels(), order + order); // both passes
    EXPECT_EQ(failures(), QList<int32_t>(16, 10) + QList<int32_t>(14, 20));
    EXPECT_EQ(gvFailures[1][2][30], 30);
    EXPECT_TRUE(debug.lines().contains("Event # 1 recorded on Ch #  1001 @ Data cycle # 10"));
    EXPECT_TRUE(debug.lines().contains("\r\nStarting Second Pass"));
}

TEST_F(HistoryReadingTest, ContinuationOfALineBelowTheLimitIsIgnored)
{
    ASSERT_TRUE(setUpRange(fixture("wide1024.txt"), 990, 1024, 2));
    EXPECT_EQ(analyse(), 0);
    EXPECT_EQ(failures(), QList<int32_t>(7, 20));
}

TEST_F(HistoryReadingTest, FirstCycleFailuresIgnoredOrNot)
{
    ui.answer = testing_support::FakeDurascopeUi::Answer::Yes;
    ASSERT_TRUE(setUpRange(fixture("firstcycle.txt"), 1, 10, 1));
    EXPECT_EQ(analyse(), 0);
    EXPECT_EQ(ui.promptShown, 1);
    EXPECT_EQ(ui.promptChannels, " 2 4");
    EXPECT_EQ(ui.promptCaption, "First Data Cycle Events Found");
    EXPECT_EQ(giNumChannels[1], 8);
    EXPECT_EQ(gbChannelSelected[2], 0);
    EXPECT_EQ(gbChannelSelected[4], 0);
    EXPECT_EQ(failures(), QList<int32_t>({ 3, 5, 5, 8, 9, 12 }));
    EXPECT_TRUE(ui.resultLines().contains("First data-cycle events found."));
    EXPECT_TRUE(ui.resultLines().contains(
        "User has chosen to re-run analysis and ignore first data-cycle events."));
    EXPECT_EQ(resultLines(), QStringList({ "BETA = 1.67   (90% confidence level: +/- 19.9%)",
                                           "N50 = 8   (90% confidence range:  6 to 11)",
                                           "R-squared =  0.96" }));

    for (auto answer : { testing_support::FakeDurascopeUi::Answer::No,
                         testing_support::FakeDurascopeUi::Answer::Close }) {
        ui.answer = answer;
        SetIgnoreFirstCycle(true); // an earlier answer does not carry over
        ASSERT_TRUE(setUpRange(fixture("firstcycle.txt"), 1, 10, 1));
        EXPECT_EQ(analyse(), 1);
        EXPECT_EQ(ui.resultLines().last(),
                  "User has chosen not to ignore first data-cycle events. Analysis stopped.");
        EXPECT_EQ(giNumChannels[giCurrentDataSet], 10);
    }
}

TEST_F(HistoryReadingTest, IgnoredFailureOfTheLastBlockLeavesTheOthersTheirCycles)
{
    // Channel 4 fails in the last block, after which no temperature text follows: it keeps the
    // temperature cycle 0, counts as a first-cycle failure and, ignored, is the one taken out.
    QFile board(fixture("board10.txt"));
    ASSERT_TRUE(board.open(QIODevice::ReadOnly));
    dir.write("tail.txt", board.readAll().replace("Cycle #    100", "Cycle #     60")
                              + "  1::       4 0.500\r\n");
    ASSERT_TRUE(setUpRange(dir.path("tail.txt"), 1, 10, 1, false));
    EXPECT_EQ(analyse(), 0);
    EXPECT_EQ(ui.promptChannels, " 4");
    EXPECT_EQ(ui.promptCaption, "First Temp. or Mech. Cycle Events Found");
    EXPECT_EQ(giNumChannels[1], 9);
    EXPECT_EQ(failures(), QList<int32_t>({ 120, 190, 240, 300, 380, 470 }));
}

TEST_F(HistoryReadingTest, StartOffsetShiftsAndRefusesEarlierFailures)
{
    QString selection = "START: 10\r\n";
    for (int c = 1; c <= 10; ++c)
        selection += QString(" %1 \r\n").arg(c);
    ASSERT_TRUE(setUpSelection(fixture("board10.txt"), writeSelection(selection), 1));
    EXPECT_EQ(glInitialCycle[0], 10);
    EXPECT_EQ(analyse(), 0);
    EXPECT_EQ(failures(), QList<int32_t>({ 2, 9, 14, 20, 28, 37 }));

    selection.replace("START: 10", "START: 20");
    ASSERT_TRUE(setUpSelection(fixture("board10.txt"), writeSelection(selection), 1));
    messages.clear();
    EXPECT_EQ(analyse(), 1);
    const QStringList report { "The data history file contains channels which have events at cycle-",
                               "counts less than those specified in the cycle-offset files.", "",
                               "#1 Event recorded on Ch #3 @ Data cycle #12",
                               "Specified initial cycle = 20" };
    EXPECT_EQ(ui.resultLines().mid(ui.resultLines().size() - 5), report);
    EXPECT_EQ(messages.texts(), QStringList { "\r" + report.join("\r") });
    EXPECT_EQ(gsngNx[2], 0.0f);
}

TEST_F(HistoryReadingTest, TemperatureOffsetRefusesEarlierCycles)
{
    QString selection = "TSTART: 200\r\n";
    for (int c = 1; c <= 10; ++c)
        selection += QString(" %1 \r\n").arg(c);
    ASSERT_TRUE(setUpSelection(fixture("board10.txt"), writeSelection(selection), 1, false));
    EXPECT_EQ(analyse(), 1);
    EXPECT_EQ(ui.resultLines().mid(ui.resultLines().size() - 2),
              QStringList({ "#1 Event recorded on Ch # 3 @ Data cycle #12 @ appropriate Temp./Mech. Cycle #",
                            "Specified initial cycle = 200" }));
}

TEST_F(HistoryReadingTest, TemperatureAnalysisWithoutTextLines)
{
    // A new block while failures wait: the association error, then the analysis stops.
    ASSERT_TRUE(setUpRange(fixture("wide1024.txt"), 990, 1024, 1, false));
    EXPECT_EQ(analyse(), 1);
    const QString association = "No data cycle-to-temp. cycle association at cycle #10.\r\n"
                                "Cannot perform temperature cycle data analysis.";
    EXPECT_EQ(messages.texts(), QStringList { association });
    EXPECT_TRUE(ui.results.endsWith("\r\n" + association
                                    + "\r\nTemperature or mechanical cycles are not available for analysis."));

    // Failures only in the last block: no association error, only the closing line.
    const QString last = writeHistory("last.txt", { "Cycle #      7  03-09-2024 15:06:23  T  Cycle=5.00 min, 100 polls/cy.",
                                                    "  1::       1 0.500   2 0.500   3 0.500   4 0.500   5 0.500" });
    messages.clear();
    ASSERT_TRUE(setUpRange(last, 1, 10, 1, false));
    EXPECT_EQ(analyse(), 1);
    EXPECT_TRUE(messages.texts().isEmpty());
    EXPECT_EQ(ui.resultLines().last(), "Temperature or mechanical cycles are not available for analysis.");
}

TEST_F(HistoryReadingTest, SecondDataSetStartsWithAnEmptyLine)
{
    ASSERT_TRUE(setUpRange(fixture("board10.txt"), 1, 10, 1));
    analyse();
    const qsizetype before = ui.resultLines().size();
    ASSERT_TRUE(setUpRange(fixture("board10.txt"), 1, 10, 1));
    analyse();
    EXPECT_EQ(ui.resultLines().mid(before, 2), QStringList({ "", "Data Set #2" }));
    EXPECT_EQ(ui.resultLines().first(), "Data Set #1");
}

TEST_F(HistoryReadingTest, LineFeedsAloneAndNoLineEndAtTheEnd)
{
    QFile board(fixture("board10.txt"));
    ASSERT_TRUE(board.open(QIODevice::ReadOnly));
    QByteArray text = board.readAll().replace("\r\n", "\n");
    text.chop(1);
    // The last block's failure stands on the last line, which has no line end.
    text.replace("Cycle #    100", "Cycle #     60");
    text += "\n  1::       6 0.500";
    dir.write("lf.txt", text);
    ASSERT_TRUE(setUpRange(dir.path("lf.txt"), 1, 10, 1));
    EXPECT_EQ(analyse(), 0);
    EXPECT_EQ(failures(), QList<int32_t>({ 12, 19, 24, 30, 38, 47, 60 }));
}

TEST_F(HistoryReadingTest, UnreadableFileEndsTheAnalysisWithoutAResult)
{
    ASSERT_TRUE(setUpRange(dir.path("missing.txt"), 1, 10, 1));
    int16_t result = 0;
    ProcessData(result);
    EXPECT_EQ(result, 1);
    EXPECT_EQ(messages.texts(),
              QStringList { "Error in modDurascope.ProcessData - Error #53  File not found\r" });
}

TEST_F(HistoryReadingTest, LineKindsAndChannelTokens)
{
    const struct
    {
        const char *line;
        int16_t kind;
    } kinds[] = {
        { "Cycle #     12  03-09-2024 15:06:23  B  Cycle=5.00 min, 100 polls/cy.", 1 },
        { "Cycle 1000000  03-09-2024 15:06:23  B  Cycle=5.00 min, 100 polls/cy.", 0 },
        { "cycle #     12", 0 },
        { " 15::       3 0.250", 2 },
        { "    T =    85 @ 0.250 T cycle = # 12.5(+)", 3 },
        { "    M =          @ 0.500 M cycle = #12.0", 4 },
        { "Cycle", 0 },
        { "  1:", 0 },
        { "", 0 },
        { "Restarting Date/Time: 03-09-2024  15:06:23", 0 },
    };
    for (const auto &k : kinds) {
        int16_t kind = -1;
        ClassifyHistoryLine(k.line, kind);
        EXPECT_EQ(kind, k.kind) << k.line;
    }

    const struct
    {
        const char *line;
        int16_t position;
        int16_t channel;
    } tokens[] = {
        { "  1::     005 0.500", 16, 1005 },
        { "  1::     105 0.500", 16, 105 },
        { "  1::      12 0.500", 16, 12 },
        { "  1::       3 0.500", 15, 0 },  // not a "."
        { "024 0.500", 6, 1024 },           // a continuation line's first token
    };
    for (const auto &t : tokens) {
        const QString line = t.line;
        int16_t channel = -1;
        FrameChan(int16_t(line.size() - t.position + 1), int16_t(line.size()), line, channel);
        EXPECT_EQ(channel, t.channel) << t.line;
    }
    EXPECT_TRUE(messages.boxes().isEmpty());

    // A "." where the channel field would begin before the line: reported, channel 0.
    int16_t channel = -1;
    FrameChan(7, 9, "12.45 ...", channel);
    EXPECT_EQ(channel, 0);
    EXPECT_EQ(messages.texts(), QStringList { "Error in modDurascope.FrameChan - Error #5  "
                                              "Invalid procedure call or argument\r" });
}

// The reading's quick way through Cyclomon's own tokens gives what FrameChan gives, token by
// token, for every other token too: odd channel fields, dots where no channel can stand, lines
// shorter than a token and longer than Cyclomon writes, and bytes outside ASCII.
TEST_F(HistoryReadingTest, OddTokensReadAsFrameChanReadsThem)
{
    const QByteArray good = "  5 0.500       6 0.500       7 0.500       8 0.500       9 0.500";
    const struct
    {
        const char *name;
        QList<QByteArray> lines; // the occurrence line at the limit and its continuation lines
    } cases[] = {
        { "Cyclomon's own", { "  1::     005 0.100      12 0.300     999 0.200       1 0.900" } },
        { "numbers of the general reading",
          { "  1::     1.5 0.500      +7 0.100     1 2 0.300     12a 0.400     0 5 0.600" } },
        { "no number", { "  1::     	12 0.500     a12 0.100         0.200     0-1 0.300" } },
        { "outside ASCII", { QByteArray("  1::     é" "12 0.500      1é 0.100     ÿÿÿ 0.2") } },
        { "dots in a row", { "  1::  ........ 5.5 .. 3..4 .1.2.3.4.5.6.7.8.9.0.1.2.3.4.5.6.7.8.9" } },
        { "dots where no channel can stand", { " 1.::       3 0.500", "    ..   4 0.500" } },
        { "short lines", { "  1::.", "     .", "    2.", "  1 0." } },
        { "lengths about a block",
          { "  1::  1 0.500  2 0.5", "  1 0.500   2 0.500  3 ", "  1 0.500   2 0.500  3 .500  4",
            "  1 0.500   2 0.500  3 .500  4 .500   5 0.500  .",
            "  1 0.500   2 0.500  3 .500  4 .500   5 0.500   6 0.500  7 0.500  " } },
        { "longer than Cyclomon writes",
          { "  1::" + QByteArray(" 400 0.500").repeated(40) + QByteArray("  33 0.250").repeated(30) } },
        { "channel below 0", { "  1::     -12 0.500      10 0.500" } },
        { "channel above 1024", { "  1::      11 0.500     099 0.500      10 0.500" } },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The channels FrameChan gives, from the last character of each line to its first,
        // taken once each while they are under test.
        messages.clear();
        QList<int> expected;
        bool outOfRange = false;
        for (const QByteArray &bytes : c.lines + QList<QByteArray> { good }) {
            const QString line = QString::fromLatin1(bytes);
            for (int i = 1; i <= line.size() && !outOfRange; ++i) {
                int16_t ch = 0;
                FrameChan(int16_t(i), int16_t(line.size()), line, ch);
                if (ch < 0 || ch > 1024)
                    outOfRange = true;
                else if (ch > 0 && !expected.contains(ch))
                    expected << ch;
            }
        }
        const QStringList frameChanMessages = messages.texts();
        messages.clear();
        const qsizetype tracedBefore = debug.lines().size();

        QByteArray history = "Cycle #      5  03-09-2024 15:06:23  Odd  Cycle=5.00 min, 100 polls/cy.\r\n";
        for (const QByteArray &line : c.lines + QList<QByteArray> { good, "Cycle #      6" })
            history += line + "\r\n";
        dir.write("odd.txt", history);
        ResetState();
        giMinFailures = 5;
        gbDebugMode = true;
        ASSERT_TRUE(setUpRange(dir.path("odd.txt"), 1, 1024, 1));
        int16_t result = 0;
        ProcessData(result);
        if (outOfRange) {
            EXPECT_EQ(result, 1);
            EXPECT_EQ(tracedChannels(tracedBefore), expected);
            EXPECT_EQ(messages.texts(), frameChanMessages + QStringList {
                "Error in modDurascope.ProcessData - Error #9  Subscript out of range\r" });
        } else {
            EXPECT_EQ(result, 0);
            EXPECT_EQ(tracedChannels(tracedBefore), expected + expected); // both passes
            EXPECT_EQ(failures(), QList<int32_t>(expected.size(), 5));
            EXPECT_EQ(messages.texts(), frameChanMessages + frameChanMessages);
        }
    }
}

} // namespace
