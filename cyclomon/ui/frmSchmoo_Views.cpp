// The commands of the View, Edit, Utilities, Manuals and Help menus and the Help button: one
// table of launchers, the viewer and Weibull hand-offs, the folder and readme views, the
// switches and the help topics. Other programs start through the process service with their
// arguments apart, never through a command line built from text.
#include "frmSchmoo.h"

#include "Form.h"
#include "modUI.h"

#include "ResultViews.h"

#include "modMain.h"
#include "modTest.h"

#include "FileHandle.h"
#include "Services.h"
#include "frmSystemBackupData.h"
#include "frmSystemCalibrationStatus.h"
#include "frmSystemEDDocumentation.h"
#include "frmSystemTips.h"
#include "modUtils.h"
#include "ui/frmAbout.h"
#include "vb.h"

#include <QAction>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>

#include <functional>

namespace {

// The maker's addresses.
const QString kWebPage = QStringLiteral("https://www.norvane.com");
const QString kSupportMail = QStringLiteral("mailto:support@norvane.com");

} // namespace

// Every item of the View, Edit, Utilities, Manuals and Help menus with what it opens.
void frmSchmoo::ConnectLaunchers()
{
    using namespace modMain;
    struct Launcher
    {
        QAction *item;
        std::function<void()> run;
    };
    const Launcher launchers[] = {
        { mnuViewDataFile, [this] { ViewDataFile(gsHistoryFile, 90); } },
        { mnuViewLogFile, [this] { ViewDataFile(gsLogFile, 260); } },
        { mnuViewSchmooFile, [this] { ViewDataFile(gsSchmooFile, 261); } },
        { mnuViewSnapshotFile, [this] { ViewDataFile(gsSnapshotFile, 265); } },
        { mnuViewIPCFile, [] { modViews::ShowCriteriaViewer(); } },
        { mnuViewTempHist, [this] { ViewDataFile(gsTempHistoryFile, 263); } },
        { mnuViewTempPlot, [] { modTest::ShowTempPlot(); } },
        { mnuViewEventTempHistogram, [] { modTest::ShowEventTempHistogram(); } },
        { mnuEditModfile, [this] { mnuEditModfile_Click(); } },
        { mnuUtilsSysInfo, [this] { mnuUtilsSysInfo_Click(); } },
        { mnuUtilsExplore, [this] { mnuUtilsExplore_Click(); } },
        { mnuUtilsWeibull, [this] { mnuUtilsWeibull_Click(); } },
        { mnuUtilsTempModTest, [] { modUI::ShowFormModal(QStringLiteral("frmTestTemp")); } },
        { mnuUtilsActuatorModTest, [] { modUI::ShowFormModal(QStringLiteral("frmTestActuator")); } },
        { mnuUtilsDigitalInputCounterTest, [] { modUI::ShowFormModal(QStringLiteral("frmTestDigitalInput")); } },
        { mnuUtilsShockTesterTest, [] { modUI::ShowFormModal(QStringLiteral("frmTestShockTester")); } },
        { mnuUtilsSetThreshold, [] { modUI::ShowFormModal(QStringLiteral("frmSetThreshold")); } },
        { mnuUtilsVirtualFrontPanel, [] { modUI::ShowFormModal(QStringLiteral("frmVirtualFrontPanel")); } },
        { mnuUtilsSetDataStore, [this] { mnuUtilsSetDataStore_Click(); } },
        { mnuUtilsBackupDataDir,
            [this] {
                frmSystemBackupData backup(this);
                backup.exec();
            } },
        { mnuUtilsCopyDataFiles, [this] { mnuUtilsCopyDataFiles_Click(); } },
        { mnuUtilsInstCalibration,
            [] {
                frmSystemCalibrationStatus status(nullptr);
                status.exec();
            } },
        { mnuUtilsAdobeReminder, [this] { Switch(mnuUtilsAdobeReminder, gbAdobeStatus); } },
        { mnuUtilsUpdateReminder, [this] { Switch(mnuUtilsUpdateReminder, gbUpdateStatus); } },
        { mnuUtilsBackupReminder, [this] { Switch(mnuUtilsBackupReminder, gbBackupStatus); } },
        { mnuUtilsEnableSounds, [this] { Switch(mnuUtilsEnableSounds, gbSoundStatus); } },
        { MnuManualsEventDetectorDocumentation,
            [] {
                frmSystemEDDocumentation manuals(nullptr);
                manuals.exec();
            } },
        { mnuHelpContents, [] { modUI::ShowHelpTopic(10); } },
        { mnuHelpReadme, [this] { mnuHelpReadme_Click(); } },
        { mnuHelpUpdates, [] { modUI::ShowHelpTopic(120); } },
        { mnuHelpWebpage, [this] { modUtils::ShellExec(this, kWebPage); } },
        { mnuHelpEmail, [this] { modUtils::ShellExec(this, kSupportMail); } },
        { mnuHelpTips, [this] { mnuHelpTips_Click(); } },
        { mnuHelpAbout, [this] { mnuHelpAbout_Click(); } },
    };
    for (const Launcher &launcher : launchers)
        connect(launcher.item, &QAction::triggered, this, launcher.run);
    connect(btnHelp, &QPushButton::clicked, this, [] { modUI::ShowHelpTopic(90); });
}

// The about box that served as the splash, with the title it was given then; a main window
// shown without the splash gives it the title first.
void frmSchmoo::mnuHelpAbout_Click()
{
    frmAbout &about = Form<frmAbout>::get();
    if (about.msTitle.isEmpty())
        about.setTitle(QStringLiteral("Cyclomon"));
    about.exec();
}

// Inverts the flag; the item's check mark shows its new value.
void frmSchmoo::Switch(QAction *item, bool &flag)
{
    flag = !flag;
    item->setChecked(flag);
    if (&flag == &modMain::gbSoundStatus)
        services::context().soundOn = flag;
}

// Shows a data file in Textora, with the help topic of that file.
void frmSchmoo::ViewDataFile(const QString &sFileName, int16_t iHelpID)
{
    try {
        if (!modUtils::FileExists(sFileName)) {
            if (!sFileName.isEmpty())
                modUtils::ShowError(1, QString(),
                    QStringLiteral("The file ") + sFileName
                        + QStringLiteral("\rcould not be opened for editing because it does not exist."));
            else
                modUtils::ShowError(1, QString(), QStringLiteral("The requested files does not yet exist..."));
            return;
        }
        const QString viewer = modMain::gsAppPath + QStringLiteral("/textora");
        if (!modUtils::FileExists(viewer)) {
            modUtils::ShowError(1, QString(), QStringLiteral("Can't find Textora.exe. Try reinstalling Cyclomon."));
            return;
        }
        // Textora takes its arguments as one line: the path, a blank and the topic's three digits.
        const QString topic = QStringLiteral("%1").arg(iHelpID, 3, 10, QLatin1Char('0'));
        if (!services::processes()->startDetached(viewer, { sFileName, topic }))
            modUtils::ShowError(1, QString(), QStringLiteral("Textora could not be started."));
    } catch (const std::exception &e) {
        vb::SetErrFrom(e);
        modUtils::ShowError(0, QStringLiteral("frmSchmoo.ViewDataFile"), QString());
    }
}

// Hands the loaded test to Durascope through ZeqTemp.ini in the data root (the history file's
// path, then the channel count), then starts it.
void frmSchmoo::mnuUtilsWeibull_Click()
{
    FileHandle file;
    try {
        using namespace modMain;
        const QString program = gsAppPath + QStringLiteral("/durascope");
        if (!modUtils::FileExists(program)) {
            modUtils::ShowError(1, QString(),
                QStringLiteral("Cannot find ") + program
                    + QStringLiteral(".\rTry reinstalling the software."));
            return;
        }
        if (!gsHistoryFile.isEmpty()) {
            const QString handOff = gsSettingsDir + QStringLiteral("ZeqTemp.ini");
            if (modUtils::FileExists(handOff)) {
                int16_t failed = 0;
                modUtils::DeleteFile(handOff, failed);
            }
            if (!modUtils::OpenFile(QStringLiteral("Output"), handOff, file))
                return;
            const int32_t channels = gTestSetup.NumChannels;
            file.printLine(gsHistoryFile);
            file.printLine((channels < 0 ? QString() : QStringLiteral(" "))
                + QString::number(channels) + QStringLiteral(" "));
            ErrorRecord error;
            if (file.failed() || !file.close(&error)) {
                modUtils::ShowError(1, QString(),
                    QStringLiteral("The file ") + handOff + QStringLiteral(" could not be written."));
                return;
            }
        }
        if (!services::processes()->startDetached(program, {}))
            modUtils::ShowError(1, QString(), QStringLiteral("Durascope could not be started."));
    } catch (const std::exception &e) {
        vb::SetErrFrom(e);
        modUtils::ShowError(0, QStringLiteral("frmSchmoo.mnuUtilsWeibull"), QString());
    }
}

// The file manager on the test folder, or on the default data folder without a test.
void frmSchmoo::mnuUtilsExplore_Click()
{
    try {
        const QString folder
            = modMain::gsTestDir.isEmpty() ? modMain::gsDefaultDataDir : modMain::gsTestDir;
        if (!services::processes()->openDocument(folder))
            modUtils::ShowError(1, QString(), QStringLiteral("The folder ") + folder + QStringLiteral(" could not be opened."));
    } catch (const std::exception &e) {
        vb::SetErrFrom(e);
        modUtils::ShowError(0, QStringLiteral("frmSchmoo.mnuUtilsExplore_Click"), QString());
    }
}

// The size of the desktop's work area, in pixels.
void frmSchmoo::mnuUtilsSysInfo_Click()
{
    QScreen *screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    const QRect area = screen ? screen->availableGeometry() : QRect();
    services::MsgBox(QStringLiteral("Screen Resolution is ") + QString::number(area.right() + 1)
            + QStringLiteral(" pixels wide by ") + QString::number(area.bottom() + 1)
            + QStringLiteral(" pixels high"),
        services::MsgButtons::OK, services::MsgIcon::None, QStringLiteral("System Information"));
}

// The readme of the program folder.
void frmSchmoo::mnuHelpReadme_Click() { modUtils::ShowReadme(modMain::gsAppPath); }

// Switches the start-up tips; switched off, the tip window opens with its box unchecked so the
// operator can switch them on again at once.
void frmSchmoo::mnuHelpTips_Click()
{
    Switch(mnuHelpTips, modMain::gbTipsStatus);
    if (!modMain::gbTipsStatus) {
        frmSystemTips tips(this);
        tips.exec();
        mnuHelpTips->setChecked(modMain::gbTipsStatus);
    }
}
