#include "modMain_Start.h"

#include "Form.h"
#include "frmSystemDirectoryMaintenance.h"
#include "frmSystemRegionalSettingsWarning.h"
#include "frmSchmoo.h"
#include "modUI.h"

#include "modIO.h"
#include "modMain.h"
#include "modTest.h"

#include "Services.h"
#include "folders/SpecialFolders.h"
#include "instance/InstanceLock.h"
#include "modFileAssoc.h"
#include "modPriority.h"
#include "modUtils.h"
#include "ui/ShutdownRequest.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QRandomGenerator>
#include <QScreen>

#include <clocale>
#include <memory>

namespace {

std::unique_ptr<platform::InstanceLock> g_instanceLock;

platform::InstanceLock &instanceLock()
{
    if (!g_instanceLock)
        g_instanceLock = std::make_unique<platform::InstanceLock>(
            platform::dataRoot() + QStringLiteral("/Cyclomon.lock"), QStringLiteral("Cyclomon"));
    return *g_instanceLock;
}

// The second instance's warning; where the file system cannot lock, it names the host and the
// lock file, so the operator can see whether a Cyclomon runs there and delete the file if not.
void refuseInstance(const QString &detail)
{
    QString text = QStringLiteral("Error: Only one Cyclomon session allowed!");
    if (!detail.isEmpty())
        text += QStringLiteral("\r\n\r\n") + detail;
    services::MsgBox(text, services::MsgButtons::OK, services::MsgIcon::None,
        QStringLiteral("Multiple Cyclomon Instance Warning"));
}

// Takes the data root's lock, made now if need be; False after the warning when another Cyclomon
// holds it or the file system cannot say.
bool takeInstance()
{
    platform::InstanceLock &lock = instanceLock();
    switch (lock.take()) {
    case platform::InstanceLock::Result::Taken:
        return true;
    case platform::InstanceLock::Result::HeldByOther:
        refuseInstance(QString());
        break;
    case platform::InstanceLock::Result::NoAnswer:
        refuseInstance(lock.noAnswer());
        break;
    }
    g_instanceLock.reset();
    return false;
}

// Ends the program through its own exit path when the system asks it to, once a cycle's records
// are whole and the tick or test start under way has returned.
void endOnShutdownRequest()
{
    commonui::ShutdownHooks hooks;
    hooks.announce = [](const QString &why) {
        modIO::WriteTestLog(QStringLiteral("Cyclomon is ending on ") + why
            + (modTest::IsTestRunning()
                    ? QStringLiteral("; the test in progress stops after its cycle's records")
                    : QString()));
    };
    hooks.mustFinish = [] { return modTest::RecordsUnderWay(); };
    hooks.underWay = [] {
        return modTest::TickUnderWay()
            || (Form<frmSchmoo>::isLoaded()
                && Form<frmSchmoo>::get().testState() == QLatin1String("starting"));
    };
    hooks.end = [] {
        if (Form<frmSchmoo>::isLoaded())
            Form<frmSchmoo>::get().ExitOnRequest();
        else
            QCoreApplication::quit();
    };
    commonui::EndOnShutdownRequest(std::move(hooks));
}

// The older layout kept Cyclomon.ini and Durascope.ini in the program folder.
bool migrateIniFiles()
{
    using modMain::gsAppPath;
    using modMain::gsSettingsDir;
    if (!modUtils::IsFile(gsAppPath + QStringLiteral("/Cyclomon.ini")))
        return false;
    for (const QString &name : { QStringLiteral("Cyclomon.ini"), QStringLiteral("Durascope.ini") }) {
        const QString old = gsAppPath + QLatin1Char('/') + name;
        if (!modUtils::IsFile(old))
            continue;
        QFile::remove(gsSettingsDir + name);
        if (QFile::copy(old, gsSettingsDir + name))
            QFile::remove(old);
    }
    return true;
}

// Copies the old default data folder into the data root, renames it with "Old" appended and
// makes the data root's Data/ folder the default.
void migrateDataFolder()
{
    using namespace modMain;
    QString oldFolder = gsDefaultDataDir;
    while (oldFolder.endsWith(QLatin1Char('/')) && oldFolder.size() > 1)
        oldFolder.chop(1);
    const QString systemFolder = QDir::cleanPath(gsSystemDataDir);
    if (QDir::cleanPath(oldFolder) != systemFolder) {
        const QFileInfo info(oldFolder);
        if (!info.isDir()) {
            services::MsgBox(QStringLiteral(" Error in Data Directory Copy: ")
                + vb::ErrorDescription(vb::errors::PathNotFound));
        } else {
            if (!modIO::CopyDirectory(oldFolder, gsSettingsDir + info.fileName(), QStringLiteral("*")))
                services::MsgBox(QStringLiteral("Data Directory Copy Operation Failed"));
        }
        QDir().rename(oldFolder, oldFolder + QStringLiteral("Old"));
    }
    gsDefaultDataDir = gsSystemDataDir;
    modIO::WriteCyclomonIni();
}

} // namespace

namespace modGetLocalInfo {

bool IsDecimalPointDot(const char *decimalPoint)
{
    return decimalPoint && QByteArray(decimalPoint) == ".";
}

bool IsDecimalPointDot()
{
    // The user's own numeric locale, whatever the program itself formats with.
    const char *previous = std::setlocale(LC_NUMERIC, nullptr);
    const QByteArray keep = previous ? QByteArray(previous) : QByteArray("C");
    std::setlocale(LC_NUMERIC, "");
    const bool dot = IsDecimalPointDot(std::localeconv()->decimal_point);
    std::setlocale(LC_NUMERIC, keep.constData());
    return dot;
}

} // namespace modGetLocalInfo

namespace modMain {

void ReleaseInstance() { g_instanceLock.reset(); }

bool Main()
{
    endOnShutdownRequest();
    // Only asked here: the data root and the lock file are made after the regional settings
    // check, which comes before anything is written.
    if (instanceLock().heldByOther()) {
        refuseInstance(QString());
        g_instanceLock.reset();
        return false;
    }
    // Qt's generator seeds itself from the system; the engine's demo replies draw from it.
    QRandomGenerator::global()->generate();
    InitDefaultSetup();
    modPriority::SetPriority();
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        glngScreenWidth = screen->geometry().width() * 15;
        glngScreenHeight = screen->geometry().height() * 15;
    }
    InitProgramFolders();
    QFile::remove(gsAppPath + QStringLiteral("/Cyclomon.hlp"));
    QFile::remove(gsAppPath + QStringLiteral("/Cyclomon.cnt"));
    gsUSBLinkFile = QStringLiteral("$$USBLink.dat");

    if (!modGetLocalInfo::IsDecimalPointDot()) {
        frmSystemRegionalSettingsWarning warning;
        warning.exec();
        ReleaseInstance();
        return false;
    }

    // The data root and its Data/ folder are made on a first start, where nothing has been
    // installed into them yet.
    QDir().mkpath(gsSystemDataDir);
    if (!takeInstance())
        return false;

    if (!modUtils::FolderExists(gsSystemDataDir + QStringLiteral("SetupDef")))
        QDir().mkdir(gsSystemDataDir + QStringLiteral("SetupDef"));

    std::unique_ptr<frmSystemDirectoryMaintenance> maintenance;
    const bool migrating = modUtils::IsFile(gsAppPath + QStringLiteral("/Cyclomon.ini"));
    if (migrating) {
        maintenance = std::make_unique<frmSystemDirectoryMaintenance>();
        maintenance->show();
        QApplication::setOverrideCursor(Qt::WaitCursor);
        maintenance->repaint();
        migrateIniFiles();
    }
    modIO::ReadCyclomonIni();
    if (migrating) {
        migrateDataFolder();
        modUtils::Pause(5.0f);
        QApplication::restoreOverrideCursor();
        maintenance.reset();
    }

    modUI::Init();

    gbOpenedFromCommandLine = false;
    modIO::ProcessCommandLine();
    modFileAssoc::CreateFileAssociations();
    modIO::WriteTestLog(QStringLiteral("Cyclomon is starting..."), true);
    if (!instanceLock().takenOver().isEmpty())
        modIO::WriteTestLog(QStringLiteral("Cyclomon took over the lock file ")
            + instanceLock().path() + QStringLiteral(": ") + instanceLock().takenOver());
    for (const QString &name : modUI::FormsNotInBuild())
        modIO::WriteTestLog(name + QStringLiteral(" is not part of this build yet; it was not loaded."));
    modIO::gbComPortsFound = modIO::okEnumComPorts();
    gsShockLogFile = gsSettingsDir + QStringLiteral("$$ShockCommLog.txt");
    if (modUtils::IsFile(gsShockLogFile))
        QFile::remove(gsShockLogFile);
    // Last: the start needs the port list, the new program log and the cleared drop tester log.
    if (!gTestSetup.TestName.isEmpty())
        modTest::TestInit();
    return true;
}

} // namespace modMain
