#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

// A one-off copy of the data history and the tally log into a chosen folder: at once when no
// test runs, at the end of the data cycle in progress while one runs.
class frmCopy : public QDialog
{
    Q_OBJECT
public:
    explicit frmCopy(QWidget *parent = nullptr);

    QLabel *Label2;
    QLineEdit *TxtDir;
    QPushButton *btnDir;
    QPushButton *cmdBtnOK;
    QPushButton *cmdBtnCancel;
    QPushButton *btnHelp;

protected:
    void showEvent(QShowEvent *event) override;
    // The close box and Escape cancel.
    void reject() override;

private:
    void Form_Activate();
    void btnDir_Click();
    void cmdBtnOK_Click();
    void cmdBtnCancel_Click();
    void btnHelp_Click();
};
