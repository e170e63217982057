#pragma once

#include <QDialog>

#include <cstdint>

class QPushButton;
class QRadioButton;

// The options dialog: N50 or N63, the failure fraction formula and the confidence level. Only
// OK takes the choices; nothing is written to Durascope.ini before the program ends.
class frmDurascopeOptions : public QDialog
{
    Q_OBJECT
public:
    explicit frmDurascopeOptions(QWidget *parent = nullptr);

    static constexpr int16_t HelpContextID = 440;

    QRadioButton *btnN50;
    QRadioButton *btnN63;
    QRadioButton *btnUnadjustedFraction;
    QRadioButton *btnMeanFraction;
    QRadioButton *btnMedianFraction;
    QRadioButton *btn90Percent;
    QRadioButton *btn95Percent;
    QPushButton *CmdBtnOK;
    QPushButton *btnHelp;

    void Form_Activate();
    void CmdBtnOK_Click();
    void btnHelp_Click();

protected:
    void showEvent(QShowEvent *event) override;
};
