// The View, Utilities and Help commands of the main window: the viewer and Weibull hand-offs
// through the process recorder, the folder and readme views, the switches and the help topics.
#include "MainWindowFixture.h"

#include "Services.h"
#include "ui/frmAbout.h"
#include "vb.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>

namespace {

class ViewsTest : public MainWindowFixture
{
protected:
    // No reminder or tip may come up at the first activation.
    static void quietStart()
    {
        modMain::gbTipsStatus = false;
        modMain::gbBackupStatus = false;
        modMain::gbUpdateStatus = false;
        modMain::gbAdobeStatus = false;
        modMain::gbSoundStatus = false;
    }
    void SetUp() override
    {
        quietStart();
        MainWindowFixture::SetUp();
        QDir().mkpath(dir.path("app"));
        modMain::gsAppPath = dir.path("app");
        messages.clear();
    }
    void TearDown() override
    {
        MainWindowFixture::TearDown();
        quietStart();
    }
    void install(const QString &program) const { dir.write("app/" + program, "#!/bin/sh\n"); }
    QString handOff() const { return dir.path("ZeqTemp.ini"); }

    testing_support::ProcessRecorder processes;
    testing_support::HelpRecorder help;
};

TEST_F(ViewsTest, ViewerStartsWithThePathAndTheTopicAsSeparateArguments)
{
    install("textora");
    window->EnableDisableItems(1);
    dir.write("T1.txt", "data\r\n");
    modMain::gsHistoryFile = dir.path("T1.txt");
    window->mnuViewDataFile->trigger();
    modMain::gsLogFile = dir.path("T1.txt");
    window->mnuViewLogFile->trigger();
    ASSERT_EQ(processes.starts().size(), 2);
    EXPECT_EQ(processes.starts()[0].program, dir.path("app/textora"));
    EXPECT_EQ(processes.starts()[0].arguments, QStringList({ dir.path("T1.txt"), "090" }));
    EXPECT_EQ(processes.starts()[1].arguments, QStringList({ dir.path("T1.txt"), "260" }));
    EXPECT_TRUE(messages.texts().isEmpty());
}

TEST_F(ViewsTest, ViewerRefusesMissingFileNameOrViewer)
{
    struct Case
    {
        QString file;
        bool fileExists;
        bool viewer;
        QString message;
    };
    const QString path = dir.path("Log.txt");
    const Case cases[] = {
        { path, false, true,
            "The file " + path + "\rcould not be opened for editing because it does not exist." },
        { QString(), false, true, "The requested files does not yet exist..." },
        { path, true, false, "Can't find Textora.exe. Try reinstalling Cyclomon." },
    };
    for (const Case &c : cases) {
        QFile::remove(path);
        QFile::remove(dir.path("app/textora"));
        if (c.fileExists)
            dir.write("Log.txt", "x");
        if (c.viewer)
            install("textora");
        messages.clear();
        window->ViewDataFile(c.file, 90);
        EXPECT_EQ(messages.texts(), QStringList { c.message });
        ASSERT_FALSE(messages.boxes().isEmpty());
        EXPECT_EQ(messages.boxes()[0].icon, services::MsgIcon::Exclamation);
    }
    EXPECT_TRUE(processes.starts().isEmpty());
}

TEST_F(ViewsTest, WeibullHandOffWritesPathAndChannelCountThenStartsDurascope)
{
    install("durascope");
    modMain::gsHistoryFile = QStringLiteral("/data/T1/T1.txt");
    modMain::gTestSetup.NumChannels = 64;
    window->mnuUtilsWeibull->trigger();
    EXPECT_EQ(dir.read("ZeqTemp.ini"), QByteArray("/data/T1/T1.txt\r\n 64 \r\n"));
    // A second hand-off overwrites the first.
    modMain::gsHistoryFile = QStringLiteral("/data/T2/T2.txt");
    modMain::gTestSetup.NumChannels = 1024;
    window->mnuUtilsWeibull->trigger();
    EXPECT_EQ(dir.read("ZeqTemp.ini"), QByteArray("/data/T2/T2.txt\r\n 1024 \r\n"));
    ASSERT_EQ(processes.starts().size(), 2);
    EXPECT_EQ(processes.starts()[1].program, dir.path("app/durascope"));
    EXPECT_TRUE(processes.starts()[1].arguments.isEmpty());
    EXPECT_TRUE(messages.texts().isEmpty());
}

TEST_F(ViewsTest, WeibullWithoutTestLeavesAnOldHandOffAndStartsDurascope)
{
    install("durascope");
    dir.write("ZeqTemp.ini", "old\r\n 8 \r\n");
    modMain::gsHistoryFile.clear();
    window->mnuUtilsWeibull->trigger();
    EXPECT_EQ(dir.read("ZeqTemp.ini"), QByteArray("old\r\n 8 \r\n"));
    EXPECT_EQ(processes.starts().size(), 1);
}

TEST_F(ViewsTest, WeibullWithoutDurascopeSaysCannotFindAndWritesNothing)
{
    modMain::gsHistoryFile = QStringLiteral("/data/T1/T1.txt");
    modMain::gTestSetup.NumChannels = 32;
    window->mnuUtilsWeibull->trigger();
    EXPECT_EQ(messages.texts(),
        QStringList { "Cannot find " + dir.path("app/durascope") + ".\rTry reinstalling the software." });
    EXPECT_FALSE(QFile::exists(handOff()));
    EXPECT_TRUE(processes.starts().isEmpty());
}

TEST_F(ViewsTest, ExplorerOpensTheTestFolderElseTheDefaultDataFolder)
{
    modMain::gsDefaultDataDir = QStringLiteral("/data/");
    modMain::gsTestDir.clear();
    window->mnuUtilsExplore->trigger();
    modMain::gsTestDir = QStringLiteral("/data/T1");
    window->mnuUtilsExplore->trigger();
    EXPECT_EQ(processes.documents(), QStringList({ "/data/", "/data/T1" }));
    EXPECT_TRUE(processes.starts().isEmpty());
}

TEST_F(ViewsTest, ReadmeOpensWhenPresentElseSaysNotFound)
{
    const QString readme = dir.path("app/readme.txt");
    window->mnuHelpReadme->trigger();
    EXPECT_EQ(messages.texts(), QStringList { "The file " + readme + " could not be found." });
    EXPECT_TRUE(processes.documents().isEmpty());
    install("readme.txt");
    window->mnuHelpReadme->trigger();
    EXPECT_EQ(processes.documents(), QStringList { readme });
    EXPECT_TRUE(processes.starts().isEmpty());
}

TEST_F(ViewsTest, ReadmeGoesToTextoraWithoutADesktopOpenerAndAFailureIsReported)
{
    const QString readme = dir.path("app/readme.txt");
    install("readme.txt");
    processes.setDocumentsOpen(false);
    // Without Textora either, the readme cannot be shown.
    window->mnuHelpReadme->trigger();
    EXPECT_EQ(messages.texts(), QStringList { "The file " + readme + " could not be opened." });
    install("textora");
    messages.clear();
    window->mnuHelpReadme->trigger();
    ASSERT_EQ(processes.starts().size(), 1);
    EXPECT_EQ(processes.starts()[0].program, dir.path("app/textora"));
    EXPECT_EQ(processes.starts()[0].arguments, QStringList { readme });
    EXPECT_TRUE(messages.texts().isEmpty());
    processes.setSucceed(false);
    window->mnuHelpReadme->trigger();
    EXPECT_EQ(messages.texts(), QStringList { "The file " + readme + " could not be opened." });
}

TEST_F(ViewsTest, AboutShowsTheSplashsTitleVersionAndNotice)
{
    auto &ctx = services::context();
    const auto saved = ctx;
    ctx.versionMajor = 2;
    ctx.versionMinor = 10;
    ctx.versionRevision = 7;
    int year = 0, month = 0, day = 0;
    vb::SplitDate(vb::Date(), year, month, day);
    const QString expected = "Cyclomon v2.10.7\nCopyright (c) Norvane, Inc. " + QString::number(year);
    // Shown without the splash, and again after the splash's title.
    for (const char *splashTitle : { "", "Cyclomon" }) {
        if (*splashTitle)
            Form<frmAbout>::get().setTitle(QString::fromLatin1(splashTitle));
        QString shown;
        whenModal([&shown](QWidget *modal) {
            shown = modal->findChild<QLabel *>("lbl1")->text();
            modal->hide();
        });
        window->mnuHelpAbout->trigger();
        EXPECT_EQ(shown, expected) << splashTitle;
    }
    ctx = saved;
}

TEST_F(ViewsTest, SwitchesInvertTheirFlagAndShowTheNewValue)
{
    struct Case
    {
        const char *item;
        bool *flag;
    };
    window->EnableDisableItems(1);
    const Case cases[] = {
        { "mnuUtilsAdobeReminder", &modMain::gbAdobeStatus },
        { "mnuUtilsUpdateReminder", &modMain::gbUpdateStatus },
        { "mnuUtilsBackupReminder", &modMain::gbBackupStatus },
        { "mnuUtilsEnableSounds", &modMain::gbSoundStatus },
    };
    for (const Case &c : cases) {
        QAction *item = child(c.item);
        *c.flag = true;
        item->setChecked(true);
        item->trigger();
        EXPECT_FALSE(*c.flag) << c.item;
        EXPECT_FALSE(item->isChecked()) << c.item;
        item->trigger();
        EXPECT_TRUE(*c.flag) << c.item;
        EXPECT_TRUE(item->isChecked()) << c.item;
    }
    modMain::gbSoundStatus = true;
    window->mnuUtilsEnableSounds->trigger();
    EXPECT_FALSE(services::context().soundOn);
    window->mnuUtilsEnableSounds->trigger();
    EXPECT_TRUE(services::context().soundOn);
}

TEST_F(ViewsTest, TipsSwitchedOnOpensNothing)
{
    window->mnuHelpTips->setChecked(false);
    window->mnuHelpTips->trigger();
    EXPECT_TRUE(modMain::gbTipsStatus);
    EXPECT_TRUE(window->mnuHelpTips->isChecked());
}

TEST_F(ViewsTest, TipsSwitchedOffOpensTheTipWindowWhoseBoxDecides)
{
    dir.write("app/tips.txt", "The first tip of the day.\r\nThe second tip of the day.\r\n");
    modMain::gbTipsStatus = true;
    window->mnuHelpTips->setChecked(true);
    bool boxWasChecked = true;
    whenModal([&boxWasChecked](QWidget *tips) {
        auto *box = tips->findChild<QCheckBox *>();
        ASSERT_NE(box, nullptr);
        boxWasChecked = box->isChecked();
        box->setChecked(true);
        for (auto *button : tips->findChildren<QPushButton *>())
            if (button->text().remove('&') == "Close")
                button->click();
    });
    window->mnuHelpTips->trigger();
    EXPECT_FALSE(boxWasChecked);
    EXPECT_TRUE(modMain::gbTipsStatus);
    EXPECT_TRUE(window->mnuHelpTips->isChecked());
}

TEST_F(ViewsTest, HelpTopicsOfTheMenuAndTheHelpButton)
{
    window->mnuHelpContents->trigger();
    window->mnuHelpUpdates->trigger();
    window->btnHelp->click();
    ASSERT_EQ(help.topics().size(), 3);
    EXPECT_EQ(help.topics()[0], 10);
    EXPECT_EQ(help.topics()[1], 120);
    EXPECT_EQ(help.topics()[2], 90);
    EXPECT_EQ(modUI::giHelpContextID, 90);
}

TEST_F(ViewsTest, EventFileItemOpensTheViewerOfTheTestsCriterionModeless)
{
    struct Case
    {
        int16_t ipcType;
        const char *viewer;
        const char *caption;
    };
    const Case cases[] = {
        { 1, "frmSystemIPCViewer", "Cyclomon IPC-785 Viewer" },
        { 2, "frmSystemJESDViewer", "Cyclomon JESD 22-B111 Viewer" },
    };
    QDir().mkpath(dir.path("Data/B7"));
    modMain::gsTestDir = dir.path("Data/B7");
    modMain::gsSetupFile = dir.path("Data/B7/B7.dst");
    window->EnableDisableItems(1);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.viewer);
        // The viewer reads the setup file again when it shows; the file counts IPC-785 as 0.
        dir.write("Data/B7/B7.dst",
            QStringLiteral("[General]\r\nNumChannels=32\r\nIPCType=%1\r\n[TempModule]\r\n"
                           "UseTempMod=1\r\n[Cycle Info]\r\nElapsedDataCycles=0\r\n")
                .arg(c.ipcType - 1)
                .toUtf8());
        modMain::gTestSetup.IPCType = c.ipcType;
        window->mnuViewIPCFile->trigger();
        QList<QWidget *> shown;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->isVisible() && w->objectName().endsWith("Viewer"))
                shown.append(w);
        ASSERT_EQ(shown.size(), 1);
        EXPECT_EQ(shown[0]->objectName(), c.viewer);
        EXPECT_EQ(shown[0]->windowTitle(), c.caption);
        EXPECT_FALSE(shown[0]->isModal());
        EXPECT_EQ(shown[0]->parentWidget(), nullptr);
        EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join('|').toStdString();
        shown[0]->hide();
    }
}

TEST_F(ViewsTest, WebPageAndMailGoToTheShell)
{
    window->mnuHelpWebpage->trigger();
    window->mnuHelpEmail->trigger();
    ASSERT_EQ(processes.documents().size(), 2);
    EXPECT_TRUE(processes.documents()[0].startsWith("https://"));
    EXPECT_TRUE(processes.documents()[1].startsWith("mailto:"));
}

} // namespace
