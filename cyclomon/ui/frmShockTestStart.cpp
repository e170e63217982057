#include "frmShockTestStart.h"

#include "DialogControls.h"
#include "modMain.h"

#include "vb.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

frmShockTestStart::frmShockTestStart(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmShockTestStart"));
    setWindowTitle(QStringLiteral("Shock Test Enabled"));
    setModal(true);
    LabelProfileMsg
        = new QLabel(QStringLiteral("Program Shock Table Profile, and press 'OK'....."), this);
    LabelProfileMsg->setObjectName(QStringLiteral("LabelProfileMsg"));
    LabelMsg = new QLabel(this);
    LabelMsg->setObjectName(QStringLiteral("LabelMsg"));
    LabelMsg->setAlignment(Qt::AlignCenter);
    QFont bold = LabelMsg->font();
    bold.setBold(true);
    LabelMsg->setFont(bold);
    cmdBtnOK = dialogcontrols::Button(this, QStringLiteral("cmdBtnOK"), QStringLiteral("OK"));
    cmdBtnOK->setDefault(true);
    connect(cmdBtnOK, &QPushButton::clicked, this, &frmShockTestStart::cmdBtnOK_Click);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(LabelProfileMsg);
    layout->addSpacing(8);
    layout->addWidget(LabelMsg);
    layout->addSpacing(8);
    layout->addLayout(dialogcontrols::ButtonRow({ cmdBtnOK }));
}

void frmShockTestStart::ShockData()
{
    const tSetup &setup = modMain::gTestSetup;
    LabelMsg->setText(QStringLiteral("Shock Testing is Enabled for ")
        + vb::Format(setup.NumberDrops, u"#") + QStringLiteral(" Drops with\r\nData Recording for ")
        + vb::Format(setup.RecordLength, u"#") + QStringLiteral(" Seconds."));
}

void frmShockTestStart::cmdBtnOK_Click() { accept(); }
