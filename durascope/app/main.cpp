// Durascope: the Weibull analysis of Cyclomon's tests. It takes no command line; Cyclomon hands
// it the current test through ZeqTemp.ini in the data root.
#include "modDurascope_Main.h"

#include "Services.h"
#include "ui/ShutdownRequest.h"
#include "ui/WidgetServices.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    auto &ctx = services::context();
    ctx.programName = QStringLiteral("Durascope");
    ctx.versionMajor = DURASCOPE_VERSION_MAJOR;
    ctx.versionMinor = DURASCOPE_VERSION_MINOR;
    ctx.versionRevision = DURASCOPE_VERSION_REVISION;
    commonui::InstallWidgetServices();
    commonui::CatchShutdownSignals();
    if (!modDurascope::Main())
        return 0;
    commonui::StartupDone();
    // The program runs until its last window closes: the main window, or a debug window that
    // stayed open after it.
    const int code = app.exec();
    modDurascope::ReleaseInstance();
    return code;
}
