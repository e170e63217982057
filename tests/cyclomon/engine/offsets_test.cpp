// The offset list and the wiremap of a test folder.
#include "modIO.h"
#include "modMain.h"

#include "common/TempDir.h"
#include "testing/FakeOperatorUi.h"
#include "testing/Recorders.h"

#include <gtest/gtest.h>

#include <QFile>

namespace {

QByteArray fixture(const char *name)
{
    QFile f(QStringLiteral(CYCLOMON_TEST_SOURCE_DIR "/fixtures/") + QLatin1String(name));
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

class OffsetList : public ::testing::Test
{
protected:
    void SetUp() override
    {
        modMain::gsTestDir = dir.path();
        offsets.ReDim(1, 2, 1, 32);
    }
    bool read() { return modIO::ReadOffsets(offsets, blocks, maxFirst, maxSecond); }

    TempDir dir;
    testing_support::MessageRecorder messages;
    VbArray<int32_t, 2> offsets;
    VbArray<QString, 2> blocks;
    int32_t maxFirst = 0;
    int32_t maxSecond = 0;
};

TEST_F(OffsetList, MissingFileChangesNothing)
{
    offsets(1, 3) = 77;
    maxFirst = 5;
    EXPECT_TRUE(read());
    EXPECT_EQ(offsets(1, 3), 77);
    EXPECT_EQ(maxFirst, 5);
    EXPECT_TRUE(blocks.empty());
}

TEST_F(OffsetList, ReadsBlocksAndChannelsWhateverTheCaseOfItsName)
{
    dir.write("OFFSET.LST", fixture("offset.lst"));
    ASSERT_TRUE(read());
    EXPECT_TRUE(messages.texts().isEmpty());

    ASSERT_EQ(blocks.UBound(2), 4);
    EXPECT_EQ(blocks(1, 1), "Board 7");
    EXPECT_EQ(blocks(2, 1), " 150");
    EXPECT_EQ(blocks(1, 2), "x");
    EXPECT_EQ(blocks(2, 2), " 5");
    EXPECT_TRUE(blocks(1, 3).isEmpty()); // NAME:nocolon took block 3 and stored nothing
    EXPECT_EQ(blocks(1, 4), "Last");
    EXPECT_EQ(blocks(2, 4), " 0");

    struct Row
    {
        int channel;
        int32_t first, second;
    };
    // 12,150 then 12,200 then a line without "," for the same channel: no double entry while
    // the second offset is 0.
    for (const Row r : { Row { 12, 300, 0 }, Row { 13, 150, 40 }, Row { 14, 0, 0 },
             Row { 15, 250, 7 }, Row { 32, 9, 0 }, Row { 1, 0, 0 } }) {
        EXPECT_EQ(offsets(1, r.channel), r.first) << r.channel;
        EXPECT_EQ(offsets(2, r.channel), r.second) << r.channel;
    }
    EXPECT_EQ(maxFirst, 300);
    EXPECT_EQ(maxSecond, 40);
}

TEST_F(OffsetList, EachBadLineHasItsMessage)
{
    const QString file = dir.path() + "/offset.lst";
    struct Case
    {
        const char *text;
        QString message;
    } cases[] = {
        { "12,150,40\r\n'ok\r\n12,200,10\r\n",
            "Error in Offset file:\r" + file + "Channel #12 has a double entry." },
        { "'first\r\n33,5\r\n",
            "Error in modIO.ReadOffsets: Error #9 Subscript out of range\rPossibly bad file format "
            "in line2 of Offset file:\r"
                + file },
        // Before any channel line, a line without "," belongs to channel 0.
        { "150\r\n",
            "Error in modIO.ReadOffsets: Error #9 Subscript out of range\rPossibly bad "
            "file format in line1 of Offset file:\r"
                + file },
        { "1,5\r\n2,99999999999\r\n",
            "Error in modIO.ReadOffsets: Error #6 Overflow\rPossibly bad file format in line2 of "
            "Offset file:\r"
                + file },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        messages.clear();
        offsets.Clear();
        dir.write("offset.lst", c.text);
        EXPECT_FALSE(read());
        ASSERT_EQ(messages.boxes().size(), 1);
        EXPECT_EQ(messages.boxes()[0].text, c.message);
        EXPECT_EQ(messages.boxes()[0].icon, services::MsgIcon::Exclamation);
    }
    // Entries stored before the error stay.
    EXPECT_EQ(offsets(1, 1), 5);
}

class WireMap : public ::testing::Test
{
protected:
    void SetUp() override
    {
        modMain::gsTestDir = dir.path();
        modMain::gTestSetup.NumChannels = 32;
        modMain::gTestSetup.WireMapPath = "board.map";
        map.ReDim(1, 32);
    }
    void read() { modIO::ReadWireMap(active, map, errorFlag); }

    TempDir dir;
    testing_support::MessageRecorder messages;
    testing_support::FakeOperatorUi ui;
    VbArray<int16_t> map;
    bool active = true;
    int16_t errorFlag = 5;
};

TEST_F(WireMap, CompleteMapIsActive)
{
    dir.write("board.map", fixture("reverse32.map"));
    read();
    EXPECT_TRUE(active);
    EXPECT_EQ(errorFlag, 0);
    EXPECT_EQ(map(1), 32);
    EXPECT_EQ(map(32), 1);
    EXPECT_EQ(ui.status, "Reading Wiremap file: board.map...");
    EXPECT_TRUE(ui.callsTo("wireMapCheckForFiles").isEmpty());
}

TEST_F(WireMap, AnyLayoutOfCommaSeparatedNumbersReads)
{
    QByteArray text;
    for (int x = 1; x <= 32; ++x)
        text += QByteArray::number(x) + ", " + QByteArray::number(x) + (x % 4 ? " , " : "\n");
    dir.write("board.map", text);
    read();
    EXPECT_TRUE(active);
    EXPECT_EQ(map(17), 17);
}

TEST_F(WireMap, EachBadMapHasItsMessageAndStaysInactive)
{
    const QString head = "An error was detected in the Wiremap file board.map.\r";
    QByteArray pairs31;
    for (int x = 1; x <= 31; ++x)
        pairs31 += QByteArray::number(x) + "," + QByteArray::number(33 - x) + "\r\n";
    struct Case
    {
        QByteArray text;
        QString message;
    } cases[] = {
        { fixture("reverse32.map") + "5,6\r\n",
            head + "Each channel may have only one reassignment." },
        { pairs31, head + "There are less than 32 reassignments." },
        { "0,5\r\n",
            head + "A channel was specified outside the allowable range for this test (1 to 32)." },
        { "5,40\r\n",
            head + "A channel was specified outside the allowable range for this test (1 to 32)." },
        { "1,2\r\n3\r\n", "Error in modIO.ReadWireMap - Error #62  Input past end of file\r" },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.message.toStdString());
        messages.clear();
        dir.write("board.map", c.text);
        read();
        EXPECT_FALSE(active);
        EXPECT_EQ(errorFlag, 1);
        EXPECT_EQ(messages.texts(), QStringList { c.message });
    }
}

TEST_F(WireMap, OnlyAFileOfTheTestFolderIsRead)
{
    // A map that would be accepted, outside the test folder, named in the setup file by a path.
    QDir(dir.path()).mkdir("Run2");
    modMain::gsTestDir = dir.path("Run2");
    dir.write("board.map", fixture("reverse32.map"));
    for (const char *name : { "../board.map", "..", "sub/../../board.map", "..\\board.map" }) {
        SCOPED_TRACE(name);
        messages.clear();
        modMain::gTestSetup.WireMapPath = QString::fromLatin1(name);
        read();
        EXPECT_FALSE(active);
        EXPECT_EQ(errorFlag, 1);
        EXPECT_EQ(messages.texts(),
            QStringList { "An error was detected in the Wiremap file " + QString::fromLatin1(name)
                + ".\rThe file must be in the test folder." });
    }
}

TEST_F(WireMap, AFileFarTooLargeIsRefusedWithTheReadersMessage)
{
    QFile big(dir.path("board.map"));
    ASSERT_TRUE(big.open(QIODevice::WriteOnly));
    big.write(fixture("reverse32.map"));
    big.resize(qint64(17) * 1024 * 1024);
    big.close();
    read();
    EXPECT_FALSE(active);
    EXPECT_EQ(errorFlag, 1);
    EXPECT_EQ(messages.texts(),
        QStringList { "Error in modIO.ReadWireMap - Error #30002  File too large\r" });
}

TEST_F(WireMap, OperatorChoosesWhenNoMapIsSet)
{
    modMain::gTestSetup.WireMapPath.clear();
    // No ".map" file in the folder: no question, no map.
    read();
    EXPECT_FALSE(active);
    EXPECT_EQ(errorFlag, 0);
    EXPECT_TRUE(modMain::gTestSetup.WireMapPath.isEmpty());
    EXPECT_TRUE(ui.callsTo("showWireMap").isEmpty());

    dir.write("Rev.map", fixture("reverse32.map"));
    ui.hasWireMapFiles = true;
    ui.wireMapChoice = "Rev.map";
    read();
    EXPECT_TRUE(active);
    EXPECT_EQ(modMain::gTestSetup.WireMapPath, "Rev.map");
    EXPECT_EQ(map(2), 31);
}

TEST_F(WireMap, DontUseWiremapOpensNoFile)
{
    modMain::gTestSetup.WireMapPath = "Don't use wiremap";
    map(1) = 9;
    read();
    EXPECT_FALSE(active);
    EXPECT_EQ(errorFlag, 0);
    EXPECT_EQ(map(1), 9);
    EXPECT_TRUE(ui.calls.isEmpty());
    EXPECT_TRUE(messages.texts().isEmpty());
}

TEST_F(WireMap, ChoosingDontUseWiremapIsKept)
{
    modMain::gTestSetup.WireMapPath.clear();
    ui.hasWireMapFiles = true;
    read();
    EXPECT_EQ(modMain::gTestSetup.WireMapPath, "Don't use wiremap");
    EXPECT_FALSE(active);
    EXPECT_TRUE(ui.callsTo("sendStatus").isEmpty());
}

} // namespace
