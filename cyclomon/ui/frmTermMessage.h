#pragma once

#include <QDialog>

class QLabel;
class QPlainTextEdit;
class QPushButton;

// "Cyclomon - Test Terminated": the end-of-test summary the engine shows modally. Where the data
// lies, the completed cycles, how the test ended and the channels that saw events.
class frmTermMessage : public QDialog
{
    Q_OBJECT
public:
    frmTermMessage();

    // Fills the summary: bEndTest is whether a termination cycle had been chosen, strMsg the
    // list of channels with events.
    void UpdateItems(bool bEndTest, const QString &strMsg);

    QLabel *lbl1;
    QLabel *lblDir;
    QLabel *lbl2;
    QLabel *lblCycles;
    QLabel *lblThermMechCycles;
    QLabel *lblTermMsg;
    QLabel *Label4;
    QPlainTextEdit *Text1;
    QPushButton *cmdBtnOK;
    QPushButton *btnHelp;

public slots:
    void cmdBtnOK_Click();
    void btnHelp_Click();

protected:
    void showEvent(QShowEvent *event) override;
    void reject() override;
};
