// Installing a downloaded update: only an archive signed with the maker's key whose every file
// matches its signed digest reaches the update folder; every refusal says why.
#include "MaintenanceFixture.h"
#include "TestArchives.h"

#include "CGUnzipFiles.h"
#include "frmSystemSoftwareInstall.h"
#include "modZIPUtils.h"

#include "unzip/Unzip.h"

#include <QLabel>
#include <QPushButton>

namespace {

const QByteArray kSetup = "#!/bin/sh\necho installing Cyclomon 2.1.7\n";

class Install : public MaintenanceTest
{
protected:
    void SetUp() override
    {
        MaintenanceTest::SetUp();
        writeAppFile("keys/update.pub", key.publicKeyFile());
        QDir().mkpath(updateFolder());
    }
    void TearDown() override
    {
        platform::unzip::limits() = platform::unzip::Limits();
        MaintenanceTest::TearDown();
    }
    QList<ZipMember> goodFiles() const
    {
        return { { "Setup.exe", kSetup }, { "Cyclomon.bin", QByteArray(3000, 'c') } };
    }
    void archive(const QList<ZipMember> &members, const QString &name = "cyu217.zip")
    {
        ASSERT_TRUE(WriteZip(updateFolder() + name, members));
    }
    // Runs Yes and returns the window for a look at it.
    std::unique_ptr<frmSystemSoftwareInstall> yes()
    {
        auto w = std::make_unique<frmSystemSoftwareInstall>();
        w->show();
        w->CmdBtnYes_Click();
        return w;
    }
    QStringList folder() const
    {
        return QDir(updateFolder()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    }

    TestKey key;
};

} // namespace

TEST_F(Install, OpensWithItsQuestion)
{
    frmSystemSoftwareInstall w;
    EXPECT_EQ(w.windowTitle(), "Software Update Confirmation");
    EXPECT_EQ(w.LabelBanner->text(),
        "A new Cyclomon version is ready for installation. If you would like to install it now, "
        "press 'Yes'. Otherwise press 'Close' to delete the new version and continue running the "
        "current version. ");
    EXPECT_FALSE(w.Updating());
}

TEST_F(Install, ASignedArchiveInstallsItsFilesAndTheInstaller)
{
    QList<ZipMember> files = goodFiles();
    files[0].name = "bin/Setup.exe"; // every member lands in the update folder itself
    archive(SignedUpdate(key, "2.1.7", files));
    dataRoot.write("LiveUpdate/Cyclomon.bin", "an older copy, replaced without a question");
    auto w = yes();
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join('|').toStdString();
    EXPECT_TRUE(w->Updating());
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(folder(), (QStringList { "Cyclomon.bin", "Setup.exe", "cyu217.zip" }));
    EXPECT_EQ(dataRoot.read("LiveUpdate/Setup.exe"), kSetup);
    EXPECT_EQ(dataRoot.read("LiveUpdate/Cyclomon.bin"), QByteArray(3000, 'c'));
    EXPECT_TRUE(QFileInfo(updateFolder() + "Setup.exe").permissions() & QFileDevice::ExeOwner);
    EXPECT_EQ(w->LabelBanner->text(), "Cyclomon will now close, and the Installer for the new "
                                      "version will be launched! Please wait for the Installer to launch....!");
}

TEST_F(Install, BadArchivesInstallNothingAndSayWhy)
{
    TestKey foreign;
    const QByteArray big(4000, 'b');
    const struct {
        const char *name;
        std::function<QList<ZipMember>()> members;
        const char *reason;
    } cases[] = {
        { "one byte changed",
            [&] {
                auto m = SignedUpdate(key, "2.1.7", goodFiles());
                m[0].content[3] = 'X';
                return m;
            },
            "the file Setup.exe does not match its signed digest" },
        { "foreign key", [&] { return SignedUpdate(foreign, "2.1.7", goodFiles()); },
            "its signature does not match the maker's key" },
        { "older version", [&] { return SignedUpdate(key, "2.1.5", goodFiles()); },
            "it holds version 2.1.5, which is not newer than the running version 2.1.6" },
        { "same version", [&] { return SignedUpdate(key, "2.1.6", goodFiles()); }, "not newer" },
        { "unsigned", [&] { return goodFiles(); }, "the archive is not signed" },
        { "file not in the manifest",
            [&] {
                auto m = SignedUpdate(key, "2.1.7", goodFiles());
                m << ZipMember { "extra.dll", "sneaked in" };
                return m;
            },
            "the file extra.dll is not listed in its signed manifest" },
        { "signed file missing",
            [&] {
                auto m = SignedUpdate(key, "2.1.7", goodFiles());
                m.removeAt(1);
                return m;
            },
            "the signed file Cyclomon.bin is missing" },
        { "no installer",
            [&] { return SignedUpdate(key, "2.1.7", { { "Cyclomon.bin", "x" } }); },
            "it holds no installer (Setup.exe)" },
        { "parent folder",
            [&] {
                auto m = SignedUpdate(key, "2.1.7", goodFiles());
                m << ZipMember { "../x", "escape" };
                return m;
            },
            "\"../x\" would be unpacked outside the target folder" },
        { "absolute name",
            [&] {
                auto m = SignedUpdate(key, "2.1.7", goodFiles());
                m << ZipMember { "/abs/x", "escape" };
                return m;
            },
            "\"/abs/x\" has an absolute name" },
        { "backslashes",
            [&] {
                auto m = SignedUpdate(key, "2.1.7", goodFiles());
                m << ZipMember { "a\\..\\b", "escape" };
                return m;
            },
            "\"a\\..\\b\" would be unpacked outside the target folder" },
        { "link",
            [&] {
                auto m = SignedUpdate(key, "2.1.7", goodFiles());
                m << ZipMember { "Setup2.exe", "/bin/sh", ZipMember::Kind::Link };
                return m;
            },
            "\"Setup2.exe\" is a link" },
        { "past the size cap",
            [&] {
                platform::unzip::limits().maxUnpackedBytes = 3500;
                return SignedUpdate(key, "2.1.7", { { "Setup.exe", big } });
            },
            "more than the 3500 allowed" },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QDir(updateFolder()).removeRecursively();
        QDir().mkpath(updateFolder());
        messages.clear();
        archive(c.members());
        auto w = yes();
        platform::unzip::limits() = platform::unzip::Limits();
        ASSERT_EQ(messages.texts().size(), 1);
        EXPECT_TRUE(messages.texts()[0].contains(QString::fromLatin1(c.reason)))
            << messages.texts()[0].toStdString();
        EXPECT_FALSE(w->Updating());
        EXPECT_TRUE(w->isVisible());
        EXPECT_TRUE(w->CmdBtnClose->isEnabled());
        EXPECT_FALSE(w->CmdBtnYes->isEnabled());
        EXPECT_EQ(folder(), QStringList { "cyu217.zip" }); // nothing unpacked stays behind
        w->CmdBtnClose_Click();
        EXPECT_FALSE(w->isVisible());
        EXPECT_TRUE(folder().isEmpty());
    }
}

TEST_F(Install, WithoutTheMakersKeyNoUpdateInstalls)
{
    QFile::remove(appDir.path() + "/keys/update.pub");
    archive(SignedUpdate(key, "2.1.7", goodFiles()));
    auto w = yes();
    ASSERT_EQ(messages.texts().size(), 1);
    EXPECT_TRUE(messages.texts()[0].contains("keys/update.pub is missing, so no update can be checked"));
    EXPECT_FALSE(w->Updating());
    EXPECT_FALSE(QFile::exists(updateFolder() + "Setup.exe"));
}

TEST_F(Install, ADamagedArchiveShowsTheLibrarysMessage)
{
    dataRoot.write("LiveUpdate/cyu217.zip", "PK\x03\x04 this is no archive");
    auto w = yes();
    ASSERT_EQ(messages.texts().size(), 1);
    EXPECT_TRUE(messages.texts()[0].contains("cannot be opened")) << messages.texts()[0].toStdString();
    EXPECT_FALSE(w->Updating());
    EXPECT_TRUE(w->CmdBtnClose->isEnabled());
}

TEST_F(Install, AnEncryptedMemberAsksForItsPassword)
{
    QList<ZipMember> files = goodFiles();
    files[1].password = "s3cret";
    archive(SignedUpdate(key, "2.1.7", files));
    inputs.answer("wrong");
    inputs.answer("s3cret");
    auto w = yes();
    ASSERT_EQ(inputs.requests().size(), 2);
    EXPECT_EQ(inputs.requests()[0].prompt, "Please Enter The Password!");
    EXPECT_EQ(inputs.requests()[0].title, "Cyclomon");
    EXPECT_TRUE(inputs.requests()[0].defaultText.isEmpty());
    EXPECT_TRUE(w->Updating()) << messages.texts().join('|').toStdString();
    EXPECT_EQ(dataRoot.read("LiveUpdate/Cyclomon.bin"), QByteArray(3000, 'c'));
}

TEST_F(Install, AnEmptyPasswordEndsTheQuestionsAndNothingIsInstalled)
{
    QList<ZipMember> files = goodFiles();
    files[0].password = "one";
    files[1].password = "two";
    archive(SignedUpdate(key, "2.1.7", files));
    inputs.answer("");
    auto w = yes();
    EXPECT_EQ(inputs.requests().size(), 1); // no second box during that unzip
    EXPECT_TRUE(modZIPUtils::mbNoPassword);
    ASSERT_EQ(messages.texts().size(), 1);
    EXPECT_TRUE(messages.texts()[0].contains("no password was given"));
    EXPECT_FALSE(w->Updating());
    EXPECT_EQ(folder(), QStringList { "cyu217.zip" });
}

TEST_F(Install, CloseDeletesTheDownloadInAnyCaseAndInstallsNothing)
{
    for (const char *name : { "Cyclomon_Version.htm", "cyu217.zip", "CYU216.ZIP", "Setup.exe" })
        dataRoot.write(QString("LiveUpdate/") + name, "x");
    frmSystemSoftwareInstall w;
    w.show();
    w.close(); // the close box takes Close's path
    EXPECT_FALSE(w.isVisible());
    EXPECT_FALSE(w.Updating());
    EXPECT_EQ(folder(), QStringList { "Setup.exe" });
}

TEST(UnzipWrapper, OptionsStartAtTheirDefaultsAndFlagsAreOneOrZero)
{
    CGUnzipFiles u;
    EXPECT_FALSE(u.ExtractNewer() || u.SpaceToUnderScore() || u.PromptOverwrite() || u.WriteToStdOut()
        || u.TestZip() || u.ExtractOnlyNewer() || u.DisplayComment() || u.ConvertCRtoCRLF() || u.Verbose());
    EXPECT_EQ(u.MessageLevel(), 2);
    EXPECT_EQ(u.ExtractList(), 0);
    EXPECT_EQ(u.Privilege(), 0);
    EXPECT_TRUE(u.HonorDirectories() && u.OverWriteFiles() && u.CaseSensitive());
    EXPECT_TRUE(u.ZipFileName().isEmpty() && u.ExtractDir().isEmpty());
    u.setHonorDirectories(false);
    EXPECT_FALSE(u.HonorDirectories());
    // A whole number outside 16 bits cannot reach the library's option record.
    u.setMessageLevel(40000);
    try {
        u.Unzip("/nowhere.zip", "/tmp");
        FAIL() << "no error";
    } catch (const VbError &e) {
        EXPECT_EQ(e.number(), 6);
    }
}

TEST_F(Install, TheWrapperKeepsFoldersAndListsOnRequest)
{
    archive({ { "docs/", "", ZipMember::Kind::Folder }, { "docs/read me.txt", "hello" } }, "plain.zip");
    QTemporaryDir target;
    CGUnzipFiles u;
    EXPECT_EQ(u.Unzip(updateFolder() + "plain.zip", target.path()), 0);
    EXPECT_TRUE(QFile::exists(target.path() + "/docs/read me.txt"));

    CGUnzipFiles listing;
    listing.setExtractList(1);
    EXPECT_EQ(listing.Unzip(updateFolder() + "plain.zip", target.path()), 0);
    EXPECT_EQ(modZIPUtils::miListedFiles, 2);
    const QStringList lines = modZIPUtils::msUnzipListing.split("\r\n");
    EXPECT_EQ(lines[0].size(), 80);
    EXPECT_EQ(lines[0].indexOf("Size"), 52);
    EXPECT_EQ(lines[0].indexOf("Date"), 61);
    EXPECT_EQ(lines[0].indexOf("Time"), 70);
    EXPECT_TRUE(lines[2].startsWith("docs/read me.txt"));
}

TEST_F(Install, ARefusedArchiveWritesNothingAndALinkedFolderIsNotFollowed)
{
    QTemporaryDir target;
    archive({ { "good.txt", "fine" }, { "sub/../../x", "escape" } }, "mixed.zip");
    CGUnzipFiles refused;
    EXPECT_EQ(refused.Unzip(updateFolder() + "mixed.zip", target.path()), platform::unzip::PK_ERR);
    EXPECT_TRUE(refused.GetLastMessage().contains("\"sub/../../x\" would be unpacked outside the target folder"));
    EXPECT_TRUE(QDir(target.path()).isEmpty());

    // A folder of the target that links elsewhere does not take the archive's files.
    QTemporaryDir elsewhere;
    ASSERT_TRUE(QFile::link(elsewhere.path(), target.path() + "/sub"));
    archive({ { "sub/file.txt", "through the link" } }, "linked.zip");
    CGUnzipFiles linked;
    EXPECT_NE(linked.Unzip(updateFolder() + "linked.zip", target.path()), 0);
    EXPECT_TRUE(QDir(elsewhere.path()).isEmpty());
}
