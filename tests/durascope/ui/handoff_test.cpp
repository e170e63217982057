// Durascope's start: the hand-off from Cyclomon, the working folder without one, the single
// instance and the splash.
#include "DurascopeUiFixture.h"

#include "folders/SpecialFolders.h"


namespace {

using namespace modDurascope;

class HandOff : public DurascopeUiTest
{
protected:
    QString history()
    {
        // A folder with capitals, so a lower-cased working folder would name nothing.
        QDir().mkpath(root.path("Tests/Board1"));
        const QString path = root.path("Tests/Board1/Board1.txt");
        QFile::copy(fixturePath("board10.txt"), path);
        return path;
    }
    QString handOff() const { return root.path("ZeqTemp.ini"); }
};

TEST_F(HandOff, TakesTheHistoryItsFolderAndTheChannelCountOnce)
{
    const QString path = history();
    root.write("ZeqTemp.ini", (path + "\r\n256\r\n").toUtf8());
    int16_t noFile = 0;
    CheckForSetupFile(noFile);
    EXPECT_EQ(noFile, 0);
    EXPECT_EQ(gsLastDataFile, path);
    EXPECT_EQ(gsWorkDir, root.path("Tests/Board1"));
    EXPECT_EQ(giHandOffLastChannel, 256);
    EXPECT_FALSE(QFile::exists(handOff()));
    EXPECT_TRUE(messages.texts().isEmpty());

    // The dialog presets the last channel from it.
    load();
    EXPECT_EQ(setup()->txtLastCh->text(), "256");
}

TEST_F(HandOff, FilesThatNameNoHistoryAreDeletedAndLeaveTheWorkingFolderEmpty)
{
    const QString path = history();
    const struct
    {
        const char *name;
        QString text;
    } cases[] = {
        { "missing file", root.path("Tests/Board1/Gone.txt") + "\r\n64\r\n" },
        { "path cut at a comma", root.path("Tests/Board1/Board1,copy.txt") + "\r\n64\r\n" },
        { "empty first line", "\r\n64\r\n" },
    };
    for (const auto &c : cases) {
        resetState();
        root.write("ZeqTemp.ini", c.text.toUtf8());
        int16_t noFile = 0;
        CheckForSetupFile(noFile);
        EXPECT_EQ(noFile, 0) << c.name;
        EXPECT_TRUE(gsWorkDir.isEmpty()) << c.name;
        EXPECT_TRUE(gsLastDataFile.isEmpty()) << c.name;
        EXPECT_EQ(giHandOffLastChannel, 0) << c.name;
        EXPECT_FALSE(QFile::exists(handOff())) << c.name;
    }
    EXPECT_TRUE(messages.texts().isEmpty());
    (void)path;
}

TEST_F(HandOff, AHistoryWithoutItsChannelCountIsReportedAndTheFileStays)
{
    root.write("ZeqTemp.ini", (history() + "\r\n").toUtf8());
    int16_t noFile = 0;
    CheckForSetupFile(noFile);
    EXPECT_EQ(noFile, 0);
    EXPECT_TRUE(gsWorkDir.isEmpty());
    EXPECT_TRUE(gsLastDataFile.isEmpty());
    ASSERT_EQ(messages.texts().size(), 1);
    EXPECT_TRUE(messages.texts()[0].startsWith(
        "Error in modDurascope.CheckForSetupFile - Error #62  Input past end of file"))
        << messages.texts()[0].toStdString();
    EXPECT_TRUE(QFile::exists(handOff()));
}

TEST_F(HandOff, WithoutTheFileDurascopeWorksInTheDataFolder)
{
    ASSERT_TRUE(Main());
    EXPECT_EQ(gsWorkDir, root.path("Data"));
    EXPECT_EQ(gsIniDir, root.path() + "/");
    EXPECT_EQ(gsAppPath, platform::programFolder());
    EXPECT_EQ(giMinFailures, 5);
    ASSERT_TRUE(main());
    EXPECT_TRUE(main()->isVisible());
    EXPECT_EQ(main()->windowTitle(),
        "Norvane Durascope v" + QString::number(services::context().versionMajor) + "."
            + QString::number(services::context().versionMinor) + "."
            + QString::number(services::context().versionRevision));
    EXPECT_EQ(main()->StatusText(), "Press 'Add Data Set' to begin.");
    // The about box was the splash and is hidden again.
    ASSERT_TRUE(forms().about);
    EXPECT_FALSE(forms().about->isVisible());
}

} // namespace
