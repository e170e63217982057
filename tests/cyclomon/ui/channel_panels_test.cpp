// The threshold-setting panel and the virtual front panel, against the simulator.
#include "InstrumentFixture.h"

#include "LedShape.h"
#include "Screenshot.h"
#include "frmSetThreshold.h"
#include "frmVirtualFrontPanel.h"

#include "ui/VbColor.h"
#include "updown/widgets/UpDown.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>

namespace {

constexpr uint32_t kRed = 0x0000FF, kGreen = 0x00FF00, kGrey = 0x808080, kLightGrey = 0xC0C0C0;

class ChannelPanels : public InstrumentFixture
{
protected:
    ChannelPanels() { modMain::gsSetupFile.clear(); }
    ~ChannelPanels() override { modMain::gsSetupFile.clear(); }

    // A stopped test of that many channels with its detector on COM3.
    void loadTest(int16_t channels)
    {
        modMain::gsSetupFile = dir.path(QStringLiteral("Board.dst"));
        modMain::gTestSetup.NumChannels = channels;
        modMain::gTestSetup.EventDetComPort = 3;
    }
    // Sets a spin as the operator does: its value one step off, then the arrow.
    static void spinTo(UpDown *spin, int32_t value)
    {
        if (value < spin->Max()) {
            spin->setValue(value + spin->Increment());
            spin->stepDown();
        } else {
            spin->setValue(value - spin->Increment());
            spin->stepUp();
        }
    }
    int polls() const { return sim.log().count(QStringLiteral("COM3 # poll ")); }
    // Lets the program run and tells whether the detector was polled meanwhile.
    bool polledWithin(int ms)
    {
        const int before = polls();
        waitFor([] { return false; }, ms);
        return polls() != before;
    }
    static uint32_t textColor(const QLabel *label)
    {
        return commonui::VbColorValue(label->palette().color(QPalette::WindowText));
    }
    static QString lamps(const frmVirtualFrontPanel &p, int from, int to)
    {
        QString colours;
        for (int ch = from; ch <= to; ++ch) {
            const uint32_t c = p.ShapeChannelLed[static_cast<std::size_t>(ch - 1)]->FillColor();
            colours += c == kRed ? 'R' : c == kGrey ? 'g' : c == kLightGrey ? '.' : '?';
        }
        return colours;
    }
};

} // namespace

TEST_F(ChannelPanels, ThresholdWithoutATestOffersEveryCount)
{
    modIO::giComPorts = { 3, 5 };
    modIO::gbComPortsFound = true;
    frmSetThreshold panel;
    panel.show();
    EXPECT_EQ(panel.windowTitle(), "Set Resistance Threshold");
    EXPECT_EQ(panel.cmbBoxEDComPort->currentText(), "3");
    EXPECT_EQ(panel.cmbBoxEDComPort->count(), 2);
    EXPECT_TRUE(panel.cmbBoxEDComPort->isEnabled());
    EXPECT_TRUE(panel.FrameEDInfo->isEnabled());
    EXPECT_EQ(panel.UpDownEDChannels->Min(), 32);
    EXPECT_EQ(panel.UpDownEDChannels->Max(), 1024);
    EXPECT_EQ(panel.UpDownEDChannels->Increment(), 32);
    spinTo(panel.UpDownEDChannels, 96);
    EXPECT_EQ(panel.TextEDChannels->text(), "96");
    EXPECT_EQ(panel.miEDChannels, 96);
    EXPECT_EQ(panel.UpDownChannelNumber->Max(), 96);
    spinTo(panel.UpDownChannelNumber, 96);
    EXPECT_EQ(panel.lblChannelNumberStatus->text(), "Status of Channel 96:");
    EXPECT_EQ(panel.miSelectedChannel, 96);
    EXPECT_EQ(panel.lblChannelStatus->text(), "--");
    EXPECT_EQ(textColor(panel.lblChannelStatus), kRed);

    // The panel is as wide as its longest status and channel number need from the start.
    QApplication::processEvents();
    const int width = panel.width();
    spinTo(panel.UpDownEDChannels, 1024);
    spinTo(panel.UpDownChannelNumber, 1024);
    for (const char *status : { "Looking for Event Detector...", "Tripped / Open Circuit",
             "Set / Closed Circuit" }) {
        panel.lblChannelStatus->setText(status);
        QApplication::processEvents();
        EXPECT_EQ(panel.width(), width) << status;
        Screenshot(panel, QStringLiteral("threshold_%1").arg(QString::fromLatin1(status).left(3)));
    }
    EXPECT_EQ(panel.lblChannelNumberStatus->text(), "Status of Channel 1024:");
    EXPECT_EQ(panel.width(), width);
}

TEST_F(ChannelPanels, ThresholdFollowsAChannelThatOpensAndCloses)
{
    startInstruments("detector COM3 channels 256\nCOM3 poll 5-7 open 200\n");
    loadTest(256);
    frmSetThreshold panel;
    panel.show();
    EXPECT_EQ(panel.cmbBoxEDComPort->currentText(), "3");
    EXPECT_FALSE(panel.cmbBoxEDComPort->isEnabled());
    EXPECT_EQ(panel.TextEDChannels->text(), "256");
    EXPECT_FALSE(panel.UpDownEDChannels->isEnabled());
    EXPECT_EQ(panel.UpDownChannelNumber->Max(), 256);
    spinTo(panel.UpDownChannelNumber, 200);
    EXPECT_EQ(panel.lblChannelNumberStatus->text(), "Status of Channel 200:");

    panel.btnStartStop->click(); // the search: a probe, the reset and its 1 s
    EXPECT_EQ(panel.btnStartStop->text(), "Stop");
    ASSERT_TRUE(waitFor([&] { return panel.lblChannelStatus->text() == "Tripped / Open Circuit"; }));
    EXPECT_EQ(textColor(panel.lblChannelStatus), kRed);
    ASSERT_TRUE(waitFor([&] { return panel.lblChannelStatus->text() == "Set / Closed Circuit"; }));
    EXPECT_EQ(textColor(panel.lblChannelStatus), kGreen);
    EXPECT_EQ(panel.Timer1.interval(), 100);

    panel.btnStartStop->click();
    EXPECT_EQ(panel.btnStartStop->text(), "Start");
    EXPECT_EQ(panel.lblChannelStatus->text(), "--");
    EXPECT_EQ(panel.lblChannelNumberStatus->text(), "Status of Channel 1:");
    EXPECT_FALSE(panel.cmbBoxEDComPort->isEnabled()); // the test's port stays locked
    EXPECT_FALSE(polledWithin(300));
    EXPECT_EQ(modMain::gTestSetup.NumChannels, 256);
    EXPECT_TRUE(boxes.boxes().isEmpty());
    // Every scan asked for the test's 32 bytes: a shorter reply would be another channel's bit.
    EXPECT_TRUE(sim.log().contains(QStringLiteral("COM3 # poll 7 (F9)")));
}

namespace {

class CancelledStart : public ChannelPanels, public ::testing::WithParamInterface<const char *>
{
};

} // namespace

// Stop or Close while the detector search runs: the search ends, and no poll follows it.
TEST_P(CancelledStart, DuringTheProbes)
{
    startInstruments("detector COM3 channels 32\n");
    frmSetThreshold panel;
    panel.show();
    QPushButton *button = GetParam() == std::string("Stop") ? panel.btnStartStop : panel.btnClose;
    clickSoon(button, 300);
    panel.btnStartStop->click();
    EXPECT_FALSE(panel.Timer1.isActive());
    EXPECT_EQ(panel.btnStartStop->text(), "Start");
    EXPECT_EQ(polls(), 2); // the probe and the reset
    EXPECT_FALSE(polledWithin(400));
    EXPECT_TRUE(boxes.boxes().isEmpty());
    EXPECT_EQ(comm(2).PortOpen(), GetParam() == std::string("Stop"));
    EXPECT_EQ(panel.isVisible(), GetParam() == std::string("Stop"));
}

INSTANTIATE_TEST_SUITE_P(ChannelPanels, CancelledStart, ::testing::Values("Stop", "Close"),
    [](const ::testing::TestParamInfo<const char *> &info) { return std::string(info.param); });

TEST_F(ChannelPanels, ThresholdSetAboveTheDetectorsChannels)
{
    startInstruments("detector COM3 channels 32\n");
    frmSetThreshold panel;
    panel.show();
    spinTo(panel.UpDownEDChannels, 256);
    bool activeWhileTold = true;
    // The operator presses Stop as soon as the failure message is gone.
    boxes.whileUp = [&](const services::MessageBox &) {
        activeWhileTold = panel.Timer1.isActive();
        QTimer::singleShot(0, panel.btnStartStop, [&] { panel.btnStartStop->click(); });
    };
    panel.btnStartStop->click();
    ASSERT_TRUE(waitFor([&] { return !boxes.boxes().isEmpty(); }, 15000));
    EXPECT_EQ(boxes.texts(),
        QStringList { "ERROR: Event Detector-to-Computer Communication Failure\r"
                      "Time-out with 4 of the required 32 bytes received." });
    EXPECT_TRUE(activeWhileTold);
    waitFor([] { return false; }, 50);
    EXPECT_EQ(panel.Timer1.interval(), 100); // not 1 ms: the next scan waits its turn
    EXPECT_FALSE(panel.Timer1.isActive());
    EXPECT_EQ(panel.btnStartStop->text(), "Start");
    EXPECT_FALSE(polledWithin(400));
}

namespace {

class FrontPanelLayout : public ChannelPanels, public ::testing::WithParamInterface<int>
{
};

} // namespace

TEST_P(FrontPanelLayout, LampsAndLabelsForTheChannelCount)
{
    modIO::giComPorts = { 3 };
    modIO::gbComPortsFound = true;
    frmVirtualFrontPanel panel;
    panel.show();
    EXPECT_EQ(modMain::gTestSetup.NumChannels, 32); // every showing starts at 32
    panel.ShapeChannelLed[4]->setFillColor(kRed);
    const int n = GetParam();
    if (n != 32)
        spinTo(panel.UpDownEDChannels, n);
    else
        panel.btnReset->click();
    EXPECT_EQ(modMain::gTestSetup.NumChannels, n);
    EXPECT_EQ(lamps(panel, 1, 128), QString(n, 'g') + QString(128 - n, '.'));
    for (int element = 1; element <= 16; ++element)
        EXPECT_EQ(panel.LabelChannels[static_cast<std::size_t>(element)]->isEnabled(),
            element <= n / 8)
            << element;
}

INSTANTIATE_TEST_SUITE_P(ChannelPanels, FrontPanelLayout, ::testing::Values(32, 64, 96, 128));

TEST_F(ChannelPanels, FrontPanelLabelsNameEachRowsChannels)
{
    frmVirtualFrontPanel panel;
    QStringList captions;
    for (int element = 1; element <= 16; ++element)
        captions.append(panel.LabelChannels[static_cast<std::size_t>(element)]->text());
    EXPECT_EQ(captions,
        (QStringList { "1:", ":16", "17:", ":32", "33:", ":48", "49:", ":64", "65:", ":80", "81:",
            ":96", "97:", ":112", "113:", ":128" }));
}

TEST_F(ChannelPanels, FrontPanelLatchesAnEventUntilReset)
{
    startInstruments("detector COM3 channels 64\nCOM3 poll 4 open 17 40\n");
    frmVirtualFrontPanel panel;
    panel.show();
    EXPECT_EQ(panel.TextStatus->text(), "System Idle...");
    spinTo(panel.UpDownEDChannels, 64);
    panel.btnStartStop->click();
    EXPECT_EQ(panel.TextStatus->text(), "Channel Monitoring in Progress...");
    EXPECT_FALSE(panel.btnReset->isEnabled());
    EXPECT_FALSE(panel.btnClose->isEnabled());
    EXPECT_FALSE(panel.UpDownEDChannels->isEnabled());
    ASSERT_TRUE(waitFor([&] { return polls() >= 7; }));
    const QString seen = QString(16, 'g') + 'R' + QString(22, 'g') + 'R' + QString(24, 'g');
    EXPECT_EQ(lamps(panel, 1, 64), seen);

    panel.btnStartStop->click();
    EXPECT_EQ(panel.TextStatus->text(), "System Idle...");
    EXPECT_EQ(lamps(panel, 1, 64), seen); // red survives Stop
    panel.btnReset->click();
    EXPECT_EQ(lamps(panel, 1, 128), QString(64, 'g') + QString(64, '.'));
    EXPECT_TRUE(boxes.boxes().isEmpty());
}

// A test of more channels than the panel's 128 lamps keeps its count; the panel shows its first
// 128 channels and touches none of the test's counts, nor an actuator module's output.
TEST_F(ChannelPanels, FrontPanelWithALoadedTestOf256Channels)
{
    startInstruments("detector COM3 channels 256\nCOM3 poll 3- open 100 130\n");
    loadTest(256);
    modMain::gTestSetup.UseTempMod = 3;
    modMain::glngChanSummary.ReDim(1, 5, 1, 256);
    frmVirtualFrontPanel panel;
    panel.show();
    EXPECT_EQ(panel.TextEDChannels->text(), "256");
    EXPECT_FALSE(panel.UpDownEDChannels->isEnabled());
    EXPECT_EQ(lamps(panel, 1, 128), QString(128, 'g'));
    panel.btnStartStop->click();
    EXPECT_FALSE(panel.UpDownEDChannels->isEnabled());
    ASSERT_TRUE(waitFor([&] { return lamps(panel, 100, 100) == "R"; }));
    panel.btnStartStop->click();
    EXPECT_EQ(modMain::gTestSetup.NumChannels, 256);
    EXPECT_EQ(modMain::glngChanSummary(1, 100), 0);
    EXPECT_EQ(modMain::glngChanSummary(1, 130), 0);
    EXPECT_TRUE(boxes.boxes().isEmpty());
    EXPECT_FALSE(sim.log().contains(QStringLiteral("COM3 # poll 3 (C0)")));
}

// Start on a port without a detector, in demo mode left by a test: the search runs on the port
// chosen in the list, the operator is told, and the panel is idle again with its list open.
TEST_F(ChannelPanels, AStartThatFindsNoDetectorLeavesEitherPanelIdle)
{
    startInstruments("droptester COM6\n");
    frmSetThreshold threshold;
    frmVirtualFrontPanel front;
    const struct
    {
        ChannelPanel *panel;
        std::function<QString()> status;
        const char *idle;
    } panels[] = {
        { &threshold, [&] { return threshold.lblChannelStatus->text(); }, "--" },
        { &front, [&] { return front.TextStatus->text(); }, "System Idle..." },
    };
    for (const auto &p : panels) {
        boxes.clear();
        modMain::gTestSetup.EventDetComPort = 0;
        modMain::gTestSetup.DemoMode = true;
        p.panel->show();
        p.panel->cmbBoxEDComPort->setCurrentText("6");
        p.panel->btnStartStop->click();
        const QString who = p.panel->objectName();
        EXPECT_EQ(modMain::gTestSetup.EventDetComPort, 6) << who.toStdString();
        EXPECT_FALSE(modMain::gTestSetup.DemoMode) << who.toStdString();
        ASSERT_EQ(boxes.texts().size(), 1) << who.toStdString();
        EXPECT_TRUE(boxes.texts()[0].startsWith("Problems with COM Port Linkages"));
        EXPECT_EQ(p.panel->btnStartStop->text(), "Start") << who.toStdString();
        EXPECT_FALSE(p.panel->Timer1.isActive()) << who.toStdString();
        EXPECT_TRUE(p.panel->cmbBoxEDComPort->isEnabled()) << who.toStdString();
        EXPECT_EQ(p.status(), p.idle) << who.toStdString();
        p.panel->btnClose->click();
    }
}

TEST_F(ChannelPanels, NoComPortsAtProgramStart)
{
    modIO::gbComPortsFound = false;
    frmVirtualFrontPanel panel;
    panel.show();
    waitFor([&] { return !panel.isVisible(); }, 1000);
    EXPECT_EQ(boxes.texts(), QStringList { "No Com ports detected on this computer." });
}
