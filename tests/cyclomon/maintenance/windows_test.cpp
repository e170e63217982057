// The reminders, the tip of the day, the documentation window and the calibration status.
#include "MaintenanceFixture.h"

#include "FormHelpers.h"
#include "frmSystemAcrobatInstallPrompt.h"
#include "frmSystemCalibrationStatus.h"
#include "frmSystemEDDocumentation.h"
#include "frmSystemSoftwareUpdate.h"
#include "frmSystemTips.h"

#include "common/ShowsAsWritten.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>
#include <QEventLoop>

using Windows = MaintenanceTest;

TEST_F(Windows, UpdateReminderBoxFollowsItsPropertyAndYesLeadsToTheLiveUpdate)
{
    {
        frmSystemSoftwareUpdate w;
        w.setUpdateReminder(true);
        w.show();
        EXPECT_EQ(w.windowTitle(), "Check for Software Update");
        EXPECT_TRUE(w.ChkBoxRemindAgain->isChecked());
        w.ChkBoxRemindAgain->click();
        EXPECT_FALSE(w.UpdateReminder());
        EXPECT_FALSE(w.ChkBoxRemindAgain->isChecked());
        w.CmdBtnClose->click();
        EXPECT_FALSE(w.isVisible());
        EXPECT_FALSE(w.UpdateReminder());
    }
    frmSystemSoftwareUpdate w;
    w.setUpdateReminder(false);
    ModalDriver driver;
    driver.then([](QWidget *reminder) { static_cast<frmSystemSoftwareUpdate *>(reminder)->CmdBtnYes->click(); });
    driver.then(nullptr); // the live update, left with Cancel
    w.exec();
    EXPECT_EQ(driver.seen(), (QStringList { "frmSystemSoftwareUpdate", "frmSystemLiveUpdate" }));
    EXPECT_FALSE(w.ChkBoxRemindAgain->isChecked());
    EXPECT_FALSE(w.UpdateReminder());
}

TEST_F(Windows, AcrobatPromptSwitchesItsReminderOffOneWay)
{
    modMain::gbAdobeStatus = true;
    frmSystemAcrobatInstallPrompt w;
    w.show();
    EXPECT_EQ(w.windowTitle(), "Adobe Acrobat Install Prompt");
    EXPECT_EQ(w.LabelAdobe1->text(), "Adobe Acrobat Reader Not Found");
    EXPECT_TRUE(w.ChkBoxRemindAgain->isChecked());
    w.ChkBoxRemindAgain->click();
    EXPECT_FALSE(modMain::gbAdobeStatus);
    EXPECT_FALSE(w.ChkBoxRemindAgain->isChecked());
    w.ChkBoxRemindAgain->click();
    EXPECT_FALSE(w.ChkBoxRemindAgain->isChecked());
    EXPECT_FALSE(modMain::gbAdobeStatus);
    w.CmdBtnAdobeInstallHelp->click();
    EXPECT_EQ(help.topics(), QList<int32_t> { 120 });
    w.CmdBtnClose->click();
    EXPECT_FALSE(w.isVisible());
}

class Tips : public MaintenanceTest
{
protected:
    void tips(const QByteArray &text) { writeAppFile("tips.txt", text); }
    QString shown(frmSystemTips &w) const { return w.TextTips->text(); }
};

TEST_F(Tips, ShowsTheTipOfLastTipAndWrapsToTheFirst)
{
    tips("First tip of three\r\nSecond tip of three\r\nThird tip of three\r\n");
    modMain::giLastTip = 3;
    modMain::gbTipsStatus = true;
    QWidget main;
    main.setGeometry(200, 100, 900, 700);
    frmSystemTips w(&main);
    w.show();
    EXPECT_EQ(w.windowTitle(), "Tip of the Day");
    EXPECT_EQ(w.TextDidYouKnow->text(), "  Did you know.....");
    EXPECT_TRUE(w.ChkBoxShowTips->isChecked());
    EXPECT_EQ(shown(w), "Third tip of three");
    w.CmdBtnNextTip->click();
    EXPECT_EQ(shown(w), "First tip of three");
    EXPECT_EQ(modMain::giLastTip, 1);
    QKeyEvent n(QEvent::KeyPress, Qt::Key_N, Qt::NoModifier, "n");
    QApplication::sendEvent(w.CmdBtnClose, &n);
    EXPECT_EQ(shown(w), "Second tip of three");
    QKeyEvent shiftN(QEvent::KeyPress, Qt::Key_N, Qt::ShiftModifier, "N");
    QApplication::sendEvent(w.CmdBtnClose, &shiftN);
    EXPECT_EQ(shown(w), "Third tip of three");
    w.CmdBtnNextTip->click(); // back to the first, then on to the second
    w.CmdBtnNextTip->click();
    // Close without Next Tip: the next showing goes on with the following tip.
    w.ChkBoxShowTips->setChecked(false);
    w.CmdBtnClose->click();
    EXPECT_FALSE(w.isVisible());
    EXPECT_FALSE(modMain::gbTipsStatus);
    EXPECT_EQ(modMain::giLastTip, 3);
    w.show();
    EXPECT_FALSE(w.ChkBoxShowTips->isChecked());
    EXPECT_EQ(shown(w), "Third tip of three");
    QKeyEvent c(QEvent::KeyPress, Qt::Key_C, Qt::NoModifier, "c");
    QApplication::sendEvent(w.ChkBoxShowTips, &c);
    EXPECT_FALSE(w.isVisible());
}

TEST_F(Tips, AShortLineEndsTheTipsAndAMissingFileShowsNothing)
{
    tips("First tip here\r\nSecond tip\r\nThird tip\r\n\r\nFifth, after the end\r\n");
    modMain::giLastTip = 4;
    {
        frmSystemTips w;
        w.show();
        EXPECT_EQ(w.TextTips->text(), "First tip here");
        EXPECT_EQ(modMain::giLastTip, 1);
    }
    QFile::remove(appDir.path() + "/tips.txt");
    frmSystemTips w;
    w.show();
    EXPECT_TRUE(w.TextTips->text().isEmpty());
    EXPECT_TRUE(messages.texts().isEmpty());
}

// A tip and a calibration date come from files: markup in them is shown as written.
TEST_F(Tips, MarkupInATipOrTheCalibrationDateIsShownAsWritten)
{
    const QString tip = "<h1>Big</h1> tips <img src=\"/etc/x.png\"> & <b>bold</b>";
    tips(tip.toUtf8() + "\r\nSecond tip\r\n");
    modMain::giLastTip = 1;
    frmSystemTips w;
    w.show();
    EXPECT_EQ(shown(w), tip);
    EXPECT_TRUE(ShowsAsWritten(*w.TextTips));

    modMain::gsCalibrationDate = "<h1>03/15/2023";
    frmSystemCalibrationStatus status;
    status.show();
    EXPECT_EQ(status.TextLastCalibrationFld->text(), "<h1>03/15/2023");
    EXPECT_TRUE(ShowsAsWritten(*status.TextLastCalibrationFld));
}

class Documentation : public MaintenanceTest
{
protected:
    QStringList entries(frmSystemEDDocumentation &w) const
    {
        QStringList list;
        for (int i = 0; i < w.LstBoxDirFiles->count(); ++i)
            list << w.LstBoxDirFiles->item(i)->text();
        return list;
    }
};

TEST_F(Documentation, ListsTheManualsAndOpensTheFileByItsRealName)
{
    writeAppFile("Manuals/Manual A.PDF", "%PDF-1.4");
    writeAppFile("Manuals/Guide.pdf", "%PDF-1.4");
    writeAppFile("Manuals/notes.txt", "not a manual");
    frmSystemEDDocumentation w;
    w.show();
    EXPECT_EQ(w.windowTitle(), "Manuals / Documentation Viewer");
    EXPECT_EQ(entries(w), (QStringList { "Guide", "Manual A" }));
    EXPECT_EQ(w.LstBoxDirFiles->currentRow(), 0);
    EXPECT_TRUE(w.LstBoxDirFiles->isEnabled() && w.CmdBtnView->isEnabled());
    w.LstBoxDirFiles->setCurrentRow(1);
    w.CmdBtnView->click();
    EXPECT_EQ(processes.documents(), QStringList { appDir.path() + "/Manuals/Manual A.PDF" });
    w.CmdBtnManualViewerHelp->click();
    EXPECT_EQ(help.topics(), QList<int32_t> { 160 });
}

TEST_F(Documentation, WithoutAReaderOrAManualNothingCanBeViewed)
{
    writeAppFile("Manuals/Guide.pdf", "%PDF-1.4");
    modMain::gbPDFReaderPresent = false;
    {
        frmSystemEDDocumentation w;
        w.show();
        EXPECT_EQ(entries(w), QStringList { "Guide" });
        EXPECT_FALSE(w.LstBoxDirFiles->isEnabled());
        EXPECT_FALSE(w.CmdBtnView->isEnabled());
        EXPECT_TRUE(w.CmdBtnClose->isEnabled());
    }
    modMain::gbPDFReaderPresent = true;
    QFile::remove(appDir.path() + "/Manuals/Guide.pdf");
    frmSystemEDDocumentation w;
    w.show();
    EXPECT_TRUE(entries(w).isEmpty());
    EXPECT_EQ(w.LstBoxDirFiles->currentRow(), -1);
    EXPECT_FALSE(w.CmdBtnView->isEnabled());
    w.CmdBtnView_Click();
    EXPECT_TRUE(processes.documents().isEmpty());
}

TEST_F(Windows, CalibrationStatusShowsTheDaysLeftOrDueNow)
{
    modMain::gsCalibrationDate = "03/15/2023";
    writeAppFile("Sounds/Attention.wav", "RIFF");
    services::context().soundOn = true;
    const struct {
        int16_t days;
        bool extended;
        const char *text;
        uint32_t colour;
    } cases[] = {
        { 364, false, " 1", 0xC0FFFF },
        { 365, false, "Due Now!", 255 },
        { 400, true, " 330", 0xC0FFFF },
        { 730, true, "Due Now!", 255 },
        { 7000, false, "Due Now!", 255 },
        { -10, false, " 375", 0xC0FFFF },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.days);
        modMain::giDaysSinceCalibration = c.days;
        modMain::gbExtendedCalibration = c.extended;
        const qsizetype soundsBefore = sounds.played().size();
        frmSystemCalibrationStatus w;
        w.show();
        EXPECT_EQ(w.TextLastCalibrationFld->text(), "03/15/2023");
        EXPECT_EQ(w.TextDaysRemainingFld->text(), c.text);
        EXPECT_EQ(w.TextDaysRemainingFld->palette().color(QPalette::Window),
            maintenance::VbColor(c.colour));
        QEventLoop wait;
        QTimer::singleShot(250, &wait, &QEventLoop::quit);
        wait.exec();
        const bool due = c.colour == 255;
        EXPECT_EQ(sounds.played().size() - soundsBefore, due ? 1 : 0);
        if (due) {
            EXPECT_TRUE(sounds.played().last().endsWith("Attention.wav"));
        }
    }
    frmSystemCalibrationStatus w;
    w.show();
    w.btnHelp->click();
    EXPECT_EQ(help.topics(), QList<int32_t> { 140 });
    w.BtnOK->click();
    EXPECT_FALSE(w.isVisible());
}
