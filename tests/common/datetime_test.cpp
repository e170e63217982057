// Date-time texts and their reading.
#include "VbError.h"
#include "vb.h"

#include <gtest/gtest.h>

namespace {

TEST(DateTimeTexts, PureDatePureTimeAndZero)
{
    const double date = vb::DateSerial(2024, 3, 9);
    const double time = vb::TimeSerial(15, 6, 23);
    EXPECT_EQ(vb::DateTimeText(date), QStringLiteral("03/09/2024"));
    EXPECT_EQ(vb::DateTimeText(time), QStringLiteral("15:06:23"));
    EXPECT_EQ(vb::DateTimeText(0.0), QStringLiteral("00:00:00"));
    EXPECT_EQ(vb::DateTimeText(date + time), QStringLiteral("03/09/2024 15:06:23"));
    EXPECT_EQ(vb::FixedDate(date + time), QStringLiteral("03-09-2024"));
    EXPECT_EQ(vb::FixedTime(date + time), QStringLiteral("15:06:23"));
    EXPECT_EQ(vb::ShortDate(date + time), QStringLiteral("03/09/2024"));
    EXPECT_EQ(vb::LongTime(date + time), QStringLiteral("15:06:23"));
}

TEST(DateTimeTexts, DaysCountFrom1899_12_30)
{
    EXPECT_DOUBLE_EQ(vb::DateSerial(1899, 12, 30), 0.0);
    EXPECT_DOUBLE_EQ(vb::DateSerial(1900, 1, 1), 2.0);
    EXPECT_DOUBLE_EQ(vb::DateSerial(2024, 3, 9), 45360.0);
    EXPECT_DOUBLE_EQ(vb::TimeSerial(12, 0, 0), 0.5);
}

struct ParseCase
{
    const char *text;
    double expected;
};

TEST(DateTimeTexts, ReadsOwnAndOriginalForms)
{
    const double d = vb::DateSerial(2024, 3, 9);
    const ParseCase cases[] = {
        { "03/09/2024", d },
        { "3/9/2024", d },
        { "03/09/2024 15:06:23", d + vb::TimeSerial(15, 6, 23) },
        { "3/9/2024 3:06:23 PM", d + vb::TimeSerial(15, 6, 23) },
        { "3/9/2024 12:00:01 AM", d + vb::TimeSerial(0, 0, 1) },
        { "15:06:23", vb::TimeSerial(15, 6, 23) },
        { "00:00:00", 0.0 },
        { "2024-03-09", d },
    };
    for (const auto &c : cases) {
        double v = -1;
        ASSERT_TRUE(vb::ParseDateTime(QString::fromLatin1(c.text), v)) << c.text;
        EXPECT_NEAR(v, c.expected, 1e-9) << c.text;
        EXPECT_EQ(vb::DateTimeText(vb::CDate(vb::DateTimeText(v))), vb::DateTimeText(v));
    }
}

TEST(DateTimeTexts, RejectsNonDates)
{
    for (const char *text : { "", "abc", "13/45/2024", "25:00:00", "2/30/2024" }) {
        double v;
        EXPECT_FALSE(vb::ParseDateTime(QString::fromLatin1(text), v)) << text;
    }
    EXPECT_THROW(vb::CDate(u"not a date"), VbError);
}

} // namespace
