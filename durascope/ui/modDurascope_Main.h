#pragma once

// Durascope's start: the single instance, its folders, the hand-off from Cyclomon, the settings,
// the splash while the windows load, and the shut-down that unloads them. The windows are loaded
// once and kept; forms() reaches them.

#include <QPointer>
#include <QString>
#include <QWidget>

#include <cstdint>

class frmAbout;
class frmDurascopeData;
class frmDurascopeSetup;
class frmDurascopeEdit;
class frmDurascopeFirstCycFailures;
class frmDurascopeChSelFile;
class frmDurascopeSelectDataSet;
class frmDurascopeOptions;
class frmDurascopePlot;

namespace modDurascope {

// The loaded windows; a null entry is not loaded. The pickers' selection dialog and the options
// dialog load on first use, the plot window again after each Exit.
struct tForms
{
    QPointer<frmAbout> about;
    QPointer<frmDurascopeData> data;
    QPointer<frmDurascopeSetup> setup;
    QPointer<QWidget> plot; // a frmDurascopePlot
    QPointer<frmDurascopeEdit> edit;
    QPointer<frmDurascopeFirstCycFailures> firstCyc;
    QPointer<frmDurascopeChSelFile> chSel;
    QPointer<frmDurascopeSelectDataSet> selectDataSet;
    QPointer<frmDurascopeOptions> options;
};
tForms &forms();

// The program's entry: false when Durascope is to end at once (a second instance, a start-up
// error); otherwise the main window is shown.
bool Main();
// Releases the single-instance lock (the program's end, and tests).
void ReleaseInstance();

// The folders: program folder, data root (ending in "/") and its Data/ folder, and the help file.
void InitFolders();
// Reads and deletes the hand-off file; iNoFile becomes 1 when there is none.
void CheckForSetupFile(int16_t &iNoFile);
// The data root's Data/ folder becomes the working folder.
void ReadCyclomonIni();

// The about box as a splash for at least 3.0 s while the windows load.
void ShowSplash();
// Loads the start-up windows that are not loaded, hidden.
void LoadForms();
// The plot window, loaded when it is not.
frmDurascopePlot *PlotForm();
frmDurascopeSelectDataSet *SelectDataSetForm();
frmDurascopeOptions *OptionsForm();
// Unloads every window but a visible debug window.
void UnloadAllForms();

// Opens a help topic of the help file and records it.
void ShowHelp(int16_t iTopic);
// The seconds the splash stays up at least (tests shorten it).
extern double gdSplashSeconds;

} // namespace modDurascope
