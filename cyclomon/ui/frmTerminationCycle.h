#pragma once

#include <QDialog>

#include <cstdint>

class QLabel;
class QLineEdit;
class QPushButton;
class UpDown;

// "Select Termination Cycle": the operator names the data cycle after which a running test
// stops. Modeless, so the test polls on while it is open; Enter presses Cancel, and only OK sets
// the cycle.
class frmTerminationCycle : public QDialog
{
    Q_OBJECT
public:
    frmTerminationCycle();

    // A valid entry: numeric and a whole number within 32 bits. "42.0" is 42.
    static bool ParseCycle(const QString &text, int32_t &cycle);

    QLabel *lblText;
    QLineEdit *txtTermCycle;
    UpDown *UpDownTermCycle;
    QPushButton *cmdBtnOK;
    QPushButton *cmdBtnCancel;
    QPushButton *btnHelp;

public slots:
    void cmdBtnOK_Click();
    void cmdBtnCancel_Click();
    void btnHelp_Click();

protected:
    void showEvent(QShowEvent *event) override;
    void reject() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Form_Activate();
};
