// The channel scan against an in-process fake detector and module: the command bytes, the
// actuator output, the digital filter, the panels' scan; and a whole test whose detector falls
// silent.
#include "EngineFixture.h"

#include "serial/FakeSerialPorts.h"

namespace {

// A 32-channel detector on COM1 answering every command byte with four bytes; the channels in
// event of the next replies are queued, and it can be told to fall silent.
class FakeDetectorTest : public EngineFixture
{
protected:
    FakeDetectorTest()
    {
        modIO::gbComPortsFound = true;
        modIO::giComPorts = { 1, 2 };
        detector.setResponder([this](platform::FakeSerialDevice &d, const QByteArray &written) {
            if (silent)
                return;
            for (char byte : written)
                commands.append(static_cast<unsigned char>(byte));
            QByteArray reply(4, '\xFF');
            if (!events.empty()) {
                for (int ch : events.front())
                    if ((ch - 1) / 8 < reply.size())
                        reply[(ch - 1) / 8] = static_cast<char>(reply[(ch - 1) / 8] & ~(1 << ((ch - 1) % 8)));
                events.pop_front();
            }
            d.reply(reply, 0.004);
        });
        module.setResponder([this](platform::FakeSerialDevice &d, const QByteArray &written) {
            moduleCommands.append(QString::fromLatin1(written));
            d.reply(">*\r", 0.002);
        });
    }

    // Opens the serial instances as a test start leaves them: the detector on 2, the module on 1.
    void openPorts()
    {
        auto &detectorCom = frmPeripherals::instance().MSComm(2);
        detectorCom.setInputMode(platform::MSComm::comInputModeBinary);
        detectorCom.setCommPort(1);
        detectorCom.setPortOpen(true);
        auto &moduleCom = frmPeripherals::instance().MSComm(1);
        moduleCom.setCommPort(2);
        moduleCom.setPortOpen(true);
    }

    // The scan's arrays for a 32-channel test in the middle of a 4-poll cycle.
    void prepareScan(int16_t mode, bool autoTerminate = false)
    {
        using namespace modMain;
        gTestSetup.NumChannels = 32;
        gTestSetup.PollsPerCycle = 4;
        gTestSetup.UseTempMod = mode;
        gTestSetup.EventDetComPort = 1;
        gTestSetup.UseTerminateTest = autoTerminate;
        glngChanSummary.ReDim(1, 5, 1, 32);
        cycleEvents.ReDim(1, 32);
        eventPolls.ReDim(1, 32, 1, 18);
        chanState.ReDim(0, 2, 0, 32);
        wireMap.ReDim(1, 32);
    }
    int16_t scan(int16_t pollIndex, int16_t mateCycles = 0, bool filter = false)
    {
        int16_t failed = -1;
        modOps::ScanChan(useWireMap, mateCycles, pollIndex, 4, words, wireMap, cycleEvents, eventPolls,
            chanState, filter, 32, modMain::gTestSetup.UseTerminateTest, failed);
        return failed;
    }

    platform::FakeSerialPorts ports;
    platform::FakeSerialDevice &detector = ports.device(1);
    platform::FakeSerialDevice &module = ports.device(2);
    std::deque<QList<int>> events;
    QList<int> commands;
    QStringList moduleCommands;
    bool silent = false;

    bool useWireMap = false;
    VbArray<int32_t> words { 0, 128 };
    VbArray<int16_t> wireMap;
    VbArray<int32_t> cycleEvents;
    VbArray<int16_t, 2> eventPolls;
    VbArray<int16_t, 2> chanState;
};

TEST_F(FakeDetectorTest, ActuationPollsAtTheMiddleAndLastPollOnly)
{
    openPorts();
    prepareScan(0);
    for (int16_t p = 1; p <= 4; ++p)
        ASSERT_EQ(scan(p), 0);
    EXPECT_EQ(commands, (QList<int> { 0xF9, 0xC0, 0xF9, 0xC0 }));
    // With mate/unmate actuations configured, every poll is a plain read.
    commands.clear();
    for (int16_t p = 1; p <= 4; ++p)
        ASSERT_EQ(scan(p, 2), 0);
    EXPECT_EQ(commands, (QList<int> { 0xF9, 0xF9, 0xF9, 0xF9 }));
}

TEST_F(FakeDetectorTest, ActuatorOutputSwitchesAtTheActuationPolls)
{
    openPorts();
    prepareScan(3);
    for (int16_t p = 1; p <= 4; ++p)
        ASSERT_EQ(scan(p), 0);
    EXPECT_EQ(moduleCommands, (QStringList { "$1DOFF\r", "$1DO00\r" }));

    // With the automatic rule on, the output stays as it is, but the state still turns over.
    moduleCommands.clear();
    prepareScan(3, true);
    ASSERT_EQ(scan(1), 0);
    ASSERT_EQ(scan(2), 0);
    EXPECT_TRUE(moduleCommands.isEmpty());
    EXPECT_TRUE(modOps::mbActuatorOutput);
}

TEST_F(FakeDetectorTest, CountsEventsThroughTheWiremap)
{
    openPorts();
    prepareScan(0);
    events = { { 1 }, { 1 } };
    ASSERT_EQ(scan(1), 0);
    EXPECT_EQ(chanState(1, 1), 1);
    EXPECT_EQ(cycleEvents(1), 1);
    EXPECT_EQ(eventPolls(1, 1), 1);
    EXPECT_EQ(modMain::glngChanSummary(1, 1), 1);
    EXPECT_EQ(modMain::glngChanSummary(3, 1), 1);

    useWireMap = true;
    for (int p = 1; p <= 32; ++p)
        wireMap(p) = static_cast<int16_t>(p == 1 ? 7 : (p == 7 ? 1 : p));
    ASSERT_EQ(scan(2), 0);
    EXPECT_EQ(cycleEvents(7), 1);
    EXPECT_EQ(cycleEvents(1), 1);

    // A wiremap entry past the channels is an error of the scan, and the poll does not count.
    wireMap(3) = 40;
    EXPECT_EQ(scan(3), 1);
    EXPECT_TRUE(messages.texts().value(0).startsWith("Error in modOps.ScanChan - Error #9"));
}

TEST_F(FakeDetectorTest, DigitalFilterDropsABurstOfFive)
{
    openPorts();
    prepareScan(0);
    events = { { 1, 2, 3, 4, 5 }, { 1, 2 }, { 9, 10, 11, 12 } };
    ASSERT_EQ(scan(1, 0, true), 0);
    for (int ch = 1; ch <= 5; ++ch)
        EXPECT_EQ(cycleEvents(ch), 0) << ch;
    // Still open at the next poll, they are no longer new and count.
    ASSERT_EQ(scan(2, 0, true), 0);
    EXPECT_EQ(cycleEvents(1), 1);
    EXPECT_EQ(cycleEvents(2), 1);
    EXPECT_EQ(cycleEvents(3), 0);
    // Four at once all count.
    ASSERT_EQ(scan(3, 0, true), 0);
    for (int ch = 9; ch <= 12; ++ch)
        EXPECT_EQ(cycleEvents(ch), 1) << ch;
}

TEST_F(FakeDetectorTest, PanelScanReadsWithoutTouchingTheTest)
{
    openPorts();
    prepareScan(3);
    modMain::gTestSetup.PollsPerCycle = 0;
    modMain::glngChanSummary.ReDim(1, 5, 1, 32);
    VbArray<int32_t> panelEvents(1, 1025);
    VbArray<int16_t, 2> panelStates(0, 2, 0, 1024);
    events = { { 2 } };
    int16_t failed = -1;
    modOps::ScanPanel(4, 1024, words, panelEvents, panelStates, failed);
    EXPECT_EQ(failed, 0);
    EXPECT_EQ(commands, (QList<int> { 0xF9 }));
    EXPECT_TRUE(moduleCommands.isEmpty());
    EXPECT_EQ(panelEvents(2), 1);
    EXPECT_EQ(panelEvents(3), 0);
    EXPECT_EQ(panelEvents(300), 0); // past the reply's 32 channels
    EXPECT_EQ(modMain::glngChanSummary(1, 2), 0);
}

// A whole test against the fake detector: the command bytes of its polls, then a detector that
// falls silent, and Start continuing the test.
TEST_F(FakeDetectorTest, DetectorThatFallsSilentStopsTheTestAndStartContinues)
{
    writeSetup({ { "General/DemoMode", "False" } });
    events = { {}, {}, { 3 }, { 3 }, {}, { 21 } }; // the search's probe and reset, then polls
    ASSERT_TRUE(openAndStart()) << messages.texts().join("|").toStdString();
    commands.clear();
    ASSERT_EQ(run.runCycles(1), 1);
    EXPECT_EQ(commands, (QList<int> { 0xF9, 0xC0, 0xF9, 0xC0 }));
    const QByteArray history = read(".txt");
    EXPECT_TRUE(history.contains("  1::       3 0.250  21 1.000\r\n")) << history.toStdString();

    run.runFor(6.5); // two polls into cycle 2
    silent = true;
    run.runFor(10.0);
    EXPECT_FALSE(modTest::IsTestRunning());
    EXPECT_EQ(ui.state, 1);
    EXPECT_TRUE(messages.texts().contains(
        "ERROR: Event Detector-to-Computer Communication Failure\rTime-out with 0 of the required 4 bytes received."))
        << messages.texts().join("|").toStdString();
    EXPECT_EQ(modMain::gCycleInfo.ElapsedDataCycles, 1);
    EXPECT_EQ(read(".txt"), history);
    EXPECT_TRUE(frmPeripherals::instance().MSComm(2).PortOpen());

    silent = false;
    ASSERT_TRUE(run.start()) << messages.texts().join("|").toStdString();
    EXPECT_EQ(modMain::gCycleInfo.ElapsedDataCycles, 1);
    ASSERT_EQ(run.runCycles(1), 1);
    EXPECT_TRUE(read(".txt").contains("Cycles completed at restart = 1 "));
}

} // namespace

// The filter on its own, as a table of the previous and this poll's states.
TEST(FilterEvents, BurstOfFiveNewEventsIsDropped)
{
    VbArray<int16_t, 2> states(0, 2, 0, 8);
    for (int ch = 1; ch <= 5; ++ch)
        states(1, ch) = 1;
    states(1, 6) = 1;
    states(2, 6) = 1; // already open: not new, always kept
    modOps::FilterEvents(states, 8);
    for (int ch = 1; ch <= 5; ++ch) {
        EXPECT_EQ(states(1, ch), 0);
        EXPECT_EQ(states(2, ch), 1);
    }
    EXPECT_EQ(states(1, 6), 1);
    EXPECT_EQ(states(2, 7), 0);
}
