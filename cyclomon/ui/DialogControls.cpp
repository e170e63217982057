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

OkCancelHelp OkCancelHelpButtons(QWidget *dialog, const QString &okToolTip)
{
    OkCancelHelp buttons {
        Button(dialog, QStringLiteral("cmdBtnOK"), QStringLiteral("OK"), okToolTip),
        Button(dialog, QStringLiteral("cmdBtnCancel"), QStringLiteral("Cancel"),
            QStringLiteral("Press to cancel changes")),
        Button(dialog, QStringLiteral("btnHelp"), QStringLiteral("?"),
            QStringLiteral("Press for help")),
    };
    buttons.ok->setDefault(true);
    return buttons;
}

} // namespace dialogcontrols
