#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

// "Regional Settings Warning": shown at start when the decimal separator is not "."; its OK
// ends the program.
class frmSystemRegionalSettingsWarning : public QDialog
{
    Q_OBJECT
public:
    frmSystemRegionalSettingsWarning();

    QLabel *lblHeading;
    QLabel *lblText;
    QPushButton *BtnOK;
    QPushButton *btnHelp;

public slots:
    void BtnOK_Click();
    void btnHelp_Click();
};
