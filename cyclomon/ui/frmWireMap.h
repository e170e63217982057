#pragma once

#include <QDialog>

class QComboBox;
class QLabel;
class QPushButton;

// Lets the operator pick the wiremap of a test when the test starts: one of the ".map" files
// of the test folder, or none.
class frmWireMap : public QDialog
{
    Q_OBJECT
public:
    explicit frmWireMap(QWidget *parent = nullptr);

    // Fills the choice with the test folder's ".map" files and "Don't use wiremap"; True when
    // there is at least one file.
    bool CheckForFiles();
    // The choice shown: a file name of the test folder, or "Don't use wiremap".
    QString Choice() const;

    QLabel *lblCyclePeriod;
    QComboBox *cmbBoxWireFile;
    QPushButton *cmdBtnOK;
    QPushButton *btnHelp;

protected:
    // There is no Cancel: the close box and Escape leave the choice to be made.
    void reject() override { }

private:
    void cmdBtnOK_Click();
    void btnHelp_Click();
};
