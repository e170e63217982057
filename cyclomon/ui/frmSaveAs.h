#pragma once

#include <QDialog>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

// Turns the loaded test into a new test under another name, with its setup alone or with all
// of its files; the new test is then the loaded one.
class frmSaveAs : public QDialog
{
    Q_OBJECT
public:
    explicit frmSaveAs(QWidget *parent = nullptr);

    QLabel *Label2;
    QLineEdit *TxtNewTestName;
    QGroupBox *Frame1;
    QRadioButton *btnCopyAll;
    QRadioButton *btnCopySetupOnly;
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
