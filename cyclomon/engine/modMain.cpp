#include "modMain.h"

#include "Services.h"
#include "folders/SpecialFolders.h"
#include "modHelp.h"

namespace modMain {

tSetup gTestSetup;
tSetup gDefaultSetup;
tCycleInfo gCycleInfo;
tCycleInfo gDefaultCycleInfo;

QString gsVersion;
QString gsAppPath;
QString gsSettingsDir;
QString gsSystemDataDir;
QString gsDefaultDataDir;
QString gsHelpFile;
int32_t giHelpContextID = 0;
QString gsUSBLinkFile = QStringLiteral("$$USBLink.dat");
QString gsShockLogFile;
bool gbOpenedFromCommandLine = false;
int32_t glngScreenWidth = 0;
int32_t glngScreenHeight = 0;

int32_t giMainTop = 0;
int32_t giMainLeft = 0;
bool gbTipsStatus = false;
int16_t giLastTip = 0;
bool gbBackupStatus = false;
QString gsBackupDate;
bool gbUpdateStatus = false;
QString gsUpdateDate;
bool gbSoundStatus = false;
bool gbAdobeStatus = false;
std::array<QString, 5> gsLastTest;
QString gsCalibrationDate;
bool gbExtendedCalibration = false;
QString gsUpdateServer;
int16_t giDaysSinceCalibration = 0;
bool gbPDFReaderPresent = false;

bool gbUSBLinkMode = false;
std::array<int16_t, 4> giLinkedEDPorts {};
std::array<int16_t, 4> giLinkedEDChannels {};
int16_t giLinkedTotalChannels = 0;
int16_t giLinkedEDCount = 0;

QString gsTestDir;
QString gsSetupFile;
QString gsHistoryFile;
QString gsLogFile;
QString gsSchmooFile;
QString gsCycleFile;
QString gsLastMechCycleFile;
QString gsSnapshotFile;
QString gsTempHistoryFile;
std::array<QString, 6> gsIPCFile;
int16_t giIPCFileIndex = 0;
QString gsIPCGridSuffix;
QString gsJEDECGridSuffix;

VbArray<int32_t, 2> glngChanSummary;
VbArray<int32_t, 2> glngLogSummary;
VbArray<bool> gbHighEventChannel;
VbArray<bool> gbChannelFailed;
VbArray<int32_t> glngLastMechCycle;
VbArray<int32_t, 3> glngIPCEvents;
bool gbAnyChannelFailed = false;
int16_t giIPCWindow = 0;
int16_t giCycleKind = 0;
QString gsCurrentCycleText;
bool gbCommError = false;

// Fills gDefaultSetup with the defaults of a new test and zeroes gDefaultCycleInfo.
void InitDefaultSetup()
{
    // Only the non-zero defaults: the strings stay empty and every other field 0 or False.
    gDefaultSetup.CyclePeriod = 300;
    gDefaultSetup.PollPeriod = 3;
    gDefaultSetup.NumChannels = 32;
    gDefaultSetup.EventDetComPort = 1;
    gDefaultSetup.IPCType = 1;
    gDefaultSetup.UseTempMod = 1;
    gDefaultSetup.TempModComPort = 2;
    gDefaultSetup.ShockComPort = 2;
    gDefaultSetup.NumberDrops = 1;
    gDefaultSetup.RecordLength = 8;
    gDefaultCycleInfo = tCycleInfo {};
}

// Sets the version text and the program folders from the platform.
void InitProgramFolders()
{
    const services::AppContext &app = services::context();
    gsVersion = QStringLiteral("v%1.%2.%3")
                    .arg(app.versionMajor)
                    .arg(app.versionMinor)
                    .arg(app.versionRevision);
    gsAppPath = platform::programFolder();
    gsSettingsDir = platform::dataRoot() + QLatin1Char('/');
    gsSystemDataDir = gsSettingsDir + QStringLiteral("Data/");
    gsHelpFile = gsAppPath + QStringLiteral("/Cyclomon.chm");
    gsShockLogFile = gsSettingsDir + QStringLiteral("$$ShockCommLog.txt");
    // The foundation's cycle-kind label and test-folder lookups read the loaded test here.
    services::AppContext &context = services::context();
    context.testKind = [] {
        return services::TestKind { gTestSetup.ShockTestEnabled, gTestSetup.UseTempMod };
    };
    context.testDir = [] { return gsTestDir; };
}

void ShowHelpTopic(int32_t topic)
{
    giHelpContextID = topic;
    modHelp::ShowHelpTopic(gsHelpFile, topic);
}

} // namespace modMain
