// Storing a data set's setup: channel selection files (headers, entries, every fault with its
// line number) and channel ranges.

#include "AnalysisFixture.h"

using namespace modDurascope;

namespace {

class SelectionFileTest : public AnalysisTest
{
protected:
    // Stores data set 1 from a selection file of that text; false when the store failed.
    bool store(const QByteArray &text)
    {
        dir.write("board_ChSelFile.txt", text);
        ClearDataSets();
        IncDataSetCount();
        bool failed = false;
        CheckSetupEntries(dir.path("board.txt"), "Board A", true, dir.path("board_ChSelFile.txt"),
                          false, 1, 32, 3, true, true, failed);
        return !failed;
    }
    QList<int> selected() const
    {
        QList<int> channels;
        for (int c = 0; c <= kMaxChannels; ++c)
            if (gbChannelSelected[c] == 1)
                channels << c;
        return channels;
    }
    QString faultText(int line, const char *reason) const
    {
        return "Error in channel selection file:\r" + dir.path("board_ChSelFile.txt")
            + "\rat line number: " + QString::number(line) + "\r\r" + reason;
    }
};

TEST_F(SelectionFileTest, HeaderLinesAndEntries)
{
    glInitialCycle = { 7, 7 };
    ASSERT_TRUE(store("START: 100\r\n 5 \r\n 6 \r\n 7 \r\n 8 \r\n 9 \r\n"));
    EXPECT_EQ(selected(), QList<int>({ 5, 6, 7, 8, 9 }));
    EXPECT_EQ(giNumChannels[1], 5);
    EXPECT_EQ(glInitialCycle[0], 100);
    EXPECT_EQ(glInitialCycle[1], 0);
    EXPECT_EQ(gsDataHistoryFile[1], dir.path("board.txt"));
    EXPECT_EQ(gsIPCFile[1], dir.path("board.ipc"));
    EXPECT_EQ(gsDataSetID[1], "Board A");
    EXPECT_TRUE(gbUseChSelFile[1]);
    EXPECT_EQ(giOccurrenceLimit[1], 3);
    EXPECT_TRUE(gbDataCycleAnalysis);
    EXPECT_TRUE(gbNumericOccurrenceLimit);
    EXPECT_TRUE(messages.boxes().isEmpty());
}

TEST_F(SelectionFileTest, AcceptedFiles)
{
    const struct
    {
        const char *name;
        QByteArray text;
        QList<int> channels;
        int32_t start, tstart;
    } cases[] = {
        { "keyword in any case", "start:100\r\nTstart: 24.5\r\n1\r\n2\r\n3\r\n", { 1, 2, 3 }, 100, 24 },
        { "halves to even", "START: 25.5\r\n1\r\n", { 1 }, 26, 0 },
        { "keyword alone", "START:\r\nTSTART:\r\n4\r\n", { 4 }, 0, 0 },
        { "later line replaces", "START: 5\r\nSTART: 9\r\n4\r\n", { 4 }, 9, 0 },
        { "later lines hold items", " 3 \r\n5,6\r\n 1024 , 12.0\r\n", { 3, 5, 6, 12, 1024 }, 0, 0 },
        { "no line end at the end", "8\r\n9", { 8, 9 }, 0, 0 },
        { "line feeds only", "8\n9\n", { 8, 9 }, 0, 0 },
        { "any order", "70\r\n3\r\n", { 3, 70 }, 0, 0 },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(store(c.text));
        EXPECT_EQ(selected(), c.channels);
        EXPECT_EQ(giNumChannels[1], c.channels.size());
        EXPECT_EQ(glInitialCycle[0], c.start);
        EXPECT_EQ(glInitialCycle[1], c.tstart);
    }
    EXPECT_TRUE(messages.boxes().isEmpty());
}

TEST_F(SelectionFileTest, EveryFaultWithItsLineNumber)
{
    const struct
    {
        const char *name;
        QByteArray text;
        int line;
        const char *reason;
    } cases[] = {
        { "blank before the keyword", " START: 100\r\n5\r\n", 1, "A non-numeric character was found." },
        { "fraction", "START: 1\r\n5\r\n12.5\r\n", 3, "A non-numeric character was found." },
        { "letters", "5\r\n1x\r\n", 2, "A non-numeric character was found." },
        { "first line taken whole", "5,6\r\n", 1, "A non-numeric character was found." },
        { "empty line at the end", "5\r\n6\r\n\r\n", 3, "A non-numeric character was found." },
        { "empty line among entries", "5\r\n\r\n6\r\n", 2, "A non-numeric character was found." },
        { "zero", "5\r\n0\r\n", 2, "Channel numbers must be between 1 and 1024." },
        { "above 1024", "TSTART: 3\r\n1025\r\n", 2, "Channel numbers must be between 1 and 1024." },
        { "duplicate", "12\r\n13\r\n12\r\n", 3, "Duplicate channel number." },
        { "fault behind items", "4\r\n5,6,x\r\n", 4, "A non-numeric character was found." },
        // Numbers beyond a Double are not numbers a channel could be.
        { "beyond a Double", "5\r\n1E400\r\n", 2, "A non-numeric character was found." },
        { "310 digits", "5\r\n" + QByteArray(310, '9') + "\r\n", 2, "A non-numeric character was found." },
        { "below a Double", "5\r\n-1E400\r\n", 2, "A non-numeric character was found." },
        { "largest Double", "5\r\n1E308\r\n", 2, "Channel numbers must be between 1 and 1024." },
        { "beyond a Long", "5\r\n-2147483649\r\n", 2, "Channel numbers must be between 1 and 1024." },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        messages.clear();
        EXPECT_FALSE(store(c.text));
        EXPECT_EQ(messages.texts(), QStringList { faultText(c.line, c.reason) });
        EXPECT_EQ(messages.boxes()[0].icon, services::MsgIcon::Exclamation);
    }
}

TEST_F(SelectionFileTest, RefusedFileKeepsTheEarlierOccurrenceLimit)
{
    giOccurrenceLimit[1] = 2;
    EXPECT_FALSE(store("START: 40\r\n5\r\n5\r\n"));
    EXPECT_EQ(giOccurrenceLimit[1], 2);
    EXPECT_EQ(glInitialCycle[0], 40);
    EXPECT_EQ(selected(), QList<int>({ 5 }));
}

TEST_F(SelectionFileTest, FileWithoutEntriesStopsTheStore)
{
    // The file ends before its first entry: an unexpected error, and the store is refused so
    // that no analysis runs on a partial selection.
    for (const QByteArray &text : { QByteArray("START: 10\r\n"), QByteArray() }) {
        messages.clear();
        EXPECT_FALSE(store(text));
        EXPECT_EQ(messages.texts(), QStringList { "Error in modDurascope.CheckSetupEntries - Error #62  "
                                                  "Input past end of file\r" });
    }
    ClearDataSets();
    IncDataSetCount();
    bool failed = false;
    CheckSetupEntries(dir.path("board.txt"), "", true, dir.path("none.txt"), false, 1, 32, 1, true,
                      true, failed);
    EXPECT_TRUE(failed);
}

TEST_F(SelectionFileTest, ChannelRange)
{
    ASSERT_TRUE(store("START: 100\r\nTSTART: 50\r\n5\r\n"));
    ClearDataSets();
    IncDataSetCount();
    bool failed = false;
    CheckSetupEntries(dir.path("b.txt"), "", false, dir.path("ignored.txt"), true, 1, 8, 4, false,
                      false, failed);
    EXPECT_FALSE(failed);
    EXPECT_EQ(selected(), QList<int>({ 1, 2, 3, 4, 5, 6, 7, 8 }));
    EXPECT_EQ(giNumChannels[1], 8);
    EXPECT_EQ(glInitialCycle, (std::array<int32_t, 2> { 0, 0 }));
    EXPECT_FALSE(gbUseChSelFile[1]);
    EXPECT_EQ(gsChSelFile[1], dir.path("ignored.txt"));
    EXPECT_FALSE(gbDataCycleAnalysis);
    EXPECT_FALSE(gbNumericOccurrenceLimit);

    // A range past the channel table is refused rather than stored.
    CheckSetupEntries(dir.path("b.txt"), "", false, QString(), true, 1000, 1025, 1, true, true, failed);
    EXPECT_TRUE(failed);
    EXPECT_EQ(messages.texts().last(), "Error in modDurascope.CheckSetupEntries - Error #9  Subscript out of range\r");
}

} // namespace
