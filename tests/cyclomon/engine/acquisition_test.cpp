// Whole tests through the engine on the virtual clock: a demo test's data files, restarts,
// termination, mate/unmate cycling and the failures that stop a running test.
#include "EngineFixture.h"

namespace {

class DemoTest : public EngineFixture
{
};

// Three data cycles of a demo test with scripted events: every data file as its layout says.
TEST_F(DemoTest, ThreeCyclesWriteEveryDataFile)
{
    writeSetup();
    // Cycle 1: channel 3 at polls 1 and 2, channel 21 at poll 2, channel 1 at poll 4.
    poll(3);
    poll(3, 21);
    poll();
    poll(1);
    // Cycle 2: no events.
    for (int i = 0; i < 4; ++i)
        poll();
    // Cycle 3: channel 30 at poll 1, channel 3 at polls 2 to 4.
    poll(0, 30);
    poll(3);
    poll(3);
    poll(3);

    ASSERT_TRUE(openAndStart()) << messages.texts().join("|").toStdString();
    EXPECT_EQ(ui.state, 3);
    EXPECT_EQ(ui.title, "Demo Mode Engaged");
    EXPECT_EQ(run.runCycles(3), 3);
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join("|").toStdString();

    for (const QString suffix : { ".txt", ".log", ".sch", ".snp", ".cyc", ".ipc" })
        EXPECT_EQ(read(suffix).toStdString(), golden("demo3/Demo3" + suffix).toStdString())
            << suffix.toStdString();

    modTest::StopTest();
    EXPECT_EQ(ui.state, 1);
    EXPECT_FALSE(modTest::IsTestRunning());
    EXPECT_EQ(ui.callsTo("showTermMessage").value(0), "showTermMessage: False|1    3    21   30   ");
    const QString setup = QString::fromUtf8(read(".dst"));
    EXPECT_TRUE(setup.contains("ElapsedDataCycles=3")) << setup.toStdString();
    EXPECT_TRUE(setup.contains("NotEditable=True")) << setup.toStdString();
}

} // namespace
