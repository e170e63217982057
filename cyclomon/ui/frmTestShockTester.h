#pragma once

#include <QDialog>

#include <cstdint>

class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;

// The manual drop tester test: raises or drops the shock table by hand on a chosen COM port
// and shows the table's answers.
class frmTestShockTester : public QDialog
{
    Q_OBJECT
public:
    explicit frmTestShockTester(QWidget *parent = nullptr);

    QGroupBox *FrameShockCommands;
    QPushButton *CmdBtnTableCmd_0; // "Raise Table"
    QPushButton *CmdBtnTableCmd_1; // "Drop Table"
    QGroupBox *FrameEDInfo;
    QLabel *lblComPort;
    QComboBox *cmbBoxShockComPort;
    QLabel *LabelMsg;
    QPushButton *cmdBtnExit;
    QPushButton *CmdBtnHelp;

    void CmdBtnTableCmd_Click(int16_t Index);

protected:
    void showEvent(QShowEvent *event) override;
    // The close box and Escape take Exit's path, and are refused while a command runs.
    void reject() override;

private:
    void Form_Activate();
    void cmdBtnExit_Click();
    void CmdBtnHelp_Click();
    // Enables or disables everything the operator can press; the port list and its label are
    // enabled only when they were before the command.
    void EnableControls(bool enabled, bool portListEnabled);
};
