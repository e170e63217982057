#pragma once

#include <QString>

// Text rules that Durascope's readers share.
namespace durascope_text {

// The number at the start of a field: blanks skipped, then a sign, digits and one decimal point;
// the first character that cannot continue the number ends it; no number gives 0.
template <typename CharAt>
double LeadingNumber(qsizetype size, CharAt at)
{
    qsizetype i = 0;
    while (i < size && at(i) == ' ')
        ++i;
    bool negative = false;
    if (i < size && (at(i) == '-' || at(i) == '+')) {
        negative = at(i) == '-';
        ++i;
    }
    double value = 0.0;
    double scale = 0.0;
    for (; i < size; ++i) {
        const auto c = at(i);
        if (c >= '0' && c <= '9') {
            if (scale == 0.0) {
                value = value * 10.0 + (c - '0');
            } else {
                value += (c - '0') * scale;
                scale /= 10.0;
            }
        } else if (c == '.' && scale == 0.0) {
            scale = 0.1;
        } else {
            break;
        }
    }
    return negative ? -value : value;
}

} // namespace durascope_text
