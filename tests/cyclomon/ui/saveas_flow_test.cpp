// Save As from the Test menu: the setup alone gives a fresh test with the same settings, all
// files continue the test under the new name; another test of that name is overwritten only
// after a question, and a refusal leaves the old test loaded.

#include "CreationFlowFixture.h"

#include "frmSchmoo.h"

#include "modUtils.h"

#include <QLabel>

namespace {

using services::MsgResult;

class SaveAsFlow : public CreationFlowFixture
{
protected:
    // Test A: locked after five cycles, with its data files, its input files and backups.
    void SetUp() override
    {
        CreationFlowFixture::SetUp();
        QDir().mkpath(dataDir(QStringLiteral("A/Backups")));
        writeFile(setupFileOf(QStringLiteral("A")), kSetup);
        for (const char *name : { "A.txt", "A.log", "A.SCH", "A.cyc", "A.lmc", "A.snp", "A.th",
                 "A.ipc", "A_IPC_Grid.xls", "A_JEDEC_Grid.xls", "A_IPC.xls", "A_JEDEC.xls",
                 "offset.lst", "board.map", "mate.cyc", "notes.txt", "Archive.txt", "Backups/A.bk1" })
            writeFile(dataDir(QStringLiteral("A/")) + QLatin1String(name), QByteArray("file ") + name);
        window->OpenTest(setupFileOf(QStringLiteral("A")));
        ASSERT_EQ(modMain::gCycleInfo.ElapsedDataCycles, 5);
        ASSERT_TRUE(modMain::gTestSetup.NotEditable);
    }

    QStringList filesOf(const QString &test) const
    {
        return QDir(dataDir(test)).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    }
    void expectLoaded(const QString &test)
    {
        EXPECT_EQ(modMain::gsSetupFile, setupFileOf(test));
        EXPECT_EQ(modMain::gsTestDir, dataDir(test));
        EXPECT_EQ(modMain::gTestSetup.TestName, test);
        EXPECT_EQ(modMain::gsHistoryFile, dataDir(test) + QLatin1Char('/') + test + QStringLiteral(".txt"));
        EXPECT_EQ(window->LabelFldSetupParams[3]->text(), test);
    }

    static constexpr const char *kSetup
        = "[General]\r\nCyclePeriod=12\r\nPollPeriod=3\r\nNumChannels=32\r\n"
          "EventDetComPort=1\r\nDemoMode=True\r\nIPCType=0\r\nNotEditable=True\r\n"
          "WireMapPath=board.map\r\n"
          "[TempModule]\r\nUseTempMod=1\r\n[ShockTest]\r\nShockTestEnabled=False\r\n"
          "[Cycle Info]\r\nElapsedDataCycles=5\r\nElapsedTempCycles=2.5\r\n";
};

} // namespace

TEST_F(SaveAsFlow, SetupOnlyGivesAFreshTestWithTheSameLockedSettings)
{
    saveAsFromMenu(QStringLiteral("B"), false);
    expectLoaded(QStringLiteral("B"));
    EXPECT_EQ(filesOf(QStringLiteral("B")), QStringList { QStringLiteral("B.dst") });
    const QByteArray text = readFile(setupFileOf(QStringLiteral("B")));
    EXPECT_TRUE(text.startsWith("[General]\r\nCyclePeriod=12\r\n"));
    EXPECT_TRUE(text.contains("NotEditable=True\r\n"));
    EXPECT_TRUE(text.contains("WireMapPath=board.map\r\n"));
    EXPECT_TRUE(text.contains("ElapsedDataCycles=0\r\n"));
    EXPECT_TRUE(text.contains("ElapsedTempCycles=0\r\n"));
    EXPECT_EQ(modMain::gCycleInfo.ElapsedDataCycles, 0);
    EXPECT_EQ(readFile(setupFileOf(QStringLiteral("A"))), QByteArray(kSetup));
    EXPECT_EQ(recentTests(), (QStringList { setupFileOf(QStringLiteral("B")), setupFileOf(QStringLiteral("A")) }));
    EXPECT_EQ(window->testState(), QStringLiteral("stopped"));
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join('|').toStdString();
}

// Every file named after the test takes the new name, whatever the case of its name; the input
// files keep theirs (the setup file names its wiremap), and the backups stay behind.
TEST_F(SaveAsFlow, AllFilesContinueTheTestUnderTheNewName)
{
    saveAsFromMenu(QStringLiteral("B"), true);
    expectLoaded(QStringLiteral("B"));
    EXPECT_EQ(filesOf(QStringLiteral("B")),
        (QStringList { "Archive.txt", "B.cyc", "B.dst", "B.ipc", "B.lmc", "B.log", "B.sch", "B.snp",
            "B.th", "B.txt", "B_IPC.xls", "B_IPC_Grid.xls", "B_JEDEC.xls", "B_JEDEC_Grid.xls",
            "board.map", "mate.cyc", "notes.txt", "offset.lst" }));
    EXPECT_EQ(dir.read(QStringLiteral("Data/B/B.ipc")), QByteArray("file A.ipc"));
    EXPECT_EQ(dir.read(QStringLiteral("Data/B/B.sch")), QByteArray("file A.SCH"));
    EXPECT_EQ(dir.read(QStringLiteral("Data/B/board.map")), QByteArray("file board.map"));
    EXPECT_EQ(readFile(setupFileOf(QStringLiteral("B"))), QByteArray(kSetup));
    EXPECT_EQ(modMain::gCycleInfo.ElapsedDataCycles, 5);
    EXPECT_EQ(modMain::gsIPCFile[static_cast<std::size_t>(modMain::giIPCFileIndex)], dataDir(QStringLiteral("B/B.ipc")));
    EXPECT_EQ(filesOf(QStringLiteral("A")).size(), 19); // A.dst and Backups beside the 17
    EXPECT_EQ(recentTests().value(0), setupFileOf(QStringLiteral("B")));
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join('|').toStdString();
}

// Another test of the new name is overwritten only when the operator says so; No keeps the
// dialog open and A loaded. The overwritten test keeps none of its own data files.
TEST_F(SaveAsFlow, AnotherTestOfThatNameIsOverwrittenOnlyAfterTheQuestion)
{
    QDir().mkpath(dataDir(QStringLiteral("B")));
    writeFile(setupFileOf(QStringLiteral("B")), "[General]\r\nCyclePeriod=60\r\n");
    writeFile(dataDir(QStringLiteral("B/B.th")), "old temperatures");
    writeFile(dataDir(QStringLiteral("B/B.ipc")), "old events");
    writeFile(dataDir(QStringLiteral("B/other.map")), "B's own map");

    messages.answer(MsgResult::No);
    saveAsFromMenu(QStringLiteral("B"), false, [this](frmSaveAs &d) {
        EXPECT_TRUE(d.isVisible());
        ASSERT_EQ(messages.boxes().size(), 1);
        EXPECT_EQ(messages.boxes()[0].text, QStringLiteral("A test named B already exists. Overwrite it?"));
        EXPECT_EQ(messages.boxes()[0].buttons, services::MsgButtons::YesNo);
        EXPECT_EQ(readFile(setupFileOf(QStringLiteral("B"))), QByteArray("[General]\r\nCyclePeriod=60\r\n"));
        EXPECT_EQ(modMain::gsSetupFile, setupFileOf(QStringLiteral("A")));
        messages.answer(MsgResult::Yes);
        d.cmdBtnOK->click();
        EXPECT_FALSE(d.isVisible());
    });
    expectLoaded(QStringLiteral("B"));
    EXPECT_TRUE(readFile(setupFileOf(QStringLiteral("B"))).startsWith("[General]\r\nCyclePeriod=12\r\n"));
    EXPECT_EQ(filesOf(QStringLiteral("B")), (QStringList { "B.dst", "other.map" }));
}

// Refusals leave A loaded and copy nothing.
TEST_F(SaveAsFlow, RefusedNamesAndAMissingSetupFileLeaveTheOldTest)
{
    struct Case
    {
        const char *name;
        const char *message;
    };
    const Case cases[] {
        { "A", "Please select a test name that is different than the current test." },
        { "", "Error: The new test setup file name cannot be blank." },
        { "B#2", "Error: The test name cannot contain the # character." },
        { "B\\2", "Error: The test name cannot contain the \\ character." },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        messages.clear();
        saveAsFromMenu(QString::fromLatin1(c.name), true, [&](frmSaveAs &d) {
            EXPECT_TRUE(d.isVisible());
            d.cmdBtnCancel->click();
        });
        EXPECT_EQ(messages.texts(), QStringList { QString::fromLatin1(c.message) });
        expectLoaded(QStringLiteral("A"));
    }
    EXPECT_FALSE(QDir(dataDir(QStringLiteral("B"))).exists());

    // The setup file went away after A was opened.
    QFile::remove(setupFileOf(QStringLiteral("A")));
    messages.clear();
    saveAsFromMenu(QStringLiteral("B"), true, [](frmSaveAs &d) {
        EXPECT_TRUE(d.isVisible());
        d.cmdBtnCancel->click();
    });
    EXPECT_EQ(messages.texts(), QStringList { QStringLiteral("Could not find the following test setup file:\r")
                                      + setupFileOf(QStringLiteral("A")) });
    expectLoaded(QStringLiteral("A"));
    EXPECT_FALSE(QDir(dataDir(QStringLiteral("B"))).exists());
}
