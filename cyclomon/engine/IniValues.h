#pragma once

// How the engine's INI-syntax files (setup files, templates, Cyclomon.ini, the USB link file)
// turn their texts into numbers and Booleans and back. A text the rule refuses raises the
// original platform's error, for the calling routine's handler.

#include <QString>

#include <cstdint>

namespace inivalues {

// The text's leading number rounded to a 16-bit whole number, halves to even; no number is 0.
// Outside the 16-bit range: error 6 "Overflow".
int16_t IntegerRule(const QString &text);
// The text's leading number rounded to a 32-bit whole number, halves to even; no number is 0.
// Outside the 32-bit range: error 6 "Overflow".
int32_t LongRule(const QString &text);
// "True" or "False" in any case, or a number (0 False, any other True); any other text: error
// 13 "Type mismatch".
bool BooleanRule(const QString &text);
// "True" or "False".
QString BooleanText(bool value);

} // namespace inivalues
