#pragma once

#include "DialogControls.h"

class QLabel;
class QLineEdit;

// Asks for the name under which the setup dialog saves the current setup as a template, and
// hands the name back to it ("" when cancelled).
class frmNewTemplate : public OkCancelHelpDialog
{
    Q_OBJECT
public:
    explicit frmNewTemplate(QWidget *parent = nullptr);

    QLabel *Label1;
    QLineEdit *TxtTemplateName;

private:
    void Form_Activate() override;
    void cmdBtnOK_Click() override;
    void cmdBtnCancel_Click() override;
    void btnHelp_Click() override;
};
