// The main window's menu bar. The Test menu's commands are in frmSchmoo_States.cpp; the
// commands of the View, Edit, Utilities, Manuals and Help menus are in frmSchmoo_Views.cpp.
#include "frmSchmoo.h"

#include "modUI.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace {

QAction *item(QMenu *menu, const QString &name, const QString &caption)
{
    QAction *action = menu->addAction(caption);
    action->setObjectName(name);
    return action;
}

QAction *separator(QMenu *menu, const QString &name)
{
    QAction *action = menu->addSeparator();
    action->setObjectName(name);
    return action;
}

QMenu *menu(QMenuBar *bar, const QString &name, const QString &caption)
{
    QMenu *m = bar->addMenu(caption);
    m->setObjectName(name);
    return m;
}

} // namespace

void frmSchmoo::BuildMenus()
{
    QMenuBar *bar = menuBar();

    mnuTestTop = menu(bar, QStringLiteral("mnuTestTop"), QStringLiteral("&Test"));
    mnuTestNew = item(mnuTestTop, QStringLiteral("mnuTestNew"), QStringLiteral("&New Test"));
    mnuTestOpen = item(mnuTestTop, QStringLiteral("mnuTestOpen"), QStringLiteral("&Open Test"));
    mnuTestSaveAs = item(mnuTestTop, QStringLiteral("mnuTestSaveAs"), QStringLiteral("Save &As"));
    mnuTestSep1 = separator(mnuTestTop, QStringLiteral("mnuTestSep1"));
    mnuTestSetup
        = item(mnuTestTop, QStringLiteral("mnuTestSetup"), QStringLiteral("View &Setup "));
    mnuTestSep2 = separator(mnuTestTop, QStringLiteral("mnuTestSep2"));
    mnuTestStart = item(mnuTestTop, QStringLiteral("mnuTestStart"), QStringLiteral("S&tart"));
    mnuTestStop = item(mnuTestTop, QStringLiteral("mnuTestStop"), QStringLiteral("Sto&p"));
    mnuTestAbort = item(mnuTestTop, QStringLiteral("mnuTestAbort"), QStringLiteral("&Abort Stop"));
    mnuTestSep3 = separator(mnuTestTop, QStringLiteral("mnuTestSep3"));
    for (int i = 0; i < 5; ++i) {
        mnuTestPrevious[i] = item(mnuTestTop, QStringLiteral("mnuTestPrevious_%1").arg(i), QString());
        mnuTestPrevious[i]->setVisible(false);
        connect(mnuTestPrevious[i], &QAction::triggered, this, [this, i] { mnuTestPrevious_Click(i); });
    }
    mnuTestSep4 = separator(mnuTestTop, QStringLiteral("mnuTestSep4"));
    mnuTestExit = item(mnuTestTop, QStringLiteral("mnuTestExit"), QStringLiteral("E&xit"));
    connect(mnuTestNew, &QAction::triggered, this, &frmSchmoo::mnuTestNew_Click);
    connect(mnuTestOpen, &QAction::triggered, this, &frmSchmoo::mnuTestOpen_Click);
    connect(mnuTestSaveAs, &QAction::triggered, this, &frmSchmoo::mnuTestSaveAs_Click);
    connect(mnuTestSetup, &QAction::triggered, this, &frmSchmoo::TestSetup);
    connect(mnuTestStart, &QAction::triggered, this, &frmSchmoo::TestStart);
    connect(mnuTestStop, &QAction::triggered, this, &frmSchmoo::EndTest);
    connect(mnuTestAbort, &QAction::triggered, this, &frmSchmoo::AbortStop);
    connect(mnuTestExit, &QAction::triggered, this, &frmSchmoo::mnuTestExit_Click);

    mnuView = menu(bar, QStringLiteral("mnuView"), QStringLiteral("&View"));
    mnuViewDataFile
        = item(mnuView, QStringLiteral("mnuViewDataFile"), QStringLiteral("&Data History File"));
    mnuViewLogFile = item(mnuView, QStringLiteral("mnuViewLogFile"), QStringLiteral("&Log File"));
    mnuViewSchmooFile
        = item(mnuView, QStringLiteral("mnuViewSchmooFile"), QStringLiteral("&Schmoo File"));
    mnuViewSnapshotFile
        = item(mnuView, QStringLiteral("mnuViewSnapshotFile"), QStringLiteral("S&napshot File"));
    mnuViewIPCFile
        = item(mnuView, QStringLiteral("mnuViewIPCFile"), QStringLiteral("&IPC/JEDEC File"));
    mnuViewTempHist = item(
        mnuView, QStringLiteral("mnuViewTempHist"), QStringLiteral("&Temperature History File"));
    mnuViewTempPlot = item(
        mnuView, QStringLiteral("mnuViewTempPlot"), QStringLiteral("Temperature History &Plot"));
    mnuViewEventTempHistogram = item(mnuView, QStringLiteral("mnuViewEventTempHistogram"),
        QStringLiteral("Event/Temp &Histogram Plot"));

    mnuEdit = menu(bar, QStringLiteral("mnuEdit"), QStringLiteral("&Edit"));
    mnuEditModfile
        = item(mnuEdit, QStringLiteral("mnuEditModfile"), QStringLiteral("&Edit Test Data"));

    mnuUtilTop = menu(bar, QStringLiteral("mnuUtilTop"), QStringLiteral("&Utilities"));
    mnuUtilsSysInfo = item(
        mnuUtilTop, QStringLiteral("mnuUtilsSysInfo"), QStringLiteral("&System Information"));
    mnuUtilsExplore = item(
        mnuUtilTop, QStringLiteral("mnuUtilsExplore"), QStringLiteral("Open Windows &Explorer"));
    mnuUtilsWeibull = item(mnuUtilTop, QStringLiteral("mnuUtilsWeibull"),
        QStringLiteral("&Durascope - Weibull Statistical Analysis"));
    mnuUtilsTempModTest = item(mnuUtilTop, QStringLiteral("mnuUtilsTempModTest"),
        QStringLiteral("&Temperature Module Test"));
    mnuUtilsActuatorModTest = item(mnuUtilTop, QStringLiteral("mnuUtilsActuatorModTest"),
        QStringLiteral("&Actuator Module Test"));
    mnuUtilsDigitalInputCounterTest = item(mnuUtilTop,
        QStringLiteral("mnuUtilsDigitalInputCounterTest"),
        QStringLiteral("&Digital Input Counter Test"));
    mnuUtilsShockTesterTest = item(mnuUtilTop, QStringLiteral("mnuUtilsShockTesterTest"),
        QStringLiteral("&Shock Tester Test"));
    mnuUtilsSetThreshold
        = item(mnuUtilTop, QStringLiteral("mnuUtilsSetThreshold"), QStringLiteral("&Set Threshold"));
    mnuUtilsVirtualFrontPanel = item(mnuUtilTop, QStringLiteral("mnuUtilsVirtualFrontPanel"),
        QStringLiteral("&Virtual Front Panel"));
    mnuUtilsSetDataStore = item(
        mnuUtilTop, QStringLiteral("mnuUtilsSetDataStore"), QStringLiteral("Set &Data Store"));
    mnuUtilsBackupDataDir = item(mnuUtilTop, QStringLiteral("mnuUtilsBackupDataDir"),
        QStringLiteral("&Backup Data Directory"));
    mnuUtilsCopyDataFiles = item(
        mnuUtilTop, QStringLiteral("mnuUtilsCopyDataFiles"), QStringLiteral("&Copy Data Files"));
    mnuUtilsInstCalibration = item(mnuUtilTop, QStringLiteral("mnuUtilsInstCalibration"),
        QStringLiteral("&Instrument Calibration"));
    mnuUtilsAdobeReminder = item(mnuUtilTop, QStringLiteral("mnuUtilsAdobeReminder"),
        QStringLiteral("Enable &Adobe Reminder"));
    mnuUtilsUpdateReminder = item(mnuUtilTop, QStringLiteral("mnuUtilsUpdateReminder"),
        QStringLiteral("Enable &Update Reminder"));
    mnuUtilsBackupReminder = item(mnuUtilTop, QStringLiteral("mnuUtilsBackupReminder"),
        QStringLiteral("Enable Backup &Reminder"));
    mnuUtilsEnableSounds = item(mnuUtilTop, QStringLiteral("mnuUtilsEnableSounds"),
        QStringLiteral("Enable Sound &Effects"));
    for (QAction *sw : { mnuUtilsAdobeReminder, mnuUtilsUpdateReminder, mnuUtilsBackupReminder,
             mnuUtilsEnableSounds })
        sw->setCheckable(true);

    MnuManualsTop = menu(bar, QStringLiteral("MnuManualsTop"), QStringLiteral("&Manuals"));
    MnuManualsEventDetectorDocumentation = item(MnuManualsTop,
        QStringLiteral("MnuManualsEventDetectorDocumentation"),
        QStringLiteral("&Event Detector Documentation"));

    mnuHelpTop = menu(bar, QStringLiteral("mnuHelpTop"), QStringLiteral("&Help"));
    mnuHelpContents = item(mnuHelpTop, QStringLiteral("mnuHelpContents"), QStringLiteral("&Contents"));
    mnuHelpReadme = item(mnuHelpTop, QStringLiteral("mnuHelpReadme"), QStringLiteral("&Readme"));
    mnuHelpUpdates
        = item(mnuHelpTop, QStringLiteral("mnuHelpUpdates"), QStringLiteral("&Software Updates"));
    separator(mnuHelpTop, QStringLiteral("mnuHelpSep1"));
    mnuHelpWebpage = item(mnuHelpTop, QStringLiteral("mnuHelpWebpage"),
        QStringLiteral("Go To Norvane Inc. &Webpage"));
    mnuHelpEmail = item(mnuHelpTop, QStringLiteral("mnuHelpEmail"),
        QStringLiteral("Send &Email To Norvane Inc."));
    separator(mnuHelpTop, QStringLiteral("mnuHelpSep2"));
    mnuHelpTips = item(mnuHelpTop, QStringLiteral("mnuHelpTips"), QStringLiteral("Show &Tips"));
    mnuHelpTips->setCheckable(true);
    mnuHelpAbout = item(mnuHelpTop, QStringLiteral("mnuHelpAbout"), QStringLiteral("&About"));
}
