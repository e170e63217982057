// The setup dialog's buttons: the check with its recommendations, Accept, Cancel, the two
// instrument searches, the template and the recommendations text.
#include "frmSetup.h"

#include "SetupForms.h"
#include "SetupRules.h"
#include "frmNewTemplate.h"
#include "frmOperationalMessage.h"
#include "modUI.h"

#include "modIO.h"
#include "modMain.h"

#include "Services.h"
#include "VbError.h"
#include "modUtils.h"
#include "vb.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

namespace {
constexpr int32_t kHelpTopic = 110;

void restoreCursor()
{
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
}
} // namespace

// True when the setup may be accepted or saved as a template.
bool frmSetup::okCheckSetup()
{
    msTemplateName.clear();
    if (!GetWidgetData())
        return false;
    setuprules::SetupFields fields;
    fields.cyclePeriodText = MaskEdBoxCyclePeriod->text();
    fields.pollPeriodText = MaskEdBoxPollPeriod->text();
    fields.edPortText = TextBoxEDComPort->text();
    fields.tempPortText = TextBoxTempComPort->text();
    fields.edPortVerified = BoxColour(TextBoxEDComPort) != kNotVerified;
    fields.tempPortVerified = BoxColour(TextBoxTempComPort) != kNotVerified;
    fields.tempModuleChecked = CheckTempModule->isChecked();
    fields.usbLinkMode = modMain::gbUSBLinkMode;
    const setuprules::SetupCheck check = setuprules::CheckEnteredSetup(fields);
    if (check.writePeriods)
        SetPeriodFields(check.cyclePeriod, check.pollPeriod);
    return check.passed;
}

// Writes the template named, or else the test's own setup file. False when nothing was written
// or the write failed (the writer has reported it).
bool frmSetup::SaveSetupFile()
{
    if (!msTemplateName.isEmpty()) {
        return GetWidgetData() && modIO::okReadWriteSetupFile(false, true, msTemplateName);
    }
    if (!modMain::gTestSetup.TestName.isEmpty())
        return GetWidgetData() && modIO::okReadWriteSetupFile(false, true, QString());
    return false;
}

// Accepts a setup that passes every check and has been written; a failed write keeps the dialog
// open and the main window as it was. A test whose setup file exists keeps its folder.
void frmSetup::cmdBtnAcceptSetup_Click()
{
    try {
        if (mbSearching)
            return;
        mbPortSearchFailed = false;
        if (!okCheckSetup())
            return;
        const tSetup &s = modMain::gTestSetup;
        if (!modUtils::IsFile(modMain::gsSetupFile) && !modIO::okCreateNewTest(s.TestName))
            return;
        if (!SaveSetupFile())
            return;
        modUI::OperatorUi().resetDisplay();
        if (setupforms::MainWindow().showSetupParams)
            setupforms::MainWindow().showSetupParams();
        hide();
        done(QDialog::Accepted);
    } catch (const std::exception &e) {
        vb::SetErrFrom(e);
        modUtils::ShowError(0, QStringLiteral("frmSetup.cmdBtnOK_Click"), QString());
    }
}

// Leaves without writing: the record and the main window's title go back to what they were when
// the dialog opened.
void frmSetup::cmdBtnCancel_Click()
{
    if (mbSearching)
        return;
    modMain::gTestSetup = mOpenedSetup;
    if (mbTitleChanged) {
        const setupforms::MainWindowCalls &main = setupforms::MainWindow();
        if (main.setCaption && main.caption)
            main.setCaption(mOpenedCaption);
        else
            modUI::OperatorUi().setTitle(
                mOpenedSetup.DemoMode ? QStringLiteral("Demo Mode Engaged") : QString());
        mbTitleChanged = false;
    }
    hide();
    done(QDialog::Rejected);
}

void frmSetup::CmdBtnFindED_Click()
{
    if (mbSearching)
        return;
    bool found = SearchPort(CmdBtnFindED, true);
    ShowEDComPortStatus(found);
}

void frmSetup::CmdBtnFindTempMod_Click()
{
    if (mbSearching)
        return;
    bool found = SearchPort(CmdBtnFindTempMod, false);
    ShowTempModComPortStatus(found);
}

// Searches for the event detector alone (a 4-byte reply, a 32-channel unit's) or the module
// alone, the button saying so meanwhile.
bool frmSetup::SearchPort(QPushButton *button, bool detector)
{
    button->setText(QStringLiteral("Please  Wait..."));
    button->setToolTip(QString());
    QApplication::setOverrideCursor(Qt::WaitCursor);
    bool findDetector = detector;
    bool findModule = !detector;
    int16_t bytes = detector ? 4 : 32;
    // The search yields to the program's events while it waits for replies: until it ends, the
    // buttons and the close box wait, so that nothing is accepted, cancelled or searched again
    // behind its back.
    mbSearching = true;
    const bool found = modIO::okOpenComPorts(findDetector, findModule, bytes);
    mbSearching = false;
    return found;
}

void frmSetup::ShowEDComPortStatus(bool &found)
{
    ShowPortStatus(found, { TextBoxEDComPort, CmdBtnFindED, modMain::gTestSetup.EventDetComPort,
                              QStringLiteral("Click to Verify ED COM Port"),
                              QStringLiteral("Find Event Detector"),
                              QStringLiteral("Click to Find Event Detector") });
}

void frmSetup::ShowTempModComPortStatus(bool &found)
{
    ShowPortStatus(found, { TextBoxTempComPort, CmdBtnFindTempMod, modMain::gTestSetup.TempModComPort,
                              QStringLiteral("Click to Verify Temp Mod COM Port"),
                              QStringLiteral("Find Temp Module"),
                              QStringLiteral("Click to Find Temp Module") });
}

// A found port shows its number as verified; a port not found is forgotten.
void frmSetup::ShowPortStatus(bool found, const PortWidgets &w)
{
    restoreCursor();
    if (found) {
        w.box->setText(vb::CStr(w.port));
        SetBoxColour(w.box, kVerified);
        w.button->setText(QStringLiteral("Verify Com Port"));
        w.button->setToolTip(w.verifyTip);
    } else {
        w.port = 0;
        w.box->setText(QStringLiteral("--"));
        SetBoxColour(w.box, kNotVerified);
        w.button->setText(w.findCaption);
        w.button->setToolTip(w.findTip);
    }
}

// Saves a setup that passes the whole check as a template under a name the operator gives.
void frmSetup::CmdBtnSaveTemplate_Click()
{
    if (mbSearching)
        return;
    if (!okCheckSetup())
        return;
    msTemplateName.clear();
    setupforms::NewTemplate().exec();
    if (msTemplateName.isEmpty())
        return;
    if (services::MsgBox(QStringLiteral("Are you sure you want to Save the selected Template?"),
            services::MsgButtons::YesNo, services::MsgIcon::Exclamation)
        != services::MsgResult::No)
        SaveSetupFile();
}

void frmSetup::Command1_Click() { setupforms::OperationalMessage().exec(); }

void frmSetup::btnHelp_Click() { modUI::ShowHelpTopic(kHelpTopic); }
