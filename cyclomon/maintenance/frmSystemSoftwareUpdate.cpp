#include "frmSystemSoftwareUpdate.h"

#include "frmSystemLiveUpdate.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

frmSystemSoftwareUpdate::frmSystemSoftwareUpdate(QWidget *owner)
    : QDialog(owner)
    , FrameMain(new QGroupBox(this))
    , LabelBanner(new QLabel(FrameMain))
    , ChkBoxRemindAgain(new QCheckBox(QStringLiteral("Remind me again"), FrameMain))
    , CmdBtnYes(new QPushButton(QStringLiteral("&Yes"), FrameMain))
    , CmdBtnClose(new QPushButton(QStringLiteral("&Close"), FrameMain))
{
    setObjectName(QStringLiteral("frmSystemSoftwareUpdate"));
    setWindowTitle(QStringLiteral("Check for Software Update"));
    FrameMain->setObjectName(QStringLiteral("FrameMain"));
    LabelBanner->setObjectName(QStringLiteral("LabelBanner"));
    ChkBoxRemindAgain->setObjectName(QStringLiteral("ChkBoxRemindAgain"));
    CmdBtnYes->setObjectName(QStringLiteral("CmdBtnYes"));
    CmdBtnClose->setObjectName(QStringLiteral("CmdBtnClose"));
    LabelBanner->setWordWrap(true);
    LabelBanner->setText(QStringLiteral(
        "It has been more than 90 days since Cyclomon has been updated. Would you like to run "
        "LiveUpdate to check to see if a newer version of Cyclomon is available? "));
    ChkBoxRemindAgain->setChecked(true);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(ChkBoxRemindAgain);
    buttons->addStretch();
    buttons->addWidget(CmdBtnYes);
    buttons->addWidget(CmdBtnClose);
    auto *frame = new QVBoxLayout(FrameMain);
    frame->addWidget(LabelBanner);
    frame->addLayout(buttons);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(FrameMain);
    resize(420, 150);
    connect(ChkBoxRemindAgain, &QCheckBox::clicked, this,
        &frmSystemSoftwareUpdate::ChkBoxRemindAgain_Click);
    connect(CmdBtnYes, &QPushButton::clicked, this, &frmSystemSoftwareUpdate::CmdBtnYes_Click);
    connect(CmdBtnClose, &QPushButton::clicked, this, &frmSystemSoftwareUpdate::CmdBtnClose_Click);
}

// The property is set before the window is shown, so the box takes it at the first showing.
void frmSystemSoftwareUpdate::showEvent(QShowEvent *event)
{
    if (!m_loaded) {
        m_loaded = true;
        Form_Load();
    }
    QDialog::showEvent(event);
}

void frmSystemSoftwareUpdate::Form_Load()
{
    const QSignalBlocker block(ChkBoxRemindAgain);
    ChkBoxRemindAgain->setChecked(m_UpdateReminder);
}

void frmSystemSoftwareUpdate::ChkBoxRemindAgain_Click()
{
    m_UpdateReminder = !m_UpdateReminder;
    const QSignalBlocker block(ChkBoxRemindAgain);
    ChkBoxRemindAgain->setChecked(m_UpdateReminder);
}

void frmSystemSoftwareUpdate::CmdBtnYes_Click()
{
    hide();
    frmSystemLiveUpdate liveUpdate(parentWidget());
    liveUpdate.exec();
    done(QDialog::Accepted);
}

void frmSystemSoftwareUpdate::CmdBtnClose_Click() { done(QDialog::Rejected); }
