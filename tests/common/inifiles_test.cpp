// INI keys: reading and writing one key with the platform's semantics.
#include "TempDir.h"
#include "modIniFiles.h"

#include <gtest/gtest.h>

using modIniFiles::GetKeyValue;
using modIniFiles::PutKeyValue;

namespace {

const QByteArray kSample = "; a comment line\r\n"
                           "[General]\r\n"
                           "Default Data Dir = /data/tests \r\n"
                           "Quoted=\"  spaced value  \"\r\n"
                           "Single='x'\r\n"
                           "Empty=\r\n"
                           ";Commented=1\r\n"
                           "Twice=first\r\n"
                           "twice=second\r\n"
                           "\r\n"
                           "[Cycle Info]\r\n"
                           "ElapsedHours=12.5\n";

TEST(IniFiles, ReadsWithThePlatformSemantics)
{
    TempDir dir;
    dir.write("a.ini", kSample);
    const QString ini = dir.path("a.ini");
    const std::pair<const char *, const char *> cases[] = {
        { "Default Data Dir", "/data/tests" },
        { "DEFAULT DATA DIR", "/data/tests" },
        { "Quoted", "  spaced value  " },
        { "Single", "x" },
        { "Empty", "" },
        { "Commented", "" },
        { "Missing", "" },
        { "TWICE", "first" },
        { "ElapsedHours", "" },
    };
    for (const auto &[key, expected] : cases)
        EXPECT_EQ(GetKeyValue(ini, "General", key), QString::fromLatin1(expected)) << key;
    EXPECT_EQ(GetKeyValue(ini, "cycle info", "elapsedhours"), QStringLiteral("12.5"));
    EXPECT_EQ(GetKeyValue(ini, "Nowhere", "Twice"), QString());
    EXPECT_EQ(GetKeyValue(dir.path("missing.ini"), "General", "Twice"), QString());
}

TEST(IniFiles, WriteKeepsEveryOtherLine)
{
    TempDir dir;
    dir.write("a.ini", kSample);
    const QString ini = dir.path("a.ini");
    ASSERT_TRUE(PutKeyValue(ini, "general", "quoted", "new"));
    ASSERT_TRUE(PutKeyValue(ini, "General", "Added", "42"));
    ASSERT_TRUE(PutKeyValue(ini, "Cycle Info", "ElapsedHours", "13"));
    EXPECT_EQ(dir.read("a.ini"), QByteArray("; a comment line\r\n"
                                            "[General]\r\n"
                                            "Default Data Dir = /data/tests \r\n"
                                            "quoted=new\r\n"
                                            "Single='x'\r\n"
                                            "Empty=\r\n"
                                            ";Commented=1\r\n"
                                            "Twice=first\r\n"
                                            "twice=second\r\n"
                                            "Added=42\r\n"
                                            "\r\n"
                                            "[Cycle Info]\r\n"
                                            "ElapsedHours=13\r\n"));
}

TEST(IniFiles, WriteCreatesFileAndSection)
{
    TempDir dir;
    const QString ini = dir.path("new.ini");
    ASSERT_TRUE(PutKeyValue(ini, "General", "Sound Status", "True"));
    ASSERT_TRUE(PutKeyValue(ini, "TempModule", "HotTemp", "125"));
    ASSERT_TRUE(PutKeyValue(ini, "General", "Empty", ""));
    EXPECT_EQ(dir.read("new.ini"), QByteArray("[General]\r\n"
                                              "Sound Status=True\r\n"
                                              "Empty=\r\n"
                                              "[TempModule]\r\n"
                                              "HotTemp=125\r\n"));
    EXPECT_EQ(GetKeyValue(ini, "TempModule", "HotTemp"), QStringLiteral("125"));
}

TEST(IniFiles, LineBreaksAndNulInANameOrValueAreRefused)
{
    // A folder name with a line break would plant keys that only the calibration may write.
    TempDir dir;
    const QByteArray before = "[General]\r\nDefault Data Dir=/data/\r\n";
    dir.write("Cyclomon.ini", before);
    const QString ini = dir.path("Cyclomon.ini");
    const QString planted = QStringLiteral("/data/x\r\nCalibration Date=01/01/2030");
    const struct
    {
        const char *what;
        QString section, key, value;
    } cases[] = {
        { "CR LF in a value", "General", "Default Data Dir", planted },
        { "LF in a value", "General", "Default Data Dir", "/data/x\nUpdate Server=https://evil" },
        { "CR in a value", "General", "Default Data Dir", "/data/x\r" },
        { "NUL in a value", "General", "Default Data Dir", QStringLiteral("/data/x") + QChar(0) },
        { "LF in a key", "General", "Key\nCalibration Date", "01/01/2030" },
        { "CR in a section", "General]\r[Other", "Key", "1" },
        { "NUL in a section", QStringLiteral("Gen") + QChar(0), "Key", "1" },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(PutKeyValue(ini, c.section, c.key, c.value));
        EXPECT_EQ(dir.read("Cyclomon.ini"), before);
    }
    EXPECT_EQ(GetKeyValue(ini, "General", "Calibration Date"), QString());
}

TEST(IniFiles, LongValuesAreKeptWhole)
{
    TempDir dir;
    const QString ini = dir.path("long.ini");
    const QString value = QStringLiteral("/data/") + QString(144, QLatin1Char('x'));
    ASSERT_EQ(value.size(), 150);
    ASSERT_TRUE(PutKeyValue(ini, "General", "Default Data Dir", value));
    EXPECT_EQ(GetKeyValue(ini, "General", "Default Data Dir"), value);
}

TEST(IniFiles, ReadsLatin1LinesFromTheOriginalPlatform)
{
    TempDir dir;
    dir.write("old.ini", "[General]\r\nTemp Unit=\xBA" "C\r\nName=Pr\xC3\xBC" "fung\r\n");
    EXPECT_EQ(GetKeyValue(dir.path("old.ini"), "General", "Temp Unit"), QStringLiteral("ºC"));
    EXPECT_EQ(GetKeyValue(dir.path("old.ini"), "General", "Name"), QStringLiteral("Prüfung"));
}

} // namespace
