#include "modOps_DataFiles.h"

#include "modMain.h"

#include "Services.h"
#include "modUtils.h"

namespace modOps {

// Sets the test folder, the test name and every data-file path from the setup file's path.
bool SetDataFileNames(const QString &setupFile)
{
    using namespace modMain;
    if (!modUtils::FileExists(setupFile)) {
        services::MsgBox(
            QStringLiteral("The setup file ") + setupFile + QStringLiteral(" could not be found."),
            services::MsgButtons::OK, services::MsgIcon::Exclamation);
        return false;
    }

    giIPCFileIndex = 1;
    QString fileName, extension;
    modUtils::GetPathAndFilename(setupFile, gsTestDir, fileName, gTestSetup.TestName, extension);
    const QString base = gsTestDir + QLatin1Char('/') + gTestSetup.TestName;
    gsSetupFile = setupFile;
    gsHistoryFile = base + QStringLiteral(".txt");
    gsLogFile = base + QStringLiteral(".log");
    gsSchmooFile = base + QStringLiteral(".sch");
    gsCycleFile = base + QStringLiteral(".cyc");
    gsLastMechCycleFile = base + QStringLiteral(".lmc");
    gsSnapshotFile = base + QStringLiteral(".snp");
    gsTempHistoryFile = base + QStringLiteral(".th");
    gsIPCFile[giIPCFileIndex] = base + QStringLiteral(".ipc");
    gsIPCGridSuffix = QStringLiteral("_IPC_Grid.xls");
    gsJEDECGridSuffix = QStringLiteral("_JEDEC_Grid.xls");
    return true;
}

} // namespace modOps
