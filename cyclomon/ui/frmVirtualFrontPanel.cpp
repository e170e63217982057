#include "frmVirtualFrontPanel.h"

#include "DialogControls.h"
#include "LedShape.h"
#include "modMain.h"

#include "ui/VbColor.h"
#include "updown/widgets/UpDown.h"
#include "vb.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int32_t kHelpTopic = 480;
constexpr int kLamps = 128;
constexpr uint32_t kGrey = 0x808080;
constexpr uint32_t kRed = 0x0000FF;
constexpr uint32_t kLightGrey = 0xC0C0C0;

} // namespace

frmVirtualFrontPanel::frmVirtualFrontPanel(QWidget *parent)
    : ChannelPanel(
        ChannelPanelTexts {
            .formName = QStringLiteral("frmVirtualFrontPanel"),
            .caption = QStringLiteral("Virtual Front Panel"),
            .intro = QStringLiteral("This utility continously polls the Event Detector and "
                                    "displays the status of all Channels as virtual LED's in "
                                    "real time."),
            .channelsLabel = QStringLiteral("Number of ED Channels:"),
            .maxChannels = kLamps,
            .helpTopic = kHelpTopic,
        },
        parent)
{
    connect(UpDownEDChannels, &UpDown::Change, this,
        &frmVirtualFrontPanel::UpDownEDChannels_Change);

    // Eight rows of sixteen lamps, the rows in pairs (1-32, 33-64, 65-96, 97-128), each row
    // between the labels of its first and last channel.
    auto *lamps = new QGridLayout;
    lamps->setHorizontalSpacing(4);
    lamps->setVerticalSpacing(4);
    LabelChannels[0] = nullptr;
    for (int row = 0; row < 8; ++row) {
        const int gridRow = row + row / 2; // a blank grid row after each pair
        for (int side = 0; side < 2; ++side) {
            const int element = 2 * row + side + 1;
            const int channel = side == 0 ? 16 * row + 1 : 16 * row + 16;
            auto *label = new QLabel(side == 0 ? QString::number(channel) + QLatin1Char(':')
                                               : QLatin1Char(':') + QString::number(channel),
                this);
            label->setObjectName(QStringLiteral("LabelChannels_%1").arg(element));
            label->setAlignment(side == 0 ? Qt::AlignRight | Qt::AlignVCenter
                                          : Qt::AlignLeft | Qt::AlignVCenter);
            label->setMinimumWidth(32);
            LabelChannels[static_cast<std::size_t>(element)] = label;
            lamps->addWidget(label, gridRow, side == 0 ? 0 : 17);
        }
        for (int col = 0; col < 16; ++col) {
            const int i = 16 * row + col;
            auto *led = new LedShape(this);
            led->setObjectName(QStringLiteral("ShapeChannelLed_%1").arg(i));
            led->setToolTip(QString::number(i + 1));
            ShapeChannelLed[static_cast<std::size_t>(i)] = led;
            lamps->addWidget(led, gridRow, col + 1);
        }
    }
    for (int pairGap = 2; pairGap < 11; pairGap += 3)
        lamps->setRowMinimumHeight(pairGap, 10);

    TextStatus = new QLineEdit(this);
    TextStatus->setObjectName(QStringLiteral("TextStatus"));
    TextStatus->setReadOnly(true);
    commonui::SetBackColor(TextStatus, 0xC0FFFF); // light yellow
    btnReset = dialogcontrols::Button(this, QStringLiteral("btnReset"), QStringLiteral("Reset"),
        QStringLiteral("Press to Reset LED's..."));
    connect(btnReset, &QPushButton::clicked, this, &frmVirtualFrontPanel::btnReset_Click);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addWidget(FrameEDInfo);
    layout->addLayout(lamps);
    layout->addWidget(TextStatus);
    layout->addLayout(dialogcontrols::ButtonRow({ btnStartStop, btnReset, btnClose, btnHelp }));
}

int16_t frmVirtualFrontPanel::LampChannels()
{
    return std::clamp<int16_t>(modMain::gTestSetup.NumChannels, 0, kLamps);
}

// Idle; with a loaded test its detector port and channel count are shown and locked, else the
// count starts at 32.
void frmVirtualFrontPanel::Form_Activate()
{
    FormMode(0);
    if (!ShowPorts())
        return;
    const bool testLoaded = TestLoaded();
    if (testLoaded) {
        UpDownEDChannels->setValue(modMain::gTestSetup.NumChannels);
        TextEDChannels->setText(QString::number(modMain::gTestSetup.NumChannels));
    } else {
        UpDownEDChannels->setValue(32);
        modMain::gTestSetup.NumChannels = 32;
    }
    EnableChannelCount(!testLoaded);
    SetLedLayout();
}

void frmVirtualFrontPanel::SetLedLayout()
{
    const int channels = LampChannels();
    for (int i = 1; i <= kLamps; ++i)
        ShapeChannelLed[static_cast<std::size_t>(i - 1)]->setFillColor(
            i > channels ? kLightGrey : kGrey);
    for (int element = 1; element <= 16; ++element)
        LabelChannels[static_cast<std::size_t>(element)]->setEnabled(element <= channels / 8);
}

void frmVirtualFrontPanel::FormMode(int16_t iMode)
{
    if (iMode != 0 && iMode != 1)
        return;
    const bool idle = iMode == 0;
    SetStartStopButton(iMode);
    for (QWidget *w : { static_cast<QWidget *>(btnClose), static_cast<QWidget *>(btnHelp),
             static_cast<QWidget *>(btnReset) })
        w->setEnabled(idle);
    EnablePortList(idle);
    EnableChannelCount(idle && !TestLoaded());
    if (idle)
        TextStatus->setText(QStringLiteral("System Idle..."));
}

void frmVirtualFrontPanel::StartPolling()
{
    FormMode(1);
    if (!TestLoaded())
        modMain::gTestSetup.NumChannels = static_cast<int16_t>(UpDownEDChannels->Value());
    TextStatus->setText(QStringLiteral("Looking for Event Detector..."));
    if (FindDetector()) {
        TextStatus->setText(QStringLiteral("Channel Monitoring in Progress..."));
        StartTimer();
    }
}

int16_t frmVirtualFrontPanel::ReplyBytes() const { return vb::CInt(LampChannels() / 8.0); }

// Channels seen in event turn red; the others keep their colour, so red stays red.
void frmVirtualFrontPanel::ShowScan()
{
    const int16_t channels = LampChannels();
    for (int16_t ch = 1; ch <= channels; ++ch)
        if (scan().InEvent(ch))
            ShapeChannelLed[static_cast<std::size_t>(ch - 1)]->setFillColor(kRed);
}

void frmVirtualFrontPanel::btnReset_Click()
{
    const int channels = LampChannels();
    for (int i = 0; i < channels; ++i)
        ShapeChannelLed[static_cast<std::size_t>(i)]->setFillColor(kGrey);
}

void frmVirtualFrontPanel::UpDownEDChannels_Change()
{
    if (TestLoaded())
        return;
    modMain::gTestSetup.NumChannels = static_cast<int16_t>(UpDownEDChannels->Value());
    SetLedLayout();
}
