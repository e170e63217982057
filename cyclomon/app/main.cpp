// Cyclomon: runs reliability tests against the event detector.
#include "modMain_Start.h"

#include "Services.h"
#include "ui/ShutdownRequest.h"
#include "ui/WidgetServices.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    auto &ctx = services::context();
    ctx.programName = QStringLiteral("Cyclomon");
    ctx.versionMajor = CYCLOMON_VERSION_MAJOR;
    ctx.versionMinor = CYCLOMON_VERSION_MINOR;
    ctx.versionRevision = CYCLOMON_VERSION_REVISION;
    commonui::InstallWidgetServices();
    commonui::CatchShutdownSignals();
    if (!modMain::Main())
        return 0;
    commonui::StartupDone();
    const int result = app.exec();
    modMain::ReleaseInstance();
    return result;
}
