#include "frmDurascopeFirstCycFailures.h"

#include "DurascopeControls.h"
#include "modDurascope.h"
#include "modDurascope_Main.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

frmDurascopeFirstCycFailures::frmDurascopeFirstCycFailures(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("frmDurascopeFirstCycFailures"));
    setWindowTitle(QStringLiteral("First Cycle Data Events Found"));
    setModal(true);
    QFont arial(QStringLiteral("Arial"), 9);
    setFont(arial);
    LblCycleType
        = new QLabel(QStringLiteral("The following channels have first data-cycle events:"), this);
    LblCycleType->setObjectName(QStringLiteral("LblCycleType"));
    txtBox1 = new QLineEdit(QStringLiteral("Text1"), this);
    txtBox1->setObjectName(QStringLiteral("txtBox1"));
    txtBox1->setReadOnly(true);
    Label1 = new QLabel(QStringLiteral(" Would you like to ignore these events?"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    cmdBtnYes = new QPushButton(QStringLiteral("Yes"), this);
    cmdBtnYes->setObjectName(QStringLiteral("cmdBtnYes"));
    cmdBtnYes->setToolTip(QStringLiteral("Press to accept changes"));
    cmdBtnNo = new QPushButton(QStringLiteral("No"), this);
    cmdBtnNo->setObjectName(QStringLiteral("cmdBtnNo"));
    cmdBtnNo->setToolTip(QStringLiteral("Press to cancel changes"));
    btnHelp = new QPushButton(QStringLiteral("?"), this);
    btnHelp->setObjectName(QStringLiteral("btnHelp"));
    btnHelp->setToolTip(QStringLiteral("Press for help"));
    btnHelp->setFixedWidth(30);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(LblCycleType);
    layout->addWidget(txtBox1);
    layout->addWidget(Label1);
    layout->addLayout(durascope_controls::ButtonRow({ cmdBtnYes, cmdBtnNo, btnHelp }));
    setFixedSize(420, 150);

    connect(cmdBtnYes, &QPushButton::clicked, this, &frmDurascopeFirstCycFailures::cmdBtnYes_Click);
    connect(cmdBtnNo, &QPushButton::clicked, this, &frmDurascopeFirstCycFailures::cmdBtnNo_Click);
    connect(btnHelp, &QPushButton::clicked, this, &frmDurascopeFirstCycFailures::btnHelp_Click);
}

void frmDurascopeFirstCycFailures::UpdateData(const std::array<bool, 1025> &bChannels)
{
    QString sText;
    for (int i = 1; i <= 1024; ++i) {
        if (bChannels[i])
            sText += QLatin1Char(' ') + QString::number(i);
    }
    txtBox1->setText(sText);
}

void frmDurascopeFirstCycFailures::UpdateCycleMsg(bool bDataCycles)
{
    if (bDataCycles) {
        setWindowTitle(QStringLiteral("First Data Cycle Events Found"));
        LblCycleType->setText(
            QStringLiteral("The following channels have first data-cycle events:"));
    } else {
        setWindowTitle(QStringLiteral("First Temp. or Mech. Cycle Events Found"));
        LblCycleType->setText(
            QStringLiteral("The following channels have first temp./mech.-cycle events:"));
    }
}

void frmDurascopeFirstCycFailures::cmdBtnYes_Click()
{
    modDurascope::SetIgnoreFirstCycle(true);
    hide();
}

void frmDurascopeFirstCycFailures::cmdBtnNo_Click()
{
    modDurascope::SetIgnoreFirstCycle(false);
    hide();
}

void frmDurascopeFirstCycFailures::btnHelp_Click() { modDurascope::ShowHelp(HelpContextID); }

void frmDurascopeFirstCycFailures::reject()
{
    // The close box and Escape answer No: the analysis stops rather than drop failures unasked.
    cmdBtnNo_Click();
}
