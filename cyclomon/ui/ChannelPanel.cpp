#include "ChannelPanel.h"

#include "DialogControls.h"
#include "modIO_Ports.h"
#include "modIO_Serial.h"
#include "modMain.h"
#include "modUI.h"

#include "updown/widgets/UpDown.h"
#include "vb.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

constexpr int kFirstPollMs = 1;
constexpr int kPollMs = 100;
constexpr int16_t kProbeBytes = 4; // the reply of a 32-channel detector

} // namespace

ChannelPanel::ChannelPanel(const ChannelPanelTexts &texts, QWidget *parent)
    : QDialog(parent)
    , m_helpTopic(texts.helpTopic)
{
    setObjectName(texts.formName);
    setWindowTitle(texts.caption);
    setModal(true);

    Label1 = new QLabel(texts.intro, this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setWordWrap(true);

    const auto ports = dialogcontrols::MakePortFrame(this, QStringLiteral("cmbBoxEDComPort"));
    FrameEDInfo = ports.frame;
    lblComPort = ports.label;
    cmbBoxEDComPort = ports.list;
    cmbBoxEDComPort->setEditText(QStringLiteral("1"));
    lblEDChannels = new QLabel(texts.channelsLabel, FrameEDInfo);
    lblEDChannels->setObjectName(QStringLiteral("lblEDChannels"));
    TextEDChannels = new QLineEdit(QStringLiteral("32"), FrameEDInfo);
    TextEDChannels->setObjectName(QStringLiteral("TextEDChannels"));
    TextEDChannels->setReadOnly(true);
    TextEDChannels->setFixedWidth(48);
    UpDownEDChannels = new UpDown(FrameEDInfo);
    UpDownEDChannels->setObjectName(QStringLiteral("UpDownEDChannels"));
    UpDownEDChannels->setMin(32);
    UpDownEDChannels->setMax(texts.maxChannels);
    UpDownEDChannels->setIncrement(32);
    UpDownEDChannels->setBuddy(TextEDChannels);
    UpDownEDChannels->setValue(32);
    auto *detector = new QGridLayout(FrameEDInfo);
    detector->addWidget(lblComPort, 0, 0);
    detector->addWidget(cmbBoxEDComPort, 0, 1, 1, 2);
    detector->addWidget(lblEDChannels, 1, 0);
    detector->addWidget(TextEDChannels, 1, 1);
    detector->addWidget(UpDownEDChannels, 1, 2);

    btnStartStop = dialogcontrols::Button(this, QStringLiteral("btnStartStop"),
        QStringLiteral("Start"), QStringLiteral("Press to start channel monitoring"));
    btnClose = dialogcontrols::Button(
        this, QStringLiteral("btnClose"), QStringLiteral("Close"), QStringLiteral("Press to close"));
    btnHelp = dialogcontrols::Button(
        this, QStringLiteral("btnHelp"), QStringLiteral("?"), QStringLiteral("Press for help"));
    connect(btnStartStop, &QPushButton::clicked, this, &ChannelPanel::btnStartStop_Click);
    connect(btnClose, &QPushButton::clicked, this, &ChannelPanel::btnClose_Click);
    connect(btnHelp, &QPushButton::clicked, this, &ChannelPanel::btnHelp_Click);

    Timer1.setObjectName(QStringLiteral("Timer1"));
    Timer1.setTimerType(Qt::PreciseTimer);
    connect(&Timer1, &QTimer::timeout, this, &ChannelPanel::Timer1_Timer);
}

void ChannelPanel::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    Form_Activate();
}

void ChannelPanel::reject()
{
    if (btnClose->isEnabled())
        btnClose_Click();
}

bool ChannelPanel::TestLoaded() { return !modMain::gsSetupFile.isEmpty(); }

bool ChannelPanel::ShowPorts()
{
    if (!dialogcontrols::ListComPorts(this, cmbBoxEDComPort,
            TestLoaded() ? std::optional(modMain::gTestSetup.EventDetComPort) : std::nullopt))
        return false;
    EnablePortList(true);
    return true;
}

void ChannelPanel::EnablePortList(bool idle)
{
    const bool enabled = idle && !TestLoaded();
    lblComPort->setEnabled(enabled);
    cmbBoxEDComPort->setEnabled(enabled);
}

void ChannelPanel::EnableChannelCount(bool enabled)
{
    for (QWidget *w : { static_cast<QWidget *>(lblEDChannels),
             static_cast<QWidget *>(TextEDChannels), static_cast<QWidget *>(UpDownEDChannels),
             static_cast<QWidget *>(FrameEDInfo) })
        w->setEnabled(enabled);
}

void ChannelPanel::SetStartStopButton(int16_t iMode)
{
    const bool idle = iMode == 0;
    btnStartStop->setText(idle ? QStringLiteral("Start") : QStringLiteral("Stop"));
    btnStartStop->setToolTip(idle ? QStringLiteral("Press to start channel monitoring")
                                  : QStringLiteral("Press to stop channel monitoring"));
}

bool ChannelPanel::FindDetector()
{
    modMain::gTestSetup.EventDetComPort = dialogcontrols::PortNumber(cmbBoxEDComPort);
    modMain::gTestSetup.DemoMode = false;
    m_bStartCancelled = false;
    bool findDetector = true, findModule = false;
    int16_t expected = kProbeBytes;
    m_bSearching = true;
    bool found = modIO::okOpenComPorts(findDetector, findModule, expected);
    m_bSearching = false;
    if (m_bStartCancelled) {
        // Close came during the search: the port it may have opened since is closed too.
        if (!isVisible()) {
            int16_t index = 2;
            modIO::CloseComPort(index);
        }
        found = false;
    }
    if (!found && btnStartStop->text() != QLatin1String("Start"))
        FormMode(0);
    return found;
}

void ChannelPanel::Stoppolling()
{
    FormMode(0);
    Timer1.stop();
}

void ChannelPanel::StartTimer()
{
    Timer1.setInterval(kFirstPollMs);
    Timer1.start();
}

void ChannelPanel::btnStartStop_Click()
{
    if (btnStartStop->text() == QLatin1String("Start")) {
        StartPolling();
    } else {
        m_bStartCancelled = true;
        Stoppolling();
    }
}

// Stops polling, closes the detector's port and hides the panel.
void ChannelPanel::btnClose_Click()
{
    Timer1.stop();
    m_bStartCancelled = true;
    // A search or scan under way keeps its port until it ends, then closes it.
    if (!m_bSearching && !m_scan.Scanning()) {
        int16_t index = 2;
        modIO::CloseComPort(index);
    }
    hide();
}

void ChannelPanel::btnHelp_Click() { modUI::ShowHelpTopic(m_helpTopic); }

void ChannelPanel::Timer1_Timer()
{
    if (m_scan.Scanning())
        return;
    modMain::gTestSetup.DemoMode = false;
    const bool ok = m_scan.Scan(ScanChannels(), ReplyBytes());
    // Stop or Close while the scan waited: the panel is idle and shows nothing of it.
    if (!Timer1.isActive()) {
        if (!isVisible()) {
            int16_t index = 2;
            modIO::CloseComPort(index);
        }
        return;
    }
    if (ok)
        ShowScan();
    Timer1.setInterval(kPollMs);
}
