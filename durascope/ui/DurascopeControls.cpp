#include "DurascopeControls.h"

#include "updown/widgets/UpDown.h"
#include "modDurascope.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

namespace durascope_controls {

namespace {

void BindSpinBuddy(UpDown *upDown, QLineEdit *box)
{
    QObject::connect(upDown, &UpDown::Change, box,
        [upDown, box] { box->setText(QString::number(upDown->Value())); });
    QObject::connect(box, &QLineEdit::textChanged, upDown, [upDown](const QString &t) {
        double v = 0;
        if (modDurascope::IsWholeNumber(t, v) && v >= upDown->Min() && v <= upDown->Max())
            upDown->setValue(int32_t(v));
    });
}

} // namespace

QPushButton *Button(QWidget *parent, const char *name, const QString &text, const QString &tip)
{
    auto *b = new QPushButton(text, parent);
    b->setObjectName(QLatin1String(name));
    b->setToolTip(tip);
    b->setAutoDefault(false);
    if (text == QLatin1String("?") || text == QLatin1String("..."))
        b->setFixedWidth(30);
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

ChannelRange MakeChannelRange(QWidget *parent)
{
    ChannelRange r {
        new QLineEdit(parent),
        new QLineEdit(parent),
        new UpDown(parent),
        new UpDown(parent),
    };
    r.first->setObjectName(QStringLiteral("txtFirstCh"));
    r.last->setObjectName(QStringLiteral("txtLastCh"));
    r.upFirst->setObjectName(QStringLiteral("UpDownFirstCh"));
    r.upLast->setObjectName(QStringLiteral("UpDownLastCh"));
    for (auto [box, upDown] :
        { std::pair { r.first, r.upFirst }, std::pair { r.last, r.upLast } }) {
        box->setFixedWidth(50);
        upDown->setMin(1);
        upDown->setMax(1024);
        BindSpinBuddy(upDown, box);
    }
    return r;
}

} // namespace durascope_controls
