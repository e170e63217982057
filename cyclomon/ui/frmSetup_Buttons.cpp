// The setup dialog's buttons: the check with its recommendations, Accept, Cancel, the two
// instrument searches, the template and the recommendations text.
#include "frmSetup.h"

#include "SetupForms.h"
#include "SetupRules.h"
#include "frmNewTemplate.h"
#include "frmOperationalMessage.h"

#include "modIO.h"
#include "modMain.h"
#include "modUI_Engine.h"

#include "Services.h"
#include "VbError.h"
#include "modHelp.h"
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
    CmdBtnFindED->setText(QStringLiteral("Please  Wait..."));
    CmdBtnFindED->setToolTip(QString());
    QApplication::setOverrideCursor(Qt::WaitCursor);
    bool detector = true;
    bool module = false;
    int16_t bytes = 4;
    bool found = modIO::okOpenComPorts(detector, module, bytes);
    ShowEDComPortStatus(found);
}

void frmSetup::CmdBtnFindTempMod_Click()
{
    CmdBtnFindTempMod->setText(QStringLiteral("Please  Wait..."));
    CmdBtnFindTempMod->setToolTip(QString());
    QApplication::setOverrideCursor(Qt::WaitCursor);
    bool detector = false;
    bool module = true;
    int16_t bytes = 32;
    bool found = modIO::okOpenComPorts(detector, module, bytes);
    ShowTempModComPortStatus(found);
}

void frmSetup::ShowEDComPortStatus(bool &found)
{
    restoreCursor();
    tSetup &s = modMain::gTestSetup;
    if (found) {
        TextBoxEDComPort->setText(vb::CStr(s.EventDetComPort));
        SetBoxColour(TextBoxEDComPort, kVerified);
        CmdBtnFindED->setText(QStringLiteral("Verify Com Port"));
        CmdBtnFindED->setToolTip(QStringLiteral("Click to Verify ED COM Port"));
    } else {
        s.EventDetComPort = 0;
        TextBoxEDComPort->setText(QStringLiteral("--"));
        SetBoxColour(TextBoxEDComPort, kNotVerified);
        CmdBtnFindED->setText(QStringLiteral("Find Event Detector"));
        CmdBtnFindED->setToolTip(QStringLiteral("Click to Find Event Detector"));
    }
}

void frmSetup::ShowTempModComPortStatus(bool &found)
{
    restoreCursor();
    tSetup &s = modMain::gTestSetup;
    if (found) {
        TextBoxTempComPort->setText(vb::CStr(s.TempModComPort));
        SetBoxColour(TextBoxTempComPort, kVerified);
        CmdBtnFindTempMod->setText(QStringLiteral("Verify Com Port"));
        CmdBtnFindTempMod->setToolTip(QStringLiteral("Click to Verify Temp Mod COM Port"));
    } else {
        s.TempModComPort = 0;
        TextBoxTempComPort->setText(QStringLiteral("--"));
        SetBoxColour(TextBoxTempComPort, kNotVerified);
        CmdBtnFindTempMod->setText(QStringLiteral("Find Temp Module"));
        CmdBtnFindTempMod->setToolTip(QStringLiteral("Click to Find Temp Module"));
    }
}

// Saves a setup that passes the whole check as a template under a name the operator gives.
void frmSetup::CmdBtnSaveTemplate_Click()
{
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

void frmSetup::btnHelp_Click() { modHelp::ShowHelpTopic(modMain::gsHelpFile, kHelpTopic); }
