#include "DialogControls.h"

#include <QHBoxLayout>
#include <QPushButton>

namespace dialogcontrols {

QPushButton *Button(QWidget *parent, const QString &name, const QString &text, const QString &toolTip)
{
    auto *b = new QPushButton(text, parent);
    b->setObjectName(name);
    b->setToolTip(toolTip);
    b->setAutoDefault(false);
    if (text == QLatin1String("?") || text == QLatin1String("..."))
        b->setFixedWidth(32);
    return b;
}

QHBoxLayout *ButtonRow(const QList<QPushButton *> &buttons)
{
    auto *row = new QHBoxLayout;
    row->addStretch();
    for (QPushButton *b : buttons)
        row->addWidget(b);
    row->addStretch();
    return row;
}

} // namespace dialogcontrols

void OkCancelHelpDialog::MakeOkCancelHelp(const QString &okToolTip)
{
    using dialogcontrols::Button;
    cmdBtnOK = Button(this, QStringLiteral("cmdBtnOK"), QStringLiteral("OK"), okToolTip);
    cmdBtnOK->setDefault(true);
    cmdBtnCancel = Button(this, QStringLiteral("cmdBtnCancel"), QStringLiteral("Cancel"),
        QStringLiteral("Press to cancel changes"));
    btnHelp = Button(this, QStringLiteral("btnHelp"), QStringLiteral("?"),
        QStringLiteral("Press for help"));
    connect(cmdBtnOK, &QPushButton::clicked, this, [this] { cmdBtnOK_Click(); });
    connect(cmdBtnCancel, &QPushButton::clicked, this, [this] { cmdBtnCancel_Click(); });
    connect(btnHelp, &QPushButton::clicked, this, [this] { btnHelp_Click(); });
}

void OkCancelHelpDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    Form_Activate();
}

void OkCancelHelpDialog::reject() { cmdBtnCancel_Click(); }
