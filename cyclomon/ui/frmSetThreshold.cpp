#include "frmSetThreshold.h"

#include "DialogControls.h"
#include "modMain.h"

#include "ui/VbColor.h"
#include "updown/widgets/UpDown.h"
#include "vb.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr int32_t kHelpTopic = 100;
constexpr uint32_t kRed = 0x0000FF;
constexpr uint32_t kGreen = 0x00FF00;

} // namespace

frmSetThreshold::frmSetThreshold(QWidget *parent)
    : ChannelPanel(
        ChannelPanelTexts {
            .formName = QStringLiteral("frmSetThreshold"),
            .caption = QStringLiteral("Set Resistance Threshold"),
            .intro = QStringLiteral("This utility continously polls the Event Detector and "
                                    "displays the status of the selected Channel, allowing for "
                                    "easy setting of the Instrument Threshold Resistance or "
                                    "Voltage."),
            .channelsLabel = QStringLiteral("Number of Channels:"),
            .maxChannels = 1024,
            .helpTopic = kHelpTopic,
        },
        parent)
{
    LblChannelNumber = new QLabel(QStringLiteral("Event Detector Channel  Number:"), this);
    LblChannelNumber->setObjectName(QStringLiteral("LblChannelNumber"));
    TextChannelNumber = new QLineEdit(QStringLiteral("1"), this);
    TextChannelNumber->setObjectName(QStringLiteral("TextChannelNumber"));
    TextChannelNumber->setFixedWidth(48);
    UpDownChannelNumber = new UpDown(this);
    UpDownChannelNumber->setObjectName(QStringLiteral("UpDownChannelNumber"));
    UpDownChannelNumber->setMin(1);
    UpDownChannelNumber->setMax(32);
    UpDownChannelNumber->setIncrement(1);
    UpDownChannelNumber->setBuddy(TextChannelNumber);
    UpDownChannelNumber->setValue(1);
    lblChannelNumberStatus = new QLabel(QStringLiteral("Status of Channel 1:"), this);
    lblChannelNumberStatus->setObjectName(QStringLiteral("lblChannelNumberStatus"));
    lblChannelStatus = new QLabel(QStringLiteral("--"), this);
    lblChannelStatus->setObjectName(QStringLiteral("lblChannelStatus"));
    QFont font(QStringLiteral("Arial"), 14);
    font.setBold(true);
    lblChannelStatus->setFont(font);
    // Room for the longest status and channel number from the start, so the panel keeps its
    // width whatever it shows.
    int statusWidth = 0;
    for (const char *status :
        { "--", "Looking for Event Detector...", "Tripped / Open Circuit", "Set / Closed Circuit" })
        statusWidth = std::max(statusWidth,
            lblChannelStatus->fontMetrics().horizontalAdvance(QString::fromLatin1(status)));
    lblChannelStatus->setMinimumWidth(statusWidth + 2 * lblChannelStatus->margin() + 4);
    lblChannelNumberStatus->setMinimumWidth(
        lblChannelNumberStatus->fontMetrics().horizontalAdvance(QStringLiteral("Status of Channel 1024:")));
    SetStatus(QStringLiteral("--"), kRed);

    connect(UpDownChannelNumber, &UpDown::Change, this,
        &frmSetThreshold::UpDownChannelNumber_Change);
    connect(TextChannelNumber, &QLineEdit::textEdited, this,
        &frmSetThreshold::TextChannelNumber_Change);
    connect(UpDownEDChannels, &UpDown::Change, this, &frmSetThreshold::UpDownEDChannels_Change);

    auto *channel = new QHBoxLayout;
    channel->addWidget(LblChannelNumber);
    channel->addWidget(TextChannelNumber);
    channel->addWidget(UpDownChannelNumber);
    channel->addStretch();
    auto *status = new QHBoxLayout;
    status->addWidget(lblChannelNumberStatus);
    status->addWidget(lblChannelStatus, 1);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addWidget(FrameEDInfo);
    layout->addLayout(channel);
    layout->addLayout(status);
    layout->addLayout(dialogcontrols::ButtonRow({ btnStartStop, btnClose, btnHelp }));
}

void frmSetThreshold::SetStatus(const QString &text, uint32_t color)
{
    lblChannelStatus->setText(text);
    QPalette pal = lblChannelStatus->palette();
    pal.setColor(QPalette::WindowText, commonui::VbColor(color));
    lblChannelStatus->setPalette(pal);
}

// Idle; with a loaded test its detector port and channel count are shown and locked.
void frmSetThreshold::Form_Activate()
{
    FormMode(0);
    if (!ShowPorts())
        return;
    const bool testLoaded = TestLoaded();
    if (testLoaded) {
        UpDownEDChannels->setValue(modMain::gTestSetup.NumChannels);
        UpDownChannelNumber->setMax(modMain::gTestSetup.NumChannels);
        miEDChannels = modMain::gTestSetup.NumChannels;
    }
    EnableChannelCount(!testLoaded);
}

void frmSetThreshold::FormMode(int16_t iMode)
{
    if (iMode != 0 && iMode != 1)
        return;
    SetStartStopButton(iMode);
    EnablePortList(iMode == 0);
    SetStatus(QStringLiteral("--"), kRed);
    if (iMode == 0) {
        UpDownChannelNumber->setMax(UpDownEDChannels->Value());
        UpDownChannelNumber->setValue(1);
        UpDownChannelNumber_Change();
    }
}

void frmSetThreshold::StartPolling()
{
    FormMode(1);
    miEDChannels = static_cast<int16_t>(UpDownEDChannels->Value());
    SetStatus(QStringLiteral("Looking for Event Detector..."), kRed);
    if (FindDetector())
        StartTimer();
}

int16_t frmSetThreshold::ReplyBytes() const { return vb::CInt(miEDChannels / 32.0 * 4.0); }

void frmSetThreshold::ShowScan()
{
    if (scan().InEvent(miSelectedChannel))
        SetStatus(QStringLiteral("Tripped / Open Circuit"), kRed);
    else
        SetStatus(QStringLiteral("Set / Closed Circuit"), kGreen);
}

void frmSetThreshold::UpDownChannelNumber_Change()
{
    const int32_t value = UpDownChannelNumber->Value();
    TextChannelNumber->setText(QString::number(value));
    lblChannelNumberStatus->setText(
        QStringLiteral("Status of Channel ") + QString::number(value) + QLatin1Char(':'));
    miSelectedChannel = static_cast<int16_t>(value);
}

// A number typed into the box moves the spin to it, as the spin's buddy does.
void frmSetThreshold::TextChannelNumber_Change()
{
    bool ok = false;
    const int value = TextChannelNumber->text().toInt(&ok);
    if (ok && value >= UpDownChannelNumber->Min() && value <= UpDownChannelNumber->Max()) {
        UpDownChannelNumber->setValue(value);
        lblChannelNumberStatus->setText(
            QStringLiteral("Status of Channel ") + QString::number(value) + QLatin1Char(':'));
    }
    miSelectedChannel = static_cast<int16_t>(UpDownChannelNumber->Value());
}

void frmSetThreshold::UpDownEDChannels_Change()
{
    UpDownChannelNumber->setMax(UpDownEDChannels->Value());
    miEDChannels = static_cast<int16_t>(UpDownEDChannels->Value());
}
