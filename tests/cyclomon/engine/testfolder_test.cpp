// Backups, the folder copy to the remote stores, new test folders, the command line and the
// text readers.
#include "modIO.h"
#include "modMain.h"

#include "common/TempDir.h"
#include "testing/Recorders.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

namespace {

QStringList filesIn(const QString &folder)
{
    return QDir(folder).entryList(QDir::Files, QDir::Name);
}

class Backups : public ::testing::Test
{
protected:
    void SetUp() override
    {
        modMain::InitProgramFolders();
        QDir().mkpath(dir.path("Test1"));
        modMain::gsTestDir = dir.path("Test1");
    }
    void writeGeneration(const QByteArray &generation)
    {
        for (const char *name : { "Test1.dst", "Test1.th", "Test1_IPC_Grid.xls", "README" })
            dir.write(QStringLiteral("Test1/") + name, name + QByteArray(" ") + generation);
    }

    TempDir dir;
    testing_support::MessageRecorder messages;
};

TEST_F(Backups, FourTestEndsKeepThreeGenerations)
{
    for (const char *generation : { "1", "2", "3", "4" }) {
        writeGeneration(generation);
        modIO::BackupFiles();
    }
    EXPECT_TRUE(messages.texts().isEmpty());
    QStringList expected;
    for (const char *base : { "README_", "Test1_.th", "Test1_IPC_Grid_xls", "Test1_dst" })
        for (const char *bk : { ".bk1", ".bk2", ".bk3" })
            expected << QString(base) + bk;
    expected.sort();
    EXPECT_EQ(filesIn(dir.path("Test1/Backups")), expected);
    EXPECT_EQ(dir.read("Test1/Backups/Test1_dst.bk1"), "Test1.dst 4");
    EXPECT_EQ(dir.read("Test1/Backups/Test1_dst.bk2"), "Test1.dst 3");
    EXPECT_EQ(dir.read("Test1/Backups/Test1_dst.bk3"), "Test1.dst 2");
    EXPECT_EQ(dir.read("Test1/Backups/Test1_.th.bk3"), "Test1.th 2");
    // A name without "." no longer stops the backup.
    EXPECT_EQ(dir.read("Test1/Backups/README_.bk1"), "README 4");
    EXPECT_EQ(dir.read("Test1/Backups/README_.bk3"), "README 2");
}

TEST_F(Backups, UnwritableBackupFolderIsReported)
{
    writeGeneration("1");
    dir.write("Test1/Backups", "a file where the folder should be");
    modIO::BackupFiles();
    ASSERT_EQ(messages.boxes().size(), 1);
    EXPECT_TRUE(messages.boxes()[0].text.startsWith("Error in modIO.BackupFiles - Error #"));
}

class FolderCopy : public Backups
{
protected:
    QString log() const { return QString::fromUtf8(dir.read("TestLogs/TestLog.txt")); }
};

TEST_F(FolderCopy, CopiesTheFolderAndItsBackupsIntoANewStore)
{
    writeGeneration("1");
    modIO::BackupFiles();
    writeGeneration("2");
    const QString store = dir.path("Remote/Store 1/Test1/");
    modIO::CopyDirectory(modMain::gsTestDir, store, "*.*");
    EXPECT_EQ(filesIn(store), filesIn(modMain::gsTestDir));
    EXPECT_EQ(dir.read("Remote/Store 1/Test1/Test1.dst"), "Test1.dst 2");
    EXPECT_EQ(dir.read("Remote/Store 1/Test1/README"), "README 2");
    EXPECT_EQ(filesIn(store + "Backups"), filesIn(modMain::gsTestDir + "/Backups"));
    EXPECT_EQ(dir.read("Remote/Store 1/Test1/Backups/Test1_dst.bk1"), "Test1.dst 1");

    // The next cycle overwrites the copies.
    writeGeneration("3");
    modIO::CopyDirectory(modMain::gsTestDir, store, "*.*");
    EXPECT_EQ(dir.read("Remote/Store 1/Test1/Test1.dst"), "Test1.dst 3");
    EXPECT_TRUE(log().isEmpty());
}

TEST_F(FolderCopy, PatternSelectsFilesWithoutRegardToCase)
{
    writeGeneration("1");
    modIO::CopyDirectory(modMain::gsTestDir, dir.path("Out"), "*.DST");
    EXPECT_EQ(filesIn(dir.path("Out")), QStringList { "Test1.dst" });
}

TEST_F(FolderCopy, TargetInsideTheSourceIsRefusedAndLogged)
{
    writeGeneration("1");
    modIO::CopyDirectory(modMain::gsTestDir, modMain::gsTestDir + "/Mirror/", "*.*");
    EXPECT_FALSE(QFile::exists(modMain::gsTestDir + "/Mirror"));
    modIO::CopyDirectory(modMain::gsTestDir, modMain::gsTestDir + "/./", "*.*");
    const QStringList lines = log().split("\r\n", Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(lines[0].startsWith("Error in modIO.CopyDirectory: the folder "));
}

TEST_F(FolderCopy, LinkedFoldersAreNotFollowed)
{
    writeGeneration("1");
    ASSERT_TRUE(QFile::link(modMain::gsTestDir, modMain::gsTestDir + "/Loop"));
    const QString store = dir.path("Remote/Test1");
    modIO::CopyDirectory(modMain::gsTestDir, store, "*.*");
    EXPECT_EQ(dir.read("Remote/Test1/Test1.dst"), "Test1.dst 1");
    EXPECT_FALSE(QFileInfo::exists(store + "/Loop"));
    EXPECT_TRUE(log().startsWith("Error in modIO.CopyDirectory: the linked folder "));
}

TEST_F(FolderCopy, FailuresGoToTheProgramLog)
{
    writeGeneration("1");
    dir.write("Blocked", "a file where the store should be");
    modIO::CopyDirectory(modMain::gsTestDir, dir.path("Blocked/Test1"), "*.*");
    EXPECT_TRUE(log().startsWith("Error in modIO.CopyDirectory - Error #76  Path not found: "));
    modIO::CopyDirectory(dir.path("Nowhere"), dir.path("Out"), "*.*");
    EXPECT_TRUE(log().contains("Path not found: " + dir.path("Nowhere") + " at "));
}

class NewTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        modMain::InitProgramFolders();
        QDir().mkpath(modMain::gsSystemDataDir);
        modMain::gsDefaultDataDir = modMain::gsSystemDataDir;
    }
    TempDir dir;
    testing_support::MessageRecorder messages;
};

TEST_F(NewTest, MakesTheFolderAndSetsThePaths)
{
    for (const char *name : { "Board-1", "Board_1", "Board 1", "it's=ok" }) {
        ASSERT_TRUE(modIO::okCreateNewTest(name)) << name;
        const QString folder = modMain::gsSystemDataDir + name;
        EXPECT_TRUE(QDir(folder).exists());
        EXPECT_EQ(modMain::gTestSetup.TestName, name);
        EXPECT_EQ(modMain::gsTestDir, folder);
        EXPECT_EQ(modMain::gsSetupFile, folder + "/" + name + ".dst");
    }
    // An existing folder is taken as it is.
    EXPECT_TRUE(modIO::okCreateNewTest("Board-1"));
    // A data folder written without its final separator still holds the test.
    modMain::gsDefaultDataDir.chop(1);
    ASSERT_TRUE(modIO::okCreateNewTest("Run9"));
    EXPECT_EQ(modMain::gsTestDir, modMain::gsSystemDataDir + "Run9");
    EXPECT_TRUE(messages.texts().isEmpty());
}

TEST_F(NewTest, NamesThatCouldLeaveTheDataFolderAreRefused)
{
    modMain::gsTestDir = "unchanged";
    const struct
    {
        QString name;
        QString message;
    } cases[] = {
        { "../escape", "Error: The test name cannot contain the . character." },
        { "..", "Error: The test name cannot contain the . character." },
        { "a/b", "Error: The test name cannot contain the / character." },
        { "a\\b", "Error: The test name cannot contain the \\ character." },
        { "tab\there", "Error: The test name cannot contain a control character." },
        { "line\nbreak", "Error: The test name cannot contain a control character." },
        { "Board#1", "Error: The test name cannot contain the # character." },
        { "a.b*c", "Error: The test name cannot contain the . character." },
        { "", "Error: The new test setup file name cannot be blank." },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        messages.clear();
        EXPECT_FALSE(modIO::okCreateNewTest(c.name));
        EXPECT_EQ(messages.texts(), QStringList { c.message });
    }
    EXPECT_EQ(modMain::gsTestDir, "unchanged");
    EXPECT_EQ(
        QDir(dir.path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot), QStringList { "Data" });
    EXPECT_TRUE(QDir(modMain::gsSystemDataDir).isEmpty());
}

TEST_F(NewTest, FolderThatCannotBeMadeIsReported)
{
    modMain::gsDefaultDataDir = dir.path("Missing/Deeper/");
    EXPECT_FALSE(modIO::okCreateNewTest("Run1"));
    EXPECT_EQ(messages.texts(),
        QStringList { "Error in modIO.okCreateNewTest - Error #76  Path not found\r" });

    // A file of the test's name is no test folder.
    modMain::gsDefaultDataDir = modMain::gsSystemDataDir;
    modMain::gsTestDir = "unchanged";
    dir.write("Data/Run2", "a file, not a folder");
    messages.clear();
    EXPECT_FALSE(modIO::okCreateNewTest("Run2"));
    EXPECT_EQ(messages.texts(),
        QStringList { "Error in modIO.okCreateNewTest - Error #75  Path/File access error\r" });
    EXPECT_EQ(modMain::gsTestDir, "unchanged");
}

TEST(CommandLine, OnlyAnExistingLowerCaseDstFileIsTaken)
{
    TempDir dir;
    QDir().mkpath(dir.path("Test1"));
    dir.write("Test1/Test1.dst", "x");
    dir.write("Test1/Upper.DST", "x");
    dir.write("Test1/Test1.txt", "x");
    const QString good = dir.path("Test1/Test1.dst");
    const struct
    {
        QString line;
        bool taken;
    } cases[] = {
        { good, true },
        { dir.path("Test1/Upper.DST"), false },
        { "\"" + good + "\"", false },
        { dir.path("Test1/Test1.txt"), false },
        { dir.path("Test1/Gone.dst"), false },
        { dir.path("Test1"), false },
        { dir.path("Test1/Test?.dst"), false }, // a pattern names no file
        { dir.path("Test1/*.dst"), false },
        { "", false },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.line.toStdString());
        modMain::gsTestDir = "before";
        modMain::gTestSetup.TestName = "before";
        modMain::gsSetupFile = "before";
        modMain::gbOpenedFromCommandLine = false;
        modIO::ProcessCommandLine(c.line);
        EXPECT_EQ(modMain::gbOpenedFromCommandLine, c.taken);
        EXPECT_EQ(modMain::gsSetupFile, c.taken ? good : "before");
        EXPECT_EQ(modMain::gsTestDir, c.taken ? dir.path("Test1") : "before");
        EXPECT_EQ(modMain::gTestSetup.TestName, c.taken ? "Test1" : "before");
    }
}

TEST(CommandLine, ARelativePathIsTakenFromTheStartingFolder)
{
    TempDir dir;
    QDir().mkpath(dir.path("Test1"));
    dir.write("Test1/Test1.dst", "x");
    const QString before = QDir::currentPath();
    QDir::setCurrent(dir.path("Test1"));
    const QString folder = QDir::currentPath(); // as the system names it
    for (const char *line : { "Test1.dst", "./Test1.dst", "../Test1/Test1.dst" }) {
        SCOPED_TRACE(line);
        modMain::gsTestDir = "before";
        modIO::ProcessCommandLine(QString::fromLatin1(line));
        EXPECT_EQ(modMain::gsTestDir, folder);
        EXPECT_EQ(modMain::gsSetupFile, folder + "/Test1.dst");
        EXPECT_EQ(modMain::gTestSetup.TestName, "Test1");
    }
    QDir::setCurrent(before);
}

TEST(TipsFile, ReadsTheTipByNumberAndWrapsToTheFirst)
{
    TempDir dir;
    modMain::gsAppPath = dir.path();
    QString tip = "stale";
    modMain::giLastTip = 1;
    modIO::ReadLineFile(tip);
    EXPECT_TRUE(tip.isEmpty()); // no tips file

    dir.write("Tips.TXT", "one\r\ntwo\r\nthree\r\nfour\r\nfive\r\n");
    const struct
    {
        int16_t last;
        QString tip;
        int16_t lastAfter;
    } cases[] = { { 1, "one", 1 }, { 5, "five", 5 }, { 7, "one", 1 }, { 0, "", 0 } };
    for (const auto &c : cases) {
        modMain::giLastTip = c.last;
        modIO::ReadLineFile(tip);
        EXPECT_EQ(tip, c.tip) << c.last;
        EXPECT_EQ(modMain::giLastTip, c.lastAfter) << c.last;
    }
    dir.write("Tips.TXT", "");
    modMain::giLastTip = 3;
    modIO::ReadLineFile(tip);
    EXPECT_TRUE(tip.isEmpty());
}

TEST(TextReader, ReturnsEveryLineWithCrLf)
{
    TempDir dir;
    QString text = "stale", error = "stale";
    dir.write("msg.rtf", "{\\rtf1 first\nsecond\r\n\r\nlast");
    EXPECT_TRUE(modIO::RtfFileReader(dir.path("msg.rtf"), text, error));
    EXPECT_EQ(text, "{\\rtf1 first\r\nsecond\r\n\r\nlast\r\n");
    EXPECT_TRUE(error.isEmpty());

    EXPECT_TRUE(modIO::RtfFileReader("   ", text, error));
    EXPECT_TRUE(text.isEmpty());

    EXPECT_FALSE(modIO::RtfFileReader(dir.path("gone.rtf"), text, error));
    EXPECT_EQ(error, "Error in RtfFileReader: File not found");

    // A file far larger than any document is refused before it is read.
    QFile big(dir.path("big.rtf"));
    ASSERT_TRUE(big.open(QIODevice::WriteOnly));
    big.resize(qint64(65) * 1024 * 1024);
    big.close();
    EXPECT_FALSE(modIO::RtfFileReader(dir.path("big.rtf"), text, error));
    EXPECT_EQ(error, "Error in RtfFileReader: File too large");
    EXPECT_TRUE(text.isEmpty());
}

} // namespace
