// The setup file and templates: layout, round trips, older files and bad values.
#include "modIO.h"
#include "modMain.h"

#include "clock/Clock.h"
#include "common/TempDir.h"
#include "testing/Recorders.h"
#include "vb.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <sys/inotify.h>
#include <unistd.h>

namespace {

QByteArray fixture(const char *name)
{
    QFile f(QStringLiteral(CYCLOMON_TEST_SOURCE_DIR "/fixtures/") + QLatin1String(name));
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

class SetupFile : public ::testing::Test
{
protected:
    void SetUp() override
    {
        modMain::InitProgramFolders();
        QDir().mkpath(modMain::gsSystemDataDir + "SetupDef");
        QDir().mkpath(dir.path("Tests/Run2"));
        modMain::InitDefaultSetup();
        modMain::gTestSetup = modMain::gDefaultSetup;
        modMain::gCycleInfo = modMain::gDefaultCycleInfo;
        modMain::gsTestDir = dir.path("Tests/Run2");
        modMain::gsSetupFile = dir.path("Tests/Run2/Run2.dst");
    }

    // Loads a file as the test's setup file and reads it into records that start from zero.
    bool readInto(const QByteArray &bytes)
    {
        dir.write("Tests/Run2/Run2.dst", bytes);
        modMain::gTestSetup = tSetup {};
        modMain::gCycleInfo = tCycleInfo {};
        return modIO::okReadWriteSetupFile(true, true, "");
    }

    TempDir dir;
    testing_support::MessageRecorder messages;
};

TEST_F(SetupFile, DefaultSetupWritesTheDocumentedFileAndReadsBackUnchanged)
{
    modMain::gTestSetup.TestName = "Run2";
    ASSERT_TRUE(modIO::okReadWriteSetupFile(false, true, ""));
    EXPECT_EQ(dir.read("Tests/Run2/Run2.dst"), fixture("default.dst"));

    modMain::gTestSetup = tSetup {};
    modMain::gCycleInfo.StartDate = 5.0; // a start recorded before must not survive
    modMain::gCycleInfo.StartTime = 0.5;
    ASSERT_TRUE(modIO::okReadWriteSetupFile(true, true, ""));
    tSetup expected = modMain::gDefaultSetup;
    expected.TestName = "Run2";
    EXPECT_EQ(modMain::gTestSetup, expected);
    // The zero start date and time come back as zero: no start recorded.
    EXPECT_EQ(modMain::gCycleInfo, tCycleInfo {});
    EXPECT_TRUE(messages.texts().isEmpty());
}

TEST_F(SetupFile, EveryFieldSurvivesAWriteAndARead)
{
    tSetup s;
    s.TestName = "Run2";
    s.CyclePeriod = 3600;
    s.PollPeriod = 7;
    s.NumChannels = 1024;
    s.CycleFileInterval = 12;
    s.EventDetComPort = 16;
    s.IPCType = 2;
    s.DemoMode = true;
    s.DigitalFilterEnabled = true;
    s.UseTempMod = 3;
    s.TempModComPort = 9;
    s.HotTemp = 125;
    s.ColdTemp = -55;
    s.SingleEvPerCyc = true;
    s.UseTerminateTest = true;
    s.TerminateEvents = 15;
    s.TerminateChannels = 4;
    s.ShockTestEnabled = true;
    s.ShockComPort = 5;
    s.NumberDrops = 30000;
    s.RecordLength = 20;
    s.WireMapPath = "board 7.map";
    s.NotEditable = true;
    tCycleInfo c;
    c.StartDate = vb::DateSerial(2024, 3, 9);
    c.StartTime = vb::TimeSerial(15, 6, 23);
    c.LastTestingDate = vb::DateSerial(2024, 12, 31);
    c.LastTestingTime = vb::TimeSerial(23, 59, 59);
    c.IdleHourCount = 1.25f;
    c.ElapsedHours = 1234.567f;
    c.ElapsedDataCycles = 100000;
    c.ElapsedTempCycles = 412.5f;
    c.ElapsedMechCycles = 98765.0f;
    modMain::gTestSetup = s;
    modMain::gCycleInfo = c;
    ASSERT_TRUE(modIO::okReadWriteSetupFile(false, true, ""));

    const QString text = QString::fromUtf8(dir.read("Tests/Run2/Run2.dst"));
    EXPECT_TRUE(text.contains("IPCType=1\r\n"));
    EXPECT_TRUE(text.contains("StartDate=03/09/2024\r\nStartTime=15:06:23\r\n"));
    EXPECT_TRUE(text.contains("ElapsedHours=1234.567\r\n"));

    modMain::gTestSetup = tSetup {};
    modMain::gCycleInfo = tCycleInfo {};
    ASSERT_TRUE(modIO::okReadWriteSetupFile(true, true, ""));
    EXPECT_EQ(modMain::gTestSetup, s);
    EXPECT_EQ(modMain::gCycleInfo, c);
}

TEST_F(SetupFile, TemplateHoldsTheSetupOnlyAndIsNeverLocked)
{
    modMain::gTestSetup.CyclePeriod = 120;
    modMain::gTestSetup.NotEditable = true;
    modMain::gCycleInfo.ElapsedDataCycles = 42;
    ASSERT_TRUE(modIO::okReadWriteSetupFile(false, true, "Board"));
    // Saving a template from a locked test unlocks the test in memory too.
    EXPECT_FALSE(modMain::gTestSetup.NotEditable);
    const QString path = modMain::gsSystemDataDir + "SetupDef/Board.setupdef";
    const QByteArray bytes = dir.read(path.mid(dir.path().size() + 1));
    EXPECT_TRUE(bytes.contains("CyclePeriod=120\r\n"));
    EXPECT_TRUE(bytes.contains("NotEditable=False\r\n"));
    EXPECT_FALSE(bytes.contains("[Cycle Info]"));
    EXPECT_FALSE(QFile::exists(modMain::gsSetupFile));

    // A template edited by hand to be locked still reads unlocked, and leaves the counters alone.
    QFile edit(path);
    ASSERT_TRUE(edit.open(QIODevice::WriteOnly));
    edit.write(QByteArray(bytes).replace("NotEditable=False", "NotEditable=True"));
    edit.close();
    const tSetup saved = modMain::gTestSetup;
    modMain::gTestSetup = modMain::gDefaultSetup;
    modMain::gTestSetup.NotEditable = true;
    ASSERT_TRUE(modIO::okReadWriteSetupFile(true, true, "Board"));
    EXPECT_EQ(modMain::gTestSetup, saved);
    EXPECT_EQ(modMain::gCycleInfo.ElapsedDataCycles, 42);
}

TEST_F(SetupFile, OlderFilesReadTheModuleSwitchAndTheOldCycleCount)
{
    ASSERT_TRUE(readInto(fixture("legacy_tempmod_true.dst")));
    EXPECT_EQ(modMain::gTestSetup.UseTempMod, 1);
    EXPECT_EQ(modMain::gTestSetup.IPCType, 2);
    EXPECT_EQ(modMain::gTestSetup.ColdTemp, -40);
    EXPECT_EQ(modMain::gTestSetup.WireMapPath, "Don't use wiremap");
    EXPECT_FALSE(modMain::gTestSetup.NotEditable); // no key: False
    EXPECT_EQ(modMain::gCycleInfo.ElapsedDataCycles, 150);
    EXPECT_EQ(modMain::gCycleInfo.StartDate, vb::DateSerial(2024, 3, 9));
    EXPECT_EQ(modMain::gCycleInfo.StartTime, vb::TimeSerial(15, 6, 23));
    EXPECT_EQ(modMain::gCycleInfo.LastTestingTime, vb::TimeSerial(3, 36, 23));
    EXPECT_FLOAT_EQ(modMain::gCycleInfo.ElapsedTempCycles, 7.5f);

    // LF line ends; ElapsedDataCycles present, so ElapsedCycles is ignored.
    ASSERT_TRUE(readInto(fixture("legacy_tempmod_false.dst")));
    EXPECT_EQ(modMain::gTestSetup.UseTempMod, 0);
    EXPECT_EQ(modMain::gCycleInfo.ElapsedDataCycles, 3);
    EXPECT_TRUE(messages.texts().isEmpty());
}

struct ValueCase
{
    const char *section;
    const char *key;
    const char *value;
    const char *expected; // the field afterwards, or the error box text
};

// Reads one key into records that hold a known value before: 1111 for the integers, True for the
// Booleans, 9.75 for the counters.
QString readOneValue(
    const ValueCase &c, testing_support::MessageRecorder &messages, const TempDir &dir)
{
    dir.write("Tests/Run2/Run2.dst",
        QByteArray("[") + c.section + "]\r\n" + c.key + "=" + c.value + "\r\n");
    tSetup &s = modMain::gTestSetup;
    s.CyclePeriod = s.PollPeriod = 1111;
    s.DemoMode = s.NotEditable = true;
    modMain::gCycleInfo.ElapsedMechCycles = 9.75f;
    modMain::gCycleInfo.StartDate = 9.75;
    messages.clear();
    if (!modIO::okReadWriteSetupFile(true, true, ""))
        return messages.texts().join('|');
    const QString key = c.key;
    if (key == "CyclePeriod")
        return QString::number(s.CyclePeriod);
    if (key == "IPCType")
        return QString::number(s.IPCType);
    if (key == "DemoMode")
        return s.DemoMode ? "True" : "False";
    if (key == "NotEditable")
        return s.NotEditable ? "True" : "False";
    if (key == "ElapsedMechCycles")
        return QString::number(modMain::gCycleInfo.ElapsedMechCycles);
    return QString::number(modMain::gCycleInfo.StartDate);
}

TEST_F(SetupFile, ValuesFollowTheIntegerBooleanAndDateRules)
{
    const QString overflow = "Error in Overflow Reading in modIO.okReadWriteSetupFile, bRead=True"
                             " - Error #6  Overflow\r";
    const QString mismatch = "Error in Type mismatch Reading in modIO.okReadWriteSetupFile, "
                             "bRead=True - Error #13  Type mismatch\r";
    const ValueCase cases[] = {
        { "General", "CyclePeriod", "300.5", "300" }, // halves to even
        { "General", "CyclePeriod", "301.5", "302" },
        { "General", "CyclePeriod", " 2 40", "240" }, // blanks inside a number are skipped
        { "General", "CyclePeriod", "12abc", "12" },
        { "General", "CyclePeriod", "abc", "0" },
        { "General", "CyclePeriod", "", "1111" }, // empty: unchanged
        { "General", "CyclePeriod", "40000", "" }, // too large: error, see below
        { "General", "IPCType", "1", "2" },
        { "General", "DemoMode", "0", "False" },
        { "General", "DemoMode", "-1", "True" },
        { "General", "DemoMode", "fALSE", "False" },
        { "General", "DemoMode", "", "True" },
        { "General", "DemoMode", "yes", "" },
        { "General", "NotEditable", "", "False" }, // empty: False
        { "Cycle Info", "ElapsedMechCycles", "12.5", "12" },
        { "Cycle Info", "ElapsedMechCycles", "13.5", "14" },
        { "Cycle Info", "StartDate", "", "9.75" },
        { "Cycle Info", "StartDate", "not a date", "" },
    };
    for (const ValueCase &c : cases) {
        SCOPED_TRACE(std::string(c.key) + "=" + c.value);
        QString expected = c.expected;
        if (expected.isEmpty())
            expected = QString(c.value) == "40000" ? overflow : mismatch;
        EXPECT_EQ(readOneValue(c, messages, dir), expected);
    }
}

TEST_F(SetupFile, BadValueStopsTheReadAndKeepsWhatWasReadBefore)
{
    dir.write("Tests/Run2/Run2.dst",
        "[General]\r\nCyclePeriod=600\r\nPollPeriod=40000\r\n"
        "NumChannels=64\r\n[ShockTest]\r\nRecordLength=30\r\n");
    modMain::gTestSetup.PollPeriod = 3;
    EXPECT_FALSE(modIO::okReadWriteSetupFile(true, true, ""));
    EXPECT_EQ(messages.boxes().size(), 1);
    EXPECT_EQ(messages.boxes()[0].icon, services::MsgIcon::Critical);
    EXPECT_EQ(modMain::gTestSetup.CyclePeriod, 600);
    EXPECT_EQ(modMain::gTestSetup.PollPeriod, 3);
    EXPECT_EQ(modMain::gTestSetup.NumChannels, 32);
    EXPECT_EQ(modMain::gTestSetup.RecordLength, 8);
}

TEST_F(SetupFile, EmptySetupFileIsDeletedAndReportedMissing)
{
    dir.write("Tests/Run2/Run2.dst", "");
    tSetup before = modMain::gTestSetup;
    before.TestName = "Run2"; // the data file names are set before the length is taken
    EXPECT_FALSE(modIO::okReadWriteSetupFile(true, true, ""));
    EXPECT_FALSE(QFile::exists(modMain::gsSetupFile));
    ASSERT_EQ(messages.boxes().size(), 1);
    EXPECT_EQ(messages.boxes()[0].text,
        "The following setup file could not be found:\r" + modMain::gsSetupFile);
    EXPECT_EQ(messages.boxes()[0].icon, services::MsgIcon::Exclamation);
    EXPECT_EQ(modMain::gTestSetup, before);
}

TEST_F(SetupFile, MissingSetupFileIsReportedOnce)
{
    modMain::gsSetupFile = dir.path("Tests/Run2/Gone.dst");
    EXPECT_FALSE(modIO::okReadWriteSetupFile(true, true, ""));
    EXPECT_EQ(messages.texts(),
        QStringList { "The setup file " + modMain::gsSetupFile + " could not be found." });
}

TEST_F(SetupFile, CycleInfoUpdateCreatesOnlyThatSectionAndCreatesTheFolder)
{
    QDir(dir.path("Tests/Run2")).removeRecursively();
    modMain::gCycleInfo.ElapsedDataCycles = 5;
    ASSERT_TRUE(modIO::okReadWriteSetupFile(false, false, ""));
    const QByteArray bytes = dir.read("Tests/Run2/Run2.dst");
    EXPECT_TRUE(bytes.startsWith("[Cycle Info]\r\nElapsedDataCycles=5\r\n"));
    EXPECT_FALSE(bytes.contains("[General]"));
}

TEST_F(SetupFile, FoundPortsAreWrittenIntoTheSetupFile)
{
    dir.write("Tests/Run2/Run2.dst", fixture("default.dst"));
    modMain::gTestSetup.EventDetComPort = 7;
    modMain::gTestSetup.TempModComPort = 9;
    modIO::WriteComPortsToSetupFile(true);
    QByteArray expected = fixture("default.dst").replace("EventDetComPort=1", "EventDetComPort=7");
    EXPECT_EQ(dir.read("Tests/Run2/Run2.dst"), expected);
    modIO::WriteComPortsToSetupFile(false);
    expected.replace("TempModComPort=2", "TempModComPort=9");
    EXPECT_EQ(dir.read("Tests/Run2/Run2.dst"), expected);
}

TEST_F(SetupFile, CycleInfoUpdateKeepsAnEditedFilesLayout)
{
    dir.write("Tests/Run2/Run2.dst", fixture("edited.dst"));
    tCycleInfo &c = modMain::gCycleInfo;
    c.ElapsedDataCycles = 12;
    c.ElapsedHours = 1.5f;
    c.StartDate = vb::DateSerial(2024, 3, 9);
    c.StartTime = vb::TimeSerial(15, 6, 23);
    c.LastTestingDate = vb::DateSerial(2024, 3, 10);
    c.LastTestingTime = vb::TimeSerial(8, 0, 0);
    c.IdleHourCount = 0.25f;
    ASSERT_TRUE(modIO::okReadWriteSetupFile(false, false, ""));
    EXPECT_EQ(dir.read("Tests/Run2/Run2.dst"), fixture("edited_after_cycle.dst"));
}

// Counts the times the setup file is replaced while the action runs.
template <typename Action>
int replacesOfSetupFile(const QString &folder, Action action)
{
    const int fd = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    inotify_add_watch(fd, folder.toLocal8Bit().constData(), IN_MOVED_TO | IN_CREATE);
    action();
    int replaces = 0;
    alignas(inotify_event) char buffer[64 * 1024];
    ssize_t n;
    while ((n = ::read(fd, buffer, sizeof buffer)) > 0) {
        for (char *p = buffer; p < buffer + n;) {
            const auto *e = reinterpret_cast<const inotify_event *>(p);
            if (e->len > 0 && QByteArray(e->name) == "Run2.dst")
                ++replaces;
            p += sizeof(inotify_event) + e->len;
        }
    }
    ::close(fd);
    return replaces;
}

TEST_F(SetupFile, AWholeFileOrCycleInfoWriteReplacesTheFileOnce)
{
    // A kill between two replaces would leave new counters beside an old testing date.
    dir.write("Tests/Run2/Run2.dst", fixture("default.dst"));
    modMain::gCycleInfo.ElapsedDataCycles = 7;
    const QString folder = dir.path("Tests/Run2");
    EXPECT_EQ(replacesOfSetupFile(folder, [] { modIO::okReadWriteSetupFile(false, true, ""); }), 1);
    EXPECT_EQ(replacesOfSetupFile(folder, [] { modIO::okReadWriteSetupFile(false, false, ""); }), 1);
    EXPECT_EQ(dir.read("Tests/Run2/Run2.dst"),
              fixture("default.dst").replace("ElapsedDataCycles=0", "ElapsedDataCycles=7"));
}

TEST_F(SetupFile, AValueWithALineBreakStopsTheWriteAndLeavesTheFile)
{
    dir.write("Tests/Run2/Run2.dst", fixture("default.dst"));
    modMain::gTestSetup.WireMapPath = "board.map\r\nNotEditable=True";
    EXPECT_FALSE(modIO::okReadWriteSetupFile(false, true, ""));
    EXPECT_EQ(messages.texts(),
        QStringList { "Error in Invalid procedure call or argument Writing in "
                      "modIO.okReadWriteSetupFile, bRead=False - Error #5  Invalid procedure "
                      "call or argument\r" });
    EXPECT_EQ(dir.read("Tests/Run2/Run2.dst"), fixture("default.dst"));
}

TEST(FileLength, EmptyFileIsDeletedAndMissingFileIsZero)
{
    TempDir dir;
    testing_support::MessageRecorder messages;
    int32_t length = -1;
    dir.write("a.log", "12345");
    modIO::GetFileLength(dir.path("a.log"), length);
    EXPECT_EQ(length, 5);
    dir.write("empty.log", "");
    modIO::GetFileLength(dir.path("empty.log"), length);
    EXPECT_EQ(length, 0);
    EXPECT_FALSE(QFile::exists(dir.path("empty.log")));
    length = -1;
    modIO::GetFileLength(dir.path("missing.log"), length);
    EXPECT_EQ(length, 0);
    EXPECT_TRUE(messages.texts().isEmpty());

    // An empty file whose name holds pattern characters is the only file deleted.
    dir.write("Run1.dst", "[General]\r\n");
    dir.write("Run2.log", "a tally\r\n");
    for (const char *name : { "Run?.dst", "*.log" }) {
        SCOPED_TRACE(name);
        dir.write(name, "");
        modIO::GetFileLength(dir.path(name), length);
        EXPECT_EQ(length, 0);
        EXPECT_FALSE(QFile::exists(dir.path(name)));
    }
    EXPECT_EQ(dir.read("Run1.dst"), QByteArray("[General]\r\n"));
    EXPECT_EQ(dir.read("Run2.log"), QByteArray("a tally\r\n"));
    EXPECT_TRUE(messages.texts().isEmpty());
}

} // namespace

namespace {

TEST_F(SetupFile, WriteIntoAFolderThatCannotBeMadeIsReported)
{
    modMain::gsTestDir = dir.path("Missing/Run2");
    modMain::gsSetupFile = dir.path("Missing/Run2/Run2.dst");
    EXPECT_FALSE(modIO::okReadWriteSetupFile(false, true, ""));
    EXPECT_EQ(messages.texts(),
        QStringList { "Error in Path not found Writing in modIO.okReadWriteSetupFile, "
                      "bRead=False - Error #76  Path not found\r" });
    EXPECT_FALSE(QFile::exists(modMain::gsSetupFile));
}

} // namespace
