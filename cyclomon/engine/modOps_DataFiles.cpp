#include "modOps_DataFiles.h"

#include "modMain.h"

#include "Services.h"

#include <QFileInfo>

namespace modOps {

namespace {

// Splits a path at its last "/" into folder and file name, and the file name at its last "."
// into base name and extension; a separator or dot in the first position does not split.
void splitPath(const QString &path, QString &folder, QString &baseName)
{
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    QString fileName = path;
    folder.clear();
    if (slash >= 1) {
        folder = path.left(slash);
        fileName = path.mid(slash + 1);
    }
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    baseName = dot >= 1 ? fileName.left(dot) : fileName;
}

// True when the path names an existing normal file.
bool isFile(const QString &path)
{
    if (path.isEmpty())
        return false;
    const QFileInfo info(path);
    return info.exists() && info.isFile();
}

} // namespace

// Sets the test folder, the test name and every data-file path from the setup file's path.
bool SetDataFileNames(const QString &setupFile)
{
    using namespace modMain;
    if (!isFile(setupFile)) {
        services::MsgBox(QStringLiteral("The setup file ") + setupFile
                             + QStringLiteral(" could not be found."),
                         services::MsgButtons::OK, services::MsgIcon::Exclamation);
        return false;
    }

    giIPCFileIndex = 1;
    splitPath(setupFile, gsTestDir, gTestSetup.TestName);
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
