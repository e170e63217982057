#pragma once

// Durascope's shared state and its analysis: the data sets, the reading of a test's data
// history or IPC/JEDEC event file into failure cycles, the Weibull fit with its confidence
// values, the result lines, the channel selection file and the analysis file. Everything runs on
// the user-interface thread; the windows are reached through IDurascopeUi only.

#include "IDurascopeUi.h"

#include <QString>

#include <array>
#include <cstdint>

namespace modDurascope {

constexpr int kMaxDataSets = 5;
constexpr int kMaxChannels = 1024;

// Program folders and files.
extern QString gsAppPath;
extern QString gsIniDir;
extern QString gsDataDir;
extern QString gsHelpFile;
extern int16_t giHelpContext;
extern QString gsWorkDir;
extern QString gsLastDataFile;
extern int16_t giHandOffLastChannel;

// Data set bookkeeping.
extern int16_t giNumDataSets;
extern int16_t giCurrentDataSet;
extern int16_t giMinFailures;

// Per data set settings, indexed by the data set number 1 to 5 (element 0 unused).
extern std::array<QString, kMaxDataSets + 1> gsDataHistoryFile;
extern std::array<QString, kMaxDataSets + 1> gsIPCFile;
extern std::array<bool, kMaxDataSets + 1> gbUseChSelFile;
extern std::array<QString, kMaxDataSets + 1> gsChSelFile;
extern std::array<int16_t, kMaxDataSets + 1> giFirstChannel;
extern std::array<int16_t, kMaxDataSets + 1> giLastChannel;
extern std::array<int16_t, kMaxDataSets + 1> giOccurrenceLimit;
extern std::array<int16_t, kMaxDataSets + 1> giNumChannels;
extern std::array<int16_t, kMaxDataSets + 1> giNumEvents;
extern std::array<QString, kMaxDataSets + 1> gsViewDataFile;
extern std::array<QString, kMaxDataSets + 1> gsViewIPCFile;

// Per data set results.
extern std::array<QString, kMaxDataSets + 1> gsDataSetID;
extern std::array<float, kMaxDataSets + 1> gsngBeta;
extern std::array<float, kMaxDataSets + 1> gsngNx;
extern std::array<float, kMaxDataSets + 1> gsngRSquared;
extern std::array<QString, kMaxDataSets + 1> gsBetaLine;
extern std::array<QString, kMaxDataSets + 1> gsNxLine;
extern std::array<QString, kMaxDataSets + 1> gsRSquaredLine;

// Analysis arrays: [data set][row][position 0 to 1024]. gvFailures row 1 the failure cycles in
// ascending order, row 2 the cumulative failure counts; gsngWeibullXY row 1 the ordinates
// ln(-ln S), row 2 the abscissae ln(cycle).
using FailureRows = std::array<std::array<std::array<int32_t, kMaxChannels + 1>, 3>, kMaxDataSets + 1>;
using WeibullRows = std::array<std::array<std::array<float, kMaxChannels + 1>, 3>, kMaxDataSets + 1>;
extern FailureRows gvFailures;
extern WeibullRows gsngWeibullXY;

// The data set being analysed.
extern std::array<int16_t, kMaxChannels + 1> gbChannelSelected;
extern std::array<int32_t, 2> glInitialCycle;
extern bool gbDataCycleAnalysis;
extern bool gbNumericOccurrenceLimit;
extern bool gbTMCyclesAvailable;
extern bool gbIgnoreFirstCycle;
extern int16_t giCycleKind;

// Options and labels: giOptions(0) 0 N50, 1 N63; (1) 0 unadjusted, 1 mean, 2 median rank;
// (2) 0 90 %, 1 95 %.
extern std::array<int16_t, 3> giOptions;
extern QString gsNxLabel;
extern bool gbSoundOn;
extern bool gbDebugMode;
extern QString gsPlotTitle;
extern bool gbPlotReady;

// The IPC/JEDEC evaluation: [channel - 1][row 0 data cycles, 1 test-kind cycles][slot 0 to 10];
// the criterion (0 undecided, 1 IPC-785, 2 JESD22-B111), decided once per run, and its window.
using IPCTable = std::array<std::array<std::array<int32_t, 11>, 2>, kMaxChannels>;
extern IPCTable glIPCArray;
extern int16_t giIPCCriteria;
extern int16_t giIPCWindow;

// The windows.
void SetDurascopeUi(IDurascopeUi *ui);
IDurascopeUi *DurascopeUi();

// Data set bookkeeping and accessors.
void ClearDataSets();
void IncDataSetCount();
void DecDataSetCount();
bool GetDebugMode();
void SetDebugMode(bool bDebug);
int16_t GetCurrentDataSet();
void SetCurrentDataSet(int16_t iDataSet);
int16_t GetDataSetCount();
QString GetDataSetID(int16_t n);
void SetPlotTitle(const QString &sTitle);
void SetIgnoreFirstCycle(bool bIgnore);
bool GetPlotReady();
void SetPlotReady(bool bReady);
// Every analysis variable back to its state at program start (tests, the command-line check).
void ResetState();

// The main window's members that the analysis calls; nothing happens without installed windows.
void UpdateStatus(const QString &sMsg);
void UpdateTextBox(const QString &sMsg);
void UpdateParams(int16_t iDataSetNum, bool bDebug);

// A channel text is valid when it is one number (blanks around it allowed) whose value is whole.
bool IsWholeNumber(const QString &sText, double &value);
// Why a first and last channel do not make a range of five or more channels, or an empty text
// when they do; the first channel's box takes the focus after the message.
QString RangeRefusal(double first, double last);
// The setup dialog's checks of a first and last channel, in its order: each a whole number
// from 0 to 1024 (the channel table's bounds), then a range of five or more. A refusal names the
// box that takes the focus; without one, first and last hold the range.
struct ChannelRangeCheck
{
    QString refusal;
    bool lastBox = false;
    int16_t first = 0;
    int16_t last = 0;
};
ChannelRangeCheck CheckChannelRange(const QString &sFirst, const QString &sLast);

// Channel selection file or range: stores the data set's setup as data set giCurrentDataSet and
// builds its channel selection and offsets. bFailed is set when the store did not complete.
void CheckSetupEntries(const QString &sDataFile, const QString &sDataSetID, bool bUseChSelFile,
                       const QString &sChSelFile, bool bUseRange, int16_t iFirstChannel,
                       int16_t iLastChannel, int16_t iOccurrenceLimit, bool bDataCycles,
                       bool bNumericLimit, bool &bFailed);

// Data history reading. iResult (set to 0 by the caller): 0 the failure list is complete,
// 1 a failure was reported, -1 the user declined to ignore first-cycle failures.
void ProcessData(int16_t &iResult);
// 1 cycle header, 2 occurrence line, 3 temperature text line, 4 mechanical text line, 0 other.
void ClassifyHistoryLine(const QString &sLine, int16_t &iResult);
// The channel of the token whose "." stands at position iLen - i + 1, or 0.
void FrameChan(int16_t i, int16_t iLen, const QString &sLine, int16_t &iChannel);

// The first-cycle prompt for the flagged channels (1 to 1024); True when their failures are to
// be ignored. Both readers ask it.
bool AskIgnoreFirstCycle(const std::array<bool, kMaxChannels + 1> &bChannels);

// IPC/JEDEC reading. iRow 1 data cycles, 2 test-kind cycles. iResult: 0 the list is built,
// -1 the user declined to ignore first-cycle failures, k > 0 the k-th failure lies below the
// offset, -2 the event file could not be read in full (modIPCAnalysis::ReadFailure() says why).
void ProcessIPCData(int16_t iRow, int16_t &iResult);

// The Weibull fit of data set giCurrentDataSet; shows the result lines when bShow is True.
void AnalyzeData(bool bShow);
float SurvivalFraction(int16_t i);
void GetTValue(float &sngT);
float CalcNx(float sngIntercept);
double N63ToN50(int32_t lngValue, float sngBeta);
double N50ToN63(int32_t lngValue, float sngBeta);
void CalcNxRange();

// Results: error codes 1, 2 and 5; the three result lines; the plot check; the analysis file;
// the printed report (sText empty) or a selection of the results box.
void DisplayError(int16_t iCode, int16_t iChannel, int32_t lngCycle);
void DisplayData(int16_t iDummy);
void CheckAnalysesComplete(int16_t &iRefuse);
void SaveRawData(const QString &sFile, int16_t &iFailed);
void PrintRawData(const QString &sText, int16_t iCopies, int16_t &iFailed);
// The lines of the printed report as they are written to its temporary file.
QString ReportText();
// The items of a report file as delimited item input reads them, one line each.
QString ReportItems(const QString &sFileText);

} // namespace modDurascope
