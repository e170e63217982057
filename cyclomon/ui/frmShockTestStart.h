#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

// The notice shown when a drop test starts: program the table's profile, then OK.
class frmShockTestStart : public QDialog
{
    Q_OBJECT
public:
    explicit frmShockTestStart(QWidget *parent = nullptr);

    QLabel *LabelProfileMsg;
    QLabel *LabelMsg;
    QPushButton *cmdBtnOK;

    // Shows the test's drop settings: drops and recording length.
    void ShockData();

private:
    void cmdBtnOK_Click();
};
