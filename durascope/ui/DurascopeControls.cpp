#include "DurascopeControls.h"

#include "DurascopeText.h"
#include "updown/widgets/UpDown.h"
#include "vb.h"

#include <QLineEdit>

namespace durascope_controls {

bool IsWholeNumber(const QString &sText, double &value)
{
    return durascope_text::IsNumber(sText, value) && value == vb::RoundHalfEven(value);
}

void BindSpinBuddy(UpDown *upDown, QLineEdit *box)
{
    QObject::connect(upDown, &UpDown::Change, box,
        [upDown, box] { box->setText(QString::number(upDown->Value())); });
    QObject::connect(box, &QLineEdit::textChanged, upDown, [upDown](const QString &t) {
        double v = 0;
        if (IsWholeNumber(t, v) && v >= upDown->Min() && v <= upDown->Max())
            upDown->setValue(int32_t(v));
    });
}

} // namespace durascope_controls
