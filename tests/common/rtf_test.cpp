// Rich text documents read as their text and paragraphs.

#include "modRtf.h"

#include <gtest/gtest.h>

TEST(RtfText, KeepsTextAndParagraphsDropsControlsAndTables)
{
    const QString rtf = QStringLiteral(
        "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}{\\colortbl;\\red255\\green0\\blue0;}\r\n"
        "{\\*\\generator Hand 1.0;}\\pard\\f0\\fs20 {\\b Poll period:} 3 to 30 s\\par\r\n"
        "Cycle\\tab 60\\'96600 s\\par caf\\u233?\\line braces \\{ \\} and \\\\\\par}");
    EXPECT_EQ(modRtf::RtfToText(rtf),
        QStringLiteral("Poll period: 3 to 30 s\r\nCycle\t60\u2013600 s\r\ncaf\u00e9\r\nbraces { } and \\\r\n"));
}

TEST(RtfText, PlainTextComesBackUnchanged)
{
    EXPECT_EQ(modRtf::RtfToText(QStringLiteral("just text\r\n")), QStringLiteral("just text\r\n"));
    EXPECT_EQ(modRtf::RtfToText(QString()), QString());
}

TEST(RtfText, UnbalancedGroupsEndWithoutHarm)
{
    EXPECT_EQ(modRtf::RtfToText(QStringLiteral("{\\rtf1 a}}} b{{{\\par")), QStringLiteral("a b\r\n"));
    EXPECT_EQ(modRtf::RtfToText(QStringLiteral("{\\rtf1 end\\")), QStringLiteral("end"));
}
