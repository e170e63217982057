#include "frmTestShockTester.h"

#include "DialogControls.h"
#include "frmPeripherals.h"
#include "modIO_Shock.h"
#include "modMain.h"
#include "modUI.h"

#include "VbError.h"
#include "vb.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int32_t kHelpTopic = 460;

} // namespace

frmTestShockTester::frmTestShockTester(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmTestShockTester"));
    setWindowTitle(QStringLiteral("Lansmont Shock Table Test"));
    setModal(true);

    FrameShockCommands = new QGroupBox(QStringLiteral("Shock Table Commands"), this);
    FrameShockCommands->setObjectName(QStringLiteral("FrameShockCommands"));
    CmdBtnTableCmd_0 = dialogcontrols::Button(
        FrameShockCommands, QStringLiteral("CmdBtnTableCmd_0"), QStringLiteral("Raise Table"));
    CmdBtnTableCmd_1 = dialogcontrols::Button(
        FrameShockCommands, QStringLiteral("CmdBtnTableCmd_1"), QStringLiteral("Drop Table"));
    auto *commands = new QHBoxLayout(FrameShockCommands);
    commands->addWidget(CmdBtnTableCmd_0);
    commands->addWidget(CmdBtnTableCmd_1);

    const auto ports = dialogcontrols::MakePortFrame(this, QStringLiteral("cmbBoxShockComPort"));
    FrameEDInfo = ports.frame;
    lblComPort = ports.label;
    cmbBoxShockComPort = ports.list;
    auto *port = new QHBoxLayout(FrameEDInfo);
    port->addWidget(lblComPort);
    port->addWidget(cmbBoxShockComPort);

    LabelMsg = new QLabel(this);
    LabelMsg->setObjectName(QStringLiteral("LabelMsg"));
    LabelMsg->setAlignment(Qt::AlignCenter);
    LabelMsg->setMinimumWidth(320);
    LabelMsg->setWordWrap(true);

    cmdBtnExit = dialogcontrols::Button(this, QStringLiteral("cmdBtnExit"), QStringLiteral("Exit"));
    CmdBtnHelp = dialogcontrols::Button(
        this, QStringLiteral("CmdBtnHelp"), QStringLiteral("?"), QStringLiteral("Press for help"));

    connect(CmdBtnTableCmd_0, &QPushButton::clicked, this, [this] { CmdBtnTableCmd_Click(0); });
    connect(CmdBtnTableCmd_1, &QPushButton::clicked, this, [this] { CmdBtnTableCmd_Click(1); });
    connect(cmdBtnExit, &QPushButton::clicked, this, &frmTestShockTester::cmdBtnExit_Click);
    connect(CmdBtnHelp, &QPushButton::clicked, this, &frmTestShockTester::CmdBtnHelp_Click);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(FrameShockCommands);
    layout->addWidget(FrameEDInfo);
    layout->addWidget(LabelMsg);
    layout->addLayout(dialogcontrols::ButtonRow({ cmdBtnExit, CmdBtnHelp }));
}

void frmTestShockTester::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    Form_Activate();
}

void frmTestShockTester::reject()
{
    if (cmdBtnExit->isEnabled())
        cmdBtnExit_Click();
}

// Lists the ports; a loaded test's own port is shown and locked.
void frmTestShockTester::Form_Activate()
{
    const bool testLoaded = !modMain::gsSetupFile.isEmpty();
    if (!dialogcontrols::ListComPorts(this, cmbBoxShockComPort,
            testLoaded ? std::optional(modMain::gTestSetup.ShockComPort) : std::nullopt))
        return;
    cmbBoxShockComPort->setEnabled(!testLoaded);
    lblComPort->setEnabled(!testLoaded);
    LabelMsg->clear();
}

// Sends one command (0 raise, 1 drop) on the table's port and shows how the table answered.
void frmTestShockTester::CmdBtnTableCmd_Click(int16_t Index)
{
    LabelMsg->clear();
    const bool portListEnabled = cmbBoxShockComPort->isEnabled();
    if (portListEnabled)
        modMain::gTestSetup.ShockComPort = dialogcontrols::PortNumber(cmbBoxShockComPort);
    EnableControls(false, false);
    LabelMsg->setText(QStringLiteral("Command sent, awaiting reply..."));
    QApplication::setOverrideCursor(Qt::WaitCursor);

    int16_t port = modMain::gTestSetup.ShockComPort;
    bool opened = false;
    try {
        modIO::OpenShockComPort(port);
        opened = true;
    } catch (const std::exception &e) {
        vb::SetErrFrom(e);
        LabelMsg->setText(QStringLiteral("COM") + QString::number(port)
            + QStringLiteral(" could not be opened: ") + vb::Err().description);
    }
    if (opened) {
        int16_t command = Index;
        bool succeeded = false;
        modIO::LansmontDropTester(command, succeeded);
        modIO::CloseShockComPort(port);
    }

    EnableControls(true, portListEnabled);
    QApplication::restoreOverrideCursor();
}

void frmTestShockTester::EnableControls(bool enabled, bool portListEnabled)
{
    for (QWidget *w : { static_cast<QWidget *>(FrameShockCommands),
             static_cast<QWidget *>(FrameEDInfo), static_cast<QWidget *>(CmdBtnTableCmd_0),
             static_cast<QWidget *>(CmdBtnTableCmd_1), static_cast<QWidget *>(cmdBtnExit),
             static_cast<QWidget *>(CmdBtnHelp) })
        w->setEnabled(enabled);
    cmbBoxShockComPort->setEnabled(enabled && portListEnabled);
    lblComPort->setEnabled(enabled && portListEnabled);
}

// Closes the table's port when it is open, and the dialog.
void frmTestShockTester::cmdBtnExit_Click()
{
    platform::MSComm &com = frmPeripherals::instance().MSComm(1);
    if (com.PortOpen())
        com.setPortOpen(false);
    hide();
}

void frmTestShockTester::CmdBtnHelp_Click()
{
    modUI::ShowHelpTopic(kHelpTopic);
}
