#include "IniValues.h"

#include "VbError.h"
#include "vb.h"

namespace inivalues {

// The text's leading number as a 16-bit whole number.
int16_t IntegerRule(const QString &text) { return vb::CInt(vb::Val(text)); }

int32_t LongRule(const QString &text) { return vb::CLng(vb::Val(text)); }

// The text as a Boolean.
bool BooleanRule(const QString &text)
{
    const QString t = text.trimmed();
    if (t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
        return true;
    if (t.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
        return false;
    bool isNumber = false;
    const double value = t.toDouble(&isNumber); // QString::toDouble is locale-free: "." only
    if (!isNumber)
        vb::Raise(vb::errors::TypeMismatch);
    return value != 0.0;
}

// "True" or "False".
QString BooleanText(bool value) { return value ? QStringLiteral("True") : QStringLiteral("False"); }

} // namespace inivalues
