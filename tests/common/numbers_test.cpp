// Number forms, number reading, whole-number conversions and Format patterns.
#include "VbError.h"
#include "vb.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

struct FormCase
{
    double value;
    const char *signedForm;
    const char *plainForm;
};

TEST(NumberForms, SignedPlainAndListForms)
{
    const FormCase cases[] = {
        { 0.5, " .5", "0.5" },
        { -0.5, "-.5", "-0.5" },
        { 25, " 25", "25" },
        { 0, " 0", "0" },
        { -3, "-3", "-3" },
        { 1234.5678, " 1234.5678", "1234.5678" },
        { 0.0001, " .0001", "0.0001" },
        { 0.00001, " 1E-05", "1E-05" },
        { 1e15, " 1E+15", "1E+15" },
        { 123456789012345.0, " 123456789012345", "123456789012345" },
        { 1.0 / 3.0, " .333333333333333", "0.333333333333333" },
    };
    for (const auto &c : cases) {
        EXPECT_EQ(vb::Str(c.value), QString::fromLatin1(c.signedForm)) << c.value;
        EXPECT_EQ(vb::CStr(c.value), QString::fromLatin1(c.plainForm)) << c.value;
    }
    EXPECT_EQ(vb::ListItem(25), QStringLiteral(" 25 "));
}

TEST(NumberForms, SinglePrecisionShowsSevenDigits)
{
    EXPECT_EQ(vb::StrSingle(25.3f), QStringLiteral(" 25.3"));
    EXPECT_EQ(vb::StrSingle(-0.1f), QStringLiteral("-.1"));
    EXPECT_EQ(vb::CStrSingle(1.0f / 3.0f), QStringLiteral("0.3333333"));
    EXPECT_EQ(vb::StrSingle(12345678.0f), QStringLiteral(" 1.234568E+07"));
    EXPECT_EQ(vb::ListItemSingle(125.5f), QStringLiteral(" 125.5 "));
}

struct FormatCase
{
    double value;
    const char *pattern;
    const char *expected;
};

// A Single goes to every form with its own 7 digits: just below the half as a Double, on it as
// a Single.
TEST(NumberForms, ASingleIsFormattedFromItsSevenDigitValue)
{
    const struct
    {
        float value;
        const char *pattern;
        const char *expected;
    } cases[] = {
        { 7.0f / 80.0f, "0.000", "0.088" }, { 2.35f, "0.0", "2.4" },  { -2.35f, "0.0", "-2.4" },
        { 0.1f, "", "0.1" },                 { 84.5f, "0", "85" },     { 1.0e30f, "0", "1000000000000000000000000000000" },
        { 0.0f, "#", "" },                   { 1.0f / 3.0f, "0.0000000000", "0.3333333000" },
    };
    for (const auto &c : cases)
        EXPECT_EQ(vb::Format(c.value, QString::fromLatin1(c.pattern)).toStdString(), c.expected)
            << c.value << " " << c.pattern;
    EXPECT_EQ(vb::Format(double(7.0f / 80.0f), u"0.000"), QStringLiteral("0.087"));
    EXPECT_EQ(vb::Format(double(2.35f), u"0.0"), QStringLiteral("2.3"));
    EXPECT_EQ(vb::Str(2.35f), vb::StrSingle(2.35f));
    EXPECT_EQ(vb::CStr(0.1f), QStringLiteral("0.1"));
    EXPECT_EQ(vb::ListItem(0.1f), QStringLiteral(" .1 "));
    EXPECT_EQ(vb::Format(int16_t(7), u"000"), QStringLiteral("007"));
}

TEST(NumberForms, FormatPatternsRoundHalvesAwayFromZero)
{
    const FormatCase cases[] = {
        { 0, "#", "" },
        { 7, "#", "7" },
        { 84.5, "0", "85" },
        { 85.5, "0", "86" },
        { -84.5, "0", "-85" },
        { 0.0625, "0.000", "0.063" },
        { 0.0625, "0.00", "0.06" },
        { 2.675, "0.00", "2.68" },
        { 1.5, "0.0", "1.5" },
        { 3, "0.0", "3.0" },
        { 3, "0.000", "3.000" },
        { 12.34567, "0.0000", "12.3457" },
        { 7, "000", "007" },
        { 1234, "000", "1234" },
        { 1, "0.0#", "1.0" },
        { 1.25, "0.0#", "1.25" },
        { 1.255, "0.0#", "1.26" },
        { 0.5, "#.##", ".5" },
        { 9.96, "0.0", "10.0" },
        { 99.5, "#", "100" },
        { 0.5, "", "0.5" },
        { 84.25, "", "84.25" },
    };
    for (const auto &c : cases)
        EXPECT_EQ(vb::Format(c.value, QString::fromLatin1(c.pattern)),
                  QString::fromLatin1(c.expected))
            << c.value << " " << c.pattern;
}

TEST(NumberForms, FormatGivesTheWholeTextOfEveryDouble)
{
    // Decimal texts longer than any short buffer: the largest and the smallest doubles.
    const QString max = "17976931348623157" + QString(292, '0');
    const struct
    {
        double value;
        const char *pattern;
        QString expected;
    } cases[] = {
        { 1e64, "0", "1" + QString(64, '0') },
        { -1e64, "#", "-1" + QString(64, '0') },
        { 1e-70, "0.000", "0.000" },
        { 1e-70, "#", "" },
        { std::numeric_limits<double>::max(), "0", max },
        { -std::numeric_limits<double>::max(), "0.0", "-" + max + ".0" },
        { std::numeric_limits<double>::min(), "0.000", "0.000" },
        { std::numeric_limits<double>::denorm_min(), "0.0#", "0.0" },
        { 1.5e300, "0", "15" + QString(299, '0') },
    };
    for (const auto &c : cases)
        EXPECT_EQ(vb::Format(c.value, QString::fromLatin1(c.pattern)).toStdString(),
                  c.expected.toStdString())
            << c.value << " " << c.pattern;
}

TEST(NumberForms, AnExponentPatternWithMoreWholeDigitsThanADoubleHoldsStillFormats)
{
    // Found by fuzzing: the mantissa of 400 whole digits overflowed and ended the program.
    const QString pattern = QString(400, '0') + "E+0";
    EXPECT_EQ(vb::Format(1234.5, pattern).toStdString(),
              (QString(101, '0') + "12345" + QString(294, '0') + "E-295").toStdString());
}

TEST(NumberForms, FormatGroupsThousandsAndWritesExponents)
{
    const FormatCase cases[] = {
        { 1234.5, "#,##0.###", "1,234.5" },
        { 1234567.0625, "#,##0.###", "1,234,567.063" },
        { 0.25, "#,##0.###", "0.25" },
        { 999, "#,##0.###", "999." },
        { -48.25, "#,##0.###", "-48.25" },
        { 1000, "0E-0", "1E3" },
        { 100000, "0E-0", "1E5" },
        { 0.01, "0E-0", "1E-2" },
        { 1, "0E-0", "1E0" },
        { 2500, "0E-0", "3E3" },
        { 0, "0E-0", "0E0" },
        { 1234, "0.00E+00", "1.23E+03" },
        { -0.000123, "0.0E-0", "-1.2E-4" },
        { 9.96, "0.0E-0", "1.0E1" },
    };
    for (const auto &c : cases)
        EXPECT_EQ(vb::Format(c.value, QString::fromLatin1(c.pattern)),
                  QString::fromLatin1(c.expected))
            << c.value << " " << c.pattern;
}

TEST(NumberForms, FormatDateSpellsTheMonth)
{
    const double march11 = vb::DateSerial(2022, 3, 11);
    EXPECT_EQ(vb::FormatDate(march11, u"mmm. d, yyyy"), QStringLiteral("Mar. 11, 2022"));
    EXPECT_EQ(vb::FormatDate(vb::DateSerial(2024, 12, 5) + 0.5, u"mmm. d, yyyy"),
              QStringLiteral("Dec. 5, 2024"));
    EXPECT_EQ(vb::FormatDate(march11, u"mmmm dd yy"), QStringLiteral("March 11 22"));
    EXPECT_EQ(vb::FormatDate(march11, u"m/d/yyyy"), QStringLiteral("3/11/2022"));
}

struct ValCase
{
    const char *text;
    double expected;
};

TEST(NumberReading, ValSkipsBlanksAndStopsAtTheFirstOtherCharacter)
{
    const ValCase cases[] = {
        { " .5", 0.5 },     { "0.5", 0.5 },     { " 25 ", 25 },  { "  -1.5e2x", -150 },
        { "abc", 0 },       { "", 0 },          { "1 2 3", 123 }, { "\t4\n2", 42 },
        { "+7", 7 },        { "-", 0 },         { ".", 0 },      { "12abc", 12 },
        { "1e", 1 },        { "2.5E-1", 0.25 }, { "1,000", 1 },  { "&H10", 16 },
        { "&HFFFF", -1 },   { "3.4.5", 3.4 },   { "1D2", 100 },  { "--5", 0 },
        { "1e-400", 0 },    { "-2.5E-999", 0 },
    };
    for (const auto &c : cases)
        EXPECT_DOUBLE_EQ(vb::Val(QString::fromLatin1(c.text)), c.expected) << c.text;
}

// The number boxes take one number with blanks around it and an "E" exponent; a "D" exponent,
// which IsNumeric allows, is refused.
TEST(NumberReading, ReadNumberTakesOneNumberWithAnEExponent)
{
    const struct
    {
        const char *text;
        bool isNumber;
        double value;
    } cases[] = {
        { " 12 ", true, 12 },   { "+1.5e3", true, 1500 }, { "-.5", true, -0.5 },
        { "5.", true, 5 },      { "2.5E-1", true, 0.25 }, { "\t7\n", true, 7 },
        { "1D3", false, 0 },    { "1d3", false, 0 },      { "1e", false, 0 },
        { ".", false, 0 },      { "", false, 0 },         { "  ", false, 0 },
        { "12abc", false, 0 },  { "1 2", false, 0 },      { "1,000", false, 0 },
        { "&H10", false, 0 },   { "--5", false, 0 },      { "3.4.5", false, 0 },
    };
    for (const auto &c : cases) {
        double value = -99;
        EXPECT_EQ(vb::ReadNumber(QString::fromLatin1(c.text), value), c.isNumber) << c.text;
        if (c.isNumber) {
            EXPECT_DOUBLE_EQ(value, c.value) << c.text;
        }
        EXPECT_EQ(vb::IsNumeric(QString::fromLatin1(c.text)),
            c.isNumber || QByteArray(c.text).toLower().contains('d'))
            << c.text;
    }
    double value = 0;
    EXPECT_FALSE(vb::ReadNumber(u"\uFF11\uFF12", value)); // full-width digits are not digits here
}

// A number beyond a Double's range is refused by the boxes' reading and raises an overflow in
// Val; too small to hold is zero in both.
TEST(NumberReading, ANumberTooLargeForADoubleIsRefusedNotRaisedByTheBoxesReading)
{
    const QString nines(310, QLatin1Char('9'));
    const QString tooLarge[] = { QStringLiteral("1E400"), QStringLiteral("-1E400"), nines,
        QStringLiteral("1000E306"), QStringLiteral("1") + QString(500, QLatin1Char('0')) + QStringLiteral("E-10") };
    for (const QString &text : tooLarge) {
        double value = -99;
        EXPECT_FALSE(vb::ReadNumber(text, value)) << text.left(20).toStdString();
        EXPECT_EQ(value, -99);
        try {
            vb::Val(text);
            ADD_FAILURE() << text.left(20).toStdString();
        } catch (const VbError &e) {
            EXPECT_EQ(e.number(), vb::errors::Overflow);
        }
    }
    const std::pair<const char *, double> held[] = {
        { "1E308", 1e308 }, { "-1E308", -1e308 }, { "0.01E310", 1e308 }, { "1E-400", 0 }, { "-0.0001E-999", 0 },
    };
    for (const auto &[text, expected] : held) {
        double value = -99;
        EXPECT_TRUE(vb::ReadNumber(QString::fromLatin1(text), value)) << text;
        EXPECT_DOUBLE_EQ(value, expected) << text;
        EXPECT_DOUBLE_EQ(vb::Val(QString::fromLatin1(text)), expected) << text;
    }
}

TEST(NumberReading, WholeNumberConversionRoundsHalvesToEven)
{
    const std::pair<double, int> cases[] = {
        { 2.5, 2 }, { 3.5, 4 }, { -2.5, -2 }, { 0.5, 0 }, { 1.5, 2 }, { 2.4999, 2 }, { -0.6, -1 },
    };
    for (const auto &[value, expected] : cases) {
        EXPECT_EQ(vb::CInt(value), expected) << value;
        EXPECT_EQ(vb::CLng(value), expected) << value;
    }
    EXPECT_EQ(vb::CInt(32767.4), 32767);
    EXPECT_EQ(vb::CLng(100000.5), 100000);
}

TEST(NumberReading, ConversionOutOfRangeIsOverflow)
{
    try {
        vb::CInt(32767.5);
        FAIL() << "no overflow";
    } catch (const VbError &e) {
        EXPECT_EQ(e.number(), 6);
        EXPECT_EQ(e.description(), QStringLiteral("Overflow"));
    }
    EXPECT_THROW(vb::CLng(3e9), VbError);
    EXPECT_THROW(vb::Val(u"1e400"), VbError);
}

} // namespace
