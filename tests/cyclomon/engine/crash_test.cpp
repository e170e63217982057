// Demo tests in a helper process, killed with SIGKILL at random moments and right after random
// steps of the records and of the start, and started again after each kill: no replaced file is
// ever torn, no start is refused, and after every start the files are those of the same demo
// test run without a kill, at the cycle the setup file counts.
#include "testing/CrashTrials.h"

#include "common/TempDir.h"

#include <gtest/gtest.h>

TEST(CrashTest, TwentyKillsLeaveTheFilesOfARunNeverKilled)
{
    TempDir dir;
    testing_support::CrashTrials trials(QStringLiteral(CYCLOMON_BIN_DIR "/engine-run"), dir.path(), 20240309u);
    ASSERT_TRUE(trials.prepare());
    const testing_support::CrashTally tally = trials.run(20);
    EXPECT_EQ(tally.trials, 20);
    EXPECT_EQ(tally.refused, 0);
    EXPECT_EQ(tally.falseFailures, 0);
    EXPECT_EQ(tally.lostWindowEvents, 0);
    EXPECT_EQ(tally.torn, 0);
    EXPECT_EQ(tally.lost, 0);
    EXPECT_EQ(tally.doubled, 0);
    EXPECT_EQ(tally.temporaries, 0);
    EXPECT_TRUE(tally.problems.isEmpty()) << tally.problems.join("\n").toStdString();
}
