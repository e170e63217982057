// Making tests through the windows alone: New with a name and a setup, New from a template that
// an earlier setup saved, a cancelled setup after New, a refused template name, and the Test
// menu's dialogs.

#include "CreationFlowFixture.h"

#include "frmSchmoo.h"

#include "modUtils.h"

#include "updown/widgets/UpDown.h"

#include <QLabel>
#include <QPushButton>

namespace {

using services::MsgResult;

class CreationFlow : public CreationFlowFixture
{
protected:
    // An existing test, opened from the main window: a 12 s demo test with five cycles run.
    void openFlow()
    {
        QDir().mkpath(dataDir(QStringLiteral("Flow")));
        writeFile(setupFileOf(QStringLiteral("Flow")),
            "[General]\r\nCyclePeriod=12\r\nPollPeriod=3\r\nNumChannels=32\r\n"
            "EventDetComPort=1\r\nDemoMode=True\r\nIPCType=0\r\n"
            "[TempModule]\r\nUseTempMod=0\r\n[ShockTest]\r\nShockTestEnabled=False\r\n"
            "[Cycle Info]\r\nElapsedDataCycles=5\r\n");
        window->OpenTest(setupFileOf(QStringLiteral("Flow")));
        ASSERT_EQ(window->testState(), QStringLiteral("stopped"));
        ASSERT_EQ(modMain::gCycleInfo.ElapsedDataCycles, 5);
    }
    // Checks that Flow is the loaded test, as it was opened.
    void expectFlowLoaded()
    {
        EXPECT_EQ(modMain::gsSetupFile, setupFileOf(QStringLiteral("Flow")));
        EXPECT_EQ(modMain::gsTestDir, dataDir(QStringLiteral("Flow")));
        EXPECT_EQ(modMain::gTestSetup.TestName, QStringLiteral("Flow"));
        EXPECT_EQ(modMain::gTestSetup.CyclePeriod, 12);
        EXPECT_TRUE(modMain::gTestSetup.DemoMode);
        EXPECT_EQ(modMain::gCycleInfo.ElapsedDataCycles, 5);
        EXPECT_EQ(modMain::gsHistoryFile, dataDir(QStringLiteral("Flow/Flow.txt")));
        EXPECT_EQ(window->testState(), QStringLiteral("stopped"));
        EXPECT_EQ(recentTests(), QStringList { setupFileOf(QStringLiteral("Flow")) });
    }
};

} // namespace

TEST_F(CreationFlow, NewTestIsNamedSetUpAndAccepted)
{
    QString shownName;
    newFromMenu(QStringLiteral("Board 1"), QString(), [&](frmSetup &d) {
        shownName = d.lblTestName->text();
        acceptAsDemo(d);
        EXPECT_FALSE(d.isVisible()) << messages.texts().join('|').toStdString();
    });
    EXPECT_EQ(shownName, QStringLiteral("Test Name:   Board 1"));
    const QString file = setupFileOf(QStringLiteral("Board 1"));
    EXPECT_EQ(modMain::gsSetupFile, file);
    ASSERT_TRUE(modUtils::IsFile(file));
    const QByteArray text = readFile(file);
    EXPECT_TRUE(text.contains("DemoMode=True\r\n"));
    EXPECT_TRUE(text.contains("[Cycle Info]\r\nElapsedDataCycles=0\r\n"));
    EXPECT_EQ(window->testState(), QStringLiteral("stopped"));
    EXPECT_EQ(recentTests(), QStringList { file });
    EXPECT_EQ(child<QAction>(QStringLiteral("mnuTestPrevious_0"))->text(), QStringLiteral("&0 Board 1.dst"));
    EXPECT_EQ(window->LabelFldSetupParams[3]->text(), QStringLiteral("Board 1"));
    EXPECT_EQ(window->LabelFldSetupParams[1]->text(), QStringLiteral("300 sec"));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Norvane Cyclomon v1.0.0 - Demo Mode Engaged"));
    EXPECT_TRUE(child<QAction>(QStringLiteral("mnuTestSaveAs"))->isEnabled());
}

// The setup of one test saved as a template, with a port typed in, gives the next test its
// settings; the port then waits to be verified, and the new test starts from no cycle.
TEST_F(CreationFlow, ATemplateSavedFromOneSetupStartsTheNextTest)
{
    newFromMenu(QStringLiteral("First"), QString(), [this](frmSetup &d) {
        d.chkDemoMode->setChecked(true);
        d.CheckTempModule->setChecked(false);
        d.cmdBtnAcceptSetup->click();
        d.CmdBtnFindED->click();
        d.TextBoxEDComPort->setText(QStringLiteral("3"));
        d.UpDownNumChs->stepUp(); // 64 channels
        d.ChkCycleFile->setChecked(true);
        messages.answer(MsgResult::Yes); // "Are you sure you want to Save the selected Template?"
        whenShown<frmNewTemplate>([](frmNewTemplate &t) {
            t.TxtTemplateName->setText(QStringLiteral("Bench64"));
            t.cmdBtnOK->click();
        });
        d.CmdBtnSaveTemplate->click();
        EXPECT_TRUE(d.isVisible());
        d.cmdBtnAcceptSetup->click();
        EXPECT_FALSE(d.isVisible()) << messages.texts().join('|').toStdString();
    });
    ASSERT_TRUE(modUtils::IsFile(modMain::gsSystemDataDir + QStringLiteral("SetupDef/Bench64.setupdef")));
    ASSERT_TRUE(modUtils::IsFile(setupFileOf(QStringLiteral("First"))));

    // First has run a while and is locked.
    modMain::gCycleInfo.ElapsedDataCycles = 9;
    modMain::gTestSetup.NotEditable = true;
    ASSERT_TRUE(modIO::okReadWriteSetupFile(false, true, QString()));

    QString port, portCaption, channels, cycleFile;
    int32_t portColour = 0;
    bool demo = false, locked = true;
    newFromMenu(QStringLiteral("Second"), QStringLiteral("Bench64"), [&](frmSetup &d) {
        port = d.TextBoxEDComPort->text();
        portColour = frmSetup::BoxColour(d.TextBoxEDComPort);
        portCaption = d.CmdBtnFindED->text();
        channels = d.txtNumChsFld->text();
        cycleFile = d.TxtBoxCycleFile->text();
        demo = d.chkDemoMode->isChecked();
        locked = !d.MaskEdBoxCyclePeriod->isEnabled();
        d.cmdBtnAcceptSetup->click();
        EXPECT_EQ(messages.texts().last(), QStringLiteral("Error: Verify the Event Detector COM ports before proceeding!"));
        d.CmdBtnFindED->click();
        d.cmdBtnAcceptSetup->click();
        EXPECT_FALSE(d.isVisible()) << messages.texts().join('|').toStdString();
    });
    EXPECT_EQ(port, QStringLiteral("3"));
    EXPECT_EQ(portColour, frmSetup::kNotVerified);
    EXPECT_EQ(portCaption, QStringLiteral("Verify Com Port"));
    EXPECT_EQ(channels, QStringLiteral("64"));
    EXPECT_EQ(cycleFile, QStringLiteral("1"));
    EXPECT_TRUE(demo);
    EXPECT_FALSE(locked);

    const QString file = setupFileOf(QStringLiteral("Second"));
    EXPECT_EQ(modMain::gsSetupFile, file);
    const QByteArray text = readFile(file);
    for (const char *line : { "NumChannels=64\r\n", "EventDetComPort=3\r\n", "CycleFileInterval=1\r\n",
             "NotEditable=False\r\n", "[Cycle Info]\r\nElapsedDataCycles=0\r\n" })
        EXPECT_TRUE(text.contains(line)) << line;
    EXPECT_EQ(modMain::gCycleInfo.ElapsedDataCycles, 0);
    EXPECT_EQ(recentTests(), (QStringList { file, setupFileOf(QStringLiteral("First")) }));
    EXPECT_EQ(window->LabelFldSetupParams[3]->text(), QStringLiteral("Second"));
}

// Cancel after New goes back to the test loaded before, with its records and paths, and leaves
// the new name out of the recent tests.
TEST_F(CreationFlow, ACancelledSetupAfterNewGoesBackToTheTestBefore)
{
    openFlow();
    newFromMenu(QStringLiteral("Scratch"), QString(), [](frmSetup &d) {
        d.chkDemoMode->setChecked(false);
        d.UpDownNumChs->stepUp();
        d.cmdBtnAcceptSetup->click(); // refused, but the fields reach the record
        d.CmdBtnFindED->click();      // a search for a test without a setup file writes nothing
        d.cmdBtnCancel->click();
    });
    expectFlowLoaded();
    EXPECT_EQ(modMain::gTestSetup.NumChannels, 32);
    EXPECT_FALSE(modUtils::IsFile(setupFileOf(QStringLiteral("Scratch"))));
    EXPECT_EQ(window->LabelFldSetupParams[3]->text(), QStringLiteral("Flow"));

    // The close box cancels as well; the setup shown next is Flow's.
    newFromMenu(QStringLiteral("Scratch"), QString(), [](frmSetup &d) { d.close(); });
    expectFlowLoaded();
    QString shown;
    whenShown<frmSetup>([&shown](frmSetup &d) {
        shown = d.lblTestName->text() + QLatin1Char('|') + d.MaskEdBoxCyclePeriod->text();
        d.cmdBtnCancel->click();
    });
    child<QAction>(QStringLiteral("mnuTestSetup"))->trigger();
    EXPECT_EQ(shown, QStringLiteral("Test Name:   Flow|12  "));

    // New with the name of another test shows that test's setup; Cancel does not take it.
    QDir().mkpath(dataDir(QStringLiteral("Other")));
    const QByteArray other = "[General]\r\nCyclePeriod=60\r\nPollPeriod=3\r\n";
    writeFile(setupFileOf(QStringLiteral("Other")), other);
    newFromMenu(QStringLiteral("Other"), QString(), [&shown](frmSetup &d) {
        shown = d.MaskEdBoxCyclePeriod->text();
        d.cmdBtnCancel->click();
    });
    EXPECT_EQ(shown, QStringLiteral("60  "));
    expectFlowLoaded();
    EXPECT_EQ(readFile(setupFileOf(QStringLiteral("Other"))), other);
}

TEST_F(CreationFlow, ACancelledSetupWithoutATestBeforeGoesToNoTest)
{
    ASSERT_EQ(window->testState(), QStringLiteral("no setup file loaded"));
    newFromMenu(QStringLiteral("Scratch"), QString(), [](frmSetup &d) {
        d.chkDemoMode->setChecked(true);
        d.cmdBtnCancel->click();
    });
    EXPECT_EQ(window->testState(), QStringLiteral("no setup file loaded"));
    EXPECT_TRUE(modMain::gsSetupFile.isEmpty());
    EXPECT_TRUE(modMain::gsTestDir.isEmpty());
    EXPECT_TRUE(modMain::gTestSetup.TestName.isEmpty());
    EXPECT_FALSE(modMain::gTestSetup.DemoMode);
    EXPECT_TRUE(recentTests().isEmpty());
    EXPECT_FALSE(child<QAction>(QStringLiteral("mnuTestPrevious_0"))->isVisible());
    EXPECT_FALSE(child<QAction>(QStringLiteral("mnuTestSaveAs"))->isEnabled());
    EXPECT_FALSE(child<QAction>(QStringLiteral("mnuTestSetup"))->isEnabled());
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Norvane Cyclomon v1.0.0"));

    // A test whose setup file went away since it was opened cannot be gone back to.
    openFlow();
    QFile::remove(setupFileOf(QStringLiteral("Flow")));
    newFromMenu(QStringLiteral("Scratch"), QString(), [](frmSetup &d) { d.cmdBtnCancel->click(); });
    EXPECT_EQ(window->testState(), QStringLiteral("no setup file loaded"));
    EXPECT_TRUE(modMain::gsSetupFile.isEmpty());
    EXPECT_FALSE(child<QAction>(QStringLiteral("mnuTestStart"))->isEnabled());
}

// Both names are checked before anything changes: a refused template leaves the loaded test
// and makes no folder.
TEST_F(CreationFlow, ARefusedTemplateNameLeavesTheLoadedTest)
{
    openFlow();
    writeFile(modMain::gsSystemDataDir + QStringLiteral("SetupDef/Drop.old.setupdef"),
        "[General]\r\nCyclePeriod=8\r\n");
    QStringList shown;
    bool stayedOpen = false;
    whenShown<frmNewTestSelection>([&](frmNewTestSelection &d) {
        d.TxtTestName->setText(QStringLiteral("Fresh"));
        d.CheckTemplate->setChecked(true);
        EXPECT_EQ(d.ComboTemplateSave->currentText(), QStringLiteral("Drop.old"));
        d.cmdBtnOK->click();
        stayedOpen = d.isVisible();
        shown = messages.texts();
        d.cmdBtnCancel->click();
    });
    child<QAction>(QStringLiteral("mnuTestNew"))->trigger();
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(shown, QStringList { QStringLiteral("Error: The template name cannot contain the . character.") });
    expectFlowLoaded();
    EXPECT_FALSE(QDir(dataDir(QStringLiteral("Fresh"))).exists());
}

// New, View Setup and Save As of the Test menu each bring up their dialog.
TEST_F(CreationFlow, TestMenuOpensTheCreationDialogs)
{
    openFlow();
    const std::pair<const char *, const char *> items[] { { "mnuTestNew", "frmNewTestSelection" },
        { "mnuTestSetup", "frmSetup" }, { "mnuTestSaveAs", "frmSaveAs" } };
    for (const auto &[item, dialog] : items) {
        SCOPED_TRACE(item);
        QString shown;
        whenModal([&shown](QWidget *modal) {
            shown = modal->objectName();
            QMetaObject::invokeMethod(modal, "reject");
        });
        child<QAction>(QString::fromLatin1(item))->trigger();
        EXPECT_EQ(shown, QString::fromLatin1(dialog));
        expectFlowLoaded();
    }
}
