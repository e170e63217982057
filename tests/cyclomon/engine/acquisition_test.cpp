// Whole tests through the engine on the virtual clock: a demo test's data files, restarts,
// termination, mate/unmate cycling and the failures that stop a running test.
#include "EngineFixture.h"

#include "frmPeripherals.h"

#include <algorithm>
#include <cmath>
#include <vector>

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

namespace {

class RestartTest : public EngineFixture
{
protected:
    // A demo test with a channel-3 event at every poll, stopped after two cycles and two polls.
    void runAndStopMidCycle()
    {
        writeSetup();
        for (int i = 0; i < 10; ++i)
            poll(3);
        ASSERT_TRUE(openAndStart());
        ASSERT_EQ(run.runCycles(2), 2);
        run.runFor(6.5); // two polls of the third cycle
        ASSERT_EQ(modTest::miPollIndex, 3);
        modTest::StopTest();
        ASSERT_FALSE(modTest::IsTestRunning());
    }
};

// A start clears the temporary files that killed writes left in the test folder, and only those.
TEST_F(RestartTest, AStartRemovesTheTemporariesOfKilledWrites)
{
    writeSetup();
    writeFile("." + name + ".log.Ab12Cd", "part of a killed write");
    writeFile("." + name + ".dst.x9Y8z7", "");
    writeFile("notes.txt.backup", "the operator's");
    ASSERT_TRUE(openAndStart());
    modTest::StopTest();
    const QStringList left = QDir(testDir()).entryList({ "*.backup", ".*" }, QDir::Files | QDir::Hidden);
    EXPECT_EQ(left, QStringList { "notes.txt.backup" });
}

// A stopped test restarts with its counts, totals, failure windows and idle hours.
TEST_F(RestartTest, RestoresCountsTotalsWindowsAndIdleHours)
{
    runAndStopMidCycle();
    using namespace modMain;
    const QByteArray history = read(".txt");
    const float hoursBefore = gCycleInfo.ElapsedHours;

    clock.advance(2 * 3600.0); // two hours idle
    gCycleInfo = tCycleInfo {};
    ASSERT_TRUE(run.start()) << messages.texts().join("|").toStdString();
    EXPECT_EQ(gCycleInfo.ElapsedDataCycles, 2);
    EXPECT_EQ(modTest::mlngTotals(3), 8);
    EXPECT_EQ(glngChanSummary(1, 3), 8);
    EXPECT_EQ(glngChanSummary(2, 3), 1);
    EXPECT_EQ(glngChanSummary(3, 3), 2);
    EXPECT_EQ(glngIPCEvents(3, 1, 1), 2);
    EXPECT_EQ(glngIPCEvents(3, 1, 8), 1);
    // The interrupted cycle's events are not carried into the restart.
    EXPECT_EQ(modTest::mlngCycleEvents(3), 0);
    EXPECT_EQ(modTest::miPollIndex, 1);

    // The restart lines follow what was there.
    const QByteArray after = read(".txt");
    EXPECT_TRUE(after.startsWith(history));
    EXPECT_TRUE(after.mid(history.size()).contains("Cycles completed at restart = 2 \r\n"));

    // The first poll adds the idle gap.
    ASSERT_EQ(run.runCycles(1), 1);
    EXPECT_NEAR(gCycleInfo.IdleHourCount, 2.0, 0.01);
    EXPECT_NEAR(gCycleInfo.ElapsedHours, hoursBefore + 12.0 / 3600.0, 0.003);
    EXPECT_EQ(gCycleInfo.ElapsedDataCycles, 3);
    // The script has run out: the restarted cycle has no events.
    EXPECT_EQ(modTest::mlngTotals(3), 8);
}

// A damaged event file stops the start instead of being written over by the next cycle.
TEST_F(RestartTest, DamagedEventFileStopsTheStart)
{
    runAndStopMidCycle();
    QByteArray ipc = read(".ipc");
    ipc.replace("3:", "3:x,");
    writeFile(name + ".ipc", ipc);
    messages.clear();

    EXPECT_FALSE(run.start());
    EXPECT_EQ(ui.state, 1);
    EXPECT_FALSE(messages.texts().isEmpty());
    EXPECT_EQ(read(".ipc"), ipc);
}

// A kill in the middle of a history or cycle-file append leaves a block cut short; the restart
// cuts it back to the last whole block and says so in the program log.
TEST_F(RestartTest, CutsBackABlockCutShort)
{
    runAndStopMidCycle();
    const QByteArray history = read(".txt");
    const QByteArray cycles = read(".cyc");
    writeFile(name + ".txt",
        history + "Cycle #      3  03-09-2024 10:00:38  Demo3  Cycle=0.20 min, 4 polls/cy.\r\n  1::   ");
    writeFile(name + ".cyc", cycles + "0,0,1,0,0");

    ASSERT_TRUE(run.start()) << messages.texts().join("|").toStdString();
    EXPECT_TRUE(read(".txt").startsWith(history + "----------"));
    EXPECT_TRUE(read(".cyc") == cycles);
    EXPECT_EQ(testLog().filter("was cut short").size(), 2);
}

// A tally log whose rows reach past the cycle the setup file counts (the count lowered by hand,
// the data files left as they were): the restart runs that cycle again, so it does not take
// those rows.
TEST_F(RestartTest, TallyLogAheadOfTheSetupFile)
{
    runAndStopMidCycle();
    const QByteArray setup = read(".dst");
    const QByteArray history = read(".txt");
    poll(3);
    poll(3);
    ASSERT_TRUE(run.start());
    ASSERT_EQ(run.runCycles(1), 1);
    modTest::StopTest();
    ASSERT_TRUE(QString::fromUtf8(read(".log")).contains("   3       10        1        3")) << read(".log").toStdString();
    writeFile(name + ".dst", setup);
    writeFile(name + ".txt", history);

    modMain::gCycleInfo = tCycleInfo {};
    ASSERT_TRUE(run.start()) << messages.texts().join("|").toStdString();
    using namespace modMain;
    EXPECT_EQ(gCycleInfo.ElapsedDataCycles, 2);
    EXPECT_EQ(glngChanSummary(1, 3), 8);
    EXPECT_EQ(glngChanSummary(3, 3), 2);
    const QStringList log = testLog();
    EXPECT_EQ(log.filter("The tally log holds events after cycle 2, the last cycle the setup file counts; "
                         "the rows of 1 channels were not taken").size(), 1) << log.join("\n").toStdString();
}

// The temperature cycles of a channel's first and latest event are counted at the events
// themselves, while the data history keeps one count per data cycle, that of the cycle's first
// text: a restart takes them back as the tally log holds them.
TEST_F(RestartTest, KeepsTheTemperatureCyclesOfFirstAndLatestEvents)
{
    writeSetup({ { "TempModule/UseTempMod", "1" }, { "TempModule/HotTemp", "100" },
        { "TempModule/ColdTemp", "0" } });
    // The demo temperature turns at poll 2 of cycle 1 and at poll 1 of every later cycle; an
    // event takes the count before its poll's reading, plus 0.5, rounded halves to even.
    poll(5); // 0 + 0.5 gives 0; the cycle's first text says 0.0
    poll();
    poll(7); // 0.5 + 0.5 gives 1
    poll();
    for (int i = 0; i < 4; ++i)
        poll();
    poll(7, 21); // cycle 3: 1.0 + 0.5 gives 2; the text says 1.5
    for (int i = 0; i < 7; ++i)
        poll();
    poll(5, 23); // cycle 5: 2.0 + 0.5 gives 2; the text says 2.5
    ASSERT_TRUE(openAndStart());
    ASSERT_EQ(run.runCycles(5), 5);
    modTest::StopTest();
    using namespace modMain;
    ASSERT_EQ(gCycleInfo.ElapsedTempCycles, 2.5f);
    auto temperatureCycles = [] {
        std::vector<std::vector<int32_t>> rows;
        for (int ch : { 5, 7, 21, 23 })
            rows.push_back({ ch, glngChanSummary(4, ch), glngChanSummary(5, ch) });
        return rows;
    };
    const std::vector<std::vector<int32_t>> live { { 5, 2, 2 }, { 7, 1, 2 }, { 21, 2, 2 }, { 23, 2, 2 } };
    ASSERT_EQ(temperatureCycles(), live);
    // The tally log's rows up to the fail rate, which moves on with every cycle.
    auto rowsOf = [](const QByteArray &log) {
        QStringList rows;
        for (const QString &line : QString::fromLatin1(log).split("\r\n"))
            if (line.size() > 20 && !line.startsWith('\''))
                rows << line.left(49);
        return rows;
    };
    const QStringList logged = rowsOf(read(".log"));
    ASSERT_EQ(logged.size(), 4);

    gCycleInfo = tCycleInfo {};
    ASSERT_TRUE(run.start()) << messages.texts().join("|").toStdString();
    EXPECT_EQ(temperatureCycles(), live);
    ASSERT_EQ(run.runCycles(1), 1);
    EXPECT_EQ(rowsOf(read(".log")), logged);
}

struct TornCase
{
    const char *name;
    QByteArray whole;
    QByteArray cut; // what the kill left after the whole part
};

class TornHistory : public ::testing::TestWithParam<TornCase>
{
};

const QByteArray kBlock = "Cycle #      1  03-09-2024 10:00:14  T  Cycle=0.20 min, 4 polls/cy.\r\n"
                          "  1::       1 1.000   3 0.250\r\n";
const QByteArray kRestart = "----------------------------------------------------------------------\r\n"
                            "'Created using Cyclomon v3.1.7 on 03/09/2024 at 11:00:00\r\n"
                            "Restarting Date/Time: 03-09-2024  11:00:00  Cycle =0.200 min. @4 polls/cycle\r\n"
                            "Cycles completed at restart = 1 \r\n"
                            "----------------------------------------------------------------------\r\n";

TEST_P(TornHistory, KeepsEverythingWhole)
{
    const TornCase &c = GetParam();
    const QByteArray file = c.whole + c.cut;
    EXPECT_EQ(modIO::WholeHistoryLength(file, 0), c.whole.size());
    // Read from a tail that begins inside the file, the answer is the same.
    const qsizetype from = std::min<qsizetype>(5, file.size());
    EXPECT_EQ(modIO::WholeHistoryLength(file.mid(from), from), c.whole.size());
}

INSTANTIATE_TEST_SUITE_P(Cases, TornHistory,
    ::testing::Values(TornCase { "WholeFile", kBlock + kBlock, "" },
        TornCase { "CutInOccurrenceLine", kBlock, "Cycle #      2  03-09-2024 10:00:26  T  Cycle=0.20 min, 4 polls/cy.\r\n  1::     " },
        TornCase { "CutInCycleLine", kBlock, "Cycle #      2  03-0" },
        TornCase { "CutInFirstSeparator", kBlock, "-------" },
        TornCase { "CutInRestartLines", kBlock, kRestart.left(150) },
        TornCase { "CutInRestartCount", kBlock, kRestart.left(kRestart.indexOf("Cycles") + 4) },
        TornCase { "CutInClosingSeparator", kBlock, kRestart.left(kRestart.size() - 20) },
        TornCase { "BlockAfterRestartCut", kBlock + kRestart, kBlock.left(90) }),
    [](const ::testing::TestParamInfo<TornCase> &info) { return std::string(info.param.name); });

TEST(TornCycleFile, CutsBackToTheLastRecordEnd)
{
    const QByteArray whole = "'Created\r\nData Cycle file: x\r\nCycle file interval:  1 \r\n \r\n1,0,03/09/2024\r\r\n";
    EXPECT_EQ(modIO::WholeCycleFileLength(whole, 0), whole.size());
    EXPECT_EQ(modIO::WholeCycleFileLength(whole + "2,1,0", 0), whole.size());
    EXPECT_EQ(modIO::WholeCycleFileLength(whole + "2,1,0,03/09/2024\r\r", 0), whole.size());
}

class TerminationTest : public EngineFixture
{
};

// The operator's termination cycle ends the test after that cycle's records.
TEST_F(TerminationTest, EndsAfterTheTerminationCycle)
{
    writeSetup({ { "General/CycleFileInterval", "10" } });
    ASSERT_TRUE(openAndStart());
    ASSERT_EQ(run.runCycles(1), 1);
    modTest::SetTermination(true, 1); // already complete: the next one
    EXPECT_EQ(ui.title, "Termination after cycle #2");
    EXPECT_EQ(ui.state, 4);
    run.runCycles(5);
    EXPECT_FALSE(modTest::IsTestRunning());
    EXPECT_EQ(modMain::gCycleInfo.ElapsedDataCycles, 2);
    EXPECT_EQ(ui.state, 1);
    EXPECT_EQ(ui.callsTo("showTermMessage").value(0), "showTermMessage: True|");
    // The cycle file holds cycle 1 and the termination cycle.
    EXPECT_EQ(read(".cyc").count("\r\r\n"), 2);
    // Backups were made.
    EXPECT_TRUE(QDir(testDir() + "/Backups").exists());

    // Abort Stop before the end keeps the test going.
    modTest::SetTermination(false, 0);
    EXPECT_EQ(ui.state, 3);
    EXPECT_EQ(ui.title, "");
}

// The automatic rule ends a demo test, although the module's output cannot be set there.
TEST_F(TerminationTest, AutomaticRuleEndsADemoTest)
{
    writeSetup({ { "TempModule/UseTerminateTest", "True" }, { "TempModule/TerminateEvents", "3" },
        { "TempModule/TerminateChannels", "2" }, { "TempModule/UseTempMod", "3" } });
    // Channel 5 has three events in cycle 1; channel 20 reaches three in cycle 2.
    poll(5);
    poll(5, 20);
    poll(5);
    poll();
    poll(0, 20);
    poll(0, 20);
    ASSERT_TRUE(openAndStart()) << messages.texts().join("|").toStdString();
    EXPECT_EQ(ui.title, "Demo Mode Engaged");
    run.runCycles(5);
    EXPECT_FALSE(modTest::IsTestRunning());
    EXPECT_EQ(modMain::gCycleInfo.ElapsedDataCycles, 2);
    EXPECT_EQ(ui.callsTo("showTermMessage").value(0), "showTermMessage: False|5    20   ");
}

// A demo drop test of three drops: the notice, the drops count, one cycle a drop, then the end.
TEST_F(TerminationTest, ThreeDropTest)
{
    writeSetup({ { "ShockTest/ShockTestEnabled", "True" }, { "ShockTest/NumberDrops", "3" } });
    ASSERT_TRUE(openAndStart()) << messages.texts().join("|").toStdString();
    EXPECT_EQ(ui.callsTo("showShockTestStart").size(), 1);
    EXPECT_EQ(ui.callsTo("showDropsField").value(0), "showDropsField: True");
    EXPECT_EQ(modTest::mlngTerminationCycle, 3);
    EXPECT_EQ(modShock::giDropsLeft, 2); // the first drop is made before the timer starts
    run.runCycles(10);
    EXPECT_FALSE(modTest::IsTestRunning());
    EXPECT_EQ(modMain::gCycleInfo.ElapsedDataCycles, 3);
    EXPECT_EQ(instruments.calls.filter("showDropsLeft").join("|"),
        "showDropsLeft:  3|showDropsLeft:  2|showDropsLeft:  1|showDropsLeft:  0");
    EXPECT_EQ(ui.callsTo("showTermMessage").size(), 1);
}

class MateTest : public EngineFixture
{
};

// mate.cyc "2, 1.5": after every data cycle four actuations 1.5 s apart.
TEST_F(MateTest, ActuatesAfterEveryCycle)
{
    writeSetup();
    writeFile("MATE.CYC", "2, 1.5\r\n");
    messages.answer(services::MsgResult::No);
    ASSERT_TRUE(openAndStart()) << messages.texts().join("|").toStdString();
    EXPECT_EQ(messages.texts().value(0), "Toggle Actuator Module? (for old style Actuator Modules only!)");
    EXPECT_EQ(modTest::miMateCycles, 2);
    const double before = clock.now();
    ASSERT_EQ(run.runCycles(1), 1);
    EXPECT_EQ(ui.callsTo("mateCycleMessage").join("|"),
        "mateCycleMessage:   0.5 Mating Cycles Elapsed.|mateCycleMessage:   1.0 Mating Cycles Elapsed.|"
        "mateCycleMessage:   1.5 Mating Cycles Elapsed.|mateCycleMessage:   2.0 Mating Cycles Elapsed.");
    EXPECT_EQ(ui.callsTo("showMateCycle").join("|"), "showMateCycle: True|showMateCycle: False");
    // Twelve seconds of polls and four waits of 1.5 s.
    EXPECT_NEAR((clock.now() - before) * 86400.0, 12.0 + 6.0, 0.2);
}

struct MateCase
{
    const char *name;
    QByteArray file;
    QString message;
};

class MateFile : public EngineFixture, public ::testing::WithParamInterface<MateCase>
{
};

TEST_P(MateFile, RefusesABadFile)
{
    writeSetup();
    writeFile("mate.cyc", GetParam().file);
    EXPECT_FALSE(openAndStart());
    EXPECT_EQ(ui.state, 1);
    EXPECT_TRUE(messages.texts().contains(GetParam().message)) << messages.texts().join("|").toStdString();
}

INSTANTIATE_TEST_SUITE_P(Cases, MateFile,
    ::testing::Values(
        MateCase { "NoActuations", "0,5", "The specification for number of actuations in the mate.cyc file is invalid.\rValue cannot be less than 1." },
        MateCase { "TextActuations", "two\r\n5", "The specification for number of actuations in the mate.cyc file is invalid.\rValue contains non-numeric characters." },
        MateCase { "ZeroInterval", "\"3\", 0", "The specification for time between actuations in the .txt file is invalid.\rValue cannot be less than or equal to 0." }),
    [](const ::testing::TestParamInfo<MateCase> &info) { return std::string(info.param.name); });

TEST_F(MateTest, EmptyFileIsDeletedAndNoCyclingRuns)
{
    writeSetup();
    writeFile("mate.cyc", "");
    ASSERT_TRUE(openAndStart());
    EXPECT_FALSE(QFile::exists(testDir() + "/mate.cyc"));
    EXPECT_EQ(modTest::miMateCycles, 0);
}

class RunningTestFailures : public EngineFixture
{
};

// A history held by another program: after the open's retries the test stops, the cycle counts
// in memory only, and the files already written stay as they were.
TEST_F(RunningTestFailures, HistoryHeldByAnotherProgramStopsTheTest)
{
    writeSetup();
    poll(3);
    ASSERT_TRUE(openAndStart());
    ASSERT_EQ(run.runCycles(1), 1);
    poll(7);
    const QByteArray history = read(".txt");
    FileHandle holder;
    ASSERT_TRUE(holder.open(FileHandle::Mode::Append, testFile(".txt")));
    run.runCycles(1);
    EXPECT_FALSE(modTest::IsTestRunning());
    EXPECT_EQ(ui.state, 1);
    EXPECT_EQ(modMain::gCycleInfo.ElapsedDataCycles, 2);
    EXPECT_TRUE(testLog().contains("Error in WriteHistory inside MakeRecords....."));
    holder.abandon();
    EXPECT_EQ(read(".txt"), history);
    EXPECT_TRUE(QString::fromUtf8(read(".dst")).contains("ElapsedDataCycles=1"));
    // The cycle is not counted a second time by a later tick.
    EXPECT_FALSE(modTest::mbCycleComplete);
}

// A test that runs across midnight polls on time.
TEST_F(RunningTestFailures, RunsAcrossMidnight)
{
    clock.setNow(vb::DateSerial(2024, 3, 9) + vb::TimeSerial(23, 59, 40) + 0.25 / 86400.0);
    writeSetup();
    for (int i = 0; i < 8; ++i)
        poll(3);
    ASSERT_TRUE(openAndStart());
    const double before = clock.now();
    ASSERT_EQ(run.runCycles(3), 3);
    EXPECT_NEAR((clock.now() - before) * 86400.0, 36.0, 0.5);
    EXPECT_TRUE(read(".txt").contains("03-10-2024 00:00:"));
}

// Twenty 300 s cycles of 1 s polls on 10 ms ticks: each poll keeps to start + k x period
// within a tick, every cycle keeps its length, so the drift correction never swings the
// period; a long wait starts the schedule afresh with one poll, not a burst of catch-up polls.
TEST_F(RunningTestFailures, PollsKeepToTheScheduleOverManyCycles)
{
    writeSetup({ { "General/CyclePeriod", "300" }, { "General/PollPeriod", "1" } });
    ASSERT_TRUE(openAndStart());
    const double start = clock.now();
    const auto seconds = [&] { return (clock.now() - start) * 86400.0; };
    std::vector<double> pollTimes, cycleEnds;
    int16_t index = modTest::miPollIndex;
    while (cycleEnds.size() < 20 && seconds() < 7000.0 && modTest::IsTestRunning()) {
        const int32_t cycles = modMain::gCycleInfo.ElapsedDataCycles;
        run.tick();
        if (modTest::miPollIndex != index)
            pollTimes.push_back(seconds());
        index = modTest::miPollIndex;
        if (modMain::gCycleInfo.ElapsedDataCycles != cycles)
            cycleEnds.push_back(seconds());
    }
    ASSERT_EQ(cycleEnds.size(), 20u);
    ASSERT_EQ(pollTimes.size(), 6000u);
    double worst = 0.0;
    for (std::size_t k = 0; k < pollTimes.size(); ++k)
        worst = std::max(worst, std::fabs(pollTimes[k] - (k + 1.0)));
    EXPECT_LT(worst, 0.01);
    for (std::size_t k = 1; k < cycleEnds.size(); ++k)
        EXPECT_NEAR(cycleEnds[k] - cycleEnds[k - 1], 300.0, 0.05) << "cycle " << k + 1;
    EXPECT_NEAR(cycleEnds.back(), 20 * 300.0, 1.0);
    EXPECT_FLOAT_EQ(modTest::msngEffectivePeriod, 1.0f);

    // A wait of 5.5 s inside a tick: one poll when it ends, the next a whole period later.
    clock.advance(5.5);
    const int16_t before = modTest::miPollIndex;
    run.tick();
    EXPECT_EQ(modTest::miPollIndex, before % 300 + 1);
    run.runFor(0.95);
    EXPECT_EQ(modTest::miPollIndex, before % 300 + 1);
    run.runFor(0.1);
    EXPECT_EQ(modTest::miPollIndex, (before + 1) % 300 + 1);
}

// Ticks the main loop as its timer does and keeps the time at which each poll began.
class PollTimes
{
public:
    PollTimes(platform::VirtualClock &clock, double start) : m_clock(clock), m_start(start) { }

    void tick()
    {
        const QTimer &timer = frmPeripherals::instance().tmrMainLoop;
        m_clock.advance((timer.isActive() ? timer.interval() : 10) / 1000.0);
        const double at = (m_clock.now() - m_start) * 86400.0;
        const int16_t index = modTest::miPollIndex;
        frmPeripherals::instance().tmrMainLoop_Timer();
        if (modTest::miPollIndex != index)
            times.push_back(at);
    }
    void runFor(double seconds)
    {
        const double until = m_clock.now() + seconds / 86400.0;
        while (m_clock.now() < until && modTest::IsTestRunning())
            tick();
    }
    // The shortest time between two polls.
    double shortestGap() const
    {
        double shortest = 1e9;
        for (std::size_t k = 1; k < times.size(); ++k)
            shortest = std::min(shortest, times[k] - times[k - 1]);
        return shortest;
    }

    std::vector<double> times;

private:
    platform::VirtualClock &m_clock;
    double m_start;
};

class LatePoll : public EngineFixture, public ::testing::WithParamInterface<double>
{
};

// A poll held back by 0.2, 1.2 or 2.5 periods (a modal wait inside a tick): the poll after it
// comes no sooner than 0.9 x PollPeriod later, whatever the schedule owes. A poll less than a
// period late is made up over the polls that follow, which come back to start + k x period; a
// later one starts the schedule afresh from itself.
TEST_P(LatePoll, KeepsTheNextPollsApart)
{
    const double delay = GetParam();
    writeSetup({ { "General/CyclePeriod", "300" }, { "General/PollPeriod", "1" } });
    ASSERT_TRUE(openAndStart());
    PollTimes polls(clock, clock.now());
    polls.runFor(10.5);
    ASSERT_EQ(polls.times.size(), 10u);
    // Poll 11 falls due at 11 s; nothing runs until 11 s + the delay.
    clock.advance(11.0 + delay - polls.times.back() - 0.5);
    polls.runFor(30.0);
    const double late = polls.times.at(10);
    EXPECT_NEAR(late, 11.0 + delay, 0.011);
    EXPECT_GE(polls.shortestGap(), 0.9 - 1e-6);
    if (delay < 1.0) {
        // Made up 0.1 s a poll: back on the schedule within three polls.
        EXPECT_GE(polls.times.at(11) - late, 0.9 - 1e-6);
        EXPECT_LT(polls.times.at(11) - late, 0.91 + 1e-6);
        for (std::size_t k = 14; k < polls.times.size(); ++k)
            EXPECT_NEAR(polls.times[k], k + 1.0, 0.011) << "poll " << k + 1;
    } else {
        for (std::size_t k = 11; k < polls.times.size(); ++k)
            EXPECT_NEAR(polls.times[k], late + (k - 10.0), 0.011) << "poll " << k + 1;
    }
}

INSTANTIATE_TEST_SUITE_P(Delays, LatePoll, ::testing::Values(0.2, 1.2, 2.5),
    [](const ::testing::TestParamInfo<double> &info) {
        return "Periods" + std::to_string(static_cast<int>(info.param * 10 + 0.5)) + "Tenths";
    });

// A mate/unmate pass of 1.25 s after each cycle of 1 s polls: the first poll of the next cycle
// comes late, and the second keeps 0.9 s from it instead of coming 0.75 s after it.
TEST_F(MateTest, PollsAfterAPassKeepApart)
{
    writeSetup({ { "General/CyclePeriod", "10" }, { "General/PollPeriod", "1" } });
    writeFile("mate.cyc", "1, 0.625\r\n");
    messages.answer(services::MsgResult::No);
    ASSERT_TRUE(openAndStart());
    PollTimes polls(clock, clock.now());
    polls.runFor(65.0);
    ASSERT_GE(polls.times.size(), 50u);
    EXPECT_GE(polls.shortestGap(), 0.9 - 1e-6);
    // Each cycle still takes its 10 s and the pass, as the drift correction holds it.
    EXPECT_EQ(modMain::gCycleInfo.ElapsedDataCycles, static_cast<int32_t>(polls.times.size() / 10));
}

// The elapsed time on the main window moves with the polls: each poll shows the new value, and
// the ticks between them leave the window alone; a new start shows it afresh.
TEST_F(RunningTestFailures, ElapsedTimeIsShownWhenItMoves)
{
    writeSetup({ { "General/CyclePeriod", "300" }, { "General/PollPeriod", "1" } });
    ASSERT_TRUE(openAndStart());
    ui.calls.clear();
    PollTimes polls(clock, clock.now());
    polls.runFor(10.5);
    ASSERT_EQ(polls.times.size(), 10u);
    const QStringList shown = ui.callsTo("displayElapsed");
    // The first tick shows the empty text of a start, then one value for each poll.
    EXPECT_EQ(shown.size(), 11) << shown.join("|").toStdString();
    float hours = 0.0f;
    EXPECT_EQ(ui.elapsed, modTest::GetElapsedHours(hours));
    EXPECT_EQ(ui.elapsed, vb::Format(modMain::gCycleInfo.ElapsedHours, u"0.0000"));

    modTest::StartStopTimer(false);
    modTest::StartStopTimer(true);
    ui.calls.clear();
    polls.tick();
    EXPECT_EQ(ui.callsTo("displayElapsed").size(), 1);
}

// The configuration check refuses a poll period longer than half the cycle.
TEST(CheckConfig, RefusesFewerThanTwoPollsACycle)
{
    testing_support::MessageRecorder messages;
    modMain::gTestSetup = tSetup {};
    modMain::gTestSetup.CyclePeriod = 300;
    modMain::gTestSetup.PollPeriod = 600;
    modMain::gTestSetup.NumChannels = 32;
    modMain::gTestSetup.DemoMode = true;
    EXPECT_FALSE(modTest::CheckConfig());
    EXPECT_EQ(messages.texts(),
        QStringList { "Test configuration error:\rPoll Period must not exceed half the Cycle Period." });
    messages.clear();
    modMain::gTestSetup.PollPeriod = 4;
    EXPECT_FALSE(modTest::CheckConfig());
    EXPECT_EQ(messages.texts(),
        QStringList { "Test configuration error:\rCycle Period divided by Poll Period must be an even number." });
    modMain::gTestSetup.PollPeriod = 3;
    EXPECT_TRUE(modTest::CheckConfig());
    EXPECT_EQ(modMain::gTestSetup.PollsPerCycle, 100);
}

// A copy into the test folder itself is refused; elsewhere it copies the history and the log.
TEST_F(RunningTestFailures, DataCopyRefusesTheTestFolder)
{
    writeSetup();
    poll(3);
    ASSERT_TRUE(openAndStart());
    ASSERT_EQ(run.runCycles(1), 1);
    const QByteArray history = read(".txt");
    EXPECT_FALSE(modTest::RequestCopyDataFiles(testDir() + "/."));
    EXPECT_EQ(messages.texts().value(0),
        "The data files cannot be copied into the test folder itself.\rChoose another folder.");
    EXPECT_EQ(read(".txt"), history);

    const QString target = dir.path("copy");
    QDir().mkpath(target);
    EXPECT_TRUE(modTest::RequestCopyDataFiles(target));
    EXPECT_EQ(ui.status, "Data files will be copied at the end of this cycle.");
    EXPECT_FALSE(QFile::exists(target + "/Demo3.txt"));
    run.runCycles(1);
    EXPECT_TRUE(QFile::exists(target + "/Demo3.txt"));
    EXPECT_TRUE(QFile::exists(target + "/Demo3.log"));
    EXPECT_EQ(modTest::GetCopyDestination(), target);
}

// A remote store that resolves to the test folder itself copies nothing over the test's files.
TEST_F(RunningTestFailures, RemoteStoreThatIsTheTestFolderCopiesNothing)
{
    writeSetup();
    poll(3);
    modIO::SetRemoteStore(0, dir.path("Data/"));
    const QString other = dir.path("store/");
    modIO::SetRemoteStore(1, other);
    ASSERT_TRUE(openAndStart());
    ASSERT_EQ(run.runCycles(1), 1);
    EXPECT_TRUE(read(".txt").contains("  1::       3 0.250"));
    EXPECT_EQ(testLog().filter("lies inside").size(), 1);
    EXPECT_EQ(QFile(other + "Demo3/Demo3.txt").size(), QFile(testFile(".txt")).size());
}

} // namespace

namespace {

// A demo test in temperature mode: the "T =" texts of the polls with events follow the
// made-up sine, the temperature cycle count and the trend.
TEST_F(DemoTest, TemperatureTextsOfADemoCycle)
{
    writeSetup({ { "TempModule/UseTempMod", "1" }, { "TempModule/TempModComPort", "2" } });
    poll(3);
    poll();
    poll(3);
    poll();
    ASSERT_TRUE(openAndStart()) << messages.texts().join("|").toStdString();
    ASSERT_EQ(run.runCycles(1), 1);
    const QByteArray history = read(".txt");
    const qsizetype block = history.indexOf("Cycle #      1");
    ASSERT_GE(block, 0);
    EXPECT_EQ(history.mid(history.indexOf("\r\n", block) + 2).toStdString(),
        "  1::       3 0.250\r\n"
        "  2::       3 0.750\r\n"
        "    T =    50 @ 0.250 T cycle = # 0.0(-)    T =   100 @ 0.750 T cycle = # 0.5(+)\r\n");
    EXPECT_EQ(modMain::gCycleInfo.ElapsedTempCycles, 0.5f);
    EXPECT_TRUE(ui.callsTo("showTestParams").value(0).startsWith(
        "showTestParams: IPC-785 Criteria|True|Temp. Cycles|"));
}

} // namespace
