#pragma once

#include "ChannelPanel.h"

#include <array>

class LedShape;

// The virtual front panel: up to 128 channels as lamps, polled about ten times a second; a lamp
// turns red when its channel is seen in event and stays red until Reset.
class frmVirtualFrontPanel : public ChannelPanel
{
    Q_OBJECT
public:
    explicit frmVirtualFrontPanel(QWidget *parent = nullptr);

    std::array<LedShape *, 128> ShapeChannelLed; // element i shows channel i+1
    std::array<QLabel *, 17> LabelChannels;       // elements 1 to 16
    QLineEdit *TextStatus;
    QPushButton *btnReset;

    void StartPolling() override;
    void FormMode(int16_t iMode) override;

protected:
    void Form_Activate() override;
    void ShowScan() override;
    int16_t ScanChannels() const override { return LampChannels(); }
    int16_t ReplyBytes() const override;

private:
    // The channels the lamps show: the setup's channel count, at most the 128 lamps. A loaded
    // test of more channels keeps its count; the panel shows its first 128.
    static int16_t LampChannels();
    void SetLedLayout();
    void btnReset_Click();
    void UpDownEDChannels_Change();
};
