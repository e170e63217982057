// The main window's test states, the start/stop button and the Test menu.
#include "frmSchmoo.h"

#include "Form.h"
#include "frmTerminationCycle.h"
#include "modUI.h"

#include "modMain.h"
#include "modOps.h"
#include "modTest.h"

#include "modUtils.h"

#include <QAction>
#include <QPushButton>
#include <QWidget>

#include <array>

namespace {

// What a state sets: one letter per state 0 to 4, "1" on, "0" off, "T" on in temperature mode.
struct EnableRule
{
    const char *states;
    QStringList items;
};

struct StateLook
{
    const char *name;
    const char *caption;
    bool buttonEnabled;
    const char *hint;
    const char *status; // nullptr: the status line stays as it is
};

const std::array<StateLook, 5> kStates { {
    { "no setup file loaded", "Start Test", false, "Press this button to start the test.",
        "Use the Test menu to load or create a new test." },
    { "stopped", "Start Test", true, "Press this button to start the test.",
        "Press Start to begin the test." },
    { "starting", "Stop Test", false, "Press this button to stop the test.", nullptr },
    { "testing", "Stop Test", true, "Press this button to stop the test.", nullptr },
    { "stopping", "Abort Stop", true, "Press this button to abort stopping the test.", nullptr },
} };

const QList<EnableRule> &enableRules()
{
    static const QList<EnableRule> rules {
        { "11000",
            { "mnuTestNew", "mnuTestOpen", "mnuTestPrevious_0", "mnuTestPrevious_1",
                "mnuTestPrevious_2", "mnuTestPrevious_3", "mnuTestPrevious_4", "mnuTestExit" } },
        { "01000", { "mnuTestSaveAs", "mnuTestSetup", "mnuTestStart", "mnuEditModfile" } },
        { "00010", { "mnuTestStop" } },
        { "00001", { "mnuTestAbort" } },
        { "01111",
            { "mnuViewDataFile", "mnuViewLogFile", "mnuViewSchmooFile", "mnuViewSnapshotFile",
                "mnuViewIPCFile" } },
        { "01TTT", { "mnuViewTempHist", "mnuViewTempPlot", "mnuViewEventTempHistogram" } },
        { "11000",
            { "mnuUtilsTempModTest", "mnuUtilsActuatorModTest", "mnuUtilsDigitalInputCounterTest",
                "mnuUtilsShockTesterTest", "mnuUtilsInstCalibration", "mnuUtilsBackupDataDir",
                "mnuUtilsSetThreshold", "mnuUtilsVirtualFrontPanel", "mnuUtilsSetDataStore" } },
        { "11110", { "mnuUtilsWeibull" } },
        { "01110", { "mnuUtilsCopyDataFiles" } },
        { "11001", { "mnuHelpTips" } },
    };
    return rules;
}

} // namespace

// Sets the test state: its name, the start/stop button, the status line of states 0 and 1 and
// the enabled commands.
void frmSchmoo::EnableDisableItems(int16_t iMode)
{
    if (iMode >= 0 && iMode <= 4) {
        const StateLook &look = kStates[static_cast<std::size_t>(iMode)];
        msTestState = QString::fromLatin1(look.name);
        cmdBtnStartStop->setText(QString::fromLatin1(look.caption));
        cmdBtnStartStop->setEnabled(look.buttonEnabled);
        cmdBtnStartStop->setToolTip(QString::fromLatin1(look.hint));
        // Straight to the status line: the load sets state 0 before the window counts as loaded.
        if (look.status)
            SetStatusText(QString::fromLatin1(look.status));
        const bool tempMode = modMain::gTestSetup.UseTempMod == 1;
        for (const EnableRule &rule : enableRules()) {
            const char letter = rule.states[iMode];
            const bool on = letter == '1' || (letter == 'T' && tempMode);
            for (const QString &name : rule.items)
                if (QAction *action = findChild<QAction *>(name))
                    action->setEnabled(on);
        }
    }
    repaint();
}

// The button acts by the caption it shows.
void frmSchmoo::cmdBtnStartStop_Click()
{
    const QString caption = cmdBtnStartStop->text();
    if (caption == QLatin1String("Start Test"))
        TestStart();
    else if (caption == QLatin1String("Stop Test"))
        EndTest();
    else if (caption == QLatin1String("Abort Stop"))
        AbortStop();
}

void frmSchmoo::TestStart() { modTest::TestInit(); }

// Asks for the data cycle after which the test stops; the dialog stays modeless, so the test
// polls on while it is open.
void frmSchmoo::EndTest()
{
    frmTerminationCycle &dialog = Form<frmTerminationCycle>::get();
    dialog.show();
    dialog.raise();
    dialog.activateWindow();
}

void frmSchmoo::AbortStop()
{
    EnableDisableItems(3);
    modTest::SetTermination(false, 0);
}

void frmSchmoo::TestSetup()
{
    modUI::ShowFormModal(QStringLiteral("frmSetup"));
    if (!modMain::gTestSetup.TestName.isEmpty())
        EnableDisableItems(1);
}

void frmSchmoo::mnuTestNew_Click()
{
    modUI::ShowFormModal(QStringLiteral("frmNewTestSelection"));
    if (!modMain::gsSetupFile.isEmpty()) {
        UpdateLastTestsLoaded();
        EnableDisableItems(1);
    } else {
        EnableDisableItems(0);
    }
}

void frmSchmoo::mnuTestOpen_Click()
{
    QString path;
    QString filter = QStringLiteral("Cyclomon Setup Files (*.dst)|*.dst");
    modUtils::OpenFileDialog(true, path, filter, modMain::gsDefaultDataDir);
    if (!path.isEmpty())
        OpenTest(path);
}

void frmSchmoo::mnuTestSaveAs_Click() { modUI::ShowFormModal(QStringLiteral("frmSaveAs")); }

void frmSchmoo::mnuTestPrevious_Click(int index)
{
    OpenTest(modMain::gsLastTest[static_cast<std::size_t>(index)]);
}

// Opens the test of the setup file: the recent tests, a cleared display, the test name, state 1
// and the test's records.
void frmSchmoo::OpenTest(const QString &setupFile)
{
    if (!modOps::SetDataFileNames(setupFile))
        return;
    UpdateLastTestsLoaded();
    ResetDisplay();
    ShowTestName();
    EnableDisableItems(1);
    UpdateLastTestsLoaded();
    modTest::ReadSetup();
}
