#pragma once

#include <QDialog>

class QCheckBox;
class QLabel;
class QPushButton;

// The backup reminder, 31 days after the last backup; Backup leads to the backup window.
class frmSystemBackupReminder : public QDialog
{
    Q_OBJECT
public:
    // The reminder is centred over the main window.
    explicit frmSystemBackupReminder(QWidget *mainWindow = nullptr);

    QLabel *TextReminder;
    QCheckBox *ChkBoxRemindAgain;
    QPushButton *CmdBtnBackup;
    QPushButton *CmdBtnClose;

    void CmdBtnBackup_Click();
    void CmdBtnClose_Click();
    // "B" acts as Backup, "C" as Close.
    bool Form_KeyDown(int keyCode);

protected:
    void showEvent(QShowEvent *event) override;
    void reject() override;

private:
    void Form_Load();
    void Form_Activate();

    QWidget *m_mainWindow;
    bool m_loaded = false;
};
