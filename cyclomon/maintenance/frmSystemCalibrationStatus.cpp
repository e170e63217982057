#include "frmSystemCalibrationStatus.h"

#include "FormHelpers.h"
#include "modMain.h"

#include "modUtils.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

frmSystemCalibrationStatus::frmSystemCalibrationStatus(QWidget *owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint)
    , labelHeader(new QLabel(QStringLiteral("Event Detector Calibration Status"), this))
    , TextLastCalibrationFld(new QLabel(this))
    , TextDaysRemainingFld(new QLabel(this))
    , BtnOK(new QPushButton(QStringLiteral("OK"), this))
    , btnHelp(new QPushButton(QStringLiteral("?"), this))
    , Timer1(new QTimer(this))
{
    setObjectName(QStringLiteral("frmSystemCalibrationStatus"));
    labelHeader->setObjectName(QStringLiteral("labelHeader"));
    TextLastCalibrationFld->setObjectName(QStringLiteral("TextLastCalibrationFld"));
    TextDaysRemainingFld->setObjectName(QStringLiteral("TextDaysRemainingFld"));
    BtnOK->setObjectName(QStringLiteral("BtnOK"));
    btnHelp->setObjectName(QStringLiteral("btnHelp"));
    Timer1->setObjectName(QStringLiteral("Timer1"));
    QFont heading = labelHeader->font();
    heading.setBold(true);
    heading.setPointSizeF(heading.pointSizeF() * 1.3);
    labelHeader->setFont(heading);
    labelHeader->setAlignment(Qt::AlignCenter);
    for (QLabel *field : { TextLastCalibrationFld, TextDaysRemainingFld }) {
        field->setFrameShape(QFrame::Panel);
        field->setFrameShadow(QFrame::Sunken);
        field->setMinimumWidth(110);
        field->setAlignment(Qt::AlignCenter);
        // The date is whatever the calibration left in Cyclomon.ini.
        field->setTextFormat(Qt::PlainText);
        maintenance::SetBackColor(field, 0xFFFFFF);
    }
    btnHelp->setToolTip(QStringLiteral("Press for help"));
    btnHelp->setFixedWidth(28);
    BtnOK->setDefault(true);
    Timer1->setSingleShot(false);

    auto *fields = new QGridLayout;
    fields->addWidget(new QLabel(QStringLiteral("Last Calibration:"), this), 0, 0, Qt::AlignRight);
    fields->addWidget(TextLastCalibrationFld, 0, 1);
    fields->addWidget(new QLabel(QStringLiteral("Days Remaining:"), this), 1, 0, Qt::AlignRight);
    fields->addWidget(TextDaysRemainingFld, 1, 1);
    auto *note = new QLabel(QStringLiteral("Contact Norvane for information about Event Detector Calibration."), this);
    note->setWordWrap(true);
    note->setAlignment(Qt::AlignCenter);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BtnOK);
    buttons->addWidget(btnHelp);
    buttons->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(labelHeader);
    layout->addLayout(fields);
    layout->addWidget(note);
    layout->addLayout(buttons);
    resize(340, 200);
    connect(BtnOK, &QPushButton::clicked, this, &frmSystemCalibrationStatus::BtnOK_Click);
    connect(btnHelp, &QPushButton::clicked, this, &frmSystemCalibrationStatus::btnHelp_Click);
    connect(Timer1, &QTimer::timeout, this, &frmSystemCalibrationStatus::Timer1_Timer);
}

int16_t frmSystemCalibrationStatus::DaysRemaining()
{
    const int interval = modMain::gbExtendedCalibration ? 730 : 365;
    return static_cast<int16_t>(interval - modMain::giDaysSinceCalibration);
}

void frmSystemCalibrationStatus::showEvent(QShowEvent *event)
{
    Form_Activate();
    QDialog::showEvent(event);
}

void frmSystemCalibrationStatus::Form_Activate()
{
    const int16_t remaining = DaysRemaining();
    TextLastCalibrationFld->setText(modMain::gsCalibrationDate);
    if (remaining < 1) {
        maintenance::SetBackColor(TextDaysRemainingFld, 255);
        TextDaysRemainingFld->setText(QStringLiteral("Due Now!"));
        Timer1->start(100);
    } else {
        maintenance::SetBackColor(TextDaysRemainingFld, 0xC0FFFF);
        TextDaysRemainingFld->setText(QLatin1Char(' ') + QString::number(remaining));
    }
    BtnOK->setFocus();
}

// The attention sound, once, 100 ms after a due calibration is shown.
void frmSystemCalibrationStatus::Timer1_Timer()
{
    Timer1->stop();
    modUtils::PlayAttention();
}

void frmSystemCalibrationStatus::BtnOK_Click() { done(QDialog::Accepted); }

void frmSystemCalibrationStatus::btnHelp_Click() { modMain::ShowHelpTopic(kHelpTopic); }
