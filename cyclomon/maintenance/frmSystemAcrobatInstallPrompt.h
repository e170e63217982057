#pragma once

#include <QDialog>

class QCheckBox;
class QLabel;
class QPushButton;
class QToolButton;

// Says that no PDF reader was found, so the manuals cannot be opened.
class frmSystemAcrobatInstallPrompt : public QDialog
{
    Q_OBJECT
public:
    explicit frmSystemAcrobatInstallPrompt(QWidget *owner = nullptr);

    static constexpr int32_t kHelpTopic = 120;

    QLabel *LabelAdobe1;
    QLabel *LabelAdobe2;
    QCheckBox *ChkBoxRemindAgain;
    QToolButton *CmdBtnAdobeInstallHelp;
    QPushButton *CmdBtnClose;

    void ChkBoxRemindAgain_Click();
    void CmdBtnAdobeInstallHelp_Click();
    void CmdBtnClose_Click();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void Form_Load();
    bool m_loaded = false;
};
