#pragma once

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

// Names a new test and, optionally, the setup template it starts from; its OK creates the test
// and opens the setup dialog on it.
class frmNewTestSelection : public QDialog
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
    QPushButton *cmdBtnOK;
    QPushButton *cmdBtnCancel;
    QPushButton *btnHelp;

protected:
    void showEvent(QShowEvent *event) override;
    void reject() override;

private:
    void Form_Activate();
    void CheckTemplate_Click();
    void cmdBtnOK_Click();
    void cmdBtnCancel_Click();
    void btnHelp_Click();

    QString msTemplateName;
};
