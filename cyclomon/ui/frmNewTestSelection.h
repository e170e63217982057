#pragma once

#include "DialogControls.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;

// Names a new test and, optionally, the setup template it starts from; its OK creates the test
// and opens the setup dialog on it.
class frmNewTestSelection : public OkCancelHelpDialog
{
    Q_OBJECT
public:
    explicit frmNewTestSelection(QWidget *parent = nullptr);

    // The template chosen at OK; "" for none.
    QString GetTemplateName() const { return msTemplateName; }

    QLabel *LabelTestName;
    QLineEdit *TxtTestName;
    QCheckBox *CheckTemplate;
    QComboBox *ComboTemplateSave;

private:
    void Form_Activate() override;
    void CheckTemplate_Click();
    void cmdBtnOK_Click() override;
    void cmdBtnCancel_Click() override;
    void btnHelp_Click() override;

    QString msTemplateName;
};
