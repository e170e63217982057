// The setup dialog's rules without its widgets: the check of an entered setup in its order, the
// recommendations, the enabling table, option numbers, names, the wiremap choice and the files
// Save As copies.

#include "SaveAsPlan.h"
#include "SetupRules.h"

#include "modMain.h"

#include "common/TempDir.h"
#include "testing/Recorders.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <functional>

namespace {

using services::MsgIcon;
using services::MsgResult;
using setuprules::SetupFields;

// A setup that passes the configuration check, with verified ports.
class SetupCheckTest : public ::testing::Test
{
protected:
    SetupCheckTest()
    {
        qputenv("CYCLOMON_APP_DIR", CYCLOMON_BIN_DIR);
        modMain::InitProgramFolders();
        modMain::InitDefaultSetup();
        modMain::gTestSetup = modMain::gDefaultSetup;
        modMain::gTestSetup.TestName = QStringLiteral("Board1");
        modMain::gTestSetup.UseTempMod = 0;
        modMain::gTestSetup.DemoMode = true; // no COM port on a build machine
        fields.cyclePeriodText = QStringLiteral("300 ");
        fields.pollPeriodText = QStringLiteral("3  ");
        fields.edPortText = QStringLiteral("3");
        fields.tempPortText = QStringLiteral("--");
        fields.edPortVerified = true;
    }
    ~SetupCheckTest() override { qunsetenv("CYCLOMON_APP_DIR"); }
    TempDir dir;
    testing_support::MessageRecorder messages;
    testing_support::SoundRecorder sounds;
    SetupFields fields;
};

TEST_F(SetupCheckTest, RefusalsComeInTheirOrder)
{
    struct Case
    {
        const char *name;
        std::function<void(SetupFields &)> change;
        QString text;
        MsgIcon icon;
        bool floop;
    };
    const QString ed = QStringLiteral("Error: Specify an Event Detector COM port before proceeding!");
    const QString temp = QStringLiteral("Error: Specify a Temp. Module COM port before proceeding!");
    const Case cases[] = {
        { "blank cycle period before everything",
          [](SetupFields &f) { f.cyclePeriodText = QStringLiteral("    "); f.pollPeriodText.clear(); f.edPortText = QStringLiteral("--"); },
          QStringLiteral("Error: You must specify a Cycle Period before proceeding!"), MsgIcon::Exclamation, true },
        { "blank poll period", [](SetupFields &f) { f.pollPeriodText = QStringLiteral("   "); },
          QStringLiteral("Error: You must specify a Poll Period before proceeding!"), MsgIcon::Exclamation, true },
        { "both ports missing", [](SetupFields &f) { f.edPortText = QStringLiteral("--"); f.tempModuleChecked = true; },
          ed + QStringLiteral("\r\n") + temp, MsgIcon::Critical, true },
        { "module port alone missing", [](SetupFields &f) { f.tempModuleChecked = true; },
          QStringLiteral("\r\n") + temp, MsgIcon::Critical, true },
        { "detector unverified", [](SetupFields &f) { f.edPortVerified = false; f.tempModuleChecked = true; f.tempPortText = QStringLiteral("5"); },
          QStringLiteral("Error: Verify the Event Detector COM ports before proceeding!"), MsgIcon::Critical, false },
        { "module unverified", [](SetupFields &f) { f.tempModuleChecked = true; f.tempPortText = QStringLiteral("5"); },
          QStringLiteral("Error: Verify the Temperature Module COM ports before proceeding!"), MsgIcon::Critical, false },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        SetupFields f = fields;
        c.change(f);
        messages.clear();
        const int played = static_cast<int>(sounds.played().size());
        const setuprules::SetupCheck check = setuprules::CheckEnteredSetup(f);
        EXPECT_FALSE(check.passed);
        ASSERT_EQ(messages.boxes().size(), 1);
        EXPECT_EQ(messages.boxes()[0].text, c.text);
        EXPECT_EQ(messages.boxes()[0].icon, c.icon);
        EXPECT_EQ(sounds.played().size() > played, c.floop);
    }
}

TEST_F(SetupCheckTest, UsbLinkModeSkipsTheDetectorPortChecks)
{
    fields.edPortText = QStringLiteral("--");
    fields.edPortVerified = false;
    fields.usbLinkMode = true;
    EXPECT_TRUE(setuprules::CheckEnteredSetup(fields).passed);
    EXPECT_TRUE(messages.boxes().isEmpty()) << messages.texts().join(QLatin1Char('|')).toStdString();
}

TEST_F(SetupCheckTest, RecommendationsAnsweredYesAndNo)
{
    struct Case
    {
        int16_t cycle, poll;
        MsgResult answer;
        bool asksCycleToo; // No to the poll question leads to the cycle question
        int16_t shownCycle, shownPoll; // after Yes
    };
    const Case cases[] = {
        { 300, 2, MsgResult::Yes, false, 300, 3 },
        { 600, 31, MsgResult::Yes, false, 300, 30 },
        { 40, 3, MsgResult::Yes, false, 60, 6 },
        { 900, 3, MsgResult::Yes, false, 300, 6 },
        { 40, 2, MsgResult::No, true, 0, 0 },
    };
    const QString pollText = QStringLiteral("A Poll Period ranging from 3 and 30 seconds is recommended.\r\nDo you want to accept this recommendation?");
    const QString cycleText = QStringLiteral("A Data Cycle Period between 1 and 10 minutes (60-600 seconds)\r\nis recommended. Do you want to accept this recommendation?");
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.cycle << "/" << c.poll);
        modMain::gTestSetup.CyclePeriod = c.cycle;
        modMain::gTestSetup.PollPeriod = c.poll;
        testing_support::MessageRecorder messages;
        messages.answer(c.answer);
        messages.answer(MsgResult::No);
        const setuprules::SetupCheck check = setuprules::CheckEnteredSetup(fields);
        ASSERT_FALSE(messages.boxes().isEmpty());
        EXPECT_EQ(messages.boxes()[0].title, QStringLiteral("Parameter Recommendation"));
        EXPECT_EQ(messages.boxes()[0].buttons, services::MsgButtons::YesNo);
        EXPECT_EQ(messages.boxes()[0].icon, MsgIcon::None);
        EXPECT_EQ(messages.boxes()[0].text, c.poll < 3 || c.poll > 30 ? pollText : cycleText);
        if (c.answer == MsgResult::Yes) {
            EXPECT_FALSE(check.passed);
            EXPECT_TRUE(check.writePeriods);
            EXPECT_EQ(check.cyclePeriod, c.shownCycle);
            EXPECT_EQ(check.pollPeriod, c.shownPoll);
            EXPECT_EQ(modMain::gTestSetup.CyclePeriod, c.shownCycle);
            EXPECT_EQ(modMain::gTestSetup.PollPeriod, c.shownPoll);
            EXPECT_EQ(messages.boxes().size(), 1);
        } else {
            ASSERT_GE(messages.boxes().size(), 2);
            EXPECT_EQ(messages.boxes()[1].text, cycleText);
        }
    }
}

TEST_F(SetupCheckTest, DropTestTakesTheRecordLengthAfterNo)
{
    tSetup &s = modMain::gTestSetup;
    s.ShockTestEnabled = true;
    s.RecordLength = 12;
    s.CyclePeriod = 12;
    s.PollPeriod = 2;
    s.DemoMode = true;
    messages.answer(MsgResult::No); // poll period 2
    messages.answer(MsgResult::No); // cycle period 12
    const setuprules::SetupCheck check = setuprules::CheckEnteredSetup(fields);
    EXPECT_TRUE(check.writePeriods);
    EXPECT_EQ(check.cyclePeriod, 12);
    EXPECT_EQ(check.pollPeriod, 2);
    EXPECT_EQ(s.PollsPerCycle, 6) << messages.texts().join(QLatin1Char('|')).toStdString();
}

TEST(SetupEnabling, FlagsByModeAndLock)
{
    struct Case
    {
        int16_t mode;
        bool locked;
        bool t, m, a, p, e;
    };
    const Case cases[] = {
        { 0, false, false, false, false, false, true },
        { 1, false, true, false, false, true, true },
        { 2, false, false, true, false, true, true },
        { 3, false, false, false, true, true, true },
        { 2, true, false, false, false, false, false },
    };
    for (const Case &c : cases) {
        const setuprules::TempModuleEnabling e = setuprules::EnablingFor(c.mode, c.locked);
        EXPECT_EQ(e.temperature, c.t) << c.mode;
        EXPECT_EQ(e.mechanical, c.m) << c.mode;
        EXPECT_EQ(e.actuator, c.a) << c.mode;
        EXPECT_EQ(e.peripheral, c.p) << c.mode;
        EXPECT_EQ(e.editable, c.e) << c.mode;
    }
}

TEST(SetupOptions, RecordNumbersOutsideTheOptionsNameNone)
{
    EXPECT_EQ(setuprules::OptionIndexOfIPCType(1), 0);
    EXPECT_EQ(setuprules::OptionIndexOfIPCType(2), 1);
    EXPECT_EQ(setuprules::OptionIndexOfIPCType(0), -1);
    EXPECT_EQ(setuprules::OptionIndexOfIPCType(3), -1);
    EXPECT_EQ(setuprules::OptionIndexOfTempMod(3), 2);
    EXPECT_EQ(setuprules::OptionIndexOfTempMod(0), -1);
    EXPECT_EQ(setuprules::OptionIndexOfTempMod(4), -1);
    EXPECT_EQ(setuprules::OptionIndexOfTempMod(-1), -1);
}

TEST(SetupNames, RefusedTestAndTemplateNames)
{
    const std::pair<const char *, const char *> cases[] = {
        { "Board#1", "Error: The test name cannot contain the # character." },
        { "a.b*c", "Error: The test name cannot contain the . character." },
        { "Board-1", "" }, { "Board_1", "" }, { "Board 1", "" }, { "  ", "" },
        { "x=y'z", "" }, { "a/b", "Error: The test name cannot contain the / character." },
        { "q\"", "Error: The test name cannot contain the \" character." },
        { "", "Error: The new test setup file name cannot be blank." },
        // What no test folder may hold, after the forbidden characters.
        { "a\\b", "Error: The test name cannot contain the \\ character." },
        { "a\\b.c", "Error: The test name cannot contain the . character." },
        { "tab\there", "Error: The test name cannot contain a control character." },
    };
    for (const auto &[name, error] : cases)
        EXPECT_EQ(setuprules::TestNameError(QString::fromUtf8(name)), QString::fromUtf8(error)) << name;
    const QString all = QStringLiteral("!@#$%^&*()+|~;:<>,.\"{}[]?/");
    for (const QChar c : all)
        EXPECT_EQ(setuprules::FirstForbiddenCharacter(QStringLiteral("ok") + c), c);
    EXPECT_EQ(setuprules::TemplateNameError(QStringLiteral("Drop.old")),
        QStringLiteral("Error: The template name cannot contain the . character."));
    // An empty template name is no refusal: it saves nothing.
    EXPECT_EQ(setuprules::TemplateNameError(QString()), QString());
}

TEST(WireMapChoice, OnlyFilesOfTheTestFolder)
{
    TempDir dir;
    QDir().mkpath(dir.path(QStringLiteral("T/sub")));
    dir.write(QStringLiteral("T/a.map"), "1 2\r\n");
    dir.write(QStringLiteral("T/B.MAP"), "1 2\r\n");
    dir.write(QStringLiteral("T/notes.txt"), "x");
    dir.write(QStringLiteral("T/sub/c.map"), "1 2\r\n");
    dir.write(QStringLiteral("outside.map"), "1 2\r\n");
    QFile::link(dir.path(QStringLiteral("outside.map")), dir.path(QStringLiteral("T/link.map")));
    const QString t = dir.path(QStringLiteral("T"));
    EXPECT_TRUE(setuprules::IsWireMapChoice(QStringLiteral("Don't use wiremap"), t));
    EXPECT_TRUE(setuprules::IsWireMapChoice(QStringLiteral("a.map"), t));
    EXPECT_TRUE(setuprules::IsWireMapChoice(QStringLiteral("B.MAP"), t));
    EXPECT_TRUE(setuprules::IsWireMapChoice(QStringLiteral("notes.txt"), t));
    for (const char *bad : { "missing.map", "sub", "sub/c.map", "../outside.map",
             "link.map", "", "sub\\c.map" })
        EXPECT_FALSE(setuprules::IsWireMapChoice(QString::fromUtf8(bad), t)) << bad;
}

TEST(SaveAsPlanTest, TestFilesTakeTheNewNameInputFilesKeepTheirs)
{
    const QStringList files { QStringLiteral("A.dst"), QStringLiteral("a.TXT"), QStringLiteral("A.log"),
        QStringLiteral("A.sch"), QStringLiteral("A.cyc"), QStringLiteral("A.lmc"), QStringLiteral("A.snp"),
        QStringLiteral("A.th"), QStringLiteral("A.ipc"), QStringLiteral("A_IPC_Grid.xls"),
        QStringLiteral("A_JEDEC_Grid.xls"), QStringLiteral("A_IPC.xls"), QStringLiteral("A_JEDEC.xls"),
        QStringLiteral("offset.lst"), QStringLiteral("A.map"), QStringLiteral("mate.cyc"),
        QStringLiteral("AB.txt"), QStringLiteral("Copy of A.txt") };
    const QStringList expected { QStringLiteral("B.dst"), QStringLiteral("B.txt"), QStringLiteral("B.log"),
        QStringLiteral("B.sch"), QStringLiteral("B.cyc"), QStringLiteral("B.lmc"), QStringLiteral("B.snp"),
        QStringLiteral("B.th"), QStringLiteral("B.ipc"), QStringLiteral("B_IPC_Grid.xls"),
        QStringLiteral("B_JEDEC_Grid.xls"), QStringLiteral("B_IPC.xls"), QStringLiteral("B_JEDEC.xls"),
        QStringLiteral("offset.lst"), QStringLiteral("A.map"), QStringLiteral("mate.cyc"),
        QStringLiteral("AB.txt"), QStringLiteral("Copy of A.txt") };
    const QList<saveasplan::FileCopy> copies
        = saveasplan::AllFiles(files, QStringLiteral("A"), QStringLiteral("B"));
    ASSERT_EQ(copies.size(), files.size());
    for (qsizetype i = 0; i < copies.size(); ++i) {
        EXPECT_EQ(copies[i].from, files[i]);
        EXPECT_EQ(copies[i].to, expected[i]) << files[i].toStdString();
    }
}

} // namespace
