#pragma once

// The number forms, number reading, conversions, Format patterns and date-time rules of the
// original platform, in one place. Every writer and reader of the suite's files calls these:
// "." is the decimal separator whatever the locale.

#include <QString>
#include <QStringView>

#include <cstdint>

namespace vb {

// Signed form: one leading blank when not negative, "-" when negative; a fraction between -1 and
// 1 has no leading zero (0.5 is " .5"); 15 significant digits.
QString Str(double value);
// Signed form of a single-precision value: 7 significant digits.
QString StrSingle(float value);
// Plain form: no leading blank, the leading zero kept (0.5 is "0.5").
QString CStr(double value);
QString CStrSingle(float value);
// List form: the signed form and one blank (25 is " 25 ").
QString ListItem(double value);
QString ListItemSingle(float value);
// A Single passed to the forms gets its own 7 digits, never those of its widening to a Double;
// whole numbers keep the Double forms.
inline QString Str(float value) { return StrSingle(value); }
inline QString Str(int32_t value) { return Str(double(value)); }
inline QString Str(int64_t value) { return Str(double(value)); }
inline QString CStr(float value) { return CStrSingle(value); }
inline QString ListItem(float value) { return ListItemSingle(value); }
inline QString ListItem(int32_t value) { return ListItem(double(value)); }
inline QString ListItem(int64_t value) { return ListItem(double(value)); }
// A 16-bit or 32-bit whole number in plain form.
inline QString CStr(int16_t value) { return QString::number(value); }
inline QString CStr(int32_t value) { return QString::number(value); }
inline QString CStr(int64_t value) { return QString::number(value); }

// The number formatted by a pattern of "0" and "#" places with an optional "." ("0", "0.0",
// "0.000", "000", "#", "0.0#"). Halves round away from zero on the decimal value. No pattern
// gives the plain form. A "," groups the whole digits by thousands ("#,##0.###": 1234.5 is
// "1,234.5"); an exponent part gives the scientific form ("0E-0": 1000 is "1E3", 0.01 "1E-2").
QString Format(double value, QStringView pattern);
// A Single is formatted from its own 7-digit decimal value: 7 / 80 stored as a Single is 0.0875
// and gives "0.088" under "0.000", and 2.35 gives "2.4" under "0.0", where their widenings to a
// Double lie just below the half.
QString Format(float value, QStringView pattern);
inline QString Format(int32_t value, QStringView pattern) { return Format(double(value), pattern); }
inline QString Format(int64_t value, QStringView pattern) { return Format(double(value), pattern); }

// Reads a number: blanks, tabs and line feeds are skipped wherever they stand; then an optional
// sign, digits, "." and digits and an exponent; the first other character ends it. No number
// reads as 0. "&H" and "&O" prefixes read hexadecimal and octal.
double Val(QStringView text);

// True when the whole text is one number: blanks around it, an optional sign, digits with at
// most one ".", and an optional exponent ("E" or "D", a sign, digits). "" and "12abc" are not.
bool IsNumeric(QStringView text);
// The number boxes' reading: true when the whole text is one number as IsNumeric takes it, but
// with an "E" exponent only; its Val goes to value. A number too large for a Double ("1E400")
// is false here, where Val raises an overflow, so each box refuses it with its own message.
bool ReadNumber(QStringView text, double &value);

// Whole-number conversions round halves to even; out of range throws error 6 "Overflow".
int16_t CInt(double value);
int32_t CLng(double value);
// Rounds to the nearest whole number, halves to even, without a range check.
double RoundHalfEven(double value);
// Stores a value computed in double as single precision.
inline float CSng(double value) { return static_cast<float>(value); }
// Integer part towards minus infinity, and towards zero.
double Int(double value);
double Fix(double value);

// The colour number (red in the low byte) of a colour 0 to 15 of the classic 16-colour
// palette; another number throws error 5 "Invalid procedure call or argument".
int32_t QBColor(int32_t colour);

// Date-times are Doubles of days since 1899-12-30.
double DateSerial(int year, int month, int day);
double TimeSerial(int hour, int minute, int second);
void SplitDate(double dateTime, int &year, int &month, int &day);
void SplitTime(double dateTime, int &hour, int &minute, int &second);

// Short date "MM/dd/yyyy" and long time "HH:mm:ss", fixed whatever the locale.
QString ShortDate(double dateTime);
QString LongTime(double dateTime);
// The default text form: the date alone when there is no time part, the time alone when there is
// no date part, "00:00:00" for zero, else "MM/dd/yyyy HH:mm:ss".
QString DateTimeText(double dateTime);
// The fixed texts of the data files: "03-09-2024" and "15:06:23".
QString FixedDate(double dateTime);
QString FixedTime(double dateTime);
// A date by a pattern of "d", "dd", "m", "mm", "mmm" (Jan), "mmmm" (January), "yy" and "yyyy";
// other characters stand as they are ("mmm. d, yyyy" gives "Mar. 11, 2022").
QString FormatDate(double dateTime, QStringView pattern);

// Reads a date, a time or both: "MM/dd/yyyy", "M/d/yyyy", "yyyy-MM-dd", and "HH:mm:ss",
// "H:mm", with "AM"/"PM". False when the text is no date-time.
bool ParseDateTime(QStringView text, double &dateTime);
bool IsDate(QStringView text);
// As ParseDateTime, throwing error 13 "Type mismatch" for a text that is no date-time.
double CDate(QStringView text);

// The installed clock: Now, Date (no time part), Time (no date part), and Timer, the
// single-precision seconds since midnight.
double Now();
double Date();
double Time();
float Timer();

} // namespace vb
