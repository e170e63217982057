// The main window's five test states, the start/stop button and the Test menu.
#include "MainWindowFixture.h"

#include "modTest.h"

#include "ui/DebugWindowService.h"
#include "ui/WidgetServices.h"
#include "ui/frmDebug.h"

#include <QFile>
#include <QLineEdit>
#include <QPointer>

namespace {

struct StateCase
{
    int16_t state;
    int16_t useTempMod;
    const char *caption;
    bool buttonEnabled;
    const char *hint;
    const char *status; // nullptr: whatever it was before
    const char *on;     // the items of kItems that are enabled, as a string of 0 and 1
};

// In order: New, Open, Previous 0, Exit | SaveAs, Setup, Start, EditModfile | Stop | Abort |
// ViewDataFile, ViewIPCFile | ViewTempHist, ViewTempPlot, ViewEventTempHistogram | TempModTest,
// SetThreshold, VirtualFrontPanel, SetDataStore | Weibull | CopyDataFiles | HelpTips
const char *const kItems[] = { "mnuTestNew", "mnuTestOpen", "mnuTestPrevious_0", "mnuTestExit",
    "mnuTestSaveAs", "mnuTestSetup", "mnuTestStart", "mnuEditModfile", "mnuTestStop",
    "mnuTestAbort", "mnuViewDataFile", "mnuViewIPCFile", "mnuViewTempHist", "mnuViewTempPlot",
    "mnuViewEventTempHistogram", "mnuUtilsTempModTest", "mnuUtilsSetThreshold",
    "mnuUtilsVirtualFrontPanel", "mnuUtilsSetDataStore", "mnuUtilsWeibull",
    "mnuUtilsCopyDataFiles", "mnuHelpTips" };

const StateCase kStates[] = {
    { 0, 1, "Start Test", false, "Press this button to start the test.",
        "Use the Test menu to load or create a new test.", "1111000000000001111101" },
    { 1, 1, "Start Test", true, "Press this button to start the test.",
        "Press Start to begin the test.", "1111111100111111111111" },
    { 1, 0, "Start Test", true, "Press this button to start the test.",
        "Press Start to begin the test.", "1111111100111111111111" },
    { 2, 1, "Stop Test", false, "Press this button to stop the test.", nullptr,
        "0000000000111110000110" },
    { 3, 1, "Stop Test", true, "Press this button to stop the test.", nullptr,
        "0000000010111110000110" },
    { 3, 0, "Stop Test", true, "Press this button to stop the test.", nullptr,
        "0000000010110000000110" },
    { 4, 1, "Abort Stop", true, "Press this button to abort stopping the test.", nullptr,
        "0000000001111110000001" },
    { 4, 2, "Abort Stop", true, "Press this button to abort stopping the test.", nullptr,
        "0000000001110000000001" },
};

class StatesTest : public MainWindowFixture
{
};

} // namespace

TEST_F(StatesTest, EveryStateSetsButtonStatusAndEnabledCommands)
{
    // A recent test, so its item is shown (a hidden item is never enabled).
    modMain::gsLastTest[0] = QStringLiteral("/data/T1/T1.dst");
    window->UpdateMenu();
    for (const StateCase &c : kStates) {
        SCOPED_TRACE(::testing::Message() << "state " << c.state << " mode " << c.useTempMod);
        modMain::gTestSetup.UseTempMod = c.useTempMod;
        modUI::SendStatus(QStringLiteral("before"));
        window->EnableDisableItems(c.state);
        EXPECT_EQ(window->cmdBtnStartStop->text(), QString::fromLatin1(c.caption));
        EXPECT_EQ(window->cmdBtnStartStop->isEnabled(), c.buttonEnabled);
        EXPECT_EQ(window->cmdBtnStartStop->toolTip(), QString::fromLatin1(c.hint));
        EXPECT_EQ(status(), c.status ? QString::fromLatin1(c.status) : QStringLiteral("before"));
        const QString on = QString::fromLatin1(c.on);
        for (std::size_t i = 0; i < std::size(kItems); ++i) {
            const QString name = QString::fromLatin1(kItems[i]);
            ASSERT_LT(qsizetype(i), on.size());
            EXPECT_EQ(child(name)->isEnabled(), on[qsizetype(i)] == QLatin1Char('1'))
                << name.toStdString();
        }
    }
}

TEST_F(StatesTest, TheLoadedWindowShowsStateZerosStatusLine)
{
    EXPECT_EQ(window->testState(), QStringLiteral("no setup file loaded"));
    EXPECT_EQ(status(), QStringLiteral("Use the Test menu to load or create a new test."));
    EXPECT_FALSE(window->cmdBtnStartStop->isEnabled());
}

TEST_F(StatesTest, AnUnknownStateChangesNothing)
{
    window->EnableDisableItems(3);
    window->EnableDisableItems(5);
    EXPECT_EQ(window->testState(), QStringLiteral("testing"));
    EXPECT_EQ(window->cmdBtnStartStop->text(), QStringLiteral("Stop Test"));
    EXPECT_TRUE(child(QStringLiteral("mnuTestStop"))->isEnabled());
}

TEST_F(StatesTest, AbortStopButtonReturnsToTesting)
{
    window->EnableDisableItems(4);
    window->cmdBtnStartStop->click();
    EXPECT_EQ(window->testState(), QStringLiteral("testing"));
    EXPECT_EQ(window->cmdBtnStartStop->text(), QStringLiteral("Stop Test"));
    EXPECT_TRUE(child(QStringLiteral("mnuTestStop"))->isEnabled());
    EXPECT_FALSE(child(QStringLiteral("mnuTestAbort"))->isEnabled());
}

TEST_F(StatesTest, StopButtonAsksForTheTerminationCycleWithoutBlocking)
{
    window->EnableDisableItems(3);
    modMain::gCycleInfo.ElapsedDataCycles = 41;
    window->cmdBtnStartStop->click();
    QWidget *shown = nullptr;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("frmTerminationCycle") && w->isVisible())
            shown = w;
    ASSERT_NE(shown, nullptr);
    EXPECT_FALSE(shown->isModal());
    EXPECT_EQ(shown->findChild<QLineEdit *>(QStringLiteral("txtTermCycle"))->text(), "42");
    EXPECT_EQ(window->testState(), QStringLiteral("testing"));
}

TEST_F(StatesTest, OpeningAMissingTestChangesNothing)
{
    window->EnableDisableItems(0);
    window->OpenTest(dir.path(QStringLiteral("Gone.dst")));
    EXPECT_EQ(window->testState(), QStringLiteral("no setup file loaded"));
    ASSERT_EQ(messages.texts().size(), 1);
    EXPECT_TRUE(messages.texts()[0].contains(QStringLiteral("could not be found")));
    EXPECT_TRUE(modMain::gsLastTest[0].isEmpty());
}

TEST_F(StatesTest, ExitIsRefusedWhileATestStartsOrRuns)
{
    for (int16_t state : { int16_t(2), int16_t(3), int16_t(4) }) {
        SCOPED_TRACE(state);
        messages.clear();
        window->EnableDisableItems(state);
        bool cancel = false;
        window->ExitApp(cancel);
        EXPECT_TRUE(cancel);
        ASSERT_EQ(messages.boxes().size(), 1);
        EXPECT_EQ(messages.boxes()[0].text,
            QStringLiteral("Stop the test in progress before quitting Cyclomon."));
        EXPECT_EQ(messages.boxes()[0].icon, services::MsgIcon::None);
        EXPECT_TRUE(window->isVisible());
    }
}

TEST_F(StatesTest, CloseBoxWhileTestingKeepsTheWindowOpen)
{
    for (int16_t state : { int16_t(3), int16_t(4) }) {
        SCOPED_TRACE(state);
        messages.clear();
        window->EnableDisableItems(state);
        EXPECT_FALSE(window->close());
        EXPECT_TRUE(window->isVisible());
        EXPECT_EQ(messages.texts(),
            QStringList { QStringLiteral("Stop the test in progress before quitting Cyclomon.") });
        EXPECT_EQ(window->testState(), state == 3 ? "testing" : "stopping");
    }
}

TEST_F(StatesTest, CloseBoxLeavesAVisibleDebugWindowOpenAndExitClosesIt)
{
    commonui::InstallWidgetServices();
    services::setMessages(&messages);
    services::setSounds(&sounds);
    for (bool exitCommand : { false, true }) {
        SCOPED_TRACE(exitCommand ? "Exit" : "close box");
        window = &Form<frmSchmoo>::get();
        window->show();
        window->EnableDisableItems(1);
        QPointer<frmDebug> debug = commonui::debugWindow()->load();
        debug->show();
        messages.clear();
        messages.answer(services::MsgResult::Yes);
        if (exitCommand)
            child(QStringLiteral("mnuTestExit"))->trigger();
        else
            EXPECT_TRUE(window->close());
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(messages.texts(), QStringList { QStringLiteral("Are you sure you want to quit Cyclomon?") });
        EXPECT_FALSE(Form<frmSchmoo>::isLoaded());
        EXPECT_TRUE(QFile::exists(dir.path(QStringLiteral("Cyclomon.ini"))));
        EXPECT_EQ(debug && debug->isVisible(), !exitCommand);
        delete debug.data();
        QFile::remove(dir.path(QStringLiteral("Cyclomon.ini")));
    }
    services::setDebugOutput(nullptr);
}

TEST_F(StatesTest, ExitAsksAndNoKeepsEverything)
{
    window->EnableDisableItems(1);
    messages.answer(services::MsgResult::No);
    bool cancel = false;
    window->ExitApp(cancel);
    EXPECT_TRUE(cancel);
    ASSERT_EQ(messages.boxes().size(), 1);
    const services::MessageBox &box = messages.boxes()[0];
    EXPECT_EQ(box.text, QStringLiteral("Are you sure you want to quit Cyclomon?"));
    EXPECT_EQ(box.buttons, services::MsgButtons::YesNo);
    EXPECT_EQ(box.icon, services::MsgIcon::Exclamation);
    EXPECT_EQ(box.title, QStringLiteral("Norvane Cyclomon v1.0.0"));
    EXPECT_FALSE(QFile::exists(dir.path(QStringLiteral("Cyclomon.ini"))));
    EXPECT_TRUE(Form<frmSchmoo>::isLoaded());
}

TEST_F(StatesTest, ExitConfirmedWritesTheSettingsAndUnloadsTheWindows)
{
    window->move(40, 30);
    messages.answer(services::MsgResult::Yes);
    bool cancel = true;
    window->ExitApp(cancel);
    EXPECT_FALSE(cancel);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(Form<frmSchmoo>::isLoaded());
    const QByteArray ini = dir.read(QStringLiteral("Cyclomon.ini"));
    EXPECT_TRUE(ini.contains("Left=600")) << ini.constData();
    EXPECT_TRUE(ini.contains("Top=450")) << ini.constData();
}

TEST_F(StatesTest, TitleCarriesTheVersionAndTheEnginesText)
{
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Norvane Cyclomon v1.0.0"));
    window->setTitle(QStringLiteral("Demo Mode Engaged"));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Norvane Cyclomon v1.0.0 - Demo Mode Engaged"));
    modUI::OperatorUi().setTitle(QString());
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Norvane Cyclomon v1.0.0"));
}
