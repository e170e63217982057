#include "DurascopeText.h"

#include "vb.h"

#include <cmath>

namespace durascope_text {

namespace {
bool isAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}
} // namespace

bool IsNumber(const QString &text, double &value)
{
    const QString t = text.trimmed();
    qsizetype i = 0;
    if (i < t.size() && (t[i] == u'+' || t[i] == u'-'))
        ++i;
    qsizetype digits = 0;
    while (i < t.size() && isAsciiDigit(t[i])) {
        ++i;
        ++digits;
    }
    if (i < t.size() && t[i] == u'.') {
        ++i;
        while (i < t.size() && isAsciiDigit(t[i])) {
            ++i;
            ++digits;
        }
    }
    if (digits == 0)
        return false;
    if (i < t.size() && (t[i] == u'e' || t[i] == u'E')) {
        ++i;
        if (i < t.size() && (t[i] == u'+' || t[i] == u'-'))
            ++i;
        qsizetype exponent = 0;
        while (i < t.size() && isAsciiDigit(t[i])) {
            ++i;
            ++exponent;
        }
        if (exponent == 0)
            return false;
    }
    if (i != t.size())
        return false;
    value = vb::Val(t);
    return std::isfinite(value);
}

} // namespace durascope_text
