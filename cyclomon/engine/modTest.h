#pragma once

// modTest: a running test. The main loop on the peripherals window's 10 ms timer, the poll and
// its cycle bookkeeping, the test start and its configuration check, the temperature and
// mechanical cycle counters, the records written at the end of every data cycle, the end of a
// test and the services around a running test (termination cycle, data copy, dates, charts).
//
// Everything runs on the user-interface thread. The scheduler and counting state lives in
// modTest_State.h and is private to the engine; other subsystems reach it only through the
// routines below.

#include "VbArray.h"

#include <QString>

#include <cstdint>
#include <functional>

namespace modTest {

// --- Main loop and poll scheduler ------------------------------------------------------------

// True switches the main-loop timer on at 10 ms; False switches it off.
void StartStopTimer(bool bOn);
// Whether a test is running: the main-loop timer is on.
bool IsTestRunning();
// One tick of the main-loop timer. A tick that arrives while an earlier one still waits (a
// re-synchronisation, the drop tester's reply, a file retry, a message box) starts nothing.
void MainLoop();
// True while a tick of the main loop is under way (its poll, records, termination or copy).
bool TickUnderWay();
// True while a data cycle's records are being written.
bool RecordsUnderWay();
// One poll: dates, drift correction, channel scan, temperature or counter, cycle bookkeeping.
void TakePoll();
// Corrects the effective poll period for drift at the first poll of a data cycle.
void AdjustPollPeriod();
// The poll index as a fraction of the data cycle, "0.000" (poll 50 of 100 gives "0.500").
QString PollPositionText(int16_t iPollIndex);
// Redraws the main window's event grid from the cycle in progress.
void RefreshDisplay();

// --- Test start and configuration check ------------------------------------------------------

// Starts the loaded test, new or restarted; its outcome is the main window's state (3 testing
// with the timer on, or 1 stopped) and the timer.
void TestInit();
// True when the setup in gTestSetup can run; otherwise shows "Test configuration error:" with
// the first rule that fails and returns False. Sets gTestSetup.PollsPerCycle.
bool CheckConfig();
// Reads the loaded test's setup file again, all sections; the result is not looked at.
void ReadSetup();
// Before the loaded test's files are edited, with gCycleInfo read from its setup file: puts back
// and cuts off what a kill or a power cut in the records left ahead of that count, by the
// repairs of a start, so that the edit works on the files a start keeps and no start undoes it.
// False, with the files left as they are, when the history is two or more cycles ahead (a start
// refuses it) or a repair failed (it said why).
bool RepairBeforeEdit();
// Reads mate.cyc of the test folder into the mate/unmate configuration; iResult 1 on failure.
void GetMateCycles(int16_t &iResult);

// --- Temperature and mechanical cycle counting -----------------------------------------------

// Reads the temperature (or makes it up in demo mode) and counts half-cycles; iResult 0 for a
// good reading, 1 for a failed or invalid one.
void GetTemp(int16_t &iResult);
// Reads the digital-input counter (random in demo mode) and updates the mechanical count.
void GetDigitalInput(int16_t &iResult);
// With bReset off, updates the mechanical count from the latest counter reading; with it on,
// only restarts the count (test start).
void UpdateMechCycles(int16_t &iResult, bool bReset);
// Offers the latest temperature to the 600-sample history; bRestart restarts the sampling.
void SaveTempCyc(bool bRestart = false);

// --- End-of-cycle records --------------------------------------------------------------------

// Counts the completed data cycle and writes its records; iResult is the failing writer's code
// (0 when everything needed was written).
void MakeRecords(int16_t &iResult);
// Feeds the completed cycle's events into every channel's failure-criterion window and writes
// the IPC/JEDEC event file, its grid and the last-mechanical-cycle file.
void RecordNewIPCData();
// The count after the first "#" of a "T =" or "M =" text, rounded halves to even.
int32_t GetCycleFromText(const QString &sText);
// Told what the records or a start's repairs have just written ("event file", "setup file",
// "start: data history", ...), one call for each step, so that the crash tests can end the run
// there as a kill would. Nothing is told while none is set (nullptr).
void SetWriteObserver(std::function<void(const QString &sWritten)> observer);

// --- Termination, end of test and data copy --------------------------------------------------

// The automatic rule: TerminateChannels channels with at least TerminateEvents events each.
bool AutoTerminated();
// Ends the test: timer off, cycle information saved, summary shown, ports closed, backups.
void Terminated();
// The operator's immediate stop; the same steps as Terminated.
void StopTest();
// The end of the test when the program is asked to end (a system shutdown): the steps of
// Terminated without the summary window, which nobody is there to close.
void EndForShutdown();
// On: the test ends after data cycle lngCycle (one more when that cycle is already complete),
// state 4. Off: the termination cycle is dropped, state 3.
void SetTermination(bool bOn, int32_t lngCycle);
// Trace lines of the engine go to the debug window while on.
void SetDebugOutput(bool bOn);
// Asks for a copy of the data history and the tally log into the folder (no trailing
// separator): at once when no test runs, else at the end of the data cycle in progress. A
// folder that is the test folder itself is refused with a message; False then.
bool RequestCopyDataFiles(const QString &sFolder);
// The message that refuses a copy into the folder, or "" when the folder may take the copy.
QString CopyDestinationError(const QString &sFolder);
// The target folder of the last copy request.
QString GetCopyDestination();
// Copies the data history and the tally log into the requested folder.
void CopyDataFiles();

// --- Test dates ------------------------------------------------------------------------------

// Marks the next poll as the first of a new test (1) or of a restart (-1).
void SetStartState();
// At every poll: the start, or the idle hours of a restart, then the latest testing date.
void UpdateTestDates();
// Adds the hours between the last poll before a restart and now to IdleHourCount.
void AddIdleHours();
// The elapsed test hours into sngHours and ElapsedHours, formatted "0.0000"; "" (and nothing
// changed) until the first poll after a start.
QString GetElapsedHours(float &sngHours);

// --- Charts ----------------------------------------------------------------------------------

// The View menu's temperature cycle plot.
void ShowTempPlot();
// The View menu's first-event versus temperature histogram.
void ShowEventTempHistogram();
// A copy of the rising (bPlus) or falling first-event temperatures, from element 1; empty when
// there are none.
VbArray<float> GetEventTempArray(bool bPlus);
// A copy of the temperature history: element 0 the sample interval, 1..600 newest first.
VbArray<float> GetTempHistory();

} // namespace modTest
