#pragma once

#include <QDialog>

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;

// The 90-day update reminder; Yes leads to the live update.
class frmSystemSoftwareUpdate : public QDialog
{
    Q_OBJECT
public:
    explicit frmSystemSoftwareUpdate(QWidget *owner = nullptr);

    // The state of "Remind me again"; the main window sets it before the showing and reads it
    // back afterwards.
    bool UpdateReminder() const { return m_UpdateReminder; }
    void setUpdateReminder(bool value) { m_UpdateReminder = value; }

    QGroupBox *FrameMain;
    QLabel *LabelBanner;
    QCheckBox *ChkBoxRemindAgain;
    QPushButton *CmdBtnYes;
    QPushButton *CmdBtnClose;

    void ChkBoxRemindAgain_Click();
    void CmdBtnYes_Click();
    void CmdBtnClose_Click();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void Form_Load();

    bool m_UpdateReminder = false;
    bool m_loaded = false;
};
