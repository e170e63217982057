#include "modDurascope.h"

namespace modDurascope {

QString gsAppPath;
QString gsIniDir;
QString gsDataDir;
QString gsHelpFile;
int16_t giHelpContext = 0;
QString gsWorkDir;
QString gsLastDataFile;
int16_t giHandOffLastChannel = 0;

int16_t giNumDataSets = 0;
int16_t giCurrentDataSet = 0;
int16_t giMinFailures = 0;

std::array<QString, kMaxDataSets + 1> gsDataHistoryFile;
std::array<QString, kMaxDataSets + 1> gsIPCFile;
std::array<bool, kMaxDataSets + 1> gbUseChSelFile {};
std::array<QString, kMaxDataSets + 1> gsChSelFile;
std::array<int16_t, kMaxDataSets + 1> giFirstChannel {};
std::array<int16_t, kMaxDataSets + 1> giLastChannel {};
std::array<int16_t, kMaxDataSets + 1> giOccurrenceLimit {};
std::array<int16_t, kMaxDataSets + 1> giNumChannels {};
std::array<int16_t, kMaxDataSets + 1> giNumEvents {};
std::array<QString, kMaxDataSets + 1> gsViewDataFile;
std::array<QString, kMaxDataSets + 1> gsViewIPCFile;

std::array<QString, kMaxDataSets + 1> gsDataSetID;
std::array<float, kMaxDataSets + 1> gsngBeta {};
std::array<float, kMaxDataSets + 1> gsngNx {};
std::array<float, kMaxDataSets + 1> gsngRSquared {};
std::array<QString, kMaxDataSets + 1> gsBetaLine;
std::array<QString, kMaxDataSets + 1> gsNxLine;
std::array<QString, kMaxDataSets + 1> gsRSquaredLine;

FailureRows gvFailures {};
WeibullRows gsngWeibullXY {};

std::array<int16_t, kMaxChannels + 1> gbChannelSelected {};
std::array<int32_t, 2> glInitialCycle {};
bool gbDataCycleAnalysis = false;
bool gbNumericOccurrenceLimit = false;
bool gbTMCyclesAvailable = false;
bool gbIgnoreFirstCycle = false;
int16_t giCycleKind = 0;

std::array<int16_t, 3> giOptions {};
QString gsNxLabel;
bool gbSoundOn = false;
bool gbDebugMode = false;
QString gsPlotTitle;
bool gbPlotReady = false;

IPCTable glIPCArray {};
int16_t giIPCCriteria = 0;
int16_t giIPCWindow = 0;

namespace {
IDurascopeUi *g_ui = nullptr;
}

void SetDurascopeUi(IDurascopeUi *ui)
{
    g_ui = ui;
}

IDurascopeUi *DurascopeUi()
{
    return g_ui;
}

// Empties the result lines and starts the data set count again.
void ClearDataSets()
{
    for (int i = 1; i <= kMaxDataSets; ++i) {
        gsBetaLine[i].clear();
        gsNxLine[i].clear();
        gsRSquaredLine[i].clear();
    }
    giCurrentDataSet = 0;
    giNumDataSets = 0;
}

// Counts a data set in; the new one becomes the current data set.
void IncDataSetCount()
{
    ++giNumDataSets;
    giCurrentDataSet = giNumDataSets;
}

// Gives back the count of a data set whose entries were refused.
void DecDataSetCount()
{
    --giNumDataSets;
    giCurrentDataSet = giNumDataSets;
}

bool GetDebugMode() { return gbDebugMode; }
void SetDebugMode(bool bDebug) { gbDebugMode = bDebug; }
int16_t GetCurrentDataSet() { return giCurrentDataSet; }
void SetCurrentDataSet(int16_t iDataSet) { giCurrentDataSet = iDataSet; }
int16_t GetDataSetCount() { return giNumDataSets; }

QString GetDataSetID(int16_t n)
{
    return n >= 1 && n <= kMaxDataSets ? gsDataSetID[n] : QString();
}

void SetPlotTitle(const QString &sTitle) { gsPlotTitle = sTitle; }
void SetIgnoreFirstCycle(bool bIgnore) { gbIgnoreFirstCycle = bIgnore; }
bool GetPlotReady() { return gbPlotReady; }
void SetPlotReady(bool bReady) { gbPlotReady = bReady; }

// Every analysis variable as the program starts with it; the folders stay.
void ResetState()
{
    giNumDataSets = 0;
    giCurrentDataSet = 0;
    giMinFailures = 0;
    for (int i = 0; i <= kMaxDataSets; ++i) {
        gsDataHistoryFile[i].clear();
        gsIPCFile[i].clear();
        gbUseChSelFile[i] = false;
        gsChSelFile[i].clear();
        giFirstChannel[i] = giLastChannel[i] = giOccurrenceLimit[i] = 0;
        giNumChannels[i] = giNumEvents[i] = 0;
        gsViewDataFile[i].clear();
        gsViewIPCFile[i].clear();
        gsDataSetID[i].clear();
        gsngBeta[i] = gsngNx[i] = gsngRSquared[i] = 0.0f;
        gsBetaLine[i].clear();
        gsNxLine[i].clear();
        gsRSquaredLine[i].clear();
    }
    gvFailures = {};
    gsngWeibullXY = {};
    gbChannelSelected = {};
    glInitialCycle = {};
    gbDataCycleAnalysis = gbNumericOccurrenceLimit = gbTMCyclesAvailable = false;
    gbIgnoreFirstCycle = false;
    giCycleKind = 0;
    giOptions = {};
    gsNxLabel.clear();
    gbSoundOn = gbDebugMode = gbPlotReady = false;
    gsPlotTitle.clear();
    glIPCArray = {};
    giIPCCriteria = 0;
    giIPCWindow = 0;
}

void UpdateStatus(const QString &sMsg)
{
    if (g_ui)
        g_ui->updateStatus(sMsg);
}

void UpdateTextBox(const QString &sMsg)
{
    if (g_ui)
        g_ui->updateTextBox(sMsg);
}

// The main window's UpdateParams: the data set becomes the current one.
void UpdateParams(int16_t iDataSetNum, bool bDebug)
{
    giCurrentDataSet = iDataSetNum;
    if (g_ui)
        g_ui->updateParams(iDataSetNum, bDebug);
}

} // namespace modDurascope
