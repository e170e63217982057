#include "modStartupChecks.h"

#include "frmSystemAcrobatInstallPrompt.h"
#include "frmSystemBackupReminder.h"
#include "frmSystemSoftwareInstall.h"
#include "frmSystemSoftwareUpdate.h"
#include "frmSystemTips.h"
#include "modLiveUpdate.h"
#include "modMain.h"
#include "modUpdateArchive.h"

#include "modIO.h"

#include "Services.h"
#include "modUtils.h"
#include "vb.h"

namespace modStartupChecks {

Outcome RunStartupChecks(QWidget *mainWindow)
{
    using namespace modMain;
    if (gbOpenedFromCommandLine)
        return Outcome::Continue;

    if (gbAdobeStatus && !gbPDFReaderPresent) {
        frmSystemAcrobatInstallPrompt prompt;
        prompt.exec();
    }

    modLiveUpdate::PrepareUpdateFolder();

    if (modUtils::DaysSince(gsUpdateDate) >= 90 && gbUpdateStatus) {
        frmSystemSoftwareUpdate reminder;
        reminder.setUpdateReminder(gbUpdateStatus);
        reminder.exec();
        gbUpdateStatus = reminder.UpdateReminder();
        gsUpdateDate = vb::ShortDate(vb::Date());
    }

    if (!modLiveUpdate::FirstUpdateArchive().isEmpty()) {
        frmSystemSoftwareInstall install;
        install.exec();
        if (install.Updating()) {
            modIO::WriteCyclomonIni();
            const QString setup
                = modLiveUpdate::UpdateFolder() + QString::fromLatin1(modUpdateArchive::kInstaller);
            // The installer was checked when it was unpacked; what starts is checked again now,
            // so that nothing put in its place since then runs.
            QString reason;
            if (!modUpdateArchive::okCheckInstaller(setup, install.InstallerDigest(), reason))
                services::MsgBox(QStringLiteral("The installer was not started: %1. Cyclomon goes "
                                                "on running the current version.")
                                     .arg(reason),
                    services::MsgButtons::OK, services::MsgIcon::Exclamation);
            else if (services::processes()->startDetached(setup, {}))
                return Outcome::EndForInstaller;
            else
                services::MsgBox(QStringLiteral("The installer %1 could not be started. Cyclomon "
                                                "goes on running the current version.")
                                     .arg(setup),
                    services::MsgButtons::OK, services::MsgIcon::Exclamation);
        }
    }

    if (gbTipsStatus) {
        frmSystemTips tips(mainWindow);
        tips.exec();
    }

    if (modUtils::DaysSince(gsBackupDate) > 30 && gbBackupStatus) {
        frmSystemBackupReminder reminder(mainWindow);
        reminder.exec();
    }
    return Outcome::Continue;
}

} // namespace modStartupChecks
