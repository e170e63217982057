#pragma once

#include "DialogControls.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;

// Turns the loaded test into a new test under another name, with its setup alone or with all
// of its files; the new test is then the loaded one.
class frmSaveAs : public OkCancelHelpDialog
{
    Q_OBJECT
public:
    explicit frmSaveAs(QWidget *parent = nullptr);

    QLabel *Label2;
    QLineEdit *TxtNewTestName;
    QGroupBox *Frame1;
    QRadioButton *btnCopyAll;
    QRadioButton *btnCopySetupOnly;

private:
    void Form_Activate() override;
    void cmdBtnOK_Click() override;
    void cmdBtnCancel_Click() override;
    void btnHelp_Click() override;
};
