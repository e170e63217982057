// The live update window against an HTTPS server on 127.0.0.1 with the test's own certificate
// authority.
#include "MaintenanceFixture.h"
#include "TestServer.h"

#include "common/ShowsAsWritten.h"
#include "cyclomon/ui/Screenshot.h"

#include "frmSystemLiveUpdate.h"
#include "modLiveUpdate.h"

#include "download/Download.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

const char kPagePath[] = "/wp-content/versions/Cyclomon_Version.htm";

class LiveUpdateWindow : public MaintenanceTest
{
protected:
    static void SetUpTestSuite()
    {
        pki = new TestPki;
        stranger = new TestPki;
    }
    static void TearDownTestSuite()
    {
        delete pki;
        delete stranger;
    }
    void SetUp() override
    {
        MaintenanceTest::SetUp();
        ASSERT_TRUE(pki->ok()) << pki->error().toStdString();
        platform::Download::setDefaultCaCertificates({ pki->ca() });
        platform::Download::setDefaultTransferTimeout(400);
        server = std::make_unique<TestHttpsServer>(*pki);
        ASSERT_TRUE(server->listening());
        modMain::gsUpdateServer = server->address();
        window = std::make_unique<frmSystemLiveUpdate>();
        window->show();
    }
    void TearDown() override
    {
        window.reset();
        server.reset();
        modLiveUpdate::limits() = modLiveUpdate::Limits();
        platform::Download::setDefaultCaCertificates({});
        platform::Download::setDefaultTransferTimeout(30000);
        MaintenanceTest::TearDown();
    }
    void page(const QByteArray &body, TestReply::Kind kind = TestReply::Kind::Whole, int status = 200)
    {
        server->setReply(kPagePath, { status, body, kind });
    }
    // A body sent one byte every 100 ms, never silent for the 0.4 s time-out.
    static TestReply dripping(const QByteArray &body)
    {
        TestReply reply { 200, body, TestReply::Kind::Drip };
        reply.dripMs = 100;
        return reply;
    }
    // Bytes until the client leaves, stating the given length (none when negative).
    static TestReply endless(qint64 declaredLength = -1)
    {
        TestReply reply { 200, "", TestReply::Kind::Endless };
        reply.declaredLength = declaredLength;
        return reply;
    }
    QString text() const { return window->Text1->text(); }
    QString mode() const { return window->CmdBtnMode->text(); }
    bool modeEnabled() const { return window->CmdBtnMode->isEnabled(); }
    bool cancelEnabled() const { return window->cmdBtnCancel->isEnabled(); }
    QString status() const { return window->StatusBar1_Panel1->text(); }
    bool archiveThere(const QString &name) const { return QFile::exists(updateFolder() + name); }

    static TestPki *pki;
    static TestPki *stranger;
    std::unique_ptr<TestHttpsServer> server;
    std::unique_ptr<frmSystemLiveUpdate> window;
};
TestPki *LiveUpdateWindow::pki = nullptr;
TestPki *LiveUpdateWindow::stranger = nullptr;

const QString kNewer = QStringLiteral(
    "There is a newer Cyclomon version available. Press 'Download!' to get it, or 'Cancel' to quit.");
const QString kCurrent = QStringLiteral(
    "You have the most recent version of Cyclomon. No update is required at this time. Press 'OK' "
    "to continue running the current version.");
const QString kUnable = QStringLiteral("Unable to connect to the Norvane update server! Press 'OK' "
                                       "to continue running the current version.");
const QString kInvalid = QStringLiteral("Invalid update file received from the Norvane update "
                                        "server! Press 'OK' to continue running the current version.");

} // namespace

TEST_F(LiveUpdateWindow, OpensReadyToCheck)
{
    EXPECT_EQ(window->windowTitle(), "Norvane  Live Update");
    EXPECT_EQ(window->TxtCurrentVersion->text(), "2.1.6");
    EXPECT_EQ(window->TxtUpdateVersion->text(), "--");
    EXPECT_EQ(mode(), "Check for Update!");
    EXPECT_TRUE(modeEnabled() && cancelEnabled());
    EXPECT_EQ(text(), "Press the 'Check for Update!' button to check the Norvane Server for Cyclomon updates!");
    EXPECT_EQ(status(), "Status: Idle");
}

TEST_F(LiveUpdateWindow, VersionPagesGiveTheirAnswer)
{
    QByteArray page299 = "Release Ver. 2.1.7\r\n";
    page299 += QByteArray(299 - page299.size(), ' ');
    QByteArray page300 = page299 + ' ';
    const struct {
        const char *name;
        QByteArray body;
        QString message;
        QString updateBox;
        QString mode;
        bool cancel;
    } cases[] = {
        { "newer", "Release Ver. 2.1.7", kNewer, "2.1.7", "Download!", true },
        { "equal", "Release Ver. 2.1.6", kCurrent, "2.1.6", "OK", false },
        { "older", "Release Ver. 2.1.5", kCurrent, "2.1.5", "OK", false },
        { "lower-case marker", "version info ver. 2.1.7", kNewer, "2.1.7", "Download!", true },
        { "second field", "Release notes, Ver. 2.1.7", kNewer, "2.1.7", "Download!", true },
        { "two-digit part", "Ver. 2.10.0", kCurrent, "2.10.", "OK", false },
        { "299 bytes", page299, kNewer, "2.1.7", "Download!", true },
        { "300 bytes", page300, kInvalid, "--", "OK", false },
        { "no marker", "<html>\r\n<p>moved</p>\r\n</html>\r\n", kUnable, "</html>", "OK", false },
        { "empty", "", kUnable, "--", "OK", false },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        window = std::make_unique<frmSystemLiveUpdate>();
        window->show();
        page(c.body);
        window->CheckForUpdate();
        EXPECT_EQ(text(), c.message);
        EXPECT_EQ(window->TxtUpdateVersion->text(), c.updateBox);
        EXPECT_EQ(mode(), c.mode);
        EXPECT_TRUE(modeEnabled());
        EXPECT_EQ(cancelEnabled(), c.cancel);
        EXPECT_TRUE(QFile::exists(updateFolder() + "Cyclomon_Version.htm"));
    }
    EXPECT_EQ(server->requests().size(), 10);
}

TEST_F(LiveUpdateWindow, NewerVersionDownloadsItsArchive)
{
    page("Release Ver. 2.1.7");
    server->setReply("/wp-content/downloads/cyu217.zip", { 200, QByteArray(5000, 'z') });
    window->CheckForUpdate();
    ASSERT_EQ(mode(), "Download!");
    window->CmdBtnMode_Click();
    EXPECT_EQ(server->requests().last(), "/wp-content/downloads/cyu217.zip");
    EXPECT_EQ(dataRoot.read("LiveUpdate/cyu217.zip"), QByteArray(5000, 'z'));
    EXPECT_EQ(text(), "Update File Download Complete! Press 'OK' to exit Cyclomon and continue the "
                      "update process.");
    EXPECT_EQ(mode(), "OK");
    EXPECT_TRUE(modeEnabled() && cancelEnabled());
    EXPECT_EQ(status(), "Status: Idle");
    window->CmdBtnMode_Click();
    EXPECT_EQ(window->result(), QDialog::Accepted);
}

TEST_F(LiveUpdateWindow, AFailedCheckSaysWhyAndLeavesOnlyCancel)
{
    TestHttpsServer untrusted(*stranger);
    const struct {
        const char *name;
        std::function<void()> arrange;
        const char *reason;
    } cases[] = {
        { "not found", [&] { page("gone", TestReply::Kind::Whole, 404); }, "404" },
        { "stalled", [&] { page("Ver. 2.1.7", TestReply::Kind::Stall); }, "did not answer within 0.4 s" },
        { "short body", [&] { page("Release Ver. 2.1.7 and more", TestReply::Kind::Short); }, "" },
        { "plain http", [&] { modMain::gsUpdateServer = "http://127.0.0.1:1"; }, "not an https://host[:port] address" },
        { "no setting", [&] { modMain::gsUpdateServer.clear(); }, "no update server is set" },
        { "untrusted certificate",
            [&] {
                modMain::gsUpdateServer = untrusted.address();
                untrusted.setReply(kPagePath, { 200, "Release Ver. 2.1.7" });
            },
            "" },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        modMain::gsUpdateServer = server->address();
        window = std::make_unique<frmSystemLiveUpdate>();
        window->show();
        c.arrange();
        window->CheckForUpdate();
        EXPECT_TRUE(text().startsWith("The version information could not be downloaded from the "
                                      "Norvane update server: "))
            << text().toStdString();
        EXPECT_TRUE(text().contains(QString::fromLatin1(c.reason))) << text().toStdString();
        EXPECT_EQ(window->TxtUpdateVersion->text(), "--");
        EXPECT_EQ(mode(), "Check for Update!");
        EXPECT_FALSE(modeEnabled());
        EXPECT_TRUE(cancelEnabled());
        EXPECT_EQ(status(), "Status: Idle");
        EXPECT_FALSE(QFile::exists(updateFolder() + "Cyclomon_Version.htm"));
        window->cmdBtnCancel_Click();
        EXPECT_FALSE(window->isVisible());
    }
    EXPECT_TRUE(untrusted.requests().isEmpty()); // refused before any request was sent
}

// The server's reason phrase reaches the message as the server wrote it, never as markup.
TEST_F(LiveUpdateWindow, MarkupInTheServersReasonIsShownAsWritten)
{
    TestReply refusal { 503, "busy" };
    refusal.reason = "<h1>Big</h1><img src=\"https://127.0.0.1:1/x.png\">";
    server->setReply(kPagePath, refusal);
    window->CheckForUpdate();
    EXPECT_TRUE(text().contains("503")) << text().toStdString();
    EXPECT_TRUE(text().contains(QString::fromLatin1(refusal.reason))) << text().toStdString();
    EXPECT_TRUE(ShowsAsWritten(*window->Text1));
}

TEST_F(LiveUpdateWindow, ARedirectIsFollowedOnlyToAnotherHttpsAddress)
{
    server->setReply("/moved.htm", { 200, "Release Ver. 2.1.7" });
    server->setReply(kPagePath, { 302, "", TestReply::Kind::Whole, server->address().toUtf8() + "/moved.htm" });
    window->CheckForUpdate();
    EXPECT_EQ(text(), kNewer);
    EXPECT_EQ(server->requests(), (QStringList { kPagePath, "/moved.htm" }));

    window = std::make_unique<frmSystemLiveUpdate>();
    window->show();
    server->setReply(kPagePath, { 302, "", TestReply::Kind::Whole, "http://127.0.0.1:9/moved.htm" });
    window->CheckForUpdate();
    EXPECT_TRUE(text().startsWith("The version information could not be downloaded")) << text().toStdString();
    EXPECT_FALSE(modeEnabled());
}

TEST_F(LiveUpdateWindow, CancelEndsAStalledCheckAndTheWindow)
{
    platform::Download::setDefaultTransferTimeout(60000);
    window = std::make_unique<frmSystemLiveUpdate>();
    window->show();
    page("Ver. 2.1.7", TestReply::Kind::Stall);
    QTimer::singleShot(100, window.get(), [&] { window->cmdBtnCancel->click(); });
    window->CheckForUpdate();
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(window->result(), QDialog::Rejected);
}

TEST_F(LiveUpdateWindow, TheCloseBoxIsRefusedWhileCancelIsDisabled)
{
    page("Release Ver. 2.1.6");
    window->CheckForUpdate();
    ASSERT_FALSE(cancelEnabled());
    window->close();
    EXPECT_TRUE(window->isVisible());
    window->CmdBtnMode_Click();
    EXPECT_FALSE(window->isVisible());
}

TEST_F(LiveUpdateWindow, AFailedArchiveDownloadSaysWhyAndLeavesNoFile)
{
    modLiveUpdate::limits().archiveBytes = 1024 * 1024;
    modLiveUpdate::limits().archiveMs = 1000;
    const struct {
        const char *name;
        TestReply reply;
        const char *reason;
        qint64 maxSent;
    } cases[] = {
        { "not found", { 404, "gone" }, "404", 4 },
        { "short body", { 200, QByteArray(4000, 'z'), TestReply::Kind::Short }, "", 2000 },
        { "stalled", { 200, "", TestReply::Kind::Stall }, "did not answer", 0 },
        { "dripping", dripping(QByteArray(40, 'z')), "the transfer did not end within 1 s", 40 },
        { "without end", endless(), "the server's answer is larger than 1048576 bytes", 16 << 20 },
        { "stated past the limit", endless(qint64(700) << 20), "the server's answer is larger than 1048576 bytes", 16 << 20 },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        server = std::make_unique<TestHttpsServer>(*pki);
        modMain::gsUpdateServer = server->address();
        window = std::make_unique<frmSystemLiveUpdate>();
        window->show();
        page("Release Ver. 2.1.7");
        server->setReply("/wp-content/downloads/cyu217.zip", c.reply);
        window->CheckForUpdate();
        const qint64 pageBytes = server->bodyBytesSent();
        window->DownloadUpdate();
        EXPECT_TRUE(text().startsWith("The update file could not be downloaded from the Norvane "
                                      "update server: "))
            << text().toStdString();
        EXPECT_TRUE(text().contains(QString::fromLatin1(c.reason))) << text().toStdString();
        EXPECT_EQ(mode(), "OK");
        EXPECT_TRUE(modeEnabled());
        EXPECT_FALSE(cancelEnabled());
        EXPECT_EQ(status(), "Status: Idle");
        // No partial archive for the next start to offer, and no more of it was fetched than
        // the limit and the buffers on the way hold.
        EXPECT_EQ(QDir(updateFolder()).entryList({ "*.zip*", "*cyu*" }, QDir::Files | QDir::Hidden),
            QStringList());
        EXPECT_LE(server->bodyBytesSent() - pageBytes, c.maxSent);
    }
}

// A version page that drips or never ends: the check ends at its limits with the window's
// answers, a failed check for the time and an invalid page for the size, and nothing is kept.
TEST_F(LiveUpdateWindow, AVersionPageIsCutOffAtItsTimeAndSize)
{
    modLiveUpdate::limits().versionPageMs = 1000;
    const struct {
        const char *name;
        TestReply reply;
        const char *start;
        bool kept;
    } cases[] = {
        { "dripping", dripping("Release Ver. 2.1.7"), "The version information could not be "
            "downloaded from the Norvane update server: the transfer did not end within 1 s.", false },
        { "without end", endless(), "Invalid update file received", false },
        { "stated 300 MiB", endless(qint64(300) << 20), "Invalid update file received", false },
        { "64 KiB", { 200, QByteArray(64 * 1024, 'p') }, "Invalid update file received", true },
        { "64 KiB and one byte", { 200, QByteArray(64 * 1024 + 1, 'p') }, "Invalid update file received", false },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(updateFolder() + "Cyclomon_Version.htm");
        server = std::make_unique<TestHttpsServer>(*pki);
        modMain::gsUpdateServer = server->address();
        window = std::make_unique<frmSystemLiveUpdate>();
        window->show();
        page(QByteArray());
        server->setReply(kPagePath, c.reply);
        window->CheckForUpdate();
        EXPECT_TRUE(text().startsWith(c.start)) << text().toStdString();
        EXPECT_EQ(QFile::exists(updateFolder() + "Cyclomon_Version.htm"), c.kept);
        EXPECT_LE(server->bodyBytesSent(), qint64(16) << 20);
        // Either way the window can be left.
        EXPECT_TRUE(modeEnabled() || cancelEnabled());
    }
}

// Cancel stays enabled while the archive comes, and ends the download and the window.
TEST_F(LiveUpdateWindow, CancelEndsADownloadAndTheWindow)
{
    page("Release Ver. 2.1.7");
    server->setReply("/wp-content/downloads/cyu217.zip", dripping(QByteArray(100, 'z')));
    window->CheckForUpdate();
    bool cancelDuringDownload = false;
    QTimer::singleShot(300, window.get(), [&] {
        cancelDuringDownload = cancelEnabled();
        Screenshot(*window, QStringLiteral("liveupdate_downloading"));
        window->cmdBtnCancel->click();
    });
    window->DownloadUpdate();
    EXPECT_TRUE(cancelDuringDownload);
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(window->result(), QDialog::Rejected);
    EXPECT_EQ(QDir(updateFolder()).entryList({ "*.zip*", "*cyu*" }, QDir::Files | QDir::Hidden),
        QStringList());
}
