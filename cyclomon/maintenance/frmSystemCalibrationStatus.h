#pragma once

#include <QDialog>

#include <cstdint>

class QLabel;
class QPushButton;
class QTimer;

// When the event detector was last calibrated and the days left until its next calibration.
class frmSystemCalibrationStatus : public QDialog
{
    Q_OBJECT
public:
    explicit frmSystemCalibrationStatus(QWidget *owner = nullptr);

    static constexpr int32_t kHelpTopic = 140;

    QLabel *labelHeader;
    QLabel *TextLastCalibrationFld;
    QLabel *TextDaysRemainingFld;
    QPushButton *BtnOK;
    QPushButton *btnHelp;
    QTimer *Timer1;

    // The days until the calibration is due: the interval (730 days extended, else 365) less
    // the days since the last one.
    static int16_t DaysRemaining();

    void BtnOK_Click();
    void btnHelp_Click();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void Form_Activate();
    void Timer1_Timer();
};
