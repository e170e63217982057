#pragma once

#include <QString>

#include <cstdint>

// Durascope's own routines of the utility module, beside the foundation's.
namespace modUtils {

// The number with d decimals (0 to 5) in the sign column: a blank or "-" before the digits
// (2.5 with 2 decimals is " 2.50", -0.001 with 2 is "-0.00"). Halves go to the even neighbour
// on the value as held; a value whose scaled magnitude does not fit 32 bits gives its plain
// text form. A Single is passed as float, so that its plain form keeps 7 digits.
void ConvertDecimal(double value, int16_t d, QString &result);
void ConvertDecimal(float value, int16_t d, QString &result);
QString ConvertDecimal(double value, int16_t d);
QString ConvertDecimal(float value, int16_t d);

// Shows the debug window and appends the text as a new line.
void DebugPrint(const QString &sText);

} // namespace modUtils
