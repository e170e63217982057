// A demo test in a helper process, killed with SIGKILL at random moments and started again after
// each kill: no replaced file is ever torn, and no cycle is lost or counted twice.
#include "testing/CrashTrials.h"

#include "common/TempDir.h"

#include <gtest/gtest.h>

TEST(CrashTest, TwentyKillsTearNothingAndLoseOrDoubleNoCycle)
{
    TempDir dir;
    testing_support::CrashTrials trials(QStringLiteral(CYCLOMON_BIN_DIR "/engine-run"), dir.path(), 20240309u);
    ASSERT_TRUE(trials.prepare());
    const testing_support::CrashTally tally = trials.run(20);
    EXPECT_EQ(tally.trials, 20);
    EXPECT_EQ(tally.torn, 0);
    EXPECT_EQ(tally.lost, 0);
    EXPECT_EQ(tally.doubled, 0);
    EXPECT_TRUE(tally.problems.isEmpty()) << tally.problems.join("\n").toStdString();
    std::printf("kills %d, starts refused %d\n", tally.trials, tally.refused);
}
