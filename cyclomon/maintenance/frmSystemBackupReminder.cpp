#include "frmSystemBackupReminder.h"

#include "FormHelpers.h"
#include "frmSystemBackupData.h"
#include "modMain.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

frmSystemBackupReminder::frmSystemBackupReminder(QWidget *mainWindow)
    : QDialog(mainWindow)
    , TextReminder(new QLabel(this))
    , ChkBoxRemindAgain(new QCheckBox(QStringLiteral("Remind me again"), this))
    , CmdBtnBackup(new QPushButton(QStringLiteral("&Backup"), this))
    , CmdBtnClose(new QPushButton(QStringLiteral("&Close"), this))
    , m_mainWindow(mainWindow)
{
    setObjectName(QStringLiteral("frmSystemBackupReminder"));
    setWindowTitle(QStringLiteral("Backup Reminder"));
    TextReminder->setObjectName(QStringLiteral("TextReminder"));
    ChkBoxRemindAgain->setObjectName(QStringLiteral("ChkBoxRemindAgain"));
    CmdBtnBackup->setObjectName(QStringLiteral("CmdBtnBackup"));
    CmdBtnClose->setObjectName(QStringLiteral("CmdBtnClose"));
    TextReminder->setText(QStringLiteral("It has been more than 30 days \r\n"
                                         "since you last backed up your \r\n"
                                         "Cyclomon data directory!  Run \r\n"
                                         "the backup utility now?\r\n"));
    TextReminder->setFrameShape(QFrame::Panel);
    TextReminder->setFrameShadow(QFrame::Sunken);
    TextReminder->setAutoFillBackground(true);
    TextReminder->setBackgroundRole(QPalette::Base);
    TextReminder->setMargin(6);
    ChkBoxRemindAgain->setChecked(true);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(CmdBtnBackup);
    buttons->addWidget(CmdBtnClose);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(TextReminder);
    layout->addWidget(ChkBoxRemindAgain);
    layout->addLayout(buttons);
    resize(300, 190);
    maintenance::InstallKeyPreview(this, [this](int key) { return Form_KeyDown(key); });
    connect(CmdBtnBackup, &QPushButton::clicked, this, &frmSystemBackupReminder::CmdBtnBackup_Click);
    connect(CmdBtnClose, &QPushButton::clicked, this, &frmSystemBackupReminder::CmdBtnClose_Click);
}

void frmSystemBackupReminder::showEvent(QShowEvent *event)
{
    if (!m_loaded) {
        m_loaded = true;
        Form_Load();
    }
    Form_Activate();
    QDialog::showEvent(event);
}

void frmSystemBackupReminder::Form_Load()
{
    adjustSize();
    maintenance::CenterOverMainWindow(this, m_mainWindow);
}

void frmSystemBackupReminder::Form_Activate() { ChkBoxRemindAgain->setChecked(modMain::gbBackupStatus); }

void frmSystemBackupReminder::CmdBtnBackup_Click()
{
    modMain::gbBackupStatus = ChkBoxRemindAgain->isChecked();
    hide();
    frmSystemBackupData backup(this);
    backup.exec();
    done(QDialog::Accepted);
}

void frmSystemBackupReminder::CmdBtnClose_Click()
{
    modMain::gbBackupStatus = ChkBoxRemindAgain->isChecked();
    done(QDialog::Rejected);
}

void frmSystemBackupReminder::reject() { CmdBtnClose_Click(); }

bool frmSystemBackupReminder::Form_KeyDown(int keyCode)
{
    if (keyCode == Qt::Key_B) {
        CmdBtnBackup_Click();
        return true;
    }
    if (keyCode == Qt::Key_C) {
        CmdBtnClose_Click();
        return true;
    }
    return false;
}

