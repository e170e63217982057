#include "modIO.h"
#include "modMain.h"

#include "clock/Clock.h"
#include "common/TempDir.h"
#include "vb.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

namespace {

class TestLog : public ::testing::Test
{
protected:
    void SetUp() override
    {
        modMain::InitProgramFolders();
        platform::setClock(&clock);
    }
    void TearDown() override { platform::setClock(nullptr); }

    QString log(int generation = 0) const
    {
        return QString::fromUtf8(
            dir.read(generation == 0 ? "TestLogs/TestLog.txt"
                                     : QStringLiteral("TestLogs/TestLog%1.txt").arg(generation)));
    }

    TempDir dir;
    platform::VirtualClock clock { vb::DateSerial(2024, 3, 9) + vb::TimeSerial(15, 6, 23) };
};

TEST_F(TestLog, FirstStartCreatesTheFolderWithTheStartingEntryOnly)
{
    modIO::WriteTestLog("Cyclomon is starting...", true);
    EXPECT_EQ(log(), "Cyclomon is starting... at 03/09/2024 15:06:23\r\n");
    EXPECT_EQ(QDir(dir.path("TestLogs")).entryList(QDir::Files), QStringList { "TestLog.txt" });
}

TEST_F(TestLog, EntriesAreAppended)
{
    modIO::WriteTestLog("one");
    clock.advance(1);
    modIO::WriteTestLog("two");
    EXPECT_EQ(log(), "one at 03/09/2024 15:06:23\r\ntwo at 03/09/2024 15:06:24\r\n");
}

TEST_F(TestLog, BlankMessageWritesAndRotatesNothing)
{
    modIO::WriteTestLog("first", true);
    modIO::WriteTestLog("   ", true);
    modIO::WriteTestLog("", true);
    EXPECT_EQ(log(), "first at 03/09/2024 15:06:23\r\n");
    EXPECT_FALSE(QFile::exists(dir.path("TestLogs/TestLog1.txt")));
}

TEST_F(TestLog, TwentyFiveStartsKeepTwentyGenerations)
{
    for (int run = 1; run <= 25; ++run) {
        modIO::WriteTestLog(QStringLiteral("run %1").arg(run), true);
        modIO::WriteTestLog(QStringLiteral("work of run %1").arg(run));
    }
    const QStringList files = QDir(dir.path("TestLogs")).entryList(QDir::Files);
    EXPECT_EQ(files.size(), 21);
    EXPECT_TRUE(log().startsWith("run 25 at "));
    EXPECT_TRUE(log(1).startsWith("run 24 at "));
    // Generation 20 holds the 21st most recent run.
    EXPECT_TRUE(log(20).startsWith("run 5 at "));
    EXPECT_TRUE(log(20).contains("work of run 5 at "));
    EXPECT_FALSE(QFile::exists(dir.path("TestLogs/TestLog21.txt")));
}

} // namespace
