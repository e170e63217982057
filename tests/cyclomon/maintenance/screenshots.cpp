// maintenance_screenshots <folder>: renders every maintenance window, in the states worth a
// look, to PNG files in the folder. Run it under xvfb-run to see the windows as a desktop draws
// them. A check by eye, not a test.
#include "frmSystemAcrobatInstallPrompt.h"
#include "frmSystemBackupData.h"
#include "frmSystemBackupReminder.h"
#include "frmSystemCalibrationStatus.h"
#include "frmSystemEDDocumentation.h"
#include "frmSystemLiveUpdate.h"
#include "frmSystemSoftwareInstall.h"
#include "frmSystemSoftwareUpdate.h"
#include "frmSystemTips.h"
#include "modMain.h"

#include "Services.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

namespace {

QString g_folder;

void shoot(QWidget &w, const QString &name)
{
    w.show();
    QEventLoop settle;
    QTimer::singleShot(150, &settle, &QEventLoop::quit);
    settle.exec();
    w.grab().save(g_folder + QLatin1Char('/') + name + QStringLiteral(".png"));
    w.hide();
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (argc < 2)
        return 2;
    g_folder = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(g_folder);
    QTemporaryDir data;
    qputenv("CYCLOMON_DATA_ROOT", data.path().toUtf8());
    qputenv("CYCLOMON_APP_DIR", CYCLOMON_BIN_DIR);
    auto &ctx = services::context();
    ctx.versionMajor = 2;
    ctx.versionMinor = 1;
    ctx.versionRevision = 6;
    ctx.soundOn = false;
    modMain::InitProgramFolders();
    modMain::gsDefaultDataDir = modMain::gsSystemDataDir;
    QDir().mkpath(modMain::gsDefaultDataDir);
    modMain::gbPDFReaderPresent = true;
    modMain::gbTipsStatus = true;
    modMain::giLastTip = 1;
    modMain::gbBackupStatus = true;
    modMain::gbAdobeStatus = true;

    QWidget main;
    main.setGeometry(100, 100, 1000, 700);

    {
        frmSystemLiveUpdate w;
        shoot(w, QStringLiteral("liveupdate_ready"));
        // The newer-version state as a check leaves it.
        w.TxtUpdateVersion->setText(QStringLiteral("2.1.7"));
        w.Text1->setText(QStringLiteral("There is a newer Cyclomon version available. Press "
                                        "'Download!' to get it, or 'Cancel' to quit."));
        w.CmdBtnMode->setText(QStringLiteral("Download!"));
        shoot(w, QStringLiteral("liveupdate_newer"));
        modMain::gsUpdateServer = QStringLiteral("http://updates.example");
        frmSystemLiveUpdate failed;
        failed.show();
        failed.CheckForUpdate();
        shoot(failed, QStringLiteral("liveupdate_check_failed"));
        // A refusal whose reason phrase the server wrote as markup, shown as written.
        failed.Text1->setText(QStringLiteral(
            "The version information could not be downloaded from the Norvane update server: the "
            "server answered 503 (Error transferring https://updates.example/wp-content/versions/"
            "Cyclomon_Version.htm - server replied: <h1>Big</h1><img src=\"x.png\">). Press "
            "'Cancel' to continue running the current version."));
        shoot(failed, QStringLiteral("liveupdate_markup_reason"));
    }
    {
        frmSystemSoftwareInstall w;
        shoot(w, QStringLiteral("install"));
    }
    {
        frmSystemSoftwareUpdate w;
        w.setUpdateReminder(true);
        shoot(w, QStringLiteral("update_reminder"));
    }
    {
        frmSystemBackupReminder w(&main);
        shoot(w, QStringLiteral("backup_reminder"));
    }
    {
        frmSystemAcrobatInstallPrompt w;
        shoot(w, QStringLiteral("acrobat_prompt"));
    }
    {
        frmSystemBackupData w(&main);
        shoot(w, QStringLiteral("backup_data"));
    }
    {
        frmSystemTips w(&main);
        shoot(w, QStringLiteral("tips"));
        // A tips file whose line looks like markup.
        QTemporaryDir program;
        QFile tips(program.filePath(QStringLiteral("tips.txt")));
        tips.open(QIODevice::WriteOnly);
        tips.write("<h1>Big</h1> tip with <b>tags</b> & <img src=\"x.png\"> as written\r\nSecond\r\n");
        tips.close();
        qputenv("CYCLOMON_APP_DIR", program.path().toUtf8());
        modMain::InitProgramFolders();
        modMain::giLastTip = 1;
        shoot(w, QStringLiteral("tips_markup"));
        qputenv("CYCLOMON_APP_DIR", CYCLOMON_BIN_DIR);
        modMain::InitProgramFolders();
    }
    {
        frmSystemEDDocumentation w;
        shoot(w, QStringLiteral("documentation"));
        modMain::gbPDFReaderPresent = false;
        shoot(w, QStringLiteral("documentation_no_reader"));
    }
    {
        modMain::gsCalibrationDate = QStringLiteral("05/17/2023");
        modMain::giDaysSinceCalibration = 323;
        frmSystemCalibrationStatus w;
        shoot(w, QStringLiteral("calibration_not_due"));
        modMain::giDaysSinceCalibration = 400;
        shoot(w, QStringLiteral("calibration_due"));
        modMain::gsCalibrationDate = QStringLiteral("<b>05/17</b>/2023");
        shoot(w, QStringLiteral("calibration_markup_date"));
    }
    return 0;
}
