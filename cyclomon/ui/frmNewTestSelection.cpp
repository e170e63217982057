#include "frmNewTestSelection.h"

#include "DialogControls.h"
#include "SetupForms.h"
#include "SetupRules.h"
#include "frmSetup.h"
#include "modUI.h"

#include "modIO.h"
#include "modMain.h"
#include "modOps_DataFiles.h"

#include "Services.h"
#include "VbError.h"
#include "modUtils.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int32_t kHelpTopic = 60;

void showError(const QString &text)
{
    services::MsgBox(text, services::MsgButtons::OK, services::MsgIcon::Exclamation);
}

// The loaded test as it stood before New, to go back to when its setup is cancelled.
struct LoadedTest
{
    tSetup setup;
    tCycleInfo cycleInfo;
    QString testDir;
    QString setupFile;
};

} // namespace

frmNewTestSelection::frmNewTestSelection(QWidget *parent)
    : OkCancelHelpDialog(parent)
{
    setObjectName(QStringLiteral("frmNewTestSelection"));
    setWindowTitle(QStringLiteral("Cyclomon - New Test"));
    LabelTestName = new QLabel(QStringLiteral("New Test Name:"), this);
    LabelTestName->setObjectName(QStringLiteral("LabelTestName"));
    TxtTestName = new QLineEdit(this);
    TxtTestName->setObjectName(QStringLiteral("TxtTestName"));
    TxtTestName->setToolTip(QStringLiteral("Enter the name for this test"));
    TxtTestName->setMinimumWidth(260);
    CheckTemplate = new QCheckBox(QStringLiteral("Use Template"), this);
    CheckTemplate->setObjectName(QStringLiteral("CheckTemplate"));
    ComboTemplateSave = new QComboBox(this);
    ComboTemplateSave->setObjectName(QStringLiteral("ComboTemplateSave"));
    ComboTemplateSave->setEditable(true);
    connect(CheckTemplate, &QCheckBox::toggled, this, &frmNewTestSelection::CheckTemplate_Click);
    MakeOkCancelHelp(QString());

    auto *grid = new QGridLayout;
    grid->addWidget(LabelTestName, 0, 0);
    grid->addWidget(TxtTestName, 0, 1);
    grid->addWidget(CheckTemplate, 1, 0);
    grid->addWidget(ComboTemplateSave, 1, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(dialogcontrols::ButtonRow({ cmdBtnOK, cmdBtnCancel, btnHelp }));
}

void frmNewTestSelection::Form_Activate()
{
    CheckTemplate->setChecked(false);
    ComboTemplateSave->setEnabled(false);
    msTemplateName.clear();
    modUI::FillFileList(*ComboTemplateSave, QStringLiteral("SetupDef/"), QStringLiteral(".setupdef"),
        QString(), QString(), true);
    if (ComboTemplateSave->count() > 0)
        ComboTemplateSave->setCurrentIndex(0);
    TxtTestName->setFocus();
    TxtTestName->selectAll();
}

void frmNewTestSelection::CheckTemplate_Click()
{
    if (!CheckTemplate->isChecked()) {
        ComboTemplateSave->setEnabled(false);
        return;
    }
    if (ComboTemplateSave->count() > 0) {
        ComboTemplateSave->setEnabled(true);
        return;
    }
    services::MsgBox(QStringLiteral("No saved Setup Templates available....."));
    CheckTemplate->setChecked(false);
}

// Creates the test and opens its setup. Both names are checked before anything changes; a
// setup cancelled without a setup file written goes back to the test loaded before, or to none.
void frmNewTestSelection::cmdBtnOK_Click()
{
    try {
        const QString name = TxtTestName->text();
        if (const QString error = setuprules::TestNameError(name); !error.isEmpty()) {
            showError(error);
            return;
        }
        QString templateName;
        if (CheckTemplate->isChecked()) {
            templateName = ComboTemplateSave->currentText();
            if (const QString error = setuprules::TemplateNameError(templateName);
                !error.isEmpty()) {
                showError(error);
                return;
            }
        }

        const LoadedTest before { modMain::gTestSetup, modMain::gCycleInfo, modMain::gsTestDir,
            modMain::gsSetupFile };
        if (!modIO::okCreateNewTest(name)) {
            TxtTestName->setFocus();
            return;
        }
        modMain::gTestSetup = modMain::gDefaultSetup;
        modMain::gTestSetup.TestName = name;
        modMain::gCycleInfo = modMain::gDefaultCycleInfo;
        msTemplateName = templateName;

        hide();
        done(QDialog::Accepted);
        if (setupforms::Setup().exec() == QDialog::Accepted)
            return;
        // Cancelled: the new test was not written (or, for the name of a test that exists, not
        // taken).
        msTemplateName.clear();
        if (!before.setupFile.isEmpty() && modUtils::IsFile(before.setupFile)) {
            modOps::SetDataFileNames(before.setupFile);
            modMain::gTestSetup = before.setup;
            modMain::gCycleInfo = before.cycleInfo;
        } else {
            modMain::gTestSetup = modMain::gDefaultSetup;
            modMain::gCycleInfo = modMain::gDefaultCycleInfo;
            modMain::gsTestDir.clear();
            modMain::gsSetupFile.clear();
        }
    } catch (const std::exception &e) {
        vb::SetErrFrom(e);
        modUtils::ShowError(0, QStringLiteral("frmNewTestSelection.cmdBtnOK_Click"), QString());
    }
}

void frmNewTestSelection::cmdBtnCancel_Click()
{
    hide();
    done(QDialog::Rejected);
}

void frmNewTestSelection::btnHelp_Click() { modUI::ShowHelpTopic(kHelpTopic); }
