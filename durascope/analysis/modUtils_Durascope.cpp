#include "modUtils_Durascope.h"

#include "Services.h"
#include "vb.h"

#include <cmath>
#include <limits>

namespace modUtils {

namespace {

// The digits of m with d decimals and the sign column; the plain text when m does not fit.
QString convert(double value, int16_t d, const QString &plain)
{
    const int32_t scale = static_cast<int32_t>(std::lround(std::pow(10.0, d)));
    const double scaled = std::fabs(value) * scale;
    const double m = vb::RoundHalfEven(scaled);
    if (!std::isfinite(scaled) || m > std::numeric_limits<int32_t>::max())
        return plain;
    const QString digits = QString::number(static_cast<int32_t>(m));
    QString s;
    if (m >= scale)
        s = digits.left(digits.size() - d) + QLatin1Char('.') + digits.right(d);
    else
        s = QLatin1String("0.") + (QLatin1String("00000") + digits).right(d);
    s.prepend(value < 0 ? QLatin1Char('-') : QLatin1Char(' '));
    if (d == 0)
        s.chop(1);
    return s;
}

} // namespace

void ConvertDecimal(double value, int16_t d, QString &result)
{
    result = convert(value, d, vb::CStr(value));
}

void ConvertDecimal(float value, int16_t d, QString &result)
{
    result = convert(value, d, vb::CStrSingle(value));
}

QString ConvertDecimal(double value, int16_t d)
{
    QString result;
    ConvertDecimal(value, d, result);
    return result;
}

QString ConvertDecimal(float value, int16_t d)
{
    QString result;
    ConvertDecimal(value, d, result);
    return result;
}

void DebugPrint(const QString &sText)
{
    if (auto *debug = services::debugOutput())
        debug->updateText(sText);
}

} // namespace modUtils
