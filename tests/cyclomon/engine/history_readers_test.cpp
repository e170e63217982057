// Every message of the restart readers for a bad or inconsistent history or tally log.

#include "modIO.h"
#include "modMain.h"
#include "modTest_State.h"

#include "Services.h"
#include "common/TempDir.h"
#include "modUtils.h"
#include "testing/Recorders.h"
#include "vb.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QStringDecoder>

#include <bit>
#include <cmath>
#include <random>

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

TEST_F(ReaderCases, HistogramTemperaturesReadAsTheNumberReadingReadsThem)
{
    // Plain decimals of every length around the exact short reading's limit of 15 digits, signs,
    // zeros and a "." with no decimals: each reads bit for bit as the number reading reads it.
    const char *texts[] = { "85", "-0", "0", "0.1", "-12.345", "007.50", "1.", "0.30000000000000004",
                            "123456789012345", "1234567890123456", "9.99999999999999", "-0.000000000000001",
                            "99999.9999999999", "16777217", "3.4028235677973366e38", "1e400" };
    for (const char *text : texts) {
        SCOPED_TRACE(text);
        modIO::PositionCounts counts;
        counts.emplace();
        modIO::ParseEventLine(QStringLiteral(" 10 0.500"), counts);
        VbArray<float> rising;
        VbArray<float> falling;
        float expected = 0;
        try {
            expected = vb::CSng(vb::Val(QString::fromLatin1(text)));
        } catch (const std::exception &) {
            EXPECT_ANY_THROW(modIO::ParseTempLine(QStringLiteral("    T = %1 @ 0.500 T cycle = # 1.5(+)").arg(QLatin1String(text)),
                                                  counts, rising, falling));
            continue;
        }
        modIO::ParseTempLine(QStringLiteral("    T = %1 @ 0.500 T cycle = # 1.5(+)").arg(QLatin1String(text)), counts,
                             rising, falling);
        ASSERT_FALSE(rising.empty());
        EXPECT_EQ(std::bit_cast<uint32_t>(rising(1)), std::bit_cast<uint32_t>(expected));

        const QByteArray history = QByteArray("Cycle #      2  03-09-2024 15:10:00  T  Cycle=5.00 min, 100 polls/cy.\r\n"
                                              "  1::      10 0.500\r\n    T = ")
            + text + " @ 0.500 T cycle = # 1.5(+)\r\n";
        tmp.write(QStringLiteral("T.txt"), history);
        VbArray<float> read;
        if (modIO::ReadEventTempHistory(read, falling)) {
            ASSERT_FALSE(read.empty());
            EXPECT_EQ(std::bit_cast<uint32_t>(read(1)), std::bit_cast<uint32_t>(expected));
        }
    }
}

// The history's lines as the file reader splits them (at CR LF, CR or LF), as their bytes.
QList<QByteArray> fileLines(const QByteArray &bytes)
{
    QList<QByteArray> lines;
    qsizetype from = 0;
    while (from < bytes.size()) {
        qsizetype end = from;
        while (end < bytes.size() && bytes[end] != '\r' && bytes[end] != '\n')
            ++end;
        lines.append(bytes.mid(from, end - from));
        if (end < bytes.size() && bytes[end] == '\r' && end + 1 < bytes.size() && bytes[end + 1] == '\n')
            ++end;
        from = end + 1;
    }
    return lines;
}

// The restart reader as its steps read: two passes one after the other, each line classified
// and scanned column by column through the public line classifier and FrameChan. The arrays
// are the engine's; the messages go to the installed recorders.
void referenceReadHistory(int16_t &flag)
{
    using namespace modMain;
    const QString &path = gsHistoryFile;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        flag = 1;
        return;
    }
    const QList<QByteArray> bytes = fileLines(file.readAll());
    QStringList lines;
    for (const QByteArray &b : bytes)
        lines << QString::fromLatin1(b);
    const int16_t mode = gTestSetup.UseTempMod;
    const int16_t channels = gTestSetup.NumChannels;
    std::vector<char> seen(std::max<int>(1024, channels) + 1, 0);
    auto scan = [](const QString &line, auto &&visit) {
        const int16_t length = static_cast<int16_t>(std::min<qsizetype>(line.size(), INT16_MAX));
        for (int p = 1; p <= length; ++p) {
            int16_t ch = 0;
            modIO::FrameChan(static_cast<int16_t>(p), length, line, ch);
            if (line.at(length - p) == u'.' && !visit(ch))
                return;
        }
    };
    struct Entry
    {
        int32_t cycle = 0;
        int32_t count = 0;
    };
    std::vector<Entry> entries;
    if (mode == 1 || mode == 2) {
        int32_t c = 0;
        std::size_t s = 0;
        bool pending = false;
        for (qsizetype i = 0; i < lines.size(); ++i) {
            const QString &line = lines[i];
            const int32_t kind = modIO::GetHistoryLineType(line);
            if (kind == 1) {
                if (pending) {
                    modUtils::PlayAttention();
                    services::MsgBox(QStringLiteral("Error in Data History file:\r") + path
                                         + QStringLiteral("\rData cycle to temperature cycle association ends at cycle #")
                                         + vb::Str(c),
                                     services::MsgButtons::OK, services::MsgIcon::Exclamation);
                    break;
                }
                c = vb::CLng(vb::Val(line.mid(8, 6)));
            } else if (kind == 2 && vb::CInt(vb::Val(line.left(3))) == 1) {
                for (;;) {
                    scan(lines[i], [&](int16_t ch) {
                        if (ch >= 1 && ch <= 1024 && !seen[ch]) {
                            seen[ch] = 1;
                            if (entries.size() < 1024)
                                entries.push_back({});
                            pending = true;
                        }
                        return true;
                    });
                    if (i + 1 < lines.size() && lines[i + 1].size() >= 6 && lines[i + 1].at(5) == u'.')
                        ++i;
                    else
                        break;
                }
            } else if ((kind == 3 || kind == 4) && pending) {
                const qsizetype hash = line.indexOf(u'#');
                const double x = vb::Val(hash < 0 ? line : line.mid(hash + 1));
                const int32_t count = vb::CLng(kind == 3 ? std::floor(x + 0.5) : std::floor(x));
                for (std::size_t e = s; e < entries.size(); ++e)
                    entries[e] = { c, count };
                s = entries.size();
                pending = false;
            }
        }
        std::fill(seen.begin(), seen.end(), 0);
    }
    int32_t c = 0;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const int32_t kind = modIO::GetHistoryLineType(lines[i]);
        if (kind == 1) {
            c = vb::CLng(vb::Val(lines[i].mid(8, 6)));
        } else if (kind == 2) {
            const int16_t k = vb::CInt(vb::Val(lines[i].left(3)));
            for (;;) {
                bool tooHigh = false;
                scan(lines[i], [&](int16_t ch) {
                    if (ch == 0)
                        return true;
                    if (ch > channels) {
                        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
                        QString text = utf8.decode(bytes[i]);
                        if (utf8.hasError())
                            text = lines[i];
                        modUtils::ShowError(1, QString(),
                            QStringLiteral("An error was found in the data history file:\r") + path
                                + QStringLiteral("\rat line number ") + QString::number(i + 1)
                                + QStringLiteral(" shown below:\r") + text
                                + QStringLiteral("\r\rA channel higher than ") + QString::number(channels)
                                + QStringLiteral(" was found."));
                        tooHigh = true;
                        return false;
                    }
                    modTest::mlngTotals(ch) += 1;
                    glngChanSummary(1, ch) += 1;
                    if (glngChanSummary(2, ch) == 0)
                        glngChanSummary(2, ch) = c;
                    glngChanSummary(3, ch) = c;
                    if (mode == 1) {
                        int32_t t = 0;
                        for (const Entry &e : entries)
                            if (e.cycle == c) {
                                t = e.count;
                                break;
                            }
                        if (glngChanSummary(4, ch) == 0)
                            glngChanSummary(4, ch) = t;
                        glngChanSummary(5, ch) = t;
                    }
                    if (k == 1 && !seen[ch]) {
                        modTest::mlngFirstFailCycle(ch) = c;
                        seen[ch] = 1;
                    }
                    return true;
                });
                if (tooHigh) {
                    flag = 1;
                    return;
                }
                if (i + 1 < lines.size() && lines[i + 1].size() >= 6 && lines[i + 1].at(5) == u'.')
                    ++i;
                else
                    break;
            }
        }
    }
    if (c > gCycleInfo.ElapsedDataCycles) {
        modUtils::ShowError(1, QString(),
            QStringLiteral("Error: A failure was recorded at Cycle number ") + QString::number(c)
                + QStringLiteral(" in the data history file.\rThe test setup file reports the last Cycle to be ")
                + QString::number(gCycleInfo.ElapsedDataCycles)
                + QStringLiteral(".\rCorrect the problem by selecting 'Edit Test Data' from the 'Utilities' menu,"
                                 "\rand changing the Elapsed Cycles."));
        flag = 1;
    }
}

// The first-event reader as its steps read: each line decoded and handed to the line parsers.
void referenceReadEventTempHistory(VbArray<float> &rising, VbArray<float> &falling)
{
    QFile file(modMain::gsHistoryFile);
    file.open(QIODevice::ReadOnly);
    modIO::PositionCounts counts;
    bool skip = false;
    bool inFirstLine = false;
    for (const QByteArray &bytes : fileLines(file.readAll())) {
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        QString line = utf8.decode(bytes);
        if (utf8.hasError())
            line = QString::fromLatin1(bytes);
        const int32_t kind = modIO::GetHistoryLineType(line);
        if (kind == 1) {
            inFirstLine = false;
            skip = vb::CLng(vb::Val(line.mid(8, 6))) == 1;
            counts.emplace();
        } else if (skip) {
        } else if (kind == 2) {
            inFirstLine = vb::CInt(vb::Val(line.left(3))) == 1;
            if (inFirstLine)
                modIO::ParseEventLine(line, counts);
        } else if (kind == 3) {
            inFirstLine = false;
            if (counts && !counts->isEmpty())
                modIO::ParseTempLine(line, counts, rising, falling);
        } else if (inFirstLine) {
            modIO::ParseEventLine(line, counts);
        }
    }
}

// What one reading left behind, to compare two readers by.
struct Reading
{
    std::vector<int32_t> arrays;
    int16_t flag = 0;
    bool raised = false;
    QStringList messages;
    QStringList sounds;
    std::vector<float> rising;
    std::vector<float> falling;
    bool operator==(const Reading &) const = default;
};

// Odd histories made at random from the lines a history holds and the ways they go wrong:
// repeated, missing and falling cycle numbers, tokens at every column, fields with tabs, "000",
// letters and numbers too large, texts before any cycle, non-ASCII bytes, and every line end.
QByteArray oddHistory(std::mt19937 &random)
{
    auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    auto token = [&] {
        static const char *const fields[] = { "  5", " 12", " 64", "  1", "000", "024", "  9", " 3 ",
                                              "\t 7", "9e9", "x12", "-3 ", "99 ", "063", "   " };
        static const char *const positions[] = { "0.200", "1.000", "0.2", "0.2x00", "0.500", ".5", "0.100" };
        return QByteArray(" ") + fields[pick(15)] + " " + positions[pick(7)];
    };
    static const char *const ends[] = { "\r\n", "\n", "\r" };
    const char *end = ends[pick(3)];
    QByteArray out = "'Created using Cyclomon v1.0.0 on 03/09/2024 at 15:00:00\r\n";
    int32_t cycle = 0;
    const int lines = 5 + pick(40);
    for (int l = 0; l < lines; ++l) {
        QByteArray line;
        switch (pick(12)) {
        case 0:
        case 1: {
            cycle = pick(8) == 0 ? pick(5) : cycle + 1 + pick(2);
            const QByteArray number = QByteArray::number(cycle);
            line = QByteArray("Cycle #        ").left(14 - number.size()) + number
                + "  03-09-2024 15:05:00  B\xF6rd  Cycle=5.00 min, 100 polls/cy.";
            break;
        }
        case 2:
        case 3:
        case 4: {
            line = (QByteArray("   ") + QByteArray::number(1 + pick(3))).right(3) + "::   ";
            for (int t = pick(9); t >= 0; --t)
                line += token();
            break;
        }
        case 5:
        case 6:
            line = " ";
            for (int t = pick(8); t >= 0; --t)
                line += token();
            break;
        case 7:
        case 8:
            line = "    T =    " + QByteArray::number(pick(90) - 20) + " @ 0.200 T cycle = # "
                + QByteArray::number(pick(20) / 2.0, 'f', 1) + (pick(2) ? "(+)" : "(-)")
                + (pick(2) ? "    T =    85 @ 0.500 T cycle = # 3.5(+)" : "");
            break;
        case 9:
            line = "    M =          @ 0.300 M cycle = #" + QByteArray::number(pick(40) / 3.0, 'f', 1);
            break;
        case 10:
            line = pick(2) ? QByteArray(70, '-') : QByteArray(" .5 .. \xC3\xA9 1.0 ::  7 0.100");
            break;
        default:
            line = "Restarting Date/Time: 03-09-2024  15:06:23  Cycle =5.000 min. @100 polls/cycle";
            break;
        }
        out += line + end;
    }
    return out;
}

class ReaderAgainstItsSteps : public ReaderCases
{
protected:
    // Reads the history with the restart reader, or with its steps, and the first-event reader.
    Reading read(bool steps, int16_t mode, int16_t channels, int32_t completed)
    {
        using namespace modMain;
        gTestSetup.UseTempMod = mode;
        gTestSetup.NumChannels = channels;
        gCycleInfo.ElapsedDataCycles = completed;
        glngChanSummary.ReDim(1, 5, 1, channels);
        modTest::mlngTotals.ReDim(1, channels);
        modTest::mlngFirstFailCycle.ReDim(1, channels);
        messages.clear();
        const int soundsBefore = sounds.played().size();
        Reading r;
        try {
            if (steps)
                referenceReadHistory(r.flag);
            else
                modIO::ReadHistory(modTest::mlngTotals, modTest::mlngFirstFailCycle, r.flag);
        } catch (const std::exception &e) {
            r.raised = true;
            r.messages << QString::fromUtf8(e.what());
        }
        for (int ch = 1; ch <= channels; ++ch) {
            r.arrays.push_back(modTest::mlngTotals(ch));
            r.arrays.push_back(modTest::mlngFirstFailCycle(ch));
            for (int row = 1; row <= 5; ++row)
                r.arrays.push_back(glngChanSummary(row, ch));
        }
        VbArray<float> rising;
        VbArray<float> falling;
        if (steps)
            referenceReadEventTempHistory(rising, falling);
        else
            modIO::ReadEventTempHistory(rising, falling);
        for (int i = 1; !rising.empty() && i <= rising.UBound(); ++i)
            r.rising.push_back(rising(i));
        for (int i = 1; !falling.empty() && i <= falling.UBound(); ++i)
            r.falling.push_back(falling(i));
        r.messages += messages.texts();
        r.sounds = sounds.played().mid(soundsBefore);
        return r;
    }

    void expectAlike(const QByteArray &history, const std::string &what)
    {
        tmp.write(QStringLiteral("T.txt"), history);
        for (int16_t mode : { 0, 1, 2, 3 })
            for (int16_t channels : { 12, 64, 1024 }) {
                const Reading steps = read(true, mode, channels, 6);
                const Reading reader = read(false, mode, channels, 6);
                EXPECT_EQ(reader.flag, steps.flag) << what << ", mode " << mode << ", " << channels << " channels";
                EXPECT_EQ(reader.raised, steps.raised) << what << ", mode " << mode << ", " << channels;
                EXPECT_EQ(reader.messages, steps.messages) << what << ", mode " << mode << ", " << channels;
                EXPECT_EQ(reader.sounds, steps.sounds) << what << ", mode " << mode << ", " << channels;
                EXPECT_TRUE(reader.arrays == steps.arrays) << what << ", mode " << mode << ", " << channels;
                EXPECT_EQ(reader.rising, steps.rising) << what << ", mode " << mode << ", " << channels;
                EXPECT_EQ(reader.falling, steps.falling) << what << ", mode " << mode << ", " << channels;
            }
    }
};

TEST_F(ReaderAgainstItsSteps, OddHistoriesReadAlike)
{
    std::mt19937 random(20240309u);
    for (int n = 0; n < 150; ++n)
        expectAlike(oddHistory(random), "odd history " + std::to_string(n));
}

TEST_F(ReaderAgainstItsSteps, LinesAcrossTheFileReadersBlocksReadAlike)
{
    // Regular blocks of a 1024-channel test, then a line far longer than a read block and line
    // ends that fall on and around the blocks' edges.
    QByteArray history = "'Created using Cyclomon v1.0.0 on 03/09/2024 at 15:00:00\r\n";
    std::mt19937 random(7u);
    for (int cycle = 1; cycle <= 6; ++cycle) {
        history += "Cycle #      " + QByteArray::number(cycle) + "  03-09-2024 15:05:00  T  Cycle=5.00 min, 100 polls/cy.\r\n";
        QByteArray logical = "  1::     ";
        for (int ch = 1; ch <= 1024; ++ch)
            if (random() % 3 != 0)
                logical += (QByteArray("   ") + (ch < 1000 ? QByteArray::number(ch) : " " + QByteArray::number(ch).right(3))).right(4)
                    + " 0." + QByteArray::number(100 + random() % 900);
        for (qsizetype at = 0; at < logical.size(); at += 80)
            history += logical.mid(at, 80).mid(1) + "\r\n";
        history += "    T =    25 @ 0.200 T cycle = # " + QByteArray::number(cycle) + ".5(+)\r\n";
    }
    const qsizetype block = 256 * 1024;
    history += "  1::   " + QByteArray(block + 100 - history.size(), ' ') + "   5 0.100\r\n";
    for (qsizetype at : { 2 * block - 1, 3 * block - 2, 3 * block - 1 }) {
        history += "  2::       7 0.300" + QByteArray(std::max<qsizetype>(0, at - history.size() - 19), ' ');
        history += "\r\n";
    }
    history += "  1::       9 0.200\r";
    expectAlike(history, "blocks");
}

} // namespace
