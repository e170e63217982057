// Path, file and text helpers.
#include "TempDir.h"
#include "folders/SpecialFolders.h"
#include "modUtils.h"
#include "testing/Recorders.h"
#include "vb.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>

#include <gtest/gtest.h>

namespace {

struct SplitCase
{
    const char *path, *folder, *file, *base, *ext;
};

TEST(Paths, GetPathAndFilenameSplitsAtTheLastSeparatorAndDot)
{
    const SplitCase cases[] = {
        { "/Data/Test1/Run.2.TXT", "/Data/Test1", "Run.2.TXT", "Run.2", "TXT" },
        { "/run.txt", "", "run.txt", "run", "txt" },
        { "run.txt", "", "run.txt", "run", "txt" },
        { "/data/Test Data/run 1.txt", "/data/Test Data", "run 1.txt", "run 1", "txt" },
        { "/data/.profile", "/data", ".profile", ".profile", "" },
        { "/data/noext", "/data", "noext", "noext", "" },
        { "/data/", "/data", "", "", "" },
        { "C:\\Data\\Test1\\run.2.txt", "C:\\Data\\Test1", "run.2.txt", "run.2", "txt" },
        { "C:\\run.txt", "C:", "run.txt", "run", "txt" },
        { "", "", "", "", "" },
    };
    for (const auto &c : cases) {
        QString folder = "x", file = "x", base = "x", ext = "x";
        modUtils::GetPathAndFilename(c.path, folder, file, base, ext);
        EXPECT_EQ(folder, QString(c.folder)) << c.path;
        EXPECT_EQ(file, QString(c.file)) << c.path;
        EXPECT_EQ(base, QString(c.base)) << c.path;
        EXPECT_EQ(ext, QString(c.ext)) << c.path;
    }
}

TEST(Paths, ThePartsOfAPathStillOpenItsFile)
{
    TempDir dir;
    QDir().mkpath(dir.path("Test Data"));
    dir.write("Test Data/Run 1.TXT", "x");
    QString folder, file, base, ext;
    modUtils::GetPathAndFilename(dir.path("Test Data/Run 1.TXT"), folder, file, base, ext);
    EXPECT_TRUE(modUtils::IsFile(folder + "/" + file));
    EXPECT_TRUE(modUtils::IsFile(folder + "/" + base + "." + ext));
    // Another case names another file here.
    EXPECT_FALSE(modUtils::IsFile(folder.toLower() + "/" + file.toLower()));
    EXPECT_EQ(
        modUtils::FindFileNoCase(dir.path("Test Data/run 1.txt")), dir.path("Test Data/Run 1.TXT"));
    EXPECT_EQ(modUtils::FindFileNoCase(dir.path("Test Data/other.txt")), QString());
}

TEST(Paths, ExistenceTests)
{
    TempDir dir;
    dir.write("a.txt", "x");
    dir.write("b.log", "x");
    QDir().mkpath(dir.path("sub"));
    struct Case
    {
        QString path;
        bool isFile, isDirectory, folderExists, fileExists;
    };
    const Case cases[] = {
        { "", false, false, false, false },
        { dir.path("a.txt"), true, true, false, true },
        { dir.path("sub"), false, true, true, false },
        { dir.path("missing.txt"), false, false, false, false },
        { dir.path("missing/a.txt"), false, false, false, false },
        { dir.path("*.txt"), true, true, false, false },
        { dir.path("?.log"), true, true, false, false },
        { dir.path("*.dst"), false, false, false, false },
        { dir.path("*/a.txt"), false, false, false, false },
        { dir.path("s?b"), false, true, false, false },
    };
    for (const auto &c : cases) {
        EXPECT_EQ(modUtils::FileExists(c.path), c.fileExists) << c.path.toStdString();
        EXPECT_EQ(modUtils::IsFile(c.path), c.isFile) << c.path.toStdString();
        EXPECT_EQ(modUtils::IsDirectory(c.path), c.isDirectory) << c.path.toStdString();
        EXPECT_EQ(modUtils::FolderExists(c.path), c.folderExists) << c.path.toStdString();
    }
}

TEST(Paths, FileInUseSeesAnotherProgramsLock)
{
    TempDir dir;
    dir.write("held.txt", "x");
    dir.write("free.txt", "x");
    EXPECT_FALSE(modUtils::FileInUse(dir.path("missing.txt")));
    EXPECT_FALSE(modUtils::FileInUse(dir.path("free.txt")));
    QProcess holder;
    holder.start(QStringLiteral(FILE_HELPER), { "hold", dir.path("held.txt"), "5" });
    ASSERT_TRUE(holder.waitForReadyRead(5000));
    EXPECT_TRUE(modUtils::FileInUse(dir.path("held.txt")));
    holder.kill();
    holder.waitForFinished();
    EXPECT_FALSE(modUtils::FileInUse(dir.path("held.txt")));
}

TEST(Paths, StripExtension)
{
    const std::tuple<const char *, const char *, const char *> cases[] = {
        { "Test1.TXT", ".txt", "Test1" },
        { "a.txt.bak", ".txt", "a" },
        { "  lead.ipc", ".ipc", "  lead" },
        { "  lead.ipc  ", "", "lead.ipc" },
        { "   ", ".ipc", "" },
        { "noext", ".ipc", "noext" },
    };
    for (const auto &[name, ext, expected] : cases)
        EXPECT_EQ(modUtils::StripExtension(name, ext), QString(expected)) << name;
}

TEST(Paths, UniqueFileNameTakesTheFirstFreeNumber)
{
    TempDir dir;
    const QString base = dir.path("run_tempcyc");
    EXPECT_EQ(modUtils::UniqueFileName(base, ".jpg"), base + ".jpg");
    dir.write("run_tempcyc.jpg", "x");
    dir.write("run_tempcyc_1.jpg", "x");
    EXPECT_EQ(modUtils::UniqueFileName(base, ".jpg"), base + "_2.jpg");
    EXPECT_EQ(modUtils::UniqueFileName(base, ".bmp"), base + ".bmp");
    EXPECT_FALSE(QFileInfo::exists(base + "_2.jpg"));
}

TEST(Paths, DeleteFilesRemovesEveryMatchAndReportsNoMatch)
{
    TempDir dir;
    testing_support::MessageRecorder messages;
    dir.write("a.htm", "x");
    dir.write("b.htm", "x");
    dir.write("keep.zip", "x");
    int16_t failed = 7;
    modUtils::DeleteFiles(dir.path("*.htm"), failed);
    EXPECT_EQ(failed, 0);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList("keep.zip"));
    EXPECT_TRUE(messages.texts().isEmpty());

    modUtils::DeleteFiles(dir.path("*.htm"), failed);
    EXPECT_EQ(failed, 1);
    ASSERT_EQ(messages.boxes().size(), 1);
    EXPECT_EQ(messages.boxes()[0].text,
        "Error in  - Error #53  File not found\rCould not delete " + dir.path("*.htm")
            + ".\rFile(s) may be in use by another program.");
    EXPECT_EQ(messages.boxes()[0].icon, services::MsgIcon::Critical);

    modUtils::DeleteFiles(dir.path("keep.zip"), failed);
    EXPECT_EQ(failed, 0);
    EXPECT_FALSE(QFileInfo::exists(dir.path("keep.zip")));
}

TEST(Paths, DeleteFileDeletesOnlyTheFileNamed)
{
    TempDir dir;
    testing_support::MessageRecorder messages;
    dir.write("Run1.dst", "x");
    dir.write("Run?.dst", "");
    int16_t failed = 7;
    modUtils::DeleteFile(dir.path("Run?.dst"), failed);
    EXPECT_EQ(failed, 0);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList("Run1.dst"));
    modUtils::DeleteFile(dir.path("Run?.dst"), failed);
    EXPECT_EQ(failed, 1);
    EXPECT_EQ(messages.texts(),
        QStringList { "Error in  - Error #53  File not found\rCould not delete "
            + dir.path("Run?.dst") + ".\rFile(s) may be in use by another program." });
    EXPECT_TRUE(QFileInfo::exists(dir.path("Run1.dst")));
}

TEST(Texts, IsBlankPadRightAndDaysSince)
{
    EXPECT_TRUE(modUtils::IsBlank(""));
    EXPECT_TRUE(modUtils::IsBlank("  "));
    EXPECT_FALSE(modUtils::IsBlank(" a"));
    EXPECT_FALSE(modUtils::IsBlank("\t"));

    QString text = "ab";
    EXPECT_EQ(modUtils::PadRight(5, text), QString("ab   "));
    EXPECT_EQ(text, QString("ab   "));
    QString longer = "abcdef";
    EXPECT_EQ(modUtils::PadRight(3, longer), QString("abcdef"));

    const double today = vb::Date();
    EXPECT_EQ(modUtils::DaysSince(""), 7000);
    EXPECT_EQ(modUtils::DaysSince("no date"), 7000);
    EXPECT_EQ(modUtils::DaysSince(vb::ShortDate(today)), 0);
    EXPECT_EQ(modUtils::DaysSince(vb::ShortDate(today - 31)), 31);
    EXPECT_EQ(modUtils::DaysSince(vb::ShortDate(today + 2)), -2);
    EXPECT_EQ(modUtils::DaysSince("01/01/1800"), 7000); // does not fit 16 bits
}

TEST(Texts, GetCycleTypeLabelFollowsTheTestKind)
{
    struct Case
    {
        bool shock;
        int16_t useTempMod;
        const char *label, *prefix;
        int16_t kind;
    };
    const Case cases[] = {
        { true, 1, "Drop Cycles", "D ", 0 },
        { false, 1, "Temperature Cycles", "T ", 1 },
        { false, 2, "Mechanical Cycles", "M ", 2 },
        { false, 3, "Data Cycles", "D ", 0 },
        { false, 0, "Data Cycles", "D ", 0 },
    };
    for (const auto &c : cases) {
        services::context().testKind = [&] { return services::TestKind { c.shock, c.useTempMod }; };
        QString label, prefix;
        EXPECT_EQ(modUtils::GetCycleTypeLabel(label, prefix), c.kind);
        EXPECT_EQ(label, QString(c.label));
        EXPECT_EQ(prefix, QString(c.prefix));
    }
    services::context().testKind = nullptr;
}

TEST(Layout, CenteredLeftsPlaceARowWithGaps)
{
    EXPECT_EQ(
        modUtils::CenteredLefts(6000, { 1000, 1000, 1000 }), QList<int32_t>({ 1400, 2500, 3600 }));
    EXPECT_EQ(modUtils::CenteredLefts(1000, { 1200 }), QList<int32_t>({ -100 }));
    EXPECT_TRUE(modUtils::CenteredLefts(1000, {}).isEmpty());
}

TEST(Folders, SpecialFolderAndWindowsFolder)
{
    qputenv("XDG_DATA_HOME", "/tmp/xdg-here");
    EXPECT_EQ(modUtils::GetSpecialFolder(35), QString("/tmp/xdg-here"));
    // A relative folder is no folder by the XDG rules: the default stands.
    qputenv("XDG_DATA_HOME", "xdg-here");
    EXPECT_EQ(modUtils::GetSpecialFolder(35), QDir::homePath() + "/.local/share");
    qunsetenv("XDG_DATA_HOME");
    const QByteArray root = qgetenv("CYCLOMON_DATA_ROOT");
    qputenv("CYCLOMON_DATA_ROOT", "data");
    EXPECT_EQ(platform::dataRoot(), QDir::homePath() + "/.local/share/Cyclomon");
    qputenv("CYCLOMON_DATA_ROOT", root);
    try {
        modUtils::GetSpecialFolder(9999);
        ADD_FAILURE() << "no error 513";
    } catch (const VbError &e) {
        EXPECT_EQ(e.number(), 513);
        EXPECT_EQ(e.description(), QString("The folder path could not be detected"));
    }
    EXPECT_TRUE(QFileInfo(modUtils::GetWinDir()).isDir());
}

} // namespace
