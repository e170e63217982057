// The main window's activation: the calibration indicator, the start-up checks in their order
// and their skipping for a test from the command line, and the USB link question.
#include "MainWindowFixture.h"

#include "frmSystemUSBLink.h"
#include "ui/Lamp.h"
#include "vb.h"

#include <QDir>
#include <QPointer>

namespace {

QString daysAgo(int days) { return vb::ShortDate(vb::Date() - days); }

// Closes every modal dialog that comes up (its Escape path) and keeps their names in order.
class ModalCloser
{
public:
    ModalCloser()
    {
        m_timer.setInterval(2);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            QWidget *modal = QApplication::activeModalWidget();
            if (!modal || modal == m_last)
                return;
            m_last = modal;
            m_names.append(modal->objectName());
            QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QCoreApplication::sendEvent(modal, &escape);
        });
        m_timer.start();
    }
    const QStringList &names() const { return m_names; }

private:
    QTimer m_timer;
    QPointer<QWidget> m_last;
    QStringList m_names;
};

// Every reminder due and the USB link file present; each test decides the command line.
class StartupTest : public MainWindowFixture
{
protected:
    void SetUp() override {}
    void start(bool fromCommandLine)
    {
        using namespace modMain;
        InitProgramFolders();
        QDir().mkpath(dir.path("app"));
        dir.write("app/tips.txt", "A tip of the day for the test.\r\n");
        dir.write("$$USBLink.dat", "[General]\r\nED1=COM3,256\r\n");
        gsCalibrationDate = daysAgo(10);
        gbOpenedFromCommandLine = fromCommandLine;
        gbAdobeStatus = true;
        gbTipsStatus = true;
        gbBackupStatus = true;
        gsBackupDate = daysAgo(31);
        gbUpdateStatus = false;
        MainWindowFixture::SetUp();
        for (int i = 0; i < 50; ++i)
            QApplication::processEvents();
    }
    void TearDown() override
    {
        MainWindowFixture::TearDown();
        modMain::gbOpenedFromCommandLine = false;
        modMain::gbAdobeStatus = modMain::gbTipsStatus = modMain::gbBackupStatus = false;
        modMain::gbUSBLinkMode = false;
    }
    void activate()
    {
        window->activateWindow();
        QEvent change(QEvent::ActivationChange);
        QApplication::sendEvent(window, &change);
    }
    ModalCloser closer;
};

TEST_F(StartupTest, FirstActivationAsksUSBLinkThenTheReminderThenTipAndBackupOnce)
{
    start(false);
    // The PDF reader reminder depends on the desktop: it comes second or not at all.
    QStringList names = closer.names();
    names.removeAll(QStringLiteral("frmSystemAcrobatInstallPrompt"));
    EXPECT_EQ(names,
        QStringList({ "frmSystemUSBLink", "frmSystemTips", "frmSystemBackupReminder" }));
    EXPECT_FALSE(modMain::gbUSBLinkMode); // Escape answers No
    const qsizetype shown = closer.names().size();
    activate();
    QApplication::processEvents();
    EXPECT_EQ(closer.names().size(), shown);
}

TEST_F(StartupTest, TestFromTheCommandLineSkipsEveryCheckButTheIndicatorRuns)
{
    start(true);
    EXPECT_TRUE(closer.names().isEmpty());
    EXPECT_EQ(window->PictureCalibrationStatus->backColor(), 0x00FF00u);
}

TEST_F(StartupTest, CalibrationIndicatorTurnsYellowAndRedByTheInterval)
{
    start(true);
    struct Case
    {
        int days;
        bool extended;
        uint32_t colour;
    };
    const Case cases[] = {
        { 329, false, 0x00FF00 }, { 330, false, 0x00FFFF }, { 364, false, 0x00FFFF },
        { 365, false, 0x0000FF }, { 694, true, 0x00FF00 }, { 695, true, 0x00FFFF },
        { 729, true, 0x00FFFF }, { 730, true, 0x0000FF }, { 365, true, 0x00FF00 },
    };
    for (const Case &c : cases) {
        modMain::gsCalibrationDate = daysAgo(c.days);
        modMain::gbExtendedCalibration = c.extended;
        activate();
        EXPECT_EQ(modMain::giDaysSinceCalibration, c.days);
        EXPECT_EQ(window->PictureCalibrationStatus->backColor(), c.colour)
            << c.days << " extended " << c.extended;
    }
    // No date counts as 7000 days: due.
    modMain::gsCalibrationDate.clear();
    modMain::gbExtendedCalibration = true;
    activate();
    EXPECT_EQ(modMain::giDaysSinceCalibration, 7000);
    EXPECT_EQ(window->PictureCalibrationStatus->backColor(), 0x0000FFu);
    modMain::gbExtendedCalibration = false;
}

TEST_F(StartupTest, CheckMarksFollowTheFlagsAtEachActivation)
{
    start(true);
    modMain::gbSoundStatus = false;
    modMain::gbUpdateStatus = true;
    activate();
    EXPECT_TRUE(window->mnuHelpTips->isChecked());
    EXPECT_TRUE(window->mnuUtilsBackupReminder->isChecked());
    EXPECT_TRUE(window->mnuUtilsAdobeReminder->isChecked());
    EXPECT_TRUE(window->mnuUtilsUpdateReminder->isChecked());
    EXPECT_FALSE(window->mnuUtilsEnableSounds->isChecked());
    modMain::gbSoundStatus = true;
    modMain::gbUpdateStatus = false;
}

struct LinkCase
{
    const char *name;
    const char *file;
    bool yes;
    bool linkMode;
    bool message;
};

TEST_F(StartupTest, USBLinkModeComesOnOnlyWithAFirstDetector)
{
    start(true);
    const LinkCase cases[] = {
        { "yes with a detector", "ED1=COM3,256\r\n", true, true, false },
        { "no", "ED1=COM3,256\r\n", false, false, false },
        { "malformed", "ED1=COM3\r\n", true, false, true },
        { "no first detector", "ED2=COM4,128\r\n", true, false, true },
    };
    for (const LinkCase &c : cases) {
        SCOPED_TRACE(c.name);
        dir.write("$$USBLink.dat", QByteArray("[General]\r\n") + c.file);
        modMain::gbUSBLinkMode = !c.linkMode;
        messages.clear();
        auto &link = Form<frmSystemUSBLink>::get();
        (c.yes ? link.CmdBtnYes : link.CmdBtnNo)->click();
        EXPECT_EQ(modMain::gbUSBLinkMode, c.linkMode);
        const QStringList texts = messages.texts();
        EXPECT_EQ(texts.filter("does not name an event detector").size(), c.message ? 1 : 0)
            << texts.join('|').toStdString();
        EXPECT_TRUE(QFile::exists(dir.path("$$USBLink.dat")));
    }
}

} // namespace
