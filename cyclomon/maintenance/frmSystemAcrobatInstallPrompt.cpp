#include "frmSystemAcrobatInstallPrompt.h"

#include "FormHelpers.h"
#include "modMain.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

frmSystemAcrobatInstallPrompt::frmSystemAcrobatInstallPrompt(QWidget *owner)
    : QDialog(owner)
    , LabelAdobe1(new QLabel(QStringLiteral("Adobe Acrobat Reader Not Found"), this))
    , LabelAdobe2(new QLabel(this))
    , ChkBoxRemindAgain(new QCheckBox(QStringLiteral("Remind me again"), this))
    , CmdBtnAdobeInstallHelp(new QToolButton(this))
    , CmdBtnClose(new QPushButton(QStringLiteral("Close"), this))
{
    setObjectName(QStringLiteral("frmSystemAcrobatInstallPrompt"));
    setWindowTitle(QStringLiteral("Adobe Acrobat Install Prompt"));
    LabelAdobe1->setObjectName(QStringLiteral("LabelAdobe1"));
    LabelAdobe2->setObjectName(QStringLiteral("LabelAdobe2"));
    ChkBoxRemindAgain->setObjectName(QStringLiteral("ChkBoxRemindAgain"));
    CmdBtnAdobeInstallHelp->setObjectName(QStringLiteral("CmdBtnAdobeInstallHelp"));
    CmdBtnClose->setObjectName(QStringLiteral("CmdBtnClose"));
    QFont heading = LabelAdobe1->font();
    heading.setBold(true);
    heading.setPointSizeF(heading.pointSizeF() * 1.25);
    LabelAdobe1->setFont(heading);
    LabelAdobe1->setAlignment(Qt::AlignCenter);
    LabelAdobe2->setWordWrap(true);
    LabelAdobe2->setText(QStringLiteral(
        "Cyclomon software requires Adobe Acrobat Reader software for full functionality. This "
        "software was not detected on this computer. Please install Adobe Acrobat Reader from the "
        "Cyclomon installation CD, or by downloading the software from the Adobe website."));
    ChkBoxRemindAgain->setChecked(true);
    CmdBtnAdobeInstallHelp->setIcon(style()->standardIcon(QStyle::SP_DialogHelpButton));
    CmdBtnAdobeInstallHelp->setIconSize(QSize(24, 24));
    CmdBtnAdobeInstallHelp->setToolTip(QStringLiteral("Acrobat Install Help"));
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(ChkBoxRemindAgain);
    buttons->addStretch();
    buttons->addWidget(CmdBtnAdobeInstallHelp);
    buttons->addWidget(CmdBtnClose);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(LabelAdobe1);
    layout->addWidget(LabelAdobe2);
    layout->addLayout(buttons);
    resize(440, 180);
    connect(ChkBoxRemindAgain, &QCheckBox::clicked, this,
        &frmSystemAcrobatInstallPrompt::ChkBoxRemindAgain_Click);
    connect(CmdBtnAdobeInstallHelp, &QToolButton::clicked, this,
        &frmSystemAcrobatInstallPrompt::CmdBtnAdobeInstallHelp_Click);
    connect(CmdBtnClose, &QPushButton::clicked, this, &frmSystemAcrobatInstallPrompt::CmdBtnClose_Click);
}

void frmSystemAcrobatInstallPrompt::showEvent(QShowEvent *event)
{
    if (!m_loaded) {
        m_loaded = true;
        Form_Load();
    }
    QDialog::showEvent(event);
}

void frmSystemAcrobatInstallPrompt::Form_Load()
{
    const QSignalBlocker block(ChkBoxRemindAgain);
    ChkBoxRemindAgain->setChecked(modMain::gbAdobeStatus);
}

// One way: the reminder is switched on again only from the main window's menu.
void frmSystemAcrobatInstallPrompt::ChkBoxRemindAgain_Click()
{
    modMain::gbAdobeStatus = false;
    const QSignalBlocker block(ChkBoxRemindAgain);
    ChkBoxRemindAgain->setChecked(false);
}

void frmSystemAcrobatInstallPrompt::CmdBtnAdobeInstallHelp_Click() { modMain::ShowHelpTopic(kHelpTopic); }

void frmSystemAcrobatInstallPrompt::CmdBtnClose_Click() { done(QDialog::Rejected); }
