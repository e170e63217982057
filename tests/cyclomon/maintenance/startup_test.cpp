// The start-up checks of the main window's first activation: their order, their conditions,
// their skipping for a command-line test, and an update from the server's version page to the
// installer's start through a verified archive only.
#include "MaintenanceFixture.h"
#include "TestArchives.h"
#include "TestServer.h"

#include "frmSystemLiveUpdate.h"
#include "frmSystemSoftwareInstall.h"
#include "frmSystemSoftwareUpdate.h"
#include "modStartupChecks.h"

#include "download/Download.h"

#include <QPushButton>

#include <cstdio>

namespace {

class StartupChecks : public MaintenanceTest
{
protected:
    QString daysAgo(int days) const { return vb::ShortDate(vb::Date() - days); }
    // Everything due: each check shows its window.
    void allDue()
    {
        using namespace modMain;
        gbAdobeStatus = true;
        gbPDFReaderPresent = false;
        gbUpdateStatus = true;
        gsUpdateDate = daysAgo(90);
        gbTipsStatus = true;
        gbBackupStatus = true;
        gsBackupDate = daysAgo(31);
    }
    QWidget main;
};

} // namespace

TEST_F(StartupChecks, RunInTheirOrderEachAfterThePreviousWindowHasClosed)
{
    allDue();
    writeAppFile("tips.txt", "A tip of the test\r\n");
    // Left over from an earlier run: deleted, never offered.
    QDir().mkpath(updateFolder());
    dataRoot.write("LiveUpdate/cyu300.zip", "old");
    dataRoot.write("LiveUpdate/Setup.exe", "old");
    ModalDriver driver;
    EXPECT_EQ(modStartupChecks::RunStartupChecks(&main), modStartupChecks::Outcome::Continue);
    EXPECT_EQ(driver.seen(),
        (QStringList { "frmSystemAcrobatInstallPrompt", "frmSystemSoftwareUpdate", "frmSystemTips",
            "frmSystemBackupReminder" }));
    EXPECT_FALSE(QFile::exists(updateFolder() + "cyu300.zip"));
    EXPECT_FALSE(QFile::exists(updateFolder() + "Setup.exe"));
    EXPECT_EQ(modMain::gsUpdateDate, "03/09/2024");
    EXPECT_TRUE(modMain::gbUpdateStatus);
    EXPECT_EQ(modMain::gsBackupDate, daysAgo(31)); // only a backup moves it
    EXPECT_TRUE(processes.starts().isEmpty());
}

TEST_F(StartupChecks, EachReminderComesOnlyWhenDueAndSwitchedOn)
{
    const struct {
        const char *name;
        std::function<void()> arrange;
        QStringList seen;
    } cases[] = {
        { "update at 89 days", [&] { modMain::gbUpdateStatus = true; modMain::gsUpdateDate = daysAgo(89); }, {} },
        { "update at 90 days", [&] { modMain::gbUpdateStatus = true; modMain::gsUpdateDate = daysAgo(90); },
            { "frmSystemSoftwareUpdate" } },
        { "update switched off", [&] { modMain::gsUpdateDate = daysAgo(400); }, {} },
        { "update date unreadable", [&] { modMain::gbUpdateStatus = true; modMain::gsUpdateDate = "soon"; },
            { "frmSystemSoftwareUpdate" } },
        { "backup at 30 days", [&] { modMain::gbBackupStatus = true; modMain::gsBackupDate = daysAgo(30); }, {} },
        { "backup at 31 days", [&] { modMain::gbBackupStatus = true; modMain::gsBackupDate = daysAgo(31); },
            { "frmSystemBackupReminder" } },
        { "backup date empty", [&] { modMain::gbBackupStatus = true; modMain::gsBackupDate.clear(); },
            { "frmSystemBackupReminder" } },
        { "a PDF reader is there", [&] { modMain::gbAdobeStatus = true; }, {} },
        { "tips", [&] { modMain::gbTipsStatus = true; }, { "frmSystemTips" } },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        c.arrange();
        ModalDriver driver;
        modStartupChecks::RunStartupChecks(&main);
        EXPECT_EQ(driver.seen(), c.seen);
    }
}

TEST_F(StartupChecks, NothingRunsForATestGivenOnTheCommandLine)
{
    allDue();
    modMain::gbOpenedFromCommandLine = true;
    QDir().mkpath(updateFolder());
    dataRoot.write("LiveUpdate/cyu300.zip", "old");
    ModalDriver driver;
    EXPECT_EQ(modStartupChecks::RunStartupChecks(&main), modStartupChecks::Outcome::Continue);
    EXPECT_TRUE(driver.seen().isEmpty());
    EXPECT_TRUE(QFile::exists(updateFolder() + "cyu300.zip"));
    EXPECT_EQ(modMain::gsUpdateDate, daysAgo(90));
}

class UpdateEndToEnd : public StartupChecks
{
protected:
    void SetUp() override
    {
        StartupChecks::SetUp();
        ASSERT_TRUE(pki.ok()) << pki.error().toStdString();
        platform::Download::setDefaultCaCertificates({ pki.ca() });
        platform::Download::setDefaultTransferTimeout(2000);
        server = std::make_unique<TestHttpsServer>(pki);
        modMain::gsUpdateServer = server->address();
        writeAppFile("keys/update.pub", key.publicKeyFile());
        modMain::gbUpdateStatus = true;
        modMain::gsUpdateDate = daysAgo(120);
        modMain::gbTipsStatus = true;
        server->setReply("/wp-content/versions/Cyclomon_Version.htm", { 200, "Release Ver. 2.1.7\r\n" });
    }
    void TearDown() override
    {
        server.reset();
        platform::Download::setDefaultCaCertificates({});
        platform::Download::setDefaultTransferTimeout(30000);
        StartupChecks::TearDown();
    }
    void serveArchive(const QList<ZipMember> &members)
    {
        QTemporaryDir build;
        ASSERT_TRUE(WriteZip(build.path() + "/a.zip", members));
        QFile f(build.path() + "/a.zip");
        f.open(QIODevice::ReadOnly);
        server->setReply("/wp-content/downloads/cyu217.zip", { 200, f.readAll() });
    }
    // Yes to the reminder; check, download and OK in the live update; Yes to the install, and
    // Close when it refused; then whatever happens before the installer starts.
    void driveUpdate(ModalDriver &driver, std::function<void()> meanwhile = {})
    {
        driver.then([](QWidget *w) { static_cast<frmSystemSoftwareUpdate *>(w)->CmdBtnYes->click(); });
        driver.then([](QWidget *w) {
            auto *live = static_cast<frmSystemLiveUpdate *>(w);
            live->CmdBtnMode->click(); // Check for Update!
            live->CmdBtnMode->click(); // Download!
            live->CmdBtnMode->click(); // OK
        });
        driver.then([meanwhile](QWidget *w) {
            auto *install = static_cast<frmSystemSoftwareInstall *>(w);
            install->CmdBtnYes->click();
            // A refused update leaves the window open, with Close.
            if (install->isVisible())
                install->CmdBtnClose->click();
            if (meanwhile)
                meanwhile();
        });
    }

    TestPki pki;
    TestKey key;
    std::unique_ptr<TestHttpsServer> server;
};

TEST_F(UpdateEndToEnd, AVerifiedArchiveStartsTheInstallerAndEndsTheProgram)
{
    serveArchive(SignedUpdate(key, "2.1.7", { { "Setup.exe", "#!/bin/sh\n" } }));
    ModalDriver driver;
    driveUpdate(driver);
    EXPECT_EQ(modStartupChecks::RunStartupChecks(&main), modStartupChecks::Outcome::EndForInstaller);
    EXPECT_EQ(driver.seen(), (QStringList { "frmSystemSoftwareUpdate", "frmSystemLiveUpdate",
                                 "frmSystemSoftwareInstall" })); // no tip after it
    EXPECT_EQ(server->requests(), (QStringList { "/wp-content/versions/Cyclomon_Version.htm",
                                      "/wp-content/downloads/cyu217.zip" }));
    ASSERT_EQ(processes.starts().size(), 1);
    EXPECT_EQ(processes.starts()[0].program, updateFolder() + "Setup.exe");
    EXPECT_TRUE(processes.starts()[0].arguments.isEmpty());
    EXPECT_TRUE(dataRoot.read("Cyclomon.ini").contains("Update Date=03/09/2024\r\n"));
    EXPECT_EQ(operatorUi.calls, QStringList { "getFormCoordinates" });
}

TEST_F(UpdateEndToEnd, ATamperedArchiveIsRefusedAndTheProgramGoesOn)
{
    auto members = SignedUpdate(key, "2.1.7", { { "Setup.exe", "#!/bin/sh\n" } });
    members[0].content += "rm -rf ~\n";
    serveArchive(members);
    ModalDriver driver;
    driveUpdate(driver);
    EXPECT_EQ(modStartupChecks::RunStartupChecks(&main), modStartupChecks::Outcome::Continue);
    EXPECT_TRUE(processes.starts().isEmpty());
    ASSERT_EQ(messages.texts().size(), 1);
    EXPECT_TRUE(messages.texts()[0].contains("does not match its signed digest"));
    EXPECT_EQ(driver.seen().last(), "frmSystemTips");
    EXPECT_FALSE(QFile::exists(updateFolder() + "Setup.exe"));
    EXPECT_FALSE(QFile::exists(updateFolder() + "cyu217.zip")); // Close deleted it
}

// Between its check at the unpacking and its start the installer is swapped, linked or opened to
// other users: what would start is checked again, and nothing starts.
TEST_F(UpdateEndToEnd, AnInstallerChangedBeforeItsStartDoesNotRun)
{
    const QByteArray script = "#!/bin/sh\n";
    const auto setup = [this] { return updateFolder() + "Setup.exe"; };
    const auto replace = [&](const QByteArray &content) {
        QFile f(updateFolder() + "other");
        f.open(QIODevice::WriteOnly);
        f.write(content);
        f.close();
        f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        ASSERT_EQ(std::rename(QFile::encodeName(f.fileName()), QFile::encodeName(setup())), 0);
    };
    const struct {
        const char *name;
        std::function<void()> change;
        QString reason;
    } cases[] = {
        { "swapped", [&] { replace("#!/bin/sh\nrm -rf ~\n"); }, "Setup.exe no longer matches its signed digest" },
        { "a link to the signed content",
            [&] {
                QFile::rename(setup(), updateFolder() + "kept.exe");
                QFile::link(updateFolder() + "kept.exe", setup());
            },
            "Setup.exe is a link" },
        { "writable by the group",
            [&] { QFile::setPermissions(setup(), QFile::permissions(setup()) | QFileDevice::WriteGroup); },
            "Setup.exe may be changed by other users" },
        { "a folder others may write",
            [&] { QFile::setPermissions(updateFolder(), QFile::permissions(updateFolder()) | QFileDevice::WriteOther); },
            "the update folder " + updateFolder().chopped(1) + " may be changed by other users" },
        { "gone", [&] { QFile::remove(setup()); }, "Setup.exe cannot be read" },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QDir(updateFolder()).removeRecursively();
        messages.clear();
        modMain::gbUpdateStatus = true;
        modMain::gsUpdateDate = daysAgo(120);
        serveArchive(SignedUpdate(key, "2.1.7", { { "Setup.exe", script } }));
        ModalDriver driver;
        driveUpdate(driver, c.change);
        EXPECT_EQ(modStartupChecks::RunStartupChecks(&main), modStartupChecks::Outcome::Continue);
        EXPECT_TRUE(processes.starts().isEmpty());
        ASSERT_EQ(messages.texts().size(), 1);
        EXPECT_TRUE(messages.texts()[0].startsWith("The installer was not started: "))
            << messages.texts()[0].toStdString();
        EXPECT_TRUE(messages.texts()[0].contains(c.reason)) << messages.texts()[0].toStdString();
    }
}

TEST_F(UpdateEndToEnd, AnInstallerThatCannotStartKeepsTheProgramRunning)
{
    serveArchive(SignedUpdate(key, "2.1.7", { { "Setup.exe", "#!/bin/sh\n" } }));
    processes.setSucceed(false);
    ModalDriver driver;
    driveUpdate(driver);
    EXPECT_EQ(modStartupChecks::RunStartupChecks(&main), modStartupChecks::Outcome::Continue);
    ASSERT_EQ(messages.texts().size(), 1);
    EXPECT_TRUE(messages.texts()[0].startsWith("The installer " + updateFolder() + "Setup.exe could not be started."));
    EXPECT_EQ(driver.seen().last(), "frmSystemTips");
}
