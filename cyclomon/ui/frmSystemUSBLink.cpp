#include "frmSystemUSBLink.h"

#include "Form.h"
#include "frmSchmoo.h"

#include "FormHelpers.h"
#include "modIO_Ini.h"
#include "modMain.h"
#include "modUtils.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

frmSystemUSBLink::frmSystemUSBLink()
    : QDialog(nullptr)
    , TextReminder(new QLabel(QStringLiteral("A USB Linking configuration file has been detected. Do "
                                             "you want to continue using the USB Linking functionality?"),
          this))
    , CmdBtnYes(new QPushButton(QStringLiteral("Yes"), this))
    , CmdBtnNo(new QPushButton(QStringLiteral("No"), this))
{
    setObjectName(QStringLiteral("frmSystemUSBLink"));
    setWindowTitle(QStringLiteral("USB Link Config"));
    setModal(true);
    TextReminder->setObjectName(QStringLiteral("TextReminder"));
    TextReminder->setWordWrap(true);
    TextReminder->setTextFormat(Qt::PlainText);
    TextReminder->setMinimumWidth(340);
    CmdBtnYes->setObjectName(QStringLiteral("CmdBtnYes"));
    CmdBtnNo->setObjectName(QStringLiteral("CmdBtnNo"));
    for (QPushButton *button : { CmdBtnYes, CmdBtnNo }) {
        button->setAutoDefault(false);
        button->setDefault(false);
        button->setMinimumWidth(80);
    }
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(TextReminder);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(CmdBtnYes);
    buttons->addWidget(CmdBtnNo);
    buttons->addStretch(1);
    layout->addLayout(buttons);
    connect(CmdBtnYes, &QPushButton::clicked, this, &frmSystemUSBLink::CmdBtnYes_Click);
    connect(CmdBtnNo, &QPushButton::clicked, this, &frmSystemUSBLink::CmdBtnNo_Click);
}

void frmSystemUSBLink::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    adjustSize();
    maintenance::CenterOverMainWindow(this, Form<frmSchmoo>::loaded());
}

// Linked-detector mode comes on only when the file named a first detector: a malformed file
// must not leave the program in link mode with no detector to poll.
void frmSystemUSBLink::CmdBtnYes_Click()
{
    using namespace modMain;
    gbUSBLinkMode = false;
    giLinkedEDPorts = {};
    giLinkedEDChannels = {};
    giLinkedTotalChannels = 0;
    giLinkedEDCount = 0;
    modIO::ReadUSBLinkFile();
    if (giLinkedEDPorts[0] != 0) {
        gbUSBLinkMode = true;
    } else {
        modUtils::ShowError(1, QString(),
            QStringLiteral("The USB Linking configuration file ") + gsSettingsDir + gsUSBLinkFile
                + QStringLiteral(" does not name an event detector. USB Linking is not used."));
    }
    hide();
}

void frmSystemUSBLink::CmdBtnNo_Click()
{
    modMain::gbUSBLinkMode = false;
    hide();
}

void frmSystemUSBLink::reject() { CmdBtnNo_Click(); }
