#include "vb.h"

#include "VbError.h"
#include "clock/Clock.h"

#include <QRegularExpression>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <utility>

namespace vb {

namespace {

// Digits and decimal exponent of |value| rounded to `digits` significant places.
void significant(double value, int digits, std::string &mantissa, int &exponent)
{
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::scientific,
                             digits - 1);
    std::string s(buf, res.ptr);
    const auto e = s.find('e');
    exponent = std::stoi(s.substr(e + 1));
    mantissa.clear();
    for (size_t i = 0; i < e; ++i)
        if (s[i] != '.')
            mantissa += s[i];
    while (mantissa.size() > 1 && mantissa.back() == '0')
        mantissa.pop_back();
}

// The general number text with the given significant digits; leadingZero keeps "0.5".
QString general(double value, int digits, bool leadingZero)
{
    if (std::isnan(value))
        return QStringLiteral("NaN");
    if (std::isinf(value))
        return value < 0 ? QStringLiteral("-1.#INF") : QStringLiteral("1.#INF");
    if (value == 0.0)
        return QStringLiteral("0");
    std::string m;
    int e = 0;
    significant(value, digits, m, e);
    std::string out = value < 0 ? "-" : "";
    if (e >= digits || e < -4) {
        out += m[0];
        if (m.size() > 1) {
            out += '.';
            out += m.substr(1);
        }
        out += 'E';
        out += e < 0 ? '-' : '+';
        const int ae = std::abs(e);
        if (ae < 10)
            out += '0';
        out += std::to_string(ae);
    } else if (e < 0) {
        if (leadingZero)
            out += '0';
        out += '.';
        out.append(static_cast<size_t>(-e - 1), '0');
        out += m;
    } else {
        const size_t intDigits = static_cast<size_t>(e) + 1;
        if (m.size() <= intDigits) {
            out += m;
            out.append(intDigits - m.size(), '0');
        } else {
            out += m.substr(0, intDigits);
            out += '.';
            out += m.substr(intDigits);
        }
    }
    return QString::fromLatin1(out.c_str());
}

QString signedForm(double value, int digits)
{
    const QString g = general(value, digits, false);
    return value < 0 ? g : QLatin1Char(' ') + g;
}

// The whole and fraction digits of the shortest decimal text that reads back as |value|, written
// out without an exponent however large or small the value (up to 309 whole digits, or 323
// zeros after the point before the first digit).
void shortestFixed(double value, std::string &intPart, std::string &fracPart)
{
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(value),
                                   std::chars_format::scientific);
    const std::string s(buf, res.ptr);
    const auto e = s.find('e');
    std::string digits;
    for (size_t i = 0; i < e; ++i)
        if (s[i] != '.')
            digits += s[i];
    const int exponent = std::stoi(s.substr(e + 1));
    if (exponent >= 0) {
        const size_t whole = static_cast<size_t>(exponent) + 1;
        if (digits.size() < whole)
            digits.append(whole - digits.size(), '0');
        intPart = digits.substr(0, whole);
        fracPart = digits.substr(whole);
    } else {
        intPart = "0";
        fracPart = std::string(static_cast<size_t>(-exponent - 1), '0') + digits;
    }
}

// Adds one unit at the last place of a digit string; true when it carries out of the front.
bool incrementDigits(std::string &digits)
{
    for (size_t i = digits.size(); i-- > 0;) {
        if (digits[i] == '9') {
            digits[i] = '0';
        } else {
            ++digits[i];
            return false;
        }
    }
    return true;
}

// True when a decimal text that a Double cannot hold ("-1.5e400", "0.001e-400") is too large
// rather than too small: the place of its first significant digit, moved by its exponent, lies
// above the units.
bool beyondDouble(const std::string &num)
{
    const size_t e = num.find_first_of("eE");
    const std::string mantissa = num.substr(0, e);
    long long exponent = 0;
    if (e != std::string::npos) {
        size_t j = e + 1;
        const bool negative = j < num.size() && num[j] == '-';
        if (j < num.size() && (num[j] == '-' || num[j] == '+'))
            ++j;
        for (; j < num.size(); ++j)
            exponent = std::min(exponent * 10 + (num[j] - '0'), 1000000000LL);
        if (negative)
            exponent = -exponent;
    }
    const size_t point = mantissa.find('.');
    const std::string whole = mantissa.substr(0, point);
    const std::string fraction = point == std::string::npos ? std::string() : mantissa.substr(point + 1);
    // The place of the first significant digit: 0 for the units, -1 for the tenths.
    long long place = 0;
    if (const size_t i = whole.find_first_of("123456789"); i != std::string::npos)
        place = static_cast<long long>(whole.size() - 1 - i);
    else if (const size_t j = fraction.find_first_of("123456789"); j != std::string::npos)
        place = -static_cast<long long>(j + 1);
    else
        return false;
    return place + exponent > 0;
}

// The Double of a decimal text; false when it is too large for one. Too small to hold reads as
// zero.
bool decimalValue(std::string num, double &value)
{
    // from_chars takes no leading "+".
    if (!num.empty() && num.front() == '+')
        num.erase(num.begin());
    const auto r = std::from_chars(num.data(), num.data() + num.size(), value);
    if (r.ec != std::errc::result_out_of_range)
        return true;
    value = 0.0;
    return !beyondDouble(num);
}

constexpr double kSecondsPerDay = 86400.0;

// Splits a date-time into whole days and whole seconds of the day, rounding to the second.
void splitDateTime(double dt, int64_t &days, int64_t &seconds)
{
    double whole = std::trunc(dt);
    double frac = std::fabs(dt - whole);
    seconds = std::llround(frac * kSecondsPerDay);
    days = static_cast<int64_t>(whole);
    if (seconds >= 86400) {
        seconds -= 86400;
        days += dt < 0 ? -1 : 1;
    }
}

// Puts a "," between every three digits of a whole-number text, counted from the right.
std::string groupThousands(const std::string &digits)
{
    std::string out;
    const size_t n = digits.size();
    for (size_t i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0)
            out += ',';
        out += digits[i];
    }
    return out;
}

// A pattern with an exponent ("0E-0", "0.00E+00"): the mantissa pattern's whole digits stand
// before the point; "E-" signs only a negative exponent, "E+" every one, and the zeros after
// the sign give the exponent's least digits.
QString formatScientific(double value, QStringView pattern, qsizetype ePos)
{
    const QStringView mantissaPattern = pattern.left(ePos);
    QStringView exponentPattern = pattern.mid(ePos + 1);
    bool alwaysSign = false;
    if (!exponentPattern.isEmpty()
        && (exponentPattern.front() == QLatin1Char('-') || exponentPattern.front() == QLatin1Char('+'))) {
        alwaysSign = exponentPattern.front() == QLatin1Char('+');
        exponentPattern = exponentPattern.mid(1);
    }
    const int exponentDigits = static_cast<int>(exponentPattern.count(QLatin1Char('0')));
    int wholeDigits = 0;
    int decimals = 0;
    bool point = false;
    for (QChar c : mantissaPattern) {
        if (c == QLatin1Char('.'))
            point = true;
        else if (c == QLatin1Char('0') || c == QLatin1Char('#'))
            ++(point ? decimals : wholeDigits);
    }
    // A mantissa of more whole digits than a double holds would overflow: such a pattern gets
    // the most that fit, and the exponent makes up the rest.
    wholeDigits = std::clamp(wholeDigits, 1, 300);
    int exponent = 0;
    double mantissa = 0;
    if (value != 0 && std::isfinite(value)) {
        // The mantissa comes from the value's shortest decimal text, so the pattern rounds
        // halves on the decimal value (2500 under "0E-0" is 3E3).
        char buf[64];
        auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::scientific);
        std::string text(buf, res.ptr);
        const auto e = text.find('e');
        exponent = std::stoi(text.substr(e + 1)) - (wholeDigits - 1);
        mantissa = std::stod(text.substr(0, e) + "e" + std::to_string(wholeDigits - 1));
        if (value < 0)
            mantissa = -mantissa;
    }
    QString out = Format(mantissa, mantissaPattern);
    const auto wholeOf = [](const QString &t) {
        qsizetype n = 0;
        for (QChar c : t) {
            if (c == QLatin1Char('.'))
                break;
            n += c.isDigit() ? 1 : 0;
        }
        return n;
    };
    if (mantissa != 0 && wholeOf(out) > wholeDigits) {
        // Rounding carried into a new digit (9.96 under "0.0E-0"): one more in the exponent.
        ++exponent;
        out = Format(mantissa / 10, mantissaPattern);
    }
    if (out.isEmpty())
        out = QStringLiteral("0");
    out += pattern[ePos];
    if (exponent < 0)
        out += QLatin1Char('-');
    else if (alwaysSign)
        out += QLatin1Char('+');
    QString digits = QString::number(std::abs(exponent));
    if (digits.size() < exponentDigits)
        digits.prepend(QString(exponentDigits - digits.size(), QLatin1Char('0')));
    return out + digits;
}

} // namespace

QString Str(double value)
{
    return signedForm(value, 15);
}

QString StrSingle(float value)
{
    return signedForm(value, 7);
}

QString CStr(double value)
{
    return general(value, 15, true);
}

QString CStrSingle(float value)
{
    return general(value, 7, true);
}

QString ListItem(double value)
{
    return Str(value) + QLatin1Char(' ');
}

QString ListItemSingle(float value)
{
    return StrSingle(value) + QLatin1Char(' ');
}

QString Format(double value, QStringView pattern)
{
    if (pattern.isEmpty())
        return CStr(value);
    for (qsizetype i = 0; i < pattern.size(); ++i)
        if (pattern[i] == QLatin1Char('E') || pattern[i] == QLatin1Char('e'))
            return formatScientific(value, pattern, i);
    const bool grouped = pattern.contains(QLatin1Char(','));
    int intMin = 0;
    int decimals = 0;
    int minDecimals = 0;
    bool point = false;
    for (QChar c : pattern) {
        if (c == QLatin1Char('.')) {
            point = true;
        } else if (c == QLatin1Char('0')) {
            if (point) {
                ++decimals;
                minDecimals = decimals;
            } else {
                ++intMin;
            }
        } else if (c == QLatin1Char('#')) {
            if (point)
                ++decimals;
        }
    }
    if (!std::isfinite(value))
        return general(value, 15, true);

    // Round on the shortest decimal text of the value, so 0.0625 is 0.063, 84.5 is 85 and 1e64
    // is a 1 and 64 zeros.
    std::string intPart, fracPart;
    shortestFixed(value, intPart, fracPart);
    if (static_cast<int>(fracPart.size()) > decimals) {
        const bool up = fracPart[static_cast<size_t>(decimals)] >= '5';
        fracPart.resize(static_cast<size_t>(decimals));
        if (up) {
            std::string all = intPart + fracPart;
            if (incrementDigits(all))
                all.insert(all.begin(), '1');
            intPart = all.substr(0, all.size() - fracPart.size());
            fracPart = all.substr(intPart.size());
        }
    } else {
        fracPart.append(static_cast<size_t>(decimals) - fracPart.size(), '0');
    }
    while (static_cast<int>(fracPart.size()) > minDecimals && fracPart.back() == '0')
        fracPart.pop_back();
    while (intPart.size() > 1 && intPart.front() == '0')
        intPart.erase(intPart.begin());
    if (intPart == "0" && intMin == 0)
        intPart.clear();
    if (static_cast<int>(intPart.size()) < intMin)
        intPart.insert(intPart.begin(), static_cast<size_t>(intMin) - intPart.size(), '0');

    std::string out = value < 0 ? "-" : "";
    out += grouped ? groupThousands(intPart) : intPart;
    if (point && (decimals > 0 || !fracPart.empty()))
        out += '.';
    out += fracPart;
    if (out == "-." || out == "-")
        out.clear();
    return QString::fromLatin1(out.c_str());
}

QString Format(float value, QStringView pattern)
{
    if (!std::isfinite(value))
        return Format(static_cast<double>(value), pattern);
    // The Single's 7 significant digits, read back as the Double that they write.
    char buf[32];
    const auto res = std::to_chars(buf, buf + sizeof buf, static_cast<double>(value),
                                   std::chars_format::scientific, 6);
    double decimal = 0.0;
    std::from_chars(buf, res.ptr, decimal);
    return Format(decimal, pattern);
}

int32_t QBColor(int32_t colour)
{
    static constexpr int32_t kPalette[16] = {
        0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xC0C0C0,
        0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF,
    };
    if (colour < 0 || colour > 15)
        Raise(errors::InvalidProcedureCall);
    return kPalette[colour];
}

double Val(QStringView text)
{
    std::string s;
    s.reserve(static_cast<size_t>(text.size()));
    for (QChar c : text) {
        if (c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n'))
            continue;
        s += c.unicode() < 128 ? static_cast<char>(c.unicode()) : '\x01';
    }
    size_t i = 0;
    if (s.size() >= 2 && s[0] == '&') {
        const char kind = static_cast<char>(std::toupper(static_cast<unsigned char>(s[1])));
        const int base = kind == 'H' ? 16 : kind == 'O' ? 8 : 0;
        if (base != 0) {
            long long v = 0;
            std::from_chars(s.data() + 2, s.data() + s.size(), v, base);
            // A hexadecimal text of four digits or fewer is a 16-bit value, as the original read.
            if (base == 16 && s.size() - 2 <= 4 && v > 0x7FFF)
                v -= 0x10000;
            return static_cast<double>(v);
        }
    }
    std::string num;
    if (i < s.size() && (s[i] == '+' || s[i] == '-'))
        num += s[i++];
    bool digits = false;
    while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) {
        num += s[i++];
        digits = true;
    }
    if (i < s.size() && s[i] == '.') {
        num += s[i++];
        while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) {
            num += s[i++];
            digits = true;
        }
    }
    if (!digits)
        return 0.0;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E' || s[i] == 'd' || s[i] == 'D')) {
        std::string exp = "e";
        size_t j = i + 1;
        if (j < s.size() && (s[j] == '+' || s[j] == '-'))
            exp += s[j++];
        bool expDigits = false;
        while (j < s.size() && std::isdigit(static_cast<unsigned char>(s[j]))) {
            exp += s[j++];
            expDigits = true;
        }
        if (expDigits)
            num += exp;
    }
    double v = 0.0;
    if (!decimalValue(std::move(num), v))
        Raise(errors::Overflow);
    return v;
}

double RoundHalfEven(double value)
{
    // nearbyint under the default rounding mode rounds halves to even.
    return std::nearbyint(value);
}

int16_t CInt(double value)
{
    const double r = RoundHalfEven(value);
    if (!(r >= -32768.0 && r <= 32767.0))
        Raise(errors::Overflow);
    return static_cast<int16_t>(r);
}

int32_t CLng(double value)
{
    const double r = RoundHalfEven(value);
    if (!(r >= -2147483648.0 && r <= 2147483647.0))
        Raise(errors::Overflow);
    return static_cast<int32_t>(r);
}

double Int(double value)
{
    return std::floor(value);
}

double Fix(double value)
{
    return std::trunc(value);
}

double DateSerial(int year, int month, int day)
{
    return platform::toDateValue(QDateTime(QDate(year, 1, 1).addMonths(month - 1).addDays(day - 1),
                                           QTime(0, 0)));
}

double TimeSerial(int hour, int minute, int second)
{
    return (hour * 3600.0 + minute * 60.0 + second) / kSecondsPerDay;
}

void SplitDate(double dateTime, int &year, int &month, int &day)
{
    int64_t days, seconds;
    splitDateTime(dateTime, days, seconds);
    const QDate d = QDate(1899, 12, 30).addDays(days);
    year = d.year();
    month = d.month();
    day = d.day();
}

void SplitTime(double dateTime, int &hour, int &minute, int &second)
{
    int64_t days, seconds;
    splitDateTime(dateTime, days, seconds);
    hour = static_cast<int>(seconds / 3600);
    minute = static_cast<int>(seconds / 60 % 60);
    second = static_cast<int>(seconds % 60);
}

static QString two(int v)
{
    return QString::number(v).rightJustified(2, QLatin1Char('0'));
}

QString ShortDate(double dateTime)
{
    int y, m, d;
    SplitDate(dateTime, y, m, d);
    return two(m) + QLatin1Char('/') + two(d) + QLatin1Char('/')
        + QString::number(y).rightJustified(4, QLatin1Char('0'));
}

QString LongTime(double dateTime)
{
    int h, mi, s;
    SplitTime(dateTime, h, mi, s);
    return two(h) + QLatin1Char(':') + two(mi) + QLatin1Char(':') + two(s);
}

QString DateTimeText(double dateTime)
{
    int64_t days, seconds;
    splitDateTime(dateTime, days, seconds);
    if (days == 0)
        return LongTime(dateTime);
    if (seconds == 0)
        return ShortDate(dateTime);
    return ShortDate(dateTime) + QLatin1Char(' ') + LongTime(dateTime);
}

QString FixedDate(double dateTime)
{
    int y, m, d;
    SplitDate(dateTime, y, m, d);
    return two(m) + QLatin1Char('-') + two(d) + QLatin1Char('-')
        + QString::number(y).rightJustified(4, QLatin1Char('0'));
}

QString FixedTime(double dateTime)
{
    return LongTime(dateTime);
}

QString FormatDate(double dateTime, QStringView pattern)
{
    static const char *const kMonths[] = { "January", "February", "March",     "April",
                                           "May",     "June",     "July",      "August",
                                           "September", "October", "November", "December" };
    int y, m, d;
    SplitDate(dateTime, y, m, d);
    const QString month = QString::fromLatin1(kMonths[std::clamp(m, 1, 12) - 1]);
    QString out;
    qsizetype i = 0;
    while (i < pattern.size()) {
        const QChar c = pattern[i].toLower();
        qsizetype run = 1;
        while (i + run < pattern.size() && pattern[i + run].toLower() == c)
            ++run;
        if (c == QLatin1Char('y')) {
            out += run >= 3 ? QString::number(y).rightJustified(4, QLatin1Char('0')) : two(y % 100);
        } else if (c == QLatin1Char('m')) {
            out += run >= 4 ? month : run == 3 ? month.left(3) : run == 2 ? two(m) : QString::number(m);
        } else if (c == QLatin1Char('d')) {
            out += run >= 2 ? two(d) : QString::number(d);
        } else {
            out += pattern.mid(i, run);
        }
        i += run;
    }
    return out;
}

bool ParseDateTime(QStringView text, double &dateTime)
{
    static const QRegularExpression re(
        QStringLiteral(R"(^\s*(?:(\d{1,4})([/-])(\d{1,2})\2(\d{1,4}))?\s*)"
                       R"((?:(\d{1,2}):(\d{1,2})(?::(\d{1,2}))?\s*([AaPp][Mm])?)?\s*$)"));
    const auto m = re.match(text.toString());
    if (!m.hasMatch() || (!m.capturedLength(1) && !m.capturedLength(5)))
        return false;
    double value = 0.0;
    if (m.capturedLength(1)) {
        const int a = m.capturedView(1).toInt();
        const int b = m.capturedView(3).toInt();
        const int c = m.capturedView(4).toInt();
        int year, month, day;
        if (m.capturedLength(1) == 4) { // yyyy-MM-dd
            year = a;
            month = b;
            day = c;
        } else {
            month = a;
            day = b;
            year = c;
            if (m.capturedLength(4) <= 2)
                year += year < 30 ? 2000 : 1900;
        }
        if (!QDate::isValid(year, month, day))
            return false;
        value = DateSerial(year, month, day);
    }
    if (m.capturedLength(5)) {
        int h = m.capturedView(5).toInt();
        const int mi = m.capturedView(6).toInt();
        const int s = m.capturedLength(7) ? m.capturedView(7).toInt() : 0;
        if (m.capturedLength(8)) {
            if (h < 1 || h > 12)
                return false;
            const bool pm = m.capturedView(8).at(0).toUpper() == QLatin1Char('P');
            h = h % 12 + (pm ? 12 : 0);
        }
        if (h > 23 || mi > 59 || s > 59)
            return false;
        const double t = TimeSerial(h, mi, s);
        value = value < 0 ? value - t : value + t;
    }
    dateTime = value;
    return true;
}

bool IsDate(QStringView text)
{
    double d;
    return ParseDateTime(text, d);
}

double CDate(QStringView text)
{
    double d = 0.0;
    if (!ParseDateTime(text, d))
        Raise(errors::TypeMismatch);
    return d;
}

double Now()
{
    return platform::clock().now();
}

double Date()
{
    return std::trunc(Now());
}

double Time()
{
    const double n = Now();
    return std::fabs(n - std::trunc(n));
}

float Timer()
{
    return static_cast<float>(platform::clock().secondsSinceMidnight());
}

// True when the whole text is one number, as the validating dialogs ask.
bool IsNumeric(QStringView text)
{
    const QString t = text.trimmed().toString();
    qsizetype i = 0;
    const auto digitsAt = [&t](qsizetype &pos) {
        const qsizetype start = pos;
        while (pos < t.size() && t[pos].isDigit() && t[pos].unicode() < 128)
            ++pos;
        return pos - start;
    };
    if (i < t.size() && (t[i] == QLatin1Char('+') || t[i] == QLatin1Char('-')))
        ++i;
    qsizetype digits = digitsAt(i);
    if (i < t.size() && t[i] == QLatin1Char('.')) {
        ++i;
        digits += digitsAt(i);
    }
    if (digits == 0)
        return false;
    if (i < t.size() && QStringLiteral("eEdD").contains(t[i])) {
        ++i;
        if (i < t.size() && (t[i] == QLatin1Char('+') || t[i] == QLatin1Char('-')))
            ++i;
        if (digitsAt(i) == 0)
            return false;
    }
    return i == t.size();
}

bool ReadNumber(QStringView text, double &value)
{
    const QStringView t = text.trimmed();
    if (!IsNumeric(t) || t.contains(QLatin1Char('d'), Qt::CaseInsensitive))
        return false;
    // IsNumeric has taken only ASCII signs, digits, a point and an exponent.
    double v = 0.0;
    if (!decimalValue(t.toLatin1().toStdString(), v))
        return false;
    value = v;
    return true;
}

} // namespace vb
