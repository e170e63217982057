#pragma once

// The engine's global test state: the setup and cycle-information records, the test's paths,
// the program's folders and settings, and the per-channel arrays that hold a test's events.
// All of it lives for the whole run of the program and is touched only on the user-interface
// thread.

#include "VbArray.h"
#include "tCycleInfo.h"
#include "tSetup.h"

#include <QString>

#include <array>
#include <cstdint>

namespace modMain {

// --- Records ---------------------------------------------------------------------------------
extern tSetup gTestSetup;             // the loaded test
extern tSetup gDefaultSetup;          // what a new test starts from
extern tCycleInfo gCycleInfo;         // the loaded test's counters
extern tCycleInfo gDefaultCycleInfo;  // all zero

// Fills gDefaultSetup with the defaults of a new test and zeroes gDefaultCycleInfo.
void InitDefaultSetup();

// --- Program ---------------------------------------------------------------------------------
extern QString gsVersion;       // "v" major "." minor "." revision
extern QString gsAppPath;       // program folder, no trailing separator
extern QString gsSettingsDir;   // data root with the INI files and logs, ends in "/"
extern QString gsSystemDataDir; // gsSettingsDir + "Data/", holds SetupDef/
extern QString gsDefaultDataDir; // where new tests go (Cyclomon.ini), ends in "/"
extern QString gsHelpFile;      // gsAppPath + "/Cyclomon.chm"
extern int32_t giHelpContextID; // the help topic the latest Help button or menu item opened
extern QString gsUSBLinkFile;   // "$$USBLink.dat", a name in gsSettingsDir
extern QString gsShockLogFile;  // gsSettingsDir + "$$ShockCommLog.txt"
extern bool gbOpenedFromCommandLine;
extern int32_t glngScreenWidth;  // twips
extern int32_t glngScreenHeight; // twips

// Sets the version text and the program folders from the platform: the program folder, the
// data root and its Data/ folder, and the help file; and lets the foundation's cycle-kind label
// and test-folder lookups see the loaded test. Start-up calls it before anything reads them;
// tests call it after pointing the data root at their own folder.
void InitProgramFolders();

// What every Help button and help menu item does: stores the topic number in giHelpContextID
// and opens that topic of gsHelpFile.
void ShowHelpTopic(int32_t topic);

// --- Settings kept in Cyclomon.ini ----------------------------------------------------------
extern int32_t giMainTop;  // main window position, twips (32 bits: two screens or 4K)
extern int32_t giMainLeft;
extern bool gbTipsStatus;
extern int16_t giLastTip;
extern bool gbBackupStatus;
extern QString gsBackupDate;
extern bool gbUpdateStatus;
extern QString gsUpdateDate;
extern bool gbSoundStatus;
extern bool gbAdobeStatus;
extern std::array<QString, 5> gsLastTest; // setup files, most recent first
// Read, never written: the detector's calibration is set by whoever calibrates it, the update
// server by whoever installs the program.
extern QString gsCalibrationDate;  // "Calibration Date", MM/dd/yyyy
extern bool gbExtendedCalibration; // "Extended Calibration": 730 days instead of 365
extern QString gsUpdateServer;     // "Update Server", https://host[:port]; none when empty
// Found by the main window at each of its activations.
extern int16_t giDaysSinceCalibration;
extern bool gbPDFReaderPresent;

// --- USB-linked event detectors ($$USBLink.dat) ---------------------------------------------
extern bool gbUSBLinkMode;
extern std::array<int16_t, 4> giLinkedEDPorts;    // a 0 ends the list
extern std::array<int16_t, 4> giLinkedEDChannels;
extern int16_t giLinkedTotalChannels;
extern int16_t giLinkedEDCount;

// --- The test's paths ------------------------------------------------------------------------
extern QString gsTestDir;   // the test folder, no trailing separator
extern QString gsSetupFile; // empty while no test is loaded
extern QString gsHistoryFile;
extern QString gsLogFile;
extern QString gsSchmooFile;
extern QString gsCycleFile;
extern QString gsLastMechCycleFile;
extern QString gsSnapshotFile;
extern QString gsTempHistoryFile;
extern std::array<QString, 6> gsIPCFile; // the event file is gsIPCFile[giIPCFileIndex]
extern int16_t giIPCFileIndex;
extern QString gsIPCGridSuffix;   // "_IPC_Grid.xls"
extern QString gsJEDECGridSuffix; // "_JEDEC_Grid.xls"

// --- Per-channel arrays, re-dimensioned by channel 1..N at every test start ------------------
extern VbArray<int32_t, 2> glngChanSummary; // rows 1..5 by channel: total, first and latest
                                            // event's data cycle, first and latest event's
                                            // temperature or mechanical cycle
extern VbArray<int32_t, 2> glngLogSummary;  // copy of glngChanSummary taken with the records
extern VbArray<bool> gbHighEventChannel;    // tally passed 100: no more "T ="/"M =" texts
extern VbArray<bool> gbChannelFailed;       // met the failure criterion
extern VbArray<int32_t> glngLastMechCycle;  // mechanical cycle of the latest criterion event
extern VbArray<int32_t, 3> glngIPCEvents;   // channel by rows 1..2 by slots 0..10
extern bool gbAnyChannelFailed;
// The failure criterion's window: the recent events it looks at (10 IPC-785, 4 JESD22-B111).
extern int16_t giIPCWindow;
// The kind of cycle the test counts: 0 data (also drop) cycles, 1 temperature, 2 mechanical.
extern int16_t giCycleKind;
// The data cycle number as the main window shows it; the window writes it.
extern QString gsCurrentCycleText;
// The latest temperature or counter read failed: the grid shows "Comm. Error".
extern bool gbCommError;

} // namespace modMain
