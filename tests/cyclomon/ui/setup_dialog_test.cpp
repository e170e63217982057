// The setup dialog on the offscreen platform: what it shows for a new, a locked, a USB-linked,
// a drop and a JESD22-B111 mechanical test; setup files whose numbers name no option; Accept,
// Cancel and Save as Template.

#include "Screenshot.h"
#include "common/ShowsAsWritten.h"
#include "SetupFixture.h"
#include "common/HostileNumbers.h"
#include "common/ui/ShotWithMessage.h"
#include "frmNewTemplate.h"
#include "frmNewTestSelection.h"
#include "frmSaveAs.h"
#include "frmWireMap.h"
#include "modUI.h"

#include "modUtils.h"

#include "updown/widgets/UpDown.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

using services::MsgResult;

class SetupDialog : public SetupFixture
{
};

tSetup demoSetup(const QString &name)
{
    tSetup s = modMain::gDefaultSetup;
    s.TestName = name;
    s.DemoMode = true;
    s.UseTempMod = 0;
    s.EventDetComPort = 3;
    return s;
}

} // namespace

// A test name comes from the operator or a setup file's name (a Linux file name may hold "<"):
// markup in it is shown as written, not rendered.
TEST_F(SetupDialog, TheTestNameIsShownAsWritten)
{
    for (const QString name : { "<h1>Big", "<b>bold</b> & <i>more", "a<br>b", "<img src=\"x.png\">" }) {
        SCOPED_TRACE(name.toStdString());
        newTest(QStringLiteral("Board1"));
        modMain::gTestSetup.TestName = name;
        frmSetup &d = setupforms::Setup();
        d.show();
        EXPECT_EQ(d.lblTestName->text(), QStringLiteral("Test Name:   ") + name);
        EXPECT_TRUE(ShowsAsWritten(*d.lblTestName));
        if (name.startsWith("<h1>"))
            Screenshot(d, QStringLiteral("setup_markup_name"));
        d.hide();
    }
}

TEST_F(SetupDialog, NewTestShowsTheDefaults)
{
    newTest(QStringLiteral("Board1"));
    frmSetup &d = setupforms::Setup();
    d.show();
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Norvane Cyclomon ") + modMain::gsVersion + QStringLiteral(" - Setup Page"));
    EXPECT_EQ(d.lblTestName->text(), QStringLiteral("Test Name:   Board1"));
    EXPECT_EQ(d.TextBoxEDComPort->text(), QStringLiteral("--"));
    EXPECT_EQ(d.TextBoxTempComPort->text(), QStringLiteral("--"));
    EXPECT_EQ(frmSetup::BoxColour(d.TextBoxEDComPort), frmSetup::kNotVerified);
    EXPECT_EQ(frmSetup::BoxColour(d.TextBoxTempComPort), frmSetup::kNotVerified);
    EXPECT_EQ(d.CmdBtnFindED->text(), QStringLiteral("Find Event Detector"));
    EXPECT_EQ(d.CmdBtnFindTempMod->text(), QStringLiteral("Find Temp Module"));
    EXPECT_EQ(d.MaskEdBoxCyclePeriod->text(), QStringLiteral("300 "));
    EXPECT_EQ(d.MaskEdBoxPollPeriod->text(), QStringLiteral("3  "));
    EXPECT_EQ(d.txtHotTemp->text(), QString());
    EXPECT_EQ(d.txtColdTemp->text(), QString());
    EXPECT_EQ(d.TextTerminateEvents->text(), QStringLiteral("0"));
    EXPECT_EQ(d.TextTerminateChannels->text(), QStringLiteral("0"));
    EXPECT_EQ(d.txtNumChsFld->text(), QStringLiteral("32"));
    EXPECT_TRUE(d.OptionFailureCriteria[0]->isChecked());
    EXPECT_TRUE(d.CheckTempModule->isChecked());
    EXPECT_TRUE(d.OptTempActType[0]->isChecked());
    EXPECT_TRUE(d.txtHotTemp->isEnabled());
    EXPECT_FALSE(d.ChkSingleEventPerCycle->isEnabled());
    EXPECT_FALSE(d.cmbBoxShockComPort->isEnabled());
    EXPECT_EQ(d.cmbBoxShockComPort->count(), 3);
    EXPECT_FALSE(d.LabelUSBLink->isVisible());
    EXPECT_EQ(modMain::gTestSetup.EventDetComPort, 0);
    EXPECT_TRUE(messages.boxes().isEmpty()) << messages.texts().join('|').toStdString();
    Screenshot(d, QStringLiteral("setup_new"));
    d.cmdBtnCancel->click();
    EXPECT_FALSE(d.isVisible());
}

TEST_F(SetupDialog, LockedTestLeavesPortsCycleFileAndButtons)
{
    tSetup s = demoSetup(QStringLiteral("Locked"));
    s.NotEditable = true;
    s.CycleFileInterval = 5;
    s.TempModComPort = 5;
    s.UseTempMod = 1;
    frmSetup &d = openSaved(s);
    EXPECT_EQ(d.TextBoxEDComPort->text(), QStringLiteral("3"));
    EXPECT_EQ(frmSetup::BoxColour(d.TextBoxEDComPort), frmSetup::kNotVerified);
    EXPECT_EQ(d.CmdBtnFindED->text(), QStringLiteral("Verify Com Port"));
    EXPECT_EQ(d.TxtBoxCycleFile->text(), QStringLiteral("5"));
    for (QWidget *w : std::initializer_list<QWidget *> { d.MaskEdBoxCyclePeriod, d.MaskEdBoxPollPeriod,
             d.txtNumChsFld, d.UpDownNumChs, d.OptionFailureCriteria[0], d.OptionFailureCriteria[1],
             d.chkDigitalFilter, d.chkDemoMode, d.CheckTempModule, d.CheckShockTest, d.txtHotTemp,
             d.OptTempActType[0], d.cmbBoxShockComPort })
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    for (QWidget *w : std::initializer_list<QWidget *> { d.TextBoxEDComPort, d.CmdBtnFindED,
             d.TextBoxTempComPort, d.CmdBtnFindTempMod, d.ChkCycleFile, d.TxtBoxCycleFile,
             d.UpDownCycleFile, d.cmdBtnAcceptSetup, d.cmdBtnCancel, d.CmdBtnSaveTemplate, d.Command1 })
        EXPECT_TRUE(w->isEnabled()) << w->objectName().toStdString();
    Screenshot(d, QStringLiteral("setup_locked"));
}

TEST_F(SetupDialog, UsbLinkModeShowsTheLinkedChannels)
{
    modMain::gbUSBLinkMode = true;
    modMain::giLinkedTotalChannels = 96;
    newTest(QStringLiteral("Linked"));
    frmSetup &d = setupforms::Setup();
    d.show();
    EXPECT_EQ(d.lblNumChanns->text(), QStringLiteral("USB LINKED Event Detector Channels:"));
    EXPECT_EQ(d.txtNumChsFld->text(), QStringLiteral(" 96"));
    EXPECT_FALSE(d.txtNumChsFld->isEnabled());
    EXPECT_FALSE(d.UpDownNumChs->isEnabled());
    EXPECT_FALSE(d.TextBoxEDComPort->isEnabled());
    EXPECT_FALSE(d.CmdBtnFindED->isEnabled());
    EXPECT_TRUE(d.LabelUSBLink->isVisible());
    Screenshot(d, QStringLiteral("setup_usb_link"));
    modMain::gbUSBLinkMode = false;
    d.show(); // shown again: the normal caption comes back
    d.hide();
    d.show();
    EXPECT_EQ(d.lblNumChanns->text(), QStringLiteral("Event Detector Channels:"));
}

TEST_F(SetupDialog, DropTestShowsItsShockSettings)
{
    tSetup s = demoSetup(QStringLiteral("Drop"));
    s.ShockTestEnabled = true;
    s.IPCType = 2;
    s.RecordLength = 12;
    s.NumberDrops = 150;
    s.ShockComPort = 5;
    s.CyclePeriod = 12;
    s.PollPeriod = 2;
    frmSetup &d = openSaved(s);
    EXPECT_TRUE(d.CheckShockTest->isChecked());
    EXPECT_TRUE(d.OptionFailureCriteria[1]->isChecked());
    EXPECT_FALSE(d.CheckTempModule->isChecked());
    EXPECT_EQ(d.txtRecordLengthFld->text(), QStringLiteral("12"));
    EXPECT_EQ(d.txtNumberDropsFld->text(), QStringLiteral("150"));
    EXPECT_EQ(d.cmbBoxShockComPort->currentText(), QStringLiteral("5"));
    EXPECT_TRUE(d.cmbBoxShockComPort->isEnabled());
    EXPECT_EQ(d.MaskEdBoxCyclePeriod->text(), QStringLiteral("12  "));
    EXPECT_TRUE(messages.boxes().isEmpty()) << messages.texts().join('|').toStdString();
    Screenshot(d, QStringLiteral("setup_drop"));

    // Stepping the record length moves the cycle period with it.
    d.UpDownRecordLength->stepUp();
    EXPECT_EQ(d.txtRecordLengthFld->text(), QStringLiteral("16"));
    EXPECT_EQ(d.MaskEdBoxCyclePeriod->text(), QStringLiteral("16  "));
    // Clearing the shock test returns to the default periods and IPC-785.
    d.CheckShockTest->setChecked(false);
    EXPECT_EQ(d.MaskEdBoxCyclePeriod->text(), QStringLiteral("300 "));
    EXPECT_EQ(d.MaskEdBoxPollPeriod->text(), QStringLiteral("3  "));
    EXPECT_TRUE(d.OptionFailureCriteria[0]->isChecked());
}

TEST_F(SetupDialog, JesdMechanicalTestLoadsAsItWasSaved)
{
    tSetup s = demoSetup(QStringLiteral("Jesd"));
    s.IPCType = 2;
    s.UseTempMod = 2;
    s.TempModComPort = 5;
    s.SingleEvPerCyc = false;
    frmSetup &d = openSaved(s);
    EXPECT_TRUE(d.OptionFailureCriteria[1]->isChecked());
    EXPECT_TRUE(d.CheckTempModule->isChecked());
    EXPECT_TRUE(d.OptTempActType[1]->isChecked());
    EXPECT_TRUE(d.ChkSingleEventPerCycle->isEnabled());
    EXPECT_FALSE(d.ChkSingleEventPerCycle->isChecked()); // as the file holds it
    EXPECT_TRUE(messages.boxes().isEmpty()) << messages.texts().join('|').toStdString();
    Screenshot(d, QStringLiteral("setup_jesd_mechanical"));
    // Taken back as it shows.
    ASSERT_TRUE(d.GetWidgetData());
    EXPECT_EQ(modMain::gTestSetup.IPCType, 2);
    EXPECT_EQ(modMain::gTestSetup.UseTempMod, 2);
}

TEST_F(SetupDialog, ChangeRulesBetweenCriterionModuleAndShockTest)
{
    newTest(QStringLiteral("Rules"));
    frmSetup &d = setupforms::Setup();
    d.show();
    // JESD22-B111 in temperature mode is refused.
    d.OptionFailureCriteria[1]->setChecked(true);
    ASSERT_EQ(messages.boxes().size(), 1);
    EXPECT_EQ(messages.boxes()[0].text, QStringLiteral("The JEDEC 22-B111 Failure Criteria (Drop Testing) requires that either Mech. Cycle Counting or Lansmont Shock Testing be enabled!"));
    EXPECT_TRUE(d.OptionFailureCriteria[0]->isChecked());
    // In mechanical mode it stays, with single events.
    d.OptTempActType[1]->setChecked(true);
    d.OptionFailureCriteria[1]->setChecked(true);
    EXPECT_TRUE(d.OptionFailureCriteria[1]->isChecked());
    EXPECT_TRUE(d.ChkSingleEventPerCycle->isChecked());
    // The shock test clears the module and takes the record length and 2 s.
    d.CheckShockTest->setChecked(true);
    EXPECT_FALSE(d.CheckTempModule->isChecked());
    EXPECT_TRUE(d.OptionFailureCriteria[0]->isChecked());
    EXPECT_EQ(d.MaskEdBoxCyclePeriod->text(), QStringLiteral("8   "));
    EXPECT_EQ(d.MaskEdBoxPollPeriod->text(), QStringLiteral("2  "));
    EXPECT_FALSE(d.MaskEdBoxCyclePeriod->isEnabled());
}

TEST_F(SetupDialog, NumbersNamingNoOptionShowTheDefaultWithAMessage)
{
    // The first test leaves JESD22-B111 and actuator mode on the controls.
    tSetup first = demoSetup(QStringLiteral("First"));
    first.IPCType = 2;
    first.UseTempMod = 3;
    first.TempModComPort = 5;
    first.TerminateEvents = 7;
    openSaved(first).hide();
    messages.clear();

    tSetup odd = demoSetup(QStringLiteral("Odd"));
    frmSetup &d = openSaved(odd);
    // A hand-edited file: numbers outside the options.
    {
        const QString file = modMain::gsSetupFile;
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        QByteArray text = f.readAll();
        f.close();
        text.replace("IPCType=0", "IPCType=4");
        text.replace("UseTempMod=0", "UseTempMod=7");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(text);
    }
    d.hide();
    messages.clear();
    modMain::gTestSetup.TerminateEvents = 2;
    d.show();
    ASSERT_EQ(messages.boxes().size(), 2) << messages.texts().join('|').toStdString();
    EXPECT_TRUE(messages.boxes()[0].text.startsWith(QStringLiteral("The setup file holds IPCType = 5")));
    EXPECT_TRUE(messages.boxes()[1].text.startsWith(QStringLiteral("The setup file holds UseTempMod = 7")));
    EXPECT_TRUE(d.OptionFailureCriteria[0]->isChecked());
    EXPECT_TRUE(d.OptTempActType[0]->isChecked());
    EXPECT_EQ(d.TextTerminateEvents->text(), QStringLiteral("0")); // the file's, not the first test's 7
}

TEST_F(SetupDialog, AcceptWritesTheSetupAndCancelRestoresTheRecord)
{
    newTest(QStringLiteral("Accept"));
    frmSetup &d = setupforms::Setup();
    d.show();
    d.chkDemoMode->setChecked(true);
    d.CheckTempModule->setChecked(false);
    // First Accept: no port yet, but demo mode reaches the record.
    d.cmdBtnAcceptSetup->click();
    ASSERT_EQ(messages.boxes().size(), 1);
    EXPECT_EQ(messages.boxes()[0].text, QStringLiteral("Error: Specify an Event Detector COM port before proceeding!"));
    EXPECT_TRUE(modMain::gTestSetup.DemoMode);
    EXPECT_EQ(ui.title, QStringLiteral("Demo Mode Engaged"));
    // Find in demo mode searches nothing and shows the stored port as found.
    d.CmdBtnFindED->click();
    EXPECT_EQ(d.TextBoxEDComPort->text(), QStringLiteral("0"));
    EXPECT_EQ(frmSetup::BoxColour(d.TextBoxEDComPort), frmSetup::kVerified);
    EXPECT_EQ(d.CmdBtnFindED->text(), QStringLiteral("Verify Com Port"));
    EXPECT_FALSE(modUtils::IsFile(modMain::gsSetupFile)); // no file of a port alone
    // Cancel: the record as it was at opening.
    d.cmdBtnCancel->click();
    EXPECT_FALSE(modMain::gTestSetup.DemoMode);
    EXPECT_EQ(ui.title, QString());

    d.show();
    d.chkDemoMode->setChecked(true);
    d.CheckTempModule->setChecked(false);
    d.cmdBtnAcceptSetup->click();
    d.CmdBtnFindED->click();
    messages.clear();
    d.cmdBtnAcceptSetup->click();
    EXPECT_FALSE(d.isVisible()) << messages.texts().join('|').toStdString();
    EXPECT_TRUE(modUtils::IsFile(modMain::gsSetupFile));
    EXPECT_EQ(modMain::gTestSetup.PollsPerCycle, 100);
    EXPECT_EQ(ui.callsTo(QStringLiteral("resetDisplay")).size(), 1);
}

TEST_F(SetupDialog, FailedWriteKeepsTheDialogOpen)
{
    newTest(QStringLiteral("Blocked"));
    // The setup file's name is taken by a folder: the write cannot succeed.
    QDir().mkpath(modMain::gsSetupFile);
    frmSetup &d = setupforms::Setup();
    d.show();
    d.chkDemoMode->setChecked(true);
    d.CheckTempModule->setChecked(false);
    d.cmdBtnAcceptSetup->click();
    d.CmdBtnFindED->click();
    messages.clear();
    d.cmdBtnAcceptSetup->click();
    EXPECT_TRUE(d.isVisible());
    EXPECT_FALSE(messages.boxes().isEmpty());
    EXPECT_TRUE(ui.callsTo(QStringLiteral("resetDisplay")).isEmpty());
}

TEST_F(SetupDialog, AcceptKeepsTheFolderOfATestOpenedElsewhere)
{
    // A test kept outside the default data folder.
    const QString elsewhere = dir.path(QStringLiteral("Elsewhere/Far"));
    QDir().mkpath(elsewhere);
    modMain::gsTestDir = elsewhere;
    modMain::gsSetupFile = elsewhere + QStringLiteral("/Far.dst");
    modMain::gTestSetup = demoSetup(QStringLiteral("Far"));
    ASSERT_TRUE(modIO::okReadWriteSetupFile(false, true, QString()));
    frmSetup &d = setupforms::Setup();
    d.show();
    d.CmdBtnFindED->click();
    d.CmdBtnFindTempMod->click();
    d.cmdBtnAcceptSetup->click();
    EXPECT_FALSE(d.isVisible()) << messages.texts().join('|').toStdString();
    EXPECT_EQ(modMain::gsSetupFile, elsewhere + QStringLiteral("/Far.dst"));
    EXPECT_FALSE(QDir(modMain::gsDefaultDataDir + QStringLiteral("Far")).exists());
}

TEST_F(SetupDialog, TemplateSavedFromACheckedSetup)
{
    newTest(QStringLiteral("Tpl"));
    frmSetup &d = setupforms::Setup();
    d.show();
    d.chkDemoMode->setChecked(true);
    d.CheckTempModule->setChecked(false);
    d.cmdBtnAcceptSetup->click(); // copies demo mode
    d.CmdBtnFindED->click();
    d.UpDownNumChs->stepUp(); // 64 channels
    messages.clear();
    messages.answer(MsgResult::Yes); // "Are you sure ...?"
    whenModal([](QWidget *w) {
        auto *t = qobject_cast<frmNewTemplate *>(w);
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->TxtTemplateName->text(), QStringLiteral("NewTemplate"));
        t->TxtTemplateName->setText(QStringLiteral("Bench64"));
        t->cmdBtnOK->click();
    });
    d.CmdBtnSaveTemplate->click();
    EXPECT_TRUE(d.isVisible());
    ASSERT_EQ(messages.texts(), QStringList { QStringLiteral("Are you sure you want to Save the selected Template?") });
    const QString file = modMain::gsSystemDataDir + QStringLiteral("SetupDef/Bench64.setupdef");
    ASSERT_TRUE(modUtils::IsFile(file));
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray text = f.readAll();
    EXPECT_TRUE(text.contains("NumChannels=64"));
    EXPECT_FALSE(text.contains("[Cycle Info]"));

    // The same name again asks about overwriting first; No keeps the name dialog open.
    messages.clear();
    messages.answer(MsgResult::No);
    whenModal([this](QWidget *w) {
        auto *t = qobject_cast<frmNewTemplate *>(w);
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->TxtTemplateName->text(), QStringLiteral("Bench64"));
        t->cmdBtnOK->click();
        EXPECT_TRUE(t->isVisible());
        EXPECT_EQ(messages.texts().value(0), QStringLiteral("This template already exists, OK to overwrite?"));
        t->TxtTemplateName->setText(QStringLiteral("Bad.name"));
        t->cmdBtnOK->click();
        EXPECT_TRUE(t->isVisible());
        EXPECT_EQ(messages.texts().value(1), QStringLiteral("Error: The template name cannot contain the . character."));
        t->cmdBtnCancel->click();
    });
    d.CmdBtnSaveTemplate->click();
    EXPECT_EQ(messages.boxes().size(), 2);
    d.cmdBtnCancel->click();
}

TEST_F(SetupDialog, HelpButtonsRecordAndOpenTheirTopics)
{
    const std::pair<QPushButton *, int32_t> buttons[] = {
        { setupforms::Setup().btnHelp, 110 },
        { setupforms::NewTestSelection().btnHelp, 60 },
        { setupforms::NewTemplate().btnHelp, 60 },
        { setupforms::SaveAs().btnHelp, 80 },
        { setupforms::WireMap().btnHelp, 250 },
    };
    for (const auto &[button, topic] : buttons) {
        modUI::giHelpContextID = 0;
        button->click();
        EXPECT_EQ(modUI::giHelpContextID, topic) << button->window()->objectName().toStdString();
        EXPECT_EQ(help.topics().value(help.topics().size() - 1), topic);
    }
    EXPECT_EQ(help.topics().size(), 5);
    EXPECT_EQ(help.files().value(0), modMain::gsHelpFile);
}

// A record length typed beyond any 16-bit number runs the shock test's period rule without
// ending the program, and Accept reports it as the field's overflow, leaving the setup file.
TEST_F(SetupDialog, ARecordLengthNoFieldHoldsIsReportedAtAcceptAndEndsNoRule)
{
    const QStringList overflowing { QStringLiteral("1E400"), QStringLiteral("-1E400"),
        QStringLiteral("1E308"), QStringLiteral("99999999999"), QStringLiteral("-2147483649") };
    for (const QString &entry : HostileNumbers()) {
        SCOPED_TRACE(entry.toStdString());
        tSetup s = demoSetup(QStringLiteral("Drop"));
        s.ShockTestEnabled = true;
        s.IPCType = 2;
        s.CyclePeriod = 8;
        s.PollPeriod = 2;
        frmSetup &d = openSaved(s);
        const QString setupFile = modMain::gsTestDir + QStringLiteral("/Drop.dst");
        const auto read = [&setupFile] {
            QFile f(setupFile);
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        };
        const QByteArray before = read();
        ASSERT_FALSE(before.isEmpty());
        messages.clear();
        d.txtRecordLengthFld->selectAll();
        d.txtRecordLengthFld->insert(entry);
        d.CheckShockTest->setChecked(false);
        d.CheckShockTest->setChecked(true);
        EXPECT_EQ(d.MaskEdBoxPollPeriod->text(), QStringLiteral("2  "));
        if (entry == QStringLiteral("1E400"))
            ShotWithMessage(d, QStringLiteral("number_setup_record_length_1E400"),
                [&] { d.cmdBtnAcceptSetup->click(); }, &messages);
        messages.clear();
        d.cmdBtnAcceptSetup->click();
        if (overflowing.contains(entry)) {
            ASSERT_FALSE(messages.texts().isEmpty());
            EXPECT_EQ(messages.texts().first(),
                QStringLiteral("Error in frmSetup.GetWidgetData - Error #6  Overflow\r"));
            EXPECT_TRUE(d.isVisible());
            EXPECT_EQ(read(), before);
        }
        d.hide();
    }
}
