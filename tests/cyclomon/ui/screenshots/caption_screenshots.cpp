// caption_screenshots <folder>
// Shows each of Cyclomon's windows in turn as it first comes up and saves the screen around it,
// title bar included, with the width its caption needs beside the width it has. Run under
// xvfb-run with a window manager (for example openbox started before it) to see the captions as
// the window manager draws them: a check by eye, not a test; it is not shipped.
#include "Form.h"
#include "SetupForms.h"
#include "frmCopy.h"
#include "frmDataStorageOptions.h"
#include "frmEditFile.h"
#include "frmMateCycle.h"
#include "frmNewTemplate.h"
#include "frmNewTestSelection.h"
#include "frmOperationalMessage.h"
#include "frmSaveAs.h"
#include "frmSchmoo.h"
#include "frmSetThreshold.h"
#include "frmSetup.h"
#include "frmShockCom.h"
#include "frmShockTestStart.h"
#include "frmSystemDirectoryMaintenance.h"
#include "frmSystemRegionalSettingsWarning.h"
#include "frmSystemUSBLink.h"
#include "frmTermMessage.h"
#include "frmTerminationCycle.h"
#include "frmTestActuator.h"
#include "frmTestDigitalInput.h"
#include "frmTestShockTester.h"
#include "frmTestTemp.h"
#include "frmVirtualFrontPanel.h"
#include "frmWireMap.h"
#include "OperatorUi.h"
#include "modUI.h"

#include "CriteriaViewer.h"
#include "frmGraphPlot.h"

#include "frmSystemAcrobatInstallPrompt.h"
#include "frmSystemBackupData.h"
#include "frmSystemBackupReminder.h"
#include "frmSystemCalibrationStatus.h"
#include "frmSystemEDDocumentation.h"
#include "frmSystemSoftwareInstall.h"
#include "frmSystemSoftwareUpdate.h"
#include "frmSystemTips.h"

#include "frmSystemSaveOptions.h"

#include "modIO.h"
#include "modMain.h"

#include "Services.h"
#include "testing/Recorders.h"
#include "ui/CaptionWidth.h"
#include "ui/WidgetServices.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QScreen>
#include <QTemporaryDir>

#include <cstdio>
#include <functional>

namespace {

void runFor(int ms)
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms)
        QApplication::processEvents(QEventLoop::AllEvents, 10);
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (argc < 2)
        return 2;
    const QString folder = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(folder);
    QTemporaryDir root;
    qputenv("CYCLOMON_DATA_ROOT", root.path().toUtf8());
    qputenv("CYCLOMON_APP_DIR", CYCLOMON_BIN_DIR);
    auto &ctx = services::context();
    ctx.programName = QStringLiteral("Cyclomon");
    ctx.versionMajor = 1;
    commonui::InstallWidgetServices();
    // Messages are kept, not shown, so each window stays the only one on the screen.
    testing_support::MessageRecorder messages;
    testing_support::SoundRecorder sounds;
    testing_support::ProcessRecorder processes;
    modMain::InitProgramFolders();
    modIO::giComPorts = { 1 };
    modIO::gbComPortsFound = true;
    modUI::InstallOperatorUi();

    const std::pair<const char *, std::function<QWidget *()>> windows[] = {
        { "frmSchmoo", [] { return &Form<frmSchmoo>::get(); } },
        { "frmSetup", [] { return &setupforms::Setup(); } },
        { "frmNewTestSelection", [] { return &setupforms::NewTestSelection(); } },
        { "frmNewTemplate", [] { return &setupforms::NewTemplate(); } },
        { "frmSaveAs", [] { return &setupforms::SaveAs(); } },
        { "frmWireMap", [] { return &setupforms::WireMap(); } },
        { "frmOperationalMessage", [] { return &setupforms::OperationalMessage(); } },
        { "frmEditFile", [] { return &Form<frmEditFile>::get(); } },
        { "frmMateCycle", [] { return &Form<frmMateCycle>::get(); } },
        { "frmTerminationCycle", [] { return &Form<frmTerminationCycle>::get(); } },
        { "frmTermMessage", [] { return &Form<frmTermMessage>::get(); } },
        { "frmTestTemp", [] { return &Form<frmTestTemp>::get(); } },
        { "frmTestActuator", [] { return &Form<frmTestActuator>::get(); } },
        { "frmTestDigitalInput", [] { return &Form<frmTestDigitalInput>::get(); } },
        { "frmTestShockTester", [] { return &Form<frmTestShockTester>::get(); } },
        { "frmSetThreshold", [] { return &Form<frmSetThreshold>::get(); } },
        { "frmVirtualFrontPanel", [] { return &Form<frmVirtualFrontPanel>::get(); } },
        { "frmShockTestStart", [] { return &Form<frmShockTestStart>::get(); } },
        { "frmShockCom", [] { return &Form<frmShockCom>::get(); } },
        { "frmSystemUSBLink", [] { return &Form<frmSystemUSBLink>::get(); } },
        { "frmSystemDirectoryMaintenance", [] { return &Form<frmSystemDirectoryMaintenance>::get(); } },
        { "frmSystemRegionalSettingsWarning",
            [] { return &Form<frmSystemRegionalSettingsWarning>::get(); } },
        { "frmCopy", [] { return new frmCopy; } },
        { "frmDataStorageOptions", [] { return new frmDataStorageOptions; } },
        { "frmGraphPlot", [] { return new frmGraphPlot; } },
        { "frmSystemIPCViewer", [] { return new frmSystemIPCViewer; } },
        { "frmSystemJESDViewer", [] { return new frmSystemJESDViewer; } },
        { "frmSystemSaveOptions", [] { return new frmSystemSaveOptions; } },
        { "frmSystemBackupData", [] { return new frmSystemBackupData; } },
        { "frmSystemBackupReminder", [] { return new frmSystemBackupReminder; } },
        { "frmSystemCalibrationStatus", [] { return new frmSystemCalibrationStatus; } },
        { "frmSystemEDDocumentation", [] { return new frmSystemEDDocumentation; } },
        { "frmSystemSoftwareUpdate", [] { return new frmSystemSoftwareUpdate; } },
        { "frmSystemSoftwareInstall", [] { return new frmSystemSoftwareInstall; } },
        { "frmSystemAcrobatInstallPrompt", [] { return new frmSystemAcrobatInstallPrompt; } },
        { "frmSystemTips", [] { return new frmSystemTips; } },
    };
    int shot = 0;
    for (const auto &[name, make] : windows) {
        QWidget *w = make();
        w->show();
        w->raise();
        runFor(400);
        const QRect frame = w->frameGeometry().adjusted(-4, -4, 4, 4);
        const QString path = QDir(folder).filePath(
            QStringLiteral("%1_%2.png").arg(++shot, 2, 10, QLatin1Char('0')).arg(QLatin1String(name)));
        QGuiApplication::primaryScreen()
            ->grabWindow(0, frame.x(), frame.y(), frame.width(), frame.height())
            .save(path);
        std::printf("%-34s %4d px, caption needs %4d: %s\n", name, w->frameGeometry().width(),
            commonui::CaptionWidth(w->windowTitle()), qPrintable(w->windowTitle()));
        w->hide();
        runFor(100);
    }
    for (const QString &t : messages.texts())
        std::printf("message: %s\n", qPrintable(t));
    return 0;
}
