#include "frmNewTemplate.h"

#include "DialogControls.h"
#include "SetupForms.h"
#include "SetupRules.h"
#include "frmSetup.h"
#include "modUI.h"

#include "modIO.h"

#include "Services.h"
#include "VbError.h"
#include "modUtils.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
constexpr int32_t kHelpTopic = 60;
}

frmNewTemplate::frmNewTemplate(QWidget *parent)
    : OkCancelHelpDialog(parent)
{
    setObjectName(QStringLiteral("frmNewTemplate"));
    setWindowTitle(QStringLiteral("Cyclomon - New Setup Template"));
    Label1 = new QLabel(QStringLiteral("Type in a name for this Setup template"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    TxtTemplateName = new QLineEdit(QStringLiteral("NewTemplate"), this);
    TxtTemplateName->setObjectName(QStringLiteral("TxtTemplateName"));
    TxtTemplateName->setToolTip(QStringLiteral("Enter the name for this test"));
    MakeOkCancelHelp(QStringLiteral("Press to accept changes"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addWidget(TxtTemplateName);
    layout->addLayout(dialogcontrols::ButtonRow({ cmdBtnOK, cmdBtnCancel, btnHelp }));
}

void frmNewTemplate::Form_Activate()
{
    TxtTemplateName->setFocus();
    TxtTemplateName->selectAll();
}

// Hands the name back, once it passes the character test and, for an existing template, the
// operator agrees to overwrite it.
void frmNewTemplate::cmdBtnOK_Click()
{
    try {
        QString name = TxtTemplateName->text();
        const QString error = setuprules::TemplateNameError(name);
        if (!error.isEmpty()) {
            services::MsgBox(error, services::MsgButtons::OK, services::MsgIcon::Exclamation);
            return;
        }
        if (modUtils::IsFile(modIO::TemplateFile(name))
            && services::MsgBox(QStringLiteral("This template already exists, OK to overwrite?"),
                   services::MsgButtons::YesNo, services::MsgIcon::Exclamation)
                == services::MsgResult::No)
            return;
        setupforms::Setup().SetTemplateName(name);
        hide();
        done(QDialog::Accepted);
    } catch (const std::exception &e) {
        vb::SetErrFrom(e);
        modUtils::ShowError(0, QStringLiteral("frmNewTemplate.cmdBtnOK_Click"), QString());
    }
}

void frmNewTemplate::cmdBtnCancel_Click()
{
    QString none;
    setupforms::Setup().SetTemplateName(none);
    hide();
    done(QDialog::Rejected);
}

void frmNewTemplate::btnHelp_Click() { modUI::ShowHelpTopic(kHelpTopic); }
