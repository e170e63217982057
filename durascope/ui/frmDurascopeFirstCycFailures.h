#pragma once

#include <QDialog>

#include <array>
#include <cstdint>

class QLabel;
class QLineEdit;
class QPushButton;

// The first-cycle prompt: lists the channels whose failures lie in the first cycle and asks
// whether to ignore them. Its answer goes to modDurascope::SetIgnoreFirstCycle.
class frmDurascopeFirstCycFailures : public QDialog
{
    Q_OBJECT
public:
    explicit frmDurascopeFirstCycFailures(QWidget *parent = nullptr);

    static constexpr int16_t HelpContextID = 430;

    // The channels (1 to 1024) whose flag is set, each after one blank.
    void UpdateData(const std::array<bool, 1025> &bChannels);
    // True: data cycles; False: temperature or mechanical cycles.
    void UpdateCycleMsg(bool bDataCycles);

    QLabel *LblCycleType;
    QLineEdit *txtBox1;
    QLabel *Label1;
    QPushButton *cmdBtnYes;
    QPushButton *cmdBtnNo;
    QPushButton *btnHelp;

    void cmdBtnYes_Click();
    void cmdBtnNo_Click();
    void btnHelp_Click();

protected:
    void reject() override;
};
