#include "frmDurascopeOptions.h"

#include "DurascopeControls.h"
#include "modDurascope.h"
#include "modDurascope_Main.h"

#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

QRadioButton *option(QWidget *parent, const char *name, const QString &text)
{
    auto *b = new QRadioButton(text, parent);
    b->setObjectName(QLatin1String(name));
    return b;
}

QGroupBox *frame(QWidget *parent, const char *name, const QString &title,
    std::initializer_list<QRadioButton *> buttons)
{
    auto *box = new QGroupBox(title, parent);
    box->setObjectName(QLatin1String(name));
    auto *layout = new QVBoxLayout(box);
    for (QRadioButton *b : buttons) {
        b->setParent(box);
        layout->addWidget(b);
    }
    return box;
}

} // namespace

frmDurascopeOptions::frmDurascopeOptions(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("frmDurascopeOptions"));
    setWindowTitle(QStringLiteral("Durascope Options"));
    setModal(true);
    btnN50 = option(this, "btnN50", QStringLiteral("N50"));
    btnN63 = option(this, "btnN63", QStringLiteral("N63"));
    btnUnadjustedFraction
        = option(this, "btnUnadjustedFraction", QStringLiteral("Unadjusted (j/n)"));
    btnMeanFraction = option(this, "btnMeanFraction", QStringLiteral("Mean (j/(n+1))"));
    btnMedianFraction = option(this, "btnMedianFraction", QStringLiteral("Median (j-0.3)/(n+0.4)"));
    btn90Percent = option(this, "btn90Percent", QStringLiteral("90%"));
    btn95Percent = option(this, "btn95Percent", QStringLiteral("95%"));
    CmdBtnOK = new QPushButton(QStringLiteral("OK"), this);
    CmdBtnOK->setObjectName(QStringLiteral("CmdBtnOK"));
    CmdBtnOK->setDefault(true);
    btnHelp = new QPushButton(QStringLiteral("?"), this);
    btnHelp->setObjectName(QStringLiteral("btnHelp"));
    btnHelp->setToolTip(QStringLiteral("Press for help"));
    btnHelp->setFixedWidth(30);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(frame(this, "Frame1",
        QStringLiteral("Select Weibull shape parameter for analysis"), { btnN50, btnN63 }));
    layout->addWidget(frame(this, "Frame2",
        QStringLiteral("Select Weibull failure fraction calculation for analysis"),
        { btnUnadjustedFraction, btnMeanFraction, btnMedianFraction }));
    layout->addWidget(
        frame(this, "Frame3", QStringLiteral("Select Weibull confidence level for analysis"),
            { btn90Percent, btn95Percent }));
    layout->addLayout(durascope_controls::ButtonRow({ CmdBtnOK, btnHelp }));
    setFixedSize(360, 330);

    connect(CmdBtnOK, &QPushButton::clicked, this, &frmDurascopeOptions::CmdBtnOK_Click);
    connect(btnHelp, &QPushButton::clicked, this, &frmDurascopeOptions::btnHelp_Click);
}

void frmDurascopeOptions::showEvent(QShowEvent *event)
{
    Form_Activate();
    QDialog::showEvent(event);
}

void frmDurascopeOptions::Form_Activate()
{
    using modDurascope::giOptions;
    (giOptions[0] != 0 ? btnN63 : btnN50)->setChecked(true);
    // A fraction outside 0 to 2 (from a hand-edited file) selects none of the three.
    btnUnadjustedFraction->setAutoExclusive(false);
    btnMeanFraction->setAutoExclusive(false);
    btnMedianFraction->setAutoExclusive(false);
    btnUnadjustedFraction->setChecked(giOptions[1] == 0);
    btnMeanFraction->setChecked(giOptions[1] == 1);
    btnMedianFraction->setChecked(giOptions[1] == 2);
    btnUnadjustedFraction->setAutoExclusive(true);
    btnMeanFraction->setAutoExclusive(true);
    btnMedianFraction->setAutoExclusive(true);
    (giOptions[2] != 0 ? btn95Percent : btn90Percent)->setChecked(true);
}

void frmDurascopeOptions::CmdBtnOK_Click()
{
    using modDurascope::giOptions;
    giOptions[0] = btnN50->isChecked() ? 0 : 1;
    if (btnUnadjustedFraction->isChecked())
        giOptions[1] = 0;
    else if (btnMeanFraction->isChecked())
        giOptions[1] = 1;
    else if (btnMedianFraction->isChecked())
        giOptions[1] = 2;
    giOptions[2] = btn90Percent->isChecked() ? 0 : 1;
    accept();
}

void frmDurascopeOptions::btnHelp_Click() { modDurascope::ShowHelp(HelpContextID); }
