#pragma once

#include "VbArray.h"

#include <QMainWindow>
#include <QString>

#include <array>
#include <cstdint>

class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTimer;
class Lamp;

namespace platform {
class SSDBGrid;
}

// The main window: the operator's console of a test. Its test state decides what the start/stop
// button does and which commands are offered; the engine pushes the live event grid and the
// status fields in through the public members. One concern a file: frmSchmoo.cpp (load,
// activation, keys, title, exit), frmSchmoo_States.cpp (states and the Test menu),
// frmSchmoo_Grid.cpp (event grid and status fields), frmSchmoo_RecentTests.cpp (recent tests),
// frmSchmoo_Menus.cpp (the menu bar), frmSchmoo_Views.cpp (the View, Edit, Utilities, Manuals and
// Help commands).
class frmSchmoo : public QMainWindow
{
    Q_OBJECT
public:
    frmSchmoo();
    ~frmSchmoo() override;

    // --- Setup and status fields, event grid (frmSchmoo_Grid.cpp) ---
    void ShowCyclePeriod();
    void ShowPollRate();
    void ShowTestName();
    // Rebuilds the grid from the cycle's counts (channels 1..NumChannels) and the status fields.
    void DisplayData(const VbArray<int32_t> &CycleHistory, int16_t iNPolls, float sngCurrentTemp);
    void DisplayElapsed(const QString &NewTime);
    // Shows the scroll buttons above 256 channels.
    void UpDownScroll();
    // Clears the grid and the status fields.
    void ResetDisplay();
    // What the engine's test start sets: the criterion label and the temperature and cycle
    // fields by the test's mode.
    void ShowTestParams(const QString &criteriaLabel, bool showTemperature,
        const QString &cycleLabel, const QString &cycleToolTip);
    void ShowStartingDate(const QString &date);
    void ShowDropsField(bool visible);
    void ShowDropsLeft(const QString &text);

    // --- States and the Test menu (frmSchmoo_States.cpp) ---
    // Sets the test state 0 to 4; any other value changes nothing.
    void EnableDisableItems(int16_t iMode);
    void EndTest();
    void AbortStop();
    void TestSetup();
    void TestStart();
    void OpenTest(const QString &setupFile);

    // --- Load, activation, keys, title and exit (frmSchmoo.cpp) ---
    void setTitle(const QString &strText);
    // The window's left and top edges in twips.
    void GetFormCoordinates(int32_t &top, int32_t &left);
    // Ends the program's work, or refuses with bCancelExit True.
    void ExitApp(bool &bCancelExit);
    // The exit when the system asks the program to end: no question; a running test ends as by
    // the immediate stop, without its summary; then the Exit command's steps.
    void ExitOnRequest();

    // --- Views, utilities and hand-offs (frmSchmoo_Views.cpp) ---
    // Shows the file in Textora with the help topic; a missing file or viewer is reported.
    void ViewDataFile(const QString &sFileName, int16_t iHelpID);
    void mnuUtilsWeibull_Click();
    void mnuUtilsExplore_Click();
    void mnuUtilsSysInfo_Click();
    void mnuHelpReadme_Click();
    void mnuHelpTips_Click();
    // The about box of the splash, modal.
    void mnuHelpAbout_Click();

    // --- Recent tests (frmSchmoo_RecentTests.cpp) ---
    void UpdateMenu();
    void UpdateLastTestsLoaded();

    // The state's name ("no setup file loaded" ... "stopping").
    const QString &testState() const { return msTestState; }

    // Controls, with their documented names.
    QMenu *mnuTestTop;
    QAction *mnuTestNew;
    QAction *mnuTestOpen;
    QAction *mnuTestSaveAs;
    QAction *mnuTestSep1;
    QAction *mnuTestSetup;
    QAction *mnuTestSep2;
    QAction *mnuTestStart;
    QAction *mnuTestStop;
    QAction *mnuTestAbort;
    QAction *mnuTestSep3;
    std::array<QAction *, 5> mnuTestPrevious;
    QAction *mnuTestSep4;
    QAction *mnuTestExit;

    QMenu *mnuView;
    QAction *mnuViewDataFile;
    QAction *mnuViewLogFile;
    QAction *mnuViewSchmooFile;
    QAction *mnuViewSnapshotFile;
    QAction *mnuViewIPCFile;
    QAction *mnuViewTempHist;
    QAction *mnuViewTempPlot;
    QAction *mnuViewEventTempHistogram;
    QMenu *mnuEdit;
    QAction *mnuEditModfile;
    QMenu *mnuUtilTop;
    QAction *mnuUtilsSysInfo;
    QAction *mnuUtilsExplore;
    QAction *mnuUtilsWeibull;
    QAction *mnuUtilsTempModTest;
    QAction *mnuUtilsActuatorModTest;
    QAction *mnuUtilsDigitalInputCounterTest;
    QAction *mnuUtilsShockTesterTest;
    QAction *mnuUtilsSetThreshold;
    QAction *mnuUtilsVirtualFrontPanel;
    QAction *mnuUtilsSetDataStore;
    QAction *mnuUtilsBackupDataDir;
    QAction *mnuUtilsCopyDataFiles;
    QAction *mnuUtilsInstCalibration;
    QAction *mnuUtilsAdobeReminder;
    QAction *mnuUtilsUpdateReminder;
    QAction *mnuUtilsBackupReminder;
    QAction *mnuUtilsEnableSounds;
    QMenu *MnuManualsTop;
    QAction *MnuManualsEventDetectorDocumentation;
    QMenu *mnuHelpTop;
    QAction *mnuHelpContents;
    QAction *mnuHelpReadme;
    QAction *mnuHelpUpdates;
    QAction *mnuHelpWebpage;
    QAction *mnuHelpEmail;
    QAction *mnuHelpTips;
    QAction *mnuHelpAbout;

    QPushButton *cmdBtnStartStop;
    QPushButton *btnHelp;
    std::array<QLabel *, 4> LabelSetupParams;
    std::array<QLabel *, 4> LabelFldSetupParams;
    std::array<QLabel *, 5> LabelTestStatus;
    std::array<QLabel *, 5> LabelFldTestStatus;
    platform::SSDBGrid *SSDBGridSchmoo;
    QPushButton *cmdBtnSchmooUp;
    QPushButton *cmdBtnSchmooDown;
    Lamp *PictureIPCStatus;
    QLabel *LabelIPCLimitStatus;
    Lamp *PictureCalibrationStatus;
    QLabel *LabelCalibrationStatus;
    QLabel *LabelDrops;
    QLineEdit *TextDrops;
    QLabel *lblDebug;
    std::array<QLabel *, 3> StatusBarPanel; // panels 1 to 3 of StatusBar

    // The status line: panel 1, repainted at once.
    void SetStatusText(const QString &text);

public slots:
    void cmdBtnStartStop_Click();
    void cmdBtnSchmooUp_Click();
    void cmdBtnSchmooDown_Click();
    void mnuTestNew_Click();
    void mnuTestOpen_Click();
    void mnuTestSaveAs_Click();
    void mnuTestExit_Click();
    void mnuTestPrevious_Click(int index);
    void mnuEditModfile_Click();
    void mnuUtilsSetDataStore_Click();
    void mnuUtilsCopyDataFiles_Click();

protected:
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    // Key preview: the window sees its keys before whichever control has the focus.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void BuildControls();
    void BuildMenus();
    void ConnectLaunchers();
    static bool PDFReaderInstalled();
    void RefreshPDFReaderPresent();
    void Switch(QAction *item, bool &flag);
    void Form_Load();
    void Form_Activate();
    void RunStartupChecks();
    void Form_KeyUp(int keyCode, Qt::KeyboardModifiers shift);
    void SaveAndUnload();
    void EndProcess();
    void ScrollSchmoo(bool bUp);
    // The mouse wheel over the grid scrolls as the scroll buttons do, and leaves them enabled as
    // the rows now shown allow.
    void SchmooWheel(bool bUp);
    void LayoutStatusBar();
    void UpdateClockPanels();

    QString msTestState;
    int16_t miFirstRow = 0;
    bool mbFirstActivation = false;
    bool mbDebugMode = false;
    bool mbExited = false; // the exit went through: the windows are going
    QTimer *m_clock;
    QObject *m_pdfProbe = nullptr; // the PDF reader query under way
};
