#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

// Asks at program start whether to go on using the linked event detectors that the USB link
// file in the data root lists. Yes reads the file; No leaves linked-detector mode off for this
// run and the file where it is, so the question comes again at the next start.
class frmSystemUSBLink : public QDialog
{
    Q_OBJECT
public:
    frmSystemUSBLink();

    QLabel *TextReminder;
    QPushButton *CmdBtnYes;
    QPushButton *CmdBtnNo;

public slots:
    void CmdBtnYes_Click();
    void CmdBtnNo_Click();

protected:
    void showEvent(QShowEvent *event) override;
    // Escape and the close box hide the window as No does.
    void reject() override;
};
