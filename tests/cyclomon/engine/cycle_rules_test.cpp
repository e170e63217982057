// The engine's rules around a poll, each on its own: temperature and mechanical counting, the
// temperature history, the drift correction, the test dates, the records' cycle bookkeeping,
// the chart launchers and a tick that arrives while another waits.
#include "EngineFixture.h"

#include "serial/FakeSerialPorts.h"

namespace {

using namespace modTest;
using modMain::gCycleInfo;
using modMain::gTestSetup;

class CycleRules : public EngineFixture
{
protected:
    CycleRules()
    {
        gTestSetup.CyclePeriod = 300;
        gTestSetup.PollPeriod = 3;
        gTestSetup.PollsPerCycle = 100;
        gTestSetup.NumChannels = 32;
    }
};

// Half-cycles of a profile from -40 to 125 degrees and back, read from the module.
TEST_F(CycleRules, TemperatureHalfCyclesFromAProfile)
{
    platform::FakeSerialPorts ports;
    std::deque<double> readings = { 25, 60, 110, 125, 100, 50, -10, -40, -15, 900.1, 900 };
    ports.device(2).setResponder([&](platform::FakeSerialDevice &d, const QByteArray &) {
        d.reply(">*" + QString::asprintf("%+09.2f", readings.front()).toLatin1() + "\r", 0.01);
        readings.pop_front();
    });
    auto &com = frmPeripherals::instance().MSComm(1);
    com.setCommPort(2);
    com.setPortOpen(true);
    gTestSetup.UseTempMod = 1;
    miHotThreshold = 105;
    miColdThreshold = -20;
    mbThresholdsValid = true;

    const std::vector<float> halves = { 0, 0.5, 0.5, 0.5, 1.0, 1.0, 1.0, 1.0, 1.5 };
    const std::vector<int> trends = { 0, 1, 1, 1, -1, -1, -1, -1, 1 };
    for (std::size_t i = 0; i < halves.size(); ++i) {
        int16_t result = -1;
        GetTemp(result);
        EXPECT_EQ(result, 0);
        EXPECT_EQ(gCycleInfo.ElapsedTempCycles, halves[i]) << "reading " << i;
        EXPECT_EQ(miTempTrend, trends[i]) << "reading " << i;
    }
    int16_t result = -1;
    GetTemp(result); // 900.1: invalid, nothing counted
    EXPECT_EQ(result, 1);
    EXPECT_EQ(gCycleInfo.ElapsedTempCycles, 1.5f);
    GetTemp(result);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(msngCurrentTemp, 900.0f);
}

TEST_F(CycleRules, DemoTemperatureIsASineOverTwoCycles)
{
    gTestSetup.DemoMode = true;
    gTestSetup.UseTempMod = 1;
    int16_t result = 0;
    const struct
    {
        int32_t cycles;
        int16_t poll;
        float temperature;
    } cases[] = { { 0, 1, 50 }, { 0, 51, 100 }, { 1, 51, 0 }, { 2, 1, 50 } };
    for (const auto &c : cases) {
        gCycleInfo.ElapsedDataCycles = c.cycles;
        miPollIndex = c.poll;
        GetTemp(result);
        EXPECT_NEAR(msngCurrentTemp, c.temperature, 0.01) << c.cycles << "/" << c.poll;
    }
}

TEST_F(CycleRules, MechanicalCountAndItsResetEstimate)
{
    gTestSetup.DemoMode = true; // the counter reset sends nothing
    gCycleInfo.ElapsedMechCycles = 500;
    int16_t result = 0;
    UpdateMechCycles(result, true);
    msngCounterValue = 40;
    UpdateMechCycles(result, false);
    EXPECT_EQ(gCycleInfo.ElapsedMechCycles, 540.0f);
    // Past 100000 counts after 1000 s: 4.25 s at the counting rate are added for the reset.
    clock.advance(1000.0);
    msngCounterValue = 100001;
    UpdateMechCycles(result, false);
    EXPECT_NEAR(gCycleInfo.ElapsedMechCycles, 500 + 100001 + 425.004, 0.01);
    EXPECT_EQ(msngMechCycleBase, gCycleInfo.ElapsedMechCycles);
}

TEST_F(CycleRules, TemperatureHistorySamplesAboutOnceAMinute)
{
    gTestSetup.PollPeriod = 7;
    msngTempHistory.ReDim(0, 600);
    SaveTempCyc(true);
    ui.graphVisible = true;
    for (int poll = 1; poll <= 9; ++poll) {
        msngCurrentTemp = static_cast<float>(poll);
        SaveTempCyc();
    }
    EXPECT_EQ(msngTempHistory(1), 9.0f);
    EXPECT_EQ(msngTempHistory(2), 0.0f);
    EXPECT_EQ(msngTempHistory(0), 60.0f);
    EXPECT_EQ(ui.callsTo("repaintGraph").size(), 1);
    // A poll period of a minute or more samples every poll.
    gTestSetup.PollPeriod = 90;
    msngCurrentTemp = 33;
    SaveTempCyc();
    EXPECT_EQ(msngTempHistory(1), 33.0f);
    EXPECT_EQ(msngTempHistory(2), 9.0f);
    EXPECT_EQ(msngTempHistory(0), 90.0f);
}

// The drift correction at poll 1: the elapsed hours against the ideal schedule.
TEST_F(CycleRules, DriftCorrectionShrinksResetsAndClamps)
{
    testing_support::DebugRecorder debug;
    SetDebugOutput(true);
    const double day = vb::DateSerial(2024, 3, 9);
    gCycleInfo.StartDate = day;
    gCycleInfo.StartTime = vb::TimeSerial(8, 0, 0);
    gCycleInfo.LastTestingDate = day;
    gCycleInfo.ElapsedDataCycles = 10;
    miStartState = 0;
    miPollIndex = 1;
    const auto adjust = [&](int lateSeconds, float prevDrift, float period) {
        gCycleInfo.LastTestingTime = vb::TimeSerial(8, 0, 0) + (3000.0 + lateSeconds) / 86400.0;
        msngPrevDrift = prevDrift;
        msngEffectivePeriod = period;
        AdjustPollPeriod();
        return msngEffectivePeriod;
    };
    EXPECT_NEAR(adjust(2, 1.0f, 3.0f), 2.97, 1e-5); // late after late: shrinks by 0.015 x drift
    EXPECT_NEAR(adjust(-2, 1.0f, 2.9f), 2.95, 1e-5); // early after late: halfway back
    EXPECT_NEAR(adjust(100, 1.0f, 3.0f), 2.7, 1e-5); // the 10 % band
    EXPECT_EQ(msngPrevDrift, 100.0f);
    EXPECT_TRUE(debug.lines().contains("modTest.TakePoll: True time - cycle time(sec): 100"));
    EXPECT_TRUE(debug.lines().contains("modTest.TakePoll: poll period = 2.7"));
    gTestSetup.PollPeriod = 60;
    gTestSetup.PollsPerCycle = 5;
    EXPECT_NEAR(adjust(-1000, -1.0f, 60.0f), 63.0, 1e-5); // the 3 s clamp within 10 %
    // Only the first poll of a cycle is corrected.
    miPollIndex = 2;
    EXPECT_EQ(adjust(-1000, -1.0f, 60.0f), 60.0f);
}

TEST_F(CycleRules, IdleHoursOfARestartTwoDaysLater)
{
    const double day = vb::DateSerial(2024, 3, 9);
    gCycleInfo.StartDate = day - 5;
    gCycleInfo.StartTime = vb::TimeSerial(9, 0, 0);
    gCycleInfo.LastTestingDate = day - 2;
    gCycleInfo.LastTestingTime = vb::TimeSerial(10, 0, 0);
    gCycleInfo.IdleHourCount = 1.5f;
    clock.setNow(day + vb::TimeSerial(10, 0, 0));
    gCycleInfo.ElapsedDataCycles = 4;
    SetStartState();
    EXPECT_EQ(miStartState, -1);
    float hours = -1;
    EXPECT_EQ(GetElapsedHours(hours), "");
    UpdateTestDates();
    EXPECT_EQ(gCycleInfo.IdleHourCount, 49.5f);
    EXPECT_EQ(ui.callsTo("showStartingDate").value(0), "showStartingDate: 03/04/2024");
    // Five days and an hour since the start, less the idle hours.
    EXPECT_EQ(GetElapsedHours(hours), "71.5000");
    EXPECT_EQ(hours, 71.5f);
    EXPECT_EQ(gCycleInfo.ElapsedHours, 71.5f);
}

TEST_F(CycleRules, PollPositionAndCycleFromText)
{
    EXPECT_EQ(PollPositionText(50), "0.500");
    EXPECT_EQ(PollPositionText(100), "1.000");
    gTestSetup.PollsPerCycle = 80;
    EXPECT_EQ(PollPositionText(7), "0.088");
    EXPECT_EQ(GetCycleFromText("T =    25 @ 0.500 T cycle = # 12.5(+)"), 12);
    EXPECT_EQ(GetCycleFromText("T =    25 @ 0.500 T cycle = # 13.5(-)"), 14);
    EXPECT_EQ(GetCycleFromText("M =          @ 0.013 M cycle = #40000.0"), 40000);
    EXPECT_EQ(GetCycleFromText("no count"), 0);
}

// With one event a mechanical cycle, the cycle is taken in 32 bits: 40000 is not an overflow.
TEST_F(CycleRules, SingleEventPerMechanicalCycleAbove32767)
{
    gTestSetup.UseTempMod = 2;
    gTestSetup.SingleEvPerCyc = true;
    gTestSetup.IPCType = 1;
    modMain::giIPCWindow = 10;
    gCycleInfo.ElapsedDataCycles = 3;
    gCycleInfo.ElapsedMechCycles = 40001;
    modMain::gsIPCFile[1] = dir.path("m.ipc");
    modMain::giIPCFileIndex = 1;
    modMain::gsHistoryFile = dir.path("m.txt");
    modMain::gsLastMechCycleFile = dir.path("m.lmc");
    modMain::glngIPCEvents.ReDim(1, 32, 1, 2, 0, 10);
    modMain::glngLastMechCycle.ReDim(1, 32);
    mlngPrevCycleEvents.ReDim(1, 32);
    mlngPrevCycleEvents(4) = 2;
    msMechTexts.ReDim(1, 50);
    msMechTexts(1) = "M =          @ 0.013 M cycle = #40000.0";
    msMechTexts(2) = "M =          @ 0.025 M cycle = #40000.0";
    RecordNewIPCData();
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join("|").toStdString();
    EXPECT_EQ(modMain::glngIPCEvents(4, 2, 1), 40000);
    EXPECT_EQ(modMain::glngIPCEvents(4, 2, 2), 0); // the same mechanical cycle enters once
    EXPECT_EQ(modMain::glngLastMechCycle(4), 40000);
}

// A start clears what an interrupted cycle left: its texts and a cycle not yet recorded.
TEST_F(CycleRules, StartClearsTextsOfAnInterruptedCycle)
{
    writeSetup();
    miTempTextCount = 7;
    msTempTexts(3) = "T = stale";
    mbCycleComplete = true;
    ASSERT_TRUE(openAndStart());
    EXPECT_EQ(miTempTextCount, 0);
    EXPECT_EQ(msTempTexts(3), "");
    EXPECT_FALSE(mbCycleComplete);
    run.tick();
    EXPECT_EQ(gCycleInfo.ElapsedDataCycles, 0);
}

// The cycle information that cannot be written is kept, said and written again; twice in a row
// stops the test as the other writers do.
TEST_F(CycleRules, CycleInformationThatCannotBeSavedStopsTheTestTheSecondTime)
{
    writeSetup();
    ASSERT_TRUE(openAndStart());
    ASSERT_EQ(run.runCycles(1), 1);
    // The setup file's folder entry becomes a folder: no write can replace it.
    const QString setupFile = testFile(".dst");
    QFile::rename(setupFile, setupFile + ".keep");
    QDir().mkpath(setupFile);
    run.runCycles(1);
    EXPECT_TRUE(IsTestRunning());
    EXPECT_TRUE(mbCycleInfoUnsaved);
    EXPECT_TRUE(ui.calls.contains("sendStatus: Cycle information could not be saved to the setup file."));
    run.runCycles(1);
    EXPECT_FALSE(IsTestRunning());
    EXPECT_EQ(ui.state, 1);
    EXPECT_EQ(testLog().filter("Error in okReadWriteSetupFile inside MakeRecords").size(), 2);
    EXPECT_EQ(gCycleInfo.ElapsedDataCycles, 3);
}

TEST_F(CycleRules, ChartLaunchersNeedData)
{
    writeSetup();
    ASSERT_TRUE(run.open(testFile(".dst")));
    msngTempHistory.ReDim(0, 600);
    for (int i = 1; i <= 9; ++i)
        msngTempHistory(i) = 20.0f;
    ShowTempPlot();
    EXPECT_EQ(messages.texts().value(0), "There must be at least 10 temperature readings to plot.");
    msngTempHistory(10) = 20.0f;
    messages.clear();
    ShowTempPlot();
    EXPECT_TRUE(messages.texts().isEmpty());
    EXPECT_EQ(ui.callsTo("showGraph").value(0), "showGraph: 0");
    EXPECT_EQ(GetTempHistory()(10), 20.0f);

    writeFile(name + ".txt", "'Created\r\nStarting\r\n");
    ShowEventTempHistogram();
    EXPECT_EQ(messages.texts().value(0), "Data File does not contain any valid temperature data.");
    EXPECT_TRUE(GetEventTempArray(true).empty());
}

// A message box inside a tick lets further ticks arrive: they start nothing.
class NestedTicks : public services::IMessageService
{
public:
    explicit NestedTicks(platform::VirtualClock &clock) : m_clock(clock) { services::setMessages(this); }
    ~NestedTicks() override { services::setMessages(nullptr); }
    services::MsgResult show(const services::MessageBox &box) override
    {
        texts.append(box.text);
        for (int i = 0; i < 1000; ++i) { // ten seconds of ticks while the box is up
            m_clock.advance(0.01);
            frmPeripherals::instance().tmrMainLoop_Timer();
        }
        return services::MsgResult::OK;
    }
    QStringList texts;

private:
    platform::VirtualClock &m_clock;
};

TEST_F(CycleRules, TickDuringAWaitStartsNothing)
{
    writeSetup();
    ASSERT_TRUE(openAndStart());
    ASSERT_EQ(run.runCycles(1), 1);
    // A copy that fails shows its error inside the tick that writes the next records.
    NestedTicks boxes(clock);
    modTest::miCopyRequest = 2;
    modTest::msCopyDestination = dir.path("missing/folder");
    const int16_t pollBefore = miPollIndex;
    run.runCycles(1);
    ASSERT_EQ(boxes.texts.size(), 1) << boxes.texts.join("|").toStdString();
    EXPECT_TRUE(boxes.texts[0].startsWith("Error in modTest.MainLoop"));
    // Ten seconds of ticks came while the box was up, and none of them polled.
    EXPECT_EQ(gCycleInfo.ElapsedDataCycles, 2);
    EXPECT_EQ(miPollIndex, pollBefore);
    EXPECT_EQ(miCopyRequest, 0);
    EXPECT_TRUE(IsTestRunning());
}

} // namespace
