// A test made and continued through the windows alone: New from a template, the setup checked
// and accepted, Start with the wiremap choice, a few cycles of the demo test, Stop; then Save As
// with all files, and the new test restarts where the old one stopped, with its counts, failure
// windows, temperature history and mechanical count. Once in temperature mode, once as a
// JESD22-B111 mechanical test.

#include "CreationFlowFixture.h"
#include "Screenshot.h"

#include "frmTermMessage.h"
#include "frmTerminationCycle.h"
#include "frmWireMap.h"

#include "modTest_State.h"

#include <QLabel>
#include <QPushButton>

#include <algorithm>
#include <vector>

namespace {

using services::MsgResult;

struct Mode
{
    const char *name;
    const char *temperatureKeys; // the template's [TempModule] and criterion keys
};

// What the continued test must take over from the one it continues.
struct TestState
{
    tCycleInfo info;
    std::vector<int32_t> totals, summary, windows, lastMech;
    std::vector<float> temperatures;
};

TestState stateNow()
{
    using namespace modMain;
    TestState s;
    s.info = gCycleInfo;
    for (int ch = 1; ch <= modTest::mlngTotals.UBound(); ++ch) {
        s.totals.push_back(modTest::mlngTotals(ch));
        // Total events, first and latest event cycle, and their temperature or mechanical cycles.
        for (int row = 1; row <= 5; ++row)
            s.summary.push_back(glngChanSummary(row, ch));
        for (int row = 1; row <= 2; ++row)
            for (int slot = 0; slot <= 10; ++slot)
                s.windows.push_back(glngIPCEvents(ch, row, slot));
        s.lastMech.push_back(glngLastMechCycle(ch));
    }
    for (int i = modTest::msngTempHistory.LBound(); i <= modTest::msngTempHistory.UBound(); ++i)
        s.temperatures.push_back(modTest::msngTempHistory(i));
    return s;
}

class CreationEndToEnd : public CreationFlowFixture, public ::testing::WithParamInterface<Mode>
{
protected:
    void shot(QWidget &w, const char *step)
    {
        Screenshot(w, QStringLiteral("e2e_%1_%2").arg(QLatin1String(GetParam().name), QLatin1String(step)));
    }
    void writeTemplate()
    {
        writeFile(modMain::gsSystemDataDir + QStringLiteral("SetupDef/Demo12.setupdef"),
            QByteArray("[General]\r\nCyclePeriod=12\r\nPollPeriod=3\r\nNumChannels=32\r\n"
                       "EventDetComPort=1\r\nDemoMode=True\r\nWireMapPath=\r\nCycleFileInterval=2\r\n"
                       "DigitalFilterEnabled=False\r\nNotEditable=False\r\n")
                + GetParam().temperatureKeys
                + "[ShockTest]\r\nShockTestEnabled=False\r\nShockComPort=5\r\nNumberDrops=1\r\n"
                  "RecordLength=8\r\n");
    }
    // Start from the main window's button; the wiremap choice, when it comes, takes the map.
    void start()
    {
        ASSERT_EQ(window->cmdBtnStartStop->text(), QStringLiteral("Start Test"));
        window->cmdBtnStartStop->click();
        ASSERT_TRUE(modTest::IsTestRunning()) << messages.texts().join('|').toStdString();
        EXPECT_EQ(window->testState(), QStringLiteral("testing"));
    }
    // Stop after the next cycle: the termination cycle, then the summary at the test's end.
    void stopAfterNextCycle()
    {
        window->cmdBtnStartStop->click();
        frmTerminationCycle &term = Form<frmTerminationCycle>::get();
        ASSERT_TRUE(term.isVisible());
        shot(term, "7_termination_cycle");
        term.cmdBtnOK->click(); // the next cycle is proposed
        whenShown<frmTermMessage>([this](frmTermMessage &summary) {
            shot(summary, "8_summary");
            summary.cmdBtnOK->click();
        });
        run.runCycles(3);
        ASSERT_FALSE(modTest::IsTestRunning());
        EXPECT_EQ(window->testState(), QStringLiteral("stopped"));
    }
};

} // namespace

TEST_P(CreationEndToEnd, NewFromATemplateRunsAndSaveAsContinuesIt)
{
    writeTemplate();
    QString periods;
    newFromMenu(QStringLiteral("Run1"), QStringLiteral("Demo12"), [&](frmSetup &d) {
        periods = d.MaskEdBoxCyclePeriod->text() + QLatin1Char('|') + d.MaskEdBoxPollPeriod->text();
        shot(d, "2_setup_from_template");
        d.CmdBtnFindED->click();
        d.CmdBtnFindTempMod->click();
        shot(d, "3_setup_verified");
        messages.clear();
        messages.answer(MsgResult::No); // keep the 12 s data cycle
        d.cmdBtnAcceptSetup->click();
        EXPECT_FALSE(d.isVisible()) << messages.texts().join('|').toStdString();
        EXPECT_TRUE(messages.texts().value(0).startsWith(QStringLiteral("A Data Cycle Period between 1 and 10 minutes")));
    }, [this](frmNewTestSelection &d) { shot(d, "1_new_test"); });
    EXPECT_EQ(periods, QStringLiteral("12  |3  "));
    const QString run1 = setupFileOf(QStringLiteral("Run1"));
    ASSERT_EQ(modMain::gsSetupFile, run1);
    ASSERT_EQ(window->testState(), QStringLiteral("stopped"));
    shot(*window, "4_main_accepted");

    // A wiremap that keeps every channel where it is.
    QByteArray map;
    for (int ch = 1; ch <= 32; ++ch)
        map += QByteArray::number(ch) + ' ' + QByteArray::number(ch) + "\r\n";
    writeFile(dataDir(QStringLiteral("Run1/wire.map")), map);
    whenShown<frmWireMap>([this](frmWireMap &w) {
        w.cmbBoxWireFile->setCurrentIndex(w.cmbBoxWireFile->findText(QStringLiteral("wire.map")));
        shot(w, "5_wiremap");
        w.cmdBtnOK->click();
    });
    start();
    EXPECT_EQ(modMain::gTestSetup.WireMapPath, QStringLiteral("wire.map"));
    EXPECT_EQ(window->LabelFldSetupParams[2]->text(), QStringLiteral("4/cycle"));
    ASSERT_EQ(run.runCycles(3), 3);
    run.runFor(7.0); // two polls into the fourth cycle
    shot(*window, "6_main_running");
    stopAfterNextCycle();
    const TestState before = stateNow();
    ASSERT_EQ(before.info.ElapsedDataCycles, 4);
    // Something to carry over: events, and the count of the test's kind.
    EXPECT_GT(*std::max_element(before.totals.begin(), before.totals.end()), 0);
    if (modMain::gTestSetup.UseTempMod == 1) {
        EXPECT_GT(before.info.ElapsedTempCycles, 0.0f);
        EXPECT_GT(*std::max_element(before.temperatures.begin(), before.temperatures.end()), 0.0f);
    } else {
        EXPECT_GT(before.info.ElapsedMechCycles, 0.0f);
        EXPECT_GT(*std::max_element(before.lastMech.begin(), before.lastMech.end()), 0);
    }
    QStringList run1Files = QDir(dataDir(QStringLiteral("Run1"))).entryList(QDir::Files, QDir::Name);
    std::vector<QByteArray> run1Bytes;
    for (const QString &f : run1Files)
        run1Bytes.push_back(readFile(dataDir(QStringLiteral("Run1/")) + f));

    saveAsFromMenu(QStringLiteral("Run2"), true, {}, [this](frmSaveAs &d) { shot(d, "9_save_as"); });
    const QString run2 = setupFileOf(QStringLiteral("Run2"));
    ASSERT_EQ(modMain::gsSetupFile, run2);
    EXPECT_EQ(window->LabelFldSetupParams[3]->text(), QStringLiteral("Run2"));
    EXPECT_EQ(recentTests(), (QStringList { run2, run1 }));

    // The continued test restarts: no wiremap question, everything taken from Run2's files.
    start();
    const TestState after = stateNow();
    EXPECT_EQ(after.info.ElapsedDataCycles, 4);
    // The start's own reading of the temperature module may count one more half-cycle.
    EXPECT_GE(after.info.ElapsedTempCycles, before.info.ElapsedTempCycles);
    EXPECT_LE(after.info.ElapsedTempCycles, before.info.ElapsedTempCycles + 0.5f);
    EXPECT_EQ(after.info.ElapsedMechCycles, before.info.ElapsedMechCycles);
    EXPECT_EQ(after.info.StartDate, before.info.StartDate);
    EXPECT_EQ(after.totals, before.totals);
    EXPECT_EQ(after.summary, before.summary);
    EXPECT_EQ(after.windows, before.windows);
    ASSERT_EQ(after.temperatures.size(), before.temperatures.size());
    for (std::size_t i = 0; i < before.temperatures.size(); ++i)
        ASSERT_NEAR(after.temperatures[i], before.temperatures[i], 0.01) << i;
    if (modMain::gTestSetup.SingleEvPerCyc) {
        EXPECT_EQ(after.lastMech, before.lastMech);
    }
    EXPECT_EQ(modMain::gTestSetup.WireMapPath, QStringLiteral("wire.map"));
    EXPECT_TRUE(modTest::mbWireMapActive);

    ASSERT_EQ(run.runCycles(1), 1);
    EXPECT_EQ(modMain::gCycleInfo.ElapsedDataCycles, 5);
    shot(*window, "10_main_continued");
    const QByteArray history = readFile(dataDir(QStringLiteral("Run2/Run2.txt")));
    EXPECT_TRUE(history.startsWith(run1Bytes[std::size_t(run1Files.indexOf(QStringLiteral("Run1.txt")))]));
    EXPECT_TRUE(history.contains("Cycles completed at restart = 4 \r\n"));
    EXPECT_TRUE(readFile(run2).contains("ElapsedDataCycles=5\r\n"));
    // Run1 is as it was left.
    EXPECT_EQ(QDir(dataDir(QStringLiteral("Run1"))).entryList(QDir::Files, QDir::Name), run1Files);
    for (std::size_t i = 0; i < run1Bytes.size(); ++i)
        EXPECT_EQ(readFile(dataDir(QStringLiteral("Run1/")) + run1Files[int(i)]), run1Bytes[i])
            << run1Files[int(i)].toStdString();
}

INSTANTIATE_TEST_SUITE_P(Modes, CreationEndToEnd,
    ::testing::Values(Mode { "Temperature",
                          "IPCType=0\r\n[TempModule]\r\nUseTempMod=1\r\nTempModComPort=3\r\n"
                          "HotTemp=100\r\nColdTemp=0\r\nSingleEvPerCyc=False\r\n"
                          "UseTerminateTest=False\r\nTerminateEvents=1\r\nTerminateChannels=1\r\n" },
        Mode { "JesdMechanical",
            "IPCType=1\r\n[TempModule]\r\nUseTempMod=2\r\nTempModComPort=3\r\n"
            "HotTemp=100\r\nColdTemp=0\r\nSingleEvPerCyc=True\r\n"
            "UseTerminateTest=False\r\nTerminateEvents=1\r\nTerminateChannels=1\r\n" }),
    [](const ::testing::TestParamInfo<Mode> &info) { return std::string(info.param.name); });
