#include "frmTerminationCycle.h"

#include "modUI.h"

#include "modMain.h"
#include "modTest.h"

#include "VbError.h"
#include "modUtils.h"
#include "updown/widgets/UpDown.h"
#include "vb.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

frmTerminationCycle::frmTerminationCycle()
    : QDialog(nullptr)
    , lblText(new QLabel(this))
    , txtTermCycle(new QLineEdit(this))
    , UpDownTermCycle(new UpDown(this))
    , cmdBtnOK(new QPushButton(QStringLiteral("OK"), this))
    , cmdBtnCancel(new QPushButton(QStringLiteral("Cancel"), this))
    , btnHelp(new QPushButton(QStringLiteral("?"), this))
{
    setObjectName(QStringLiteral("frmTerminationCycle"));
    setWindowTitle(QStringLiteral("Select Termination Cycle"));
    setModal(false);
    lblText->setObjectName(QStringLiteral("lblText"));
    lblText->setText(QStringLiteral(
        "Enter the data cycle number after which testing will stop.  Note that the test will only "
        "stop at the end of a cycle to ensure integrity of the test data."));
    lblText->setWordWrap(true);
    lblText->setMinimumWidth(320);
    txtTermCycle->setObjectName(QStringLiteral("txtTermCycle"));
    txtTermCycle->setToolTip(QStringLiteral("Ending cycle number"));
    txtTermCycle->setMaximumWidth(110);
    txtTermCycle->installEventFilter(this);
    UpDownTermCycle->setObjectName(QStringLiteral("UpDownTermCycle"));
    UpDownTermCycle->setBuddy(txtTermCycle);
    UpDownTermCycle->setFixedHeight(txtTermCycle->sizeHint().height());
    cmdBtnOK->setObjectName(QStringLiteral("cmdBtnOK"));
    cmdBtnOK->setToolTip(QStringLiteral("Press to accept changes"));
    cmdBtnOK->setAutoDefault(false);
    cmdBtnCancel->setObjectName(QStringLiteral("cmdBtnCancel"));
    cmdBtnCancel->setToolTip(QStringLiteral("Press to cancel changes"));
    btnHelp->setObjectName(QStringLiteral("btnHelp"));
    btnHelp->setToolTip(QStringLiteral("Press for help"));
    btnHelp->setAutoDefault(false);
    btnHelp->setFixedWidth(30);

    auto *layout = new QGridLayout(this);
    layout->addWidget(lblText, 0, 0, 1, 2);
    auto *entry = new QHBoxLayout;
    entry->setSpacing(0);
    entry->addStretch(1);
    entry->addWidget(txtTermCycle);
    entry->addWidget(UpDownTermCycle);
    entry->addStretch(1);
    layout->addLayout(entry, 1, 0, 1, 2);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdBtnOK);
    buttons->addWidget(cmdBtnCancel);
    buttons->addWidget(btnHelp);
    buttons->addStretch(1);
    layout->addLayout(buttons, 2, 0, 1, 2);

    connect(cmdBtnOK, &QPushButton::clicked, this, &frmTerminationCycle::cmdBtnOK_Click);
    connect(cmdBtnCancel, &QPushButton::clicked, this, &frmTerminationCycle::cmdBtnCancel_Click);
    connect(btnHelp, &QPushButton::clicked, this, &frmTerminationCycle::btnHelp_Click);
}

bool frmTerminationCycle::ParseCycle(const QString &text, int32_t &cycle)
{
    // A number beyond a Double, or beyond a Long, is no cycle: refused like any other text.
    double value = 0.0;
    if (!vb::ReadNumber(text, value))
        return false;
    const double rounded = vb::RoundHalfEven(value);
    if (rounded != value || rounded < -2147483648.0 || rounded > 2147483647.0)
        return false;
    cycle = static_cast<int32_t>(rounded);
    return true;
}

void frmTerminationCycle::showEvent(QShowEvent *event)
{
    Form_Activate();
    QDialog::showEvent(event);
}

// Proposes the next data cycle, with a range of a thousand cycles beyond it.
void frmTerminationCycle::Form_Activate()
{
    const int32_t next = modMain::gCycleInfo.ElapsedDataCycles + 1;
    UpDownTermCycle->setMin(next);
    UpDownTermCycle->setMax(next + 1000);
    UpDownTermCycle->setValue(next);
    txtTermCycle->setText(QString::number(next));
    cmdBtnCancel->setDefault(true);
    txtTermCycle->setFocus();
}

void frmTerminationCycle::cmdBtnOK_Click()
{
    int32_t cycle = 0;
    if (!ParseCycle(txtTermCycle->text(), cycle)) {
        modUtils::ShowError(1, QString(), QStringLiteral("Please enter a valid cycle number."));
        txtTermCycle->setFocus();
        return;
    }
    modTest::SetTermination(true, cycle);
    hide();
}

void frmTerminationCycle::cmdBtnCancel_Click() { hide(); }

// Escape and the close box cancel.
void frmTerminationCycle::reject() { cmdBtnCancel_Click(); }

void frmTerminationCycle::btnHelp_Click() { modUI::ShowHelpTopic(200); }

// The Up and Down arrows in the cycle box step the spin control.
bool frmTerminationCycle::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == txtTermCycle && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down) {
            int16_t keyCode = key == Qt::Key_Up ? 38 : 40;
            int32_t typed = 0;
            if (ParseCycle(txtTermCycle->text(), typed))
                UpDownTermCycle->setValue(typed);
            modUI::ScrollUpDownControl(*UpDownTermCycle, keyCode);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
