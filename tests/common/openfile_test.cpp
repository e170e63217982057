// Opening data files: handles, atomic "Output", locks against other writers and the retry.
#include "TempDir.h"
#include "modUtils.h"
#include "testing/Recorders.h"

#include <QDir>
#include <QFileInfo>
#include <QElapsedTimer>
#include <QProcess>

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

namespace {

class OpenFileTest : public ::testing::Test
{
protected:
    // Starts a second process that holds a write lock on the file for some seconds.
    void holdLock(const QString &path, double seconds)
    {
        m_holder.start(QStringLiteral(FILE_HELPER),
                       { QStringLiteral("hold"), path, QString::number(seconds) });
        ASSERT_TRUE(m_holder.waitForReadyRead(5000));
        ASSERT_EQ(m_holder.readLine().trimmed(), QByteArray("locked"));
    }
    // Starts a second process that writes the file with "Output" and holds it open.
    void holdOutput(const QString &path, double seconds)
    {
        m_holder.start(QStringLiteral(FILE_HELPER),
                       { QStringLiteral("write"), path, QString::number(seconds) });
        ASSERT_TRUE(m_holder.waitForReadyRead(5000));
        ASSERT_EQ(m_holder.readLine().trimmed(), QByteArray("open"));
    }
    // Runs a writer that dies in the middle of an "Output" of the file.
    void killWriterOf(const QString &path)
    {
        QProcess writer;
        writer.start(QStringLiteral(FILE_HELPER),
                     { QStringLiteral("crash"), path, QStringLiteral("new line") });
        ASSERT_TRUE(writer.waitForFinished(10000));
        ASSERT_EQ(writer.exitStatus(), QProcess::CrashExit);
        ASSERT_TRUE(writer.readAllStandardOutput().contains("written"));
    }
    QStringList filesInDir() const
    {
        return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    }
    void TearDown() override
    {
        m_holder.kill();
        m_holder.waitForFinished();
    }

    TempDir dir;
    testing_support::MessageRecorder messages;
    testing_support::DebugRecorder debug;
    QProcess m_holder;
};

TEST_F(OpenFileTest, WritesAndReadsLinesWithCrLf)
{
    const QString path = dir.path("data.txt");
    FileHandle out;
    ASSERT_TRUE(modUtils::OpenFile("Output", path, out));
    out.printLine("first");
    out.print("second");
    out.printLine();
    ASSERT_TRUE(out.close());
    FileHandle app;
    ASSERT_TRUE(modUtils::OpenFile("Append", path, app));
    app.printLine("third");
    ASSERT_TRUE(app.close());
    EXPECT_EQ(dir.read("data.txt"), QByteArray("first\r\nsecond\r\nthird\r\n"));

    dir.write("mixed.txt", "a\r\nb\nc\rd\r\r\ne");
    FileHandle in;
    ASSERT_TRUE(modUtils::OpenFile("Input", dir.path("mixed.txt"), in));
    QStringList lines;
    QString line;
    while (in.lineInput(line))
        lines << line;
    EXPECT_EQ(lines, QStringList({ "a", "b", "c", "d", "", "e" }));
    EXPECT_TRUE(messages.texts().isEmpty());
}

TEST_F(OpenFileTest, OutputReplacesTheOldFileOnlyAtClose)
{
    dir.write("data.txt", "old\r\n");
    FileHandle out;
    ASSERT_TRUE(modUtils::OpenFile("Output", dir.path("data.txt"), out));
    out.printLine("new");
    EXPECT_EQ(dir.read("data.txt"), QByteArray("old\r\n"));
    // A sync puts the new text on the disk, still beside the old file.
    ASSERT_TRUE(out.sync());
    EXPECT_EQ(dir.read("data.txt"), QByteArray("old\r\n"));
    out.abandon();
    EXPECT_EQ(dir.read("data.txt"), QByteArray("old\r\n"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList("data.txt"));
}

TEST_F(OpenFileTest, ACrashDuringOutputLeavesTheOldFileWhole)
{
    const QByteArray old = "the old file\r\n";
    dir.write("data.txt", old);
    QProcess writer;
    writer.start(QStringLiteral(FILE_HELPER),
                 { QStringLiteral("crash"), dir.path("data.txt"), QStringLiteral("new line") });
    ASSERT_TRUE(writer.waitForFinished(10000));
    EXPECT_EQ(writer.exitStatus(), QProcess::CrashExit);
    EXPECT_TRUE(writer.readAllStandardOutput().contains("written"));
    EXPECT_EQ(dir.read("data.txt"), old);
}

TEST_F(OpenFileTest, AKilledFirstWriteLeavesNoFileAndTheNextWriterClearsItsTemporary)
{
    killWriterOf(dir.path("data.txt"));
    const QStringList left = filesInDir();
    ASSERT_EQ(left.size(), 1);
    EXPECT_TRUE(left[0].startsWith(".data.txt.")) << left[0].toStdString();

    FileHandle out;
    ASSERT_TRUE(modUtils::OpenFile("Output", dir.path("data.txt"), out));
    out.printLine("whole");
    ASSERT_TRUE(out.close());
    EXPECT_EQ(filesInDir(), QStringList("data.txt"));
    EXPECT_EQ(dir.read("data.txt"), QByteArray("whole\r\n"));
}

TEST_F(OpenFileTest, TemporariesOfKilledWritersAreClearedFromAFolder)
{
    dir.write("a.log", "old a\r\n");
    killWriterOf(dir.path("a.log"));
    killWriterOf(dir.path("b.txt"));
    dir.write(".profile.backup", "not ours");
    ASSERT_EQ(filesInDir().size(), 4);
    // An "Append" of a file clears its temporaries too.
    FileHandle app;
    ASSERT_TRUE(app.open(FileHandle::Mode::Append, dir.path("a.log")));
    ASSERT_TRUE(app.close());
    EXPECT_EQ(filesInDir().size(), 3);
    FileHandle::removeStaleTemporaries(dir.path());
    EXPECT_EQ(filesInDir(), QStringList({ ".profile.backup", "a.log" }));
    EXPECT_EQ(dir.read("a.log"), QByteArray("old a\r\n"));
}

TEST_F(OpenFileTest, AFirstWriteUnderWayRefusesOtherWritersAndKeepsItsTemporary)
{
    const QString path = dir.path("new.log");
    holdOutput(path, 60.0);
    EXPECT_TRUE(FileHandle::isLocked(path));
    ErrorRecord err;
    FileHandle output;
    EXPECT_FALSE(output.open(FileHandle::Mode::Output, path, &err));
    EXPECT_EQ(err.number, 70);
    FileHandle append;
    EXPECT_FALSE(append.open(FileHandle::Mode::Append, path, &err));
    EXPECT_EQ(err.number, 70);
    FileHandle::removeStaleTemporaries(dir.path());
    EXPECT_EQ(filesInDir().size(), 1);
    EXPECT_FALSE(QFileInfo::exists(path));

    m_holder.kill();
    m_holder.waitForFinished();
    EXPECT_FALSE(FileHandle::isLocked(path));
    EXPECT_TRUE(append.open(FileHandle::Mode::Append, path));
    append.printLine("after");
    ASSERT_TRUE(append.close());
    EXPECT_EQ(filesInDir(), QStringList("new.log"));
}

TEST_F(OpenFileTest, WritersRefuseEachOtherInOneProcess)
{
    FileHandle first;
    ASSERT_TRUE(first.open(FileHandle::Mode::Append, dir.path("log.txt")));
    EXPECT_TRUE(FileHandle::isLocked(dir.path("log.txt")));
    FileHandle second;
    ErrorRecord err;
    EXPECT_FALSE(second.open(FileHandle::Mode::Output, dir.path("log.txt"), &err));
    EXPECT_EQ(err.number, 70);
    EXPECT_EQ(err.description, QStringLiteral("Permission denied"));
    FileHandle reader;
    EXPECT_TRUE(reader.open(FileHandle::Mode::Input, dir.path("log.txt")));
    first.close();
    EXPECT_FALSE(FileHandle::isLocked(dir.path("log.txt")));
    EXPECT_TRUE(second.open(FileHandle::Mode::Output, dir.path("log.txt")));
}

// A program started while a file is open (a child between its fork and its exec holds a copy
// of every descriptor, xdg-mime's for one) leaves no lock on the file once it is closed.
TEST_F(OpenFileTest, AChildForkedWhileAFileIsOpenHoldsNoLockOnceItIsClosed)
{
    const QString path = dir.path("Cyclomon.ini");
    for (const FileHandle::Mode mode : { FileHandle::Mode::Output, FileHandle::Mode::Append }) {
        SCOPED_TRACE(mode == FileHandle::Mode::Output ? "Output" : "Append");
        FileHandle f;
        ASSERT_TRUE(f.open(mode, path));
        f.printLine("line");
        int go[2];
        ASSERT_EQ(::pipe(go), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(go[1]);
            char c;
            (void)!::read(go[0], &c, 1);
            ::_exit(0);
        }
        ::close(go[0]);
        EXPECT_TRUE(f.close());
        EXPECT_FALSE(FileHandle::isLocked(path));
        FileHandle next;
        EXPECT_TRUE(next.open(FileHandle::Mode::Output, path));
        next.abandon();
        ::close(go[1]);
        ::waitpid(child, nullptr, 0);
    }
}

TEST_F(OpenFileTest, OpensOnceTheOtherProgramLetsGo)
{
    const QString path = dir.path("held.log");
    holdLock(path, 3.0);
    debug.setVisible(true);
    QElapsedTimer t;
    t.start();
    FileHandle f;
    ASSERT_TRUE(modUtils::OpenFile("Append", path, f));
    EXPECT_GE(t.elapsed(), 2500);
    EXPECT_LT(t.elapsed(), 6000);
    EXPECT_TRUE(messages.texts().isEmpty());
    ASSERT_FALSE(debug.lines().isEmpty());
    // One line for every failed attempt after the first.
    EXPECT_GE(debug.lines().size(), 8);
    EXPECT_EQ(debug.lines().first(), QStringLiteral("modUtils.OpenFile Error #70 Permission denied"));
}

TEST_F(OpenFileTest, GivesUpAfterTenSecondsWithTheMessage)
{
    const QString path = dir.path("held.log");
    holdLock(path, 60.0);
    QElapsedTimer t;
    t.start();
    FileHandle f;
    int16_t failed = 0;
    modUtils::OpenFile("Output", path, f, failed);
    EXPECT_EQ(failed, 1);
    EXPECT_FALSE(f.isOpen());
    EXPECT_GE(t.elapsed(), 9000);
    EXPECT_LE(t.elapsed(), 11500);
    ASSERT_EQ(messages.boxes().size(), 1);
    EXPECT_EQ(messages.boxes()[0].icon, services::MsgIcon::Critical);
    EXPECT_EQ(messages.texts()[0],
              QStringLiteral("Error in modUtils.OpenFile - Error #70  Permission denied\r"
                             "The file, '%1' could not be opened.\r"
                             "The file may be in use by another program.")
                  .arg(path));
}

TEST_F(OpenFileTest, MissingFilesAndFoldersHaveTheOriginalNumbers)
{
    FileHandle f;
    ErrorRecord err;
    EXPECT_FALSE(f.open(FileHandle::Mode::Input, dir.path("none.txt"), &err));
    EXPECT_EQ(err.number, 53);
    EXPECT_FALSE(f.open(FileHandle::Mode::Output, dir.path("no/such/folder.txt"), &err));
    EXPECT_EQ(err.number, 76);
    EXPECT_FALSE(f.open(FileHandle::Mode::Input, QString(), &err));
    EXPECT_EQ(err.number, 52);
}

} // namespace
