#pragma once

#include <QDialog>

class QCheckBox;
class QFrame;
class QLabel;
class QPushButton;

// The tip of the day: one line of tips.txt at a time, continuing where the last showing
// stopped, and the "Show Tips at Startup" choice.
class frmSystemTips : public QDialog
{
    Q_OBJECT
public:
    // The window is centred over the main window.
    explicit frmSystemTips(QWidget *mainWindow = nullptr);

    QFrame *Frame1;
    QLabel *TextBackground;
    QLabel *TextDidYouKnow;
    QLabel *PictureTips;
    QLabel *TextTips;
    QCheckBox *ChkBoxShowTips;
    QPushButton *CmdBtnNextTip;
    QPushButton *CmdBtnClose;

    void CmdBtnNextTip_Click();
    void CmdBtnClose_Click();
    // "N" acts as Next Tip, "C" as Close.
    bool Form_KeyDown(int keyCode);

protected:
    void showEvent(QShowEvent *event) override;
    void reject() override;

private:
    void Form_Load();
    void Form_Activate();
    void fetchTip();

    QWidget *m_mainWindow;
    QString msTip;
    bool m_loaded = false;
};
