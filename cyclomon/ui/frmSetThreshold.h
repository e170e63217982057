#pragma once

#include "ChannelPanel.h"

// The threshold-setting panel: polls the event detector about ten times a second and shows
// whether one chosen channel is in event, while the operator sets the instrument's threshold.
class frmSetThreshold : public ChannelPanel
{
    Q_OBJECT
public:
    explicit frmSetThreshold(QWidget *parent = nullptr);

    QLabel *LblChannelNumber;
    QLineEdit *TextChannelNumber;
    UpDown *UpDownChannelNumber;
    QLabel *lblChannelNumberStatus;
    QLabel *lblChannelStatus;

    // The channel count the scan uses (a multiple of 32, 32 to 1024).
    int16_t miEDChannels = 32;
    // The channel whose state is shown, 1 to miEDChannels.
    int16_t miSelectedChannel = 1;

    void StartPolling() override;
    void FormMode(int16_t iMode) override;

protected:
    void Form_Activate() override;
    void ShowScan() override;
    int16_t ScanChannels() const override { return miEDChannels; }
    int16_t ReplyBytes() const override;

private:
    void UpDownChannelNumber_Change();
    void TextChannelNumber_Change();
    void UpDownEDChannels_Change();
    void SetStatus(const QString &text, uint32_t color);
};
