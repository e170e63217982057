#pragma once

#include "PanelScan.h"

#include <QDialog>
#include <QTimer>

#include <cstdint>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class UpDown;

// What a channel panel names and shows of its own.
struct ChannelPanelTexts
{
    QString formName;
    QString caption;
    QString intro; // Label1, above the detector frame
    QString channelsLabel; // lblEDChannels
    int32_t maxChannels = 32; // the channel-count spin's top
    int32_t helpTopic = 0;
};

// What the threshold-setting panel and the virtual front panel share: the detector's port and
// channel-count controls, Start/Stop, Close and Help, the detector search at Start (which Stop
// or Close cancel while it runs) and the 100 ms poll timer over a scan of the panel's own.
class ChannelPanel : public QDialog
{
    Q_OBJECT
public:
    QLabel *Label1;
    QGroupBox *FrameEDInfo;
    QLabel *lblComPort;
    QComboBox *cmbBoxEDComPort;
    QLabel *lblEDChannels;
    QLineEdit *TextEDChannels;
    UpDown *UpDownEDChannels;
    QPushButton *btnStartStop;
    QPushButton *btnClose;
    QPushButton *btnHelp;
    QTimer Timer1;

    virtual void StartPolling() = 0;
    // Stop: the panel idle and its poll timer stopped.
    void Stoppolling();
    // 0 idle, 1 monitoring; other values change nothing.
    virtual void FormMode(int16_t iMode) = 0;

protected:
    // The panel's texts in place; the channel-count spin at 32, stepping by 32.
    ChannelPanel(const ChannelPanelTexts &texts, QWidget *parent);

    // Activation's first steps: without any COM port the operator is told and the panel hides
    // (false); otherwise the port list shows the enumerated ports, or a loaded test's own
    // detector port, locked.
    bool ShowPorts();
    // The port list and its label, enabled only while no test is loaded and the panel is idle.
    void EnablePortList(bool idle);
    // The channel count, its label and the detector frame; locked while a test is loaded.
    void EnableChannelCount(bool enabled);
    // Start's search for the detector on the port chosen in the list, then the others (the
    // engine reports a detector it cannot find). False when none answered, or when Stop or Close
    // came while it ran; polling then does not begin and the panel is idle again.
    bool FindDetector();
    // Sets the start/stop button for the mode (0 idle, 1 monitoring).
    void SetStartStopButton(int16_t iMode);
    // Timer1 runs its first poll at once, then every 100 ms.
    void StartTimer();
    static bool TestLoaded();
    // One poll: the panel's reaction to a good scan. Returns at once while a scan still waits
    // for the detector; afterwards the next poll follows in 100 ms, after a failed scan too.
    virtual void ShowScan() = 0;
    virtual int16_t ScanChannels() const = 0;
    virtual int16_t ReplyBytes() const = 0;
    PanelScan &scan() { return m_scan; }

    void showEvent(QShowEvent *event) override;
    // The close box and Escape take Close's path, and are refused while Close is disabled.
    void reject() override;
    virtual void Form_Activate() = 0;

    void btnClose_Click();

private:
    void btnStartStop_Click();
    void btnHelp_Click();
    void Timer1_Timer();

    PanelScan m_scan;
    int32_t m_helpTopic;
    bool m_bStartCancelled = false;
    bool m_bSearching = false;
};
