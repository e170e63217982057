// A whole demo test driven from the main window: Start, Stop with a termination cycle, Abort
// Stop, and the end of the test with its summary. The main loop runs on the virtual clock.
#include "MainWindowFixture.h"

#include "frmTermMessage.h"
#include "frmTerminationCycle.h"

#include "modTest.h"
#include "testing/EngineRun.h"

#include "clock/Clock.h"
#include "grid/widgets/SSDBGrid.h"
#include "vb.h"

#include <QDir>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace {

class FlowsTest : public MainWindowFixture
{
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        QDir().mkpath(testDir());
        QFile f(testDir() + QStringLiteral("/Flow.dst"));
        f.open(QIODevice::WriteOnly);
        f.write("[General]\r\nCyclePeriod=12\r\nPollPeriod=3\r\nNumChannels=32\r\n"
                "EventDetComPort=1\r\nDemoMode=True\r\nIPCType=1\r\n"
                "[TempModule]\r\nUseTempMod=1\r\nHotTemp=0\r\nColdTemp=0\r\n"
                "[ShockTest]\r\nShockTestEnabled=False\r\n[Cycle Info]\r\nElapsedDataCycles=0\r\n");
    }
    void TearDown() override
    {
        modTest::StartStopTimer(false);
        platform::setClock(nullptr);
        MainWindowFixture::TearDown();
    }
    QString testDir() const { return dir.path(QStringLiteral("Data/Flow")); }

    // Answers the termination cycle dialog that Stop opens.
    void stopAfter(const QString &cycle)
    {
        ASSERT_EQ(window->cmdBtnStartStop->text(), QStringLiteral("Stop Test"));
        window->cmdBtnStartStop->click();
        frmTerminationCycle &dialog = Form<frmTerminationCycle>::get();
        ASSERT_TRUE(dialog.isVisible());
        dialog.txtTermCycle->setText(cycle);
        dialog.cmdBtnOK->click();
    }

    platform::VirtualClock clock { vb::DateSerial(2024, 3, 9) + vb::TimeSerial(10, 0, 0) };
    testing_support::EngineRun run { clock };
};

} // namespace

TEST_F(FlowsTest, StartStopAbortAndTheSummaryAtTheEnd)
{
    window->OpenTest(testDir() + QStringLiteral("/Flow.dst"));
    EXPECT_EQ(window->testState(), QStringLiteral("stopped"));
    EXPECT_EQ(status(), QStringLiteral("Press Start to begin the test."));
    EXPECT_EQ(window->LabelFldSetupParams[3]->text(), QStringLiteral("Flow"));

    window->cmdBtnStartStop->click();
    ASSERT_TRUE(modTest::IsTestRunning()) << messages.texts().join('\n').toStdString();
    EXPECT_EQ(window->testState(), QStringLiteral("testing"));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Norvane Cyclomon v1.0.0 - Demo Mode Engaged"));
    EXPECT_EQ(window->LabelFldSetupParams[1]->text(), QStringLiteral("12 sec"));
    EXPECT_EQ(window->LabelFldSetupParams[2]->text(), QStringLiteral("4/cycle"));
    EXPECT_EQ(window->SSDBGridSchmoo->Rows(), 1);

    ASSERT_EQ(run.runCycles(1), 1);
    EXPECT_EQ(window->LabelFldTestStatus[1]->text().left(3), QStringLiteral(" 1."));
    EXPECT_FALSE(window->LabelFldTestStatus[0]->text().isEmpty());
    EXPECT_FALSE(window->LabelFldSetupParams[0]->text().isEmpty());

    stopAfter(QStringLiteral("3"));
    EXPECT_EQ(window->testState(), QStringLiteral("stopping"));
    EXPECT_EQ(window->windowTitle(),
        QStringLiteral("Norvane Cyclomon v1.0.0 - Termination after cycle #3"));
    window->cmdBtnStartStop->click(); // Abort Stop
    EXPECT_EQ(window->testState(), QStringLiteral("testing"));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Norvane Cyclomon v1.0.0"));
    ASSERT_EQ(run.runCycles(1), 1);
    EXPECT_TRUE(modTest::IsTestRunning());

    stopAfter(QStringLiteral("3"));
    QString summaryDir, summaryCycles, channels;
    whenModal([&](QWidget *modal) {
        auto *summary = qobject_cast<frmTermMessage *>(modal);
        ASSERT_NE(summary, nullptr);
        summaryDir = summary->lblDir->text();
        summaryCycles = summary->lblCycles->text();
        channels = summary->Text1->toPlainText();
        summary->cmdBtnOK->click();
    });
    run.runCycles(5);
    EXPECT_FALSE(modTest::IsTestRunning());
    EXPECT_EQ(modMain::gCycleInfo.ElapsedDataCycles, 3);
    EXPECT_EQ(summaryDir, testDir());
    EXPECT_EQ(summaryCycles, QStringLiteral("3"));
    EXPECT_FALSE(channels.isEmpty());
    EXPECT_EQ(window->testState(), QStringLiteral("stopped"));
    EXPECT_EQ(window->cmdBtnStartStop->text(), QStringLiteral("Start Test"));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Norvane Cyclomon v1.0.0 - Demo Mode Engaged"));
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join('\n').toStdString();
}

TEST_F(FlowsTest, CtrlHomeEndsARunningTestAtOnceWithoutWaitingForTheCycle)
{
    window->OpenTest(testDir() + QStringLiteral("/Flow.dst"));
    window->cmdBtnStartStop->click();
    ASSERT_TRUE(modTest::IsTestRunning()) << messages.texts().join('\n').toStdString();
    ASSERT_EQ(run.runCycles(1), 1);
    run.runFor(4.0); // a third of the next cycle
    const auto press = [this](int key, Qt::KeyboardModifiers modifiers) {
        QWidget *target = QApplication::focusWidget() ? QApplication::focusWidget() : window;
        QKeyEvent up(QEvent::KeyRelease, key, modifiers);
        QApplication::sendEvent(target, &up);
    };
    // Alt+F5 asks for the termination cycle, as Stop does; the test goes on meanwhile.
    press(Qt::Key_F5, Qt::AltModifier);
    frmTerminationCycle &dialog = Form<frmTerminationCycle>::get();
    ASSERT_TRUE(dialog.isVisible());
    dialog.txtTermCycle->setText(QStringLiteral("5"));
    dialog.cmdBtnOK->click();
    EXPECT_EQ(window->testState(), QStringLiteral("stopping"));
    EXPECT_TRUE(modTest::IsTestRunning());

    QString summaryCycles;
    whenModal([&](QWidget *modal) {
        auto *summary = qobject_cast<frmTermMessage *>(modal);
        ASSERT_NE(summary, nullptr);
        summaryCycles = summary->lblCycles->text();
        summary->cmdBtnOK->click();
    });
    press(Qt::Key_Home, Qt::ControlModifier);
    EXPECT_FALSE(modTest::IsTestRunning());
    EXPECT_EQ(modMain::gCycleInfo.ElapsedDataCycles, 1);
    EXPECT_EQ(summaryCycles, QStringLiteral("1"));
    EXPECT_EQ(window->testState(), QStringLiteral("stopped"));
    EXPECT_EQ(window->cmdBtnStartStop->text(), QStringLiteral("Start Test"));
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join('\n').toStdString();
}
