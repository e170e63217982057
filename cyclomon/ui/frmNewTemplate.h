#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

// Asks for the name under which the setup dialog saves the current setup as a template, and
// hands the name back to it ("" when cancelled).
class frmNewTemplate : public QDialog
{
    Q_OBJECT
public:
    explicit frmNewTemplate(QWidget *parent = nullptr);

    QLabel *Label1;
    QLineEdit *TxtTemplateName;
    QPushButton *cmdBtnOK;
    QPushButton *cmdBtnCancel;
    QPushButton *btnHelp;

protected:
    void showEvent(QShowEvent *event) override;
    void reject() override;

private:
    void Form_Activate();
    void cmdBtnOK_Click();
    void cmdBtnCancel_Click();
    void btnHelp_Click();
};
