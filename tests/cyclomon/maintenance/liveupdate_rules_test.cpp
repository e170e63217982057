// The live update's rules: version values, the version page, archive names, server addresses
// and the update folder's files.
#include "MaintenanceFixture.h"

#include "modLiveUpdate.h"

TEST(VersionValue, WeighsTheFirstThirdAndFifthCharacters)
{
    const struct {
        const char *version;
        int value;
    } cases[] = {
        { "2.1.6", 216 }, { "2.1.7", 217 }, { "2.10.0", 210 }, { "2.9.9", 299 },
        { "<html", 0 }, { "", 0 }, { "3", 300 }, { "1.x.5", 105 },
    };
    for (const auto &c : cases)
        EXPECT_EQ(modLiveUpdate::VersionValue(QString::fromLatin1(c.version)), c.value) << c.version;
}

TEST(VersionPage, TheFiveCharactersAfterTheMarkerInAnyCase)
{
    const struct {
        const char *page;
        const char *version;
    } cases[] = {
        { "Release Ver. 2.1.6", "2.1.6" },
        { "version info ver. 2.1.7\r\n", "2.1.7" },
        { "VER. 3.0.1 is out", "3.0.1" },
        { "Release notes, Ver. 2.1.7", "2.1.7" }, // the second field, its blank skipped
        { "\"Quoted, Ver. 2.2.0\", rest", "2.2.0" },
        { "Ver. 2.1", "2.1" }, // fewer characters when the field ends sooner
        { "<html>\r\n<body>nothing here</body>\r\n</html>\r\n", "</html>" }, // the last field
        { "one\r\n\r\nVer. 2.3.4,tail", "2.3.4" },
    };
    for (const auto &c : cases) {
        QString version;
        modLiveUpdate::ReadVersionPage(QByteArray(c.page), version);
        EXPECT_EQ(version, QString::fromLatin1(c.version)) << c.page;
    }
    QString untouched = QStringLiteral("kept");
    modLiveUpdate::ReadVersionPage(QByteArray(), untouched);
    EXPECT_EQ(untouched, "kept");
}

TEST(ArchiveName, DigitsOfTheVersionOnly)
{
    EXPECT_EQ(modLiveUpdate::ArchiveName("2.1.7"), "cyu217.zip");
    EXPECT_EQ(modLiveUpdate::ArchiveName("9.0.0"), "cyu900.zip");
    // Nothing from the page that is no digit reaches a file name or an address.
    EXPECT_EQ(modLiveUpdate::ArchiveName("9/./."), "");
    EXPECT_EQ(modLiveUpdate::ArchiveName("2.1"), "");
}

TEST(UpdateServer, OnlyAnHttpsHostWithAnOptionalPort)
{
    const struct {
        const char *setting;
        bool ok;
        const char *base;
    } cases[] = {
        { "https://updates.norvane.example", true, "https://updates.norvane.example" },
        { "https://127.0.0.1:8443/", true, "https://127.0.0.1:8443" },
        { "HTTPS://Host.example", true, "https://host.example" },
        { "http://updates.norvane.example", false, "" },
        { "ftp://host", false, "" },
        { "https://user:pw@host", false, "" },
        { "https://host/elsewhere", false, "" },
        { "https://host?x=1", false, "" },
        { "updates.norvane.example", false, "" },
        { "", false, "" },
    };
    for (const auto &c : cases) {
        QUrl base;
        QString reason;
        EXPECT_EQ(modLiveUpdate::okServerUrl(QString::fromLatin1(c.setting), base, reason), c.ok) << c.setting;
        if (c.ok)
            EXPECT_EQ(base.toString(), QString::fromLatin1(c.base));
        else
            EXPECT_FALSE(reason.isEmpty());
    }
}

class UpdateFolder : public MaintenanceTest
{
protected:
    void put(const QString &name) { dataRoot.write("LiveUpdate/" + name, "x"); }
    QStringList left() const
    {
        return QDir(updateFolder()).entryList(QDir::Files, QDir::Name);
    }
};

TEST_F(UpdateFolder, StartUpCreatesItOrDeletesPagesArchivesAndProgramsInAnyCase)
{
    modLiveUpdate::PrepareUpdateFolder();
    EXPECT_TRUE(QFileInfo(updateFolder()).isDir());
    for (const char *name : { "Cyclomon_Version.htm", "cyu217.zip", "CYU218.ZIP", "Setup.exe",
             "SETUP.EXE", "notes.txt", "page.HTM" })
        put(name);
    QDir().mkpath(updateFolder() + "unpack-Ab12Cd");
    put("unpack-Ab12Cd/Setup.exe");
    modLiveUpdate::PrepareUpdateFolder();
    EXPECT_EQ(left(), QStringList { "notes.txt" });
    EXPECT_FALSE(QFileInfo::exists(updateFolder() + "unpack-Ab12Cd"));
}

TEST_F(UpdateFolder, CloseDeletesPagesAndArchivesInAnyCaseAndLeavesPrograms)
{
    QDir().mkpath(updateFolder());
    for (const char *name : { "Cyclomon_Version.htm", "cyu217.zip", "CYU218.ZIP", "Setup.exe" })
        put(name);
    modLiveUpdate::DeleteDownloadedFiles();
    EXPECT_EQ(left(), QStringList { "Setup.exe" });
}

TEST_F(UpdateFolder, TheInstallStepFindsTheFirstArchiveInAnyCase)
{
    QDir().mkpath(updateFolder());
    EXPECT_EQ(modLiveUpdate::FirstUpdateArchive(), "");
    put("other.zip");
    put("CYU300.ZIP");
    put("cyu217.zip");
    EXPECT_EQ(modLiveUpdate::FirstUpdateArchive(), updateFolder() + "cyu217.zip");
}
