// Whole tests on the real clock against the instrument simulator on pseudo-terminals: the
// command bytes of a cycle's polls, the actuator output, events injected at known polls reaching
// the data files, the digital filter, mate/unmate actuations and temperature half-cycles from a
// simulated profile.
#include "EngineFixture.h"

#include "tools/SimulatorProcess.h"

#include <QRegularExpression>

namespace {

class SimulatorRun : public EngineFixture
{
protected:
    SimulatorRun()
    {
        name = QStringLiteral("Sim1");
        QDir().mkpath(testDir());
    }

    // Starts the simulator and lists its ports as the program's start-up does.
    void startSimulator(const QByteArray &script)
    {
        ASSERT_TRUE(sim.start(script, dir.path())) << sim.error().toStdString();
        modMain::gTestSetup.DemoMode = false;
        modIO::gbComPortsFound = modIO::okEnumComPorts();
        ASSERT_TRUE(modIO::gbComPortsFound);
    }

    // An 8 s cycle of 8 one-second polls (or 4 two-second ones), 32 channels, on the simulator's
    // ports: the detector on COM1, the module on COM2.
    void writeRealSetup(const QMap<QString, QString> &keys)
    {
        QMap<QString, QString> all { { "General/DemoMode", "False" }, { "General/CyclePeriod", "8" },
            { "General/PollPeriod", "2" }, { "General/EventDetComPort", "1" },
            { "TempModule/TempModComPort", "2" } };
        for (auto it = keys.begin(); it != keys.end(); ++it)
            all[it.key()] = it.value();
        writeSetup(all);
    }

    bool openAndStartReal()
    {
        return realRun.open(testFile(QStringLiteral(".dst"))) && realRun.start();
    }

    // The simulator's notes on one port since the last mark, in order: "poll 5 (F9)" and the like.
    QStringList notes(int port, const QString &kind)
    {
        const QStringList lines = sim.log().split(QLatin1Char('\n'));
        QStringList found;
        const QString prefix = QStringLiteral("COM%1 # ").arg(port);
        for (qsizetype i = seenLines; i < lines.size(); ++i) {
            const qsizetype at = lines[i].indexOf(prefix);
            if (at >= 0 && lines[i].mid(at + prefix.size()).startsWith(kind))
                found.append(lines[i].mid(at + prefix.size()));
        }
        return found;
    }
    // The command byte of every detector poll since the mark.
    QStringList pollCommands()
    {
        QStringList bytes;
        for (const QString &note : notes(1, QStringLiteral("poll ")))
            bytes.append(note.section(QLatin1Char('('), 1).left(2));
        return bytes;
    }
    void mark() { seenLines = sim.log().split(QLatin1Char('\n')).size() - 1; }

    SimulatorProcess sim;
    platform::OffsetClock realClock;
    testing_support::EngineRun realRun { realClock };
    qsizetype seenLines = 0;
};

// The instrument search polls the detector twice (its probe and the reset) before the test's
// first poll, so the test's poll p is the detector's poll p + 2.
constexpr int kSearchPolls = 2;

QByteArray pollRule(int testPoll, const char *channels)
{
    return "COM1 poll " + QByteArray::number(testPoll + kSearchPolls) + " open " + channels + "\n";
}

// Actuator mode, 4 polls a cycle with the digital filter on: 0xC0 at the middle and last polls
// with the module's output switched at each; the injected events in every data file; then a
// restart with mate.cyc, whose polls are all plain and whose actuations follow each cycle.
TEST_F(SimulatorRun, ActuatorModeCommandBytesEventsFilterAndMateCycles)
{
    startSimulator("detector COM1 channels 32\n"
                   "module COM2\n"
        + pollRule(1, "3") + pollRule(2, "3 21")
        + pollRule(3, "10-14") // five new at once: the filter drops them
        + pollRule(4, "10-14") // still open: no longer new, they count
        + pollRule(6, "30") + pollRule(7, "1-4")); // four at once count
    writeRealSetup({ { "TempModule/UseTempMod", "3" }, { "General/DigitalFilterEnabled", "True" } });

    ASSERT_TRUE(openAndStartReal()) << messages.texts().join("|").toStdString();
    EXPECT_EQ(notes(1, "poll ").size(), kSearchPolls);
    // The start sets the actuator's output to its resting state.
    EXPECT_EQ(notes(2, "output "), QStringList { "output FF" });
    mark();
    ASSERT_EQ(realRun.runCycles(2), 2);
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join("|").toStdString();

    EXPECT_EQ(pollCommands().join(' '), "F9 C0 F9 C0 F9 C0 F9 C0");
    EXPECT_EQ(notes(2, "output ").join('|'),
        "output FF|output 00|output FF|output 00");

    using modMain::gCycleInfo;
    EXPECT_EQ(gCycleInfo.ElapsedDataCycles, 2);
    const QByteArray history = read(".txt");
    const qsizetype first = history.indexOf("Cycle #      1  ");
    ASSERT_GE(first, 0) << history.toStdString();
    const QByteArray blocks = history.mid(history.indexOf("\r\n", first) + 2);
    const QByteArray cycle2 = blocks.mid(blocks.indexOf("Cycle #      2  "));
    EXPECT_TRUE(blocks.startsWith("  1::       3 0.250  10 1.000  11 1.000  12 1.000  13 1.000  14 1.000  21 0.500\r\n"
                                  "  2::       3 0.500\r\n"
                                  "Cycle #      2  "))
        << blocks.toStdString();
    EXPECT_TRUE(cycle2.endsWith("Sim1  Cycle=0.13 min, 4 polls/cy.\r\n"
                                "  1::       1 0.750   2 0.750   3 0.750   4 0.750  30 0.500\r\n"))
        << cycle2.toStdString();

    const QString log = QString::fromUtf8(read(".log"));
    EXPECT_TRUE(log.contains("'Total cycles for block = 2 \r\n'Maximum possible # of events = 8 \r\n"))
        << log.toStdString();
    for (const char *row : { "   1        1        2        2       50.0\r\n",
             "   3        3        1        2       50.0\r\n",
             "  10        1        1        1       16.7\r\n",
             "  21        1        1        1       16.7\r\n",
             "  30        1        2        2       50.0\r\n" })
        EXPECT_TRUE(log.contains(row)) << row << log.toStdString();

    // The schmoo grid: channel 3 has three events, the others one; 5 to 9 none.
    const QString schmoo = QString::fromUtf8(read(".sch"));
    EXPECT_TRUE(schmoo.contains("Cycles Completed = 2 cycles")) << schmoo.toStdString();
    EXPECT_TRUE(schmoo.contains("   1>> 1131....     9>> .11111..    17>> ....1...    25>> .....1.. <<32"))
        << schmoo.toStdString();

    // The event file: one window entry a event, newest first, by data cycle.
    const QString ipc = QString::fromUtf8(read(".ipc"));
    EXPECT_TRUE(ipc.contains("\r\n3:0,2,1,1,0,0,0,0,0,0,0,D 0,2,1,1,0,0,0,0,0,0,0,\r\n")) << ipc.toStdString();
    EXPECT_TRUE(ipc.contains("\r\n12:0,1,0,0,0,0,0,0,0,0,0,D 0,1,0,0,0,0,0,0,0,0,0,\r\n"));
    EXPECT_TRUE(ipc.contains("\r\n30:0,2,0,0,0,0,0,0,0,0,0,D 0,2,0,0,0,0,0,0,0,0,0,\r\n"));
    EXPECT_TRUE(ipc.contains("\r\n5:0,0,0,0,0,0,0,0,0,0,0,D 0,0,0,0,0,0,0,0,0,0,0,\r\n"));

    // Stopped and started again with mate.cyc: every poll is a plain read, and after the cycle
    // one actuation (0xC0 to the detector, output switched on then off) and the closing read.
    modTest::StopTest();
    writeFile("mate.cyc", "1, 0.2\r\n");
    messages.answer(services::MsgResult::No);
    ASSERT_TRUE(realRun.start()) << messages.texts().join("|").toStdString();
    mark();
    ASSERT_EQ(realRun.runCycles(1), 1);
    EXPECT_EQ(pollCommands().join(' '), "F9 F9 F9 F9 C0 C0 F9");
    EXPECT_EQ(notes(2, "output ").join('|'), "output FF|output 00");
    EXPECT_EQ(ui.callsTo("showMateCycle").join("|"), "showMateCycle: True|showMateCycle: False");
    EXPECT_EQ(gCycleInfo.ElapsedDataCycles, 3);
}

// Temperature mode against a module whose profile makes two full cycles from -40 to 125 degrees
// after the start and then holds at 25: five half-cycles, the first rise among them.
TEST_F(SimulatorRun, TemperatureHalfCyclesFromASimulatedProfile)
{
    // Held at 25 while the test starts: the instrument search and the start's waits bring the
    // test's first poll some 8 s after the simulator's start, so 14 s leave a busy machine 6 s.
    // Then up, down, up, down and back to 25, each extreme held for 2.5 s, so that a one-second
    // poll reads it even when a loaded machine holds a poll back by more than a second. The
    // profile is back at 25 by 26.5 s, before the last poll of the three cycles (at 30 s or later).
    startSimulator("detector COM1 channels 32\n"
                   "module COM2\n"
                   "COM2 profile 0:25 14:25 14.5:125 17:125 17.5:-40 20:-40 20.5:125 23:125 23.5:-40 26:-40 "
                   "26.5:25\n"
        + pollRule(1, "7") + pollRule(24, "8"));
    writeRealSetup({ { "TempModule/UseTempMod", "1" }, { "General/PollPeriod", "1" },
        { "TempModule/HotTemp", "125" }, { "TempModule/ColdTemp", "-40" } });

    ASSERT_TRUE(openAndStartReal()) << messages.texts().join("|").toStdString();
    using modMain::gCycleInfo;
    // The test must have started before the profile leaves 25 degrees.
    ASSERT_EQ(gCycleInfo.ElapsedTempCycles, 0.0f);
    ASSERT_EQ(modTest::msngCurrentTemp, 25.0f);
    ASSERT_EQ(realRun.runCycles(3), 3);
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join("|").toStdString();
    EXPECT_EQ(gCycleInfo.ElapsedTempCycles, 2.5f);
    EXPECT_EQ(modTest::msngCurrentTemp, 25.0f);

    const QByteArray history = read(".txt");
    EXPECT_TRUE(history.contains("  1::       7 0.125\r\n"
                                 "    T =    25 @ 0.125 T cycle = # 0.0(-)    \r\n"))
        << history.toStdString();
    EXPECT_TRUE(history.contains("  1::       8 1.000\r\n"
                                 "    T =    25 @ 1.000 T cycle = # 2.5(+)    \r\n"))
        << history.toStdString();
    // The tally log's temperature cycles: 0 for channel 7, 3 (2.5 rounded) for channel 8.
    const QString log = QString::fromUtf8(read(".log"));
    EXPECT_TRUE(log.contains("\r\n   7        1        1        1        0        0")) << log.toStdString();
    EXPECT_TRUE(log.contains("\r\n   8        1        3        3        3        3")) << log.toStdString();
    // Every reading came from the module, once a poll after the start's own.
    EXPECT_EQ(notes(2, "RD ").size(), 1 + 1 + 24);
}

} // namespace
