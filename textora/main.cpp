// Textora: shows, prints and saves the text file named on its command line.
#include "Services.h"
#include "frmTextora.h"
#include "ui/ShutdownRequest.h"
#include "ui/WidgetServices.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    auto &ctx = services::context();
    ctx.programName = QStringLiteral("Textora");
    ctx.versionMajor = TEXTORA_VERSION_MAJOR;
    ctx.versionMinor = TEXTORA_VERSION_MINOR;
    ctx.versionRevision = TEXTORA_VERSION_REVISION;
    commonui::InstallWidgetServices();

    // The whole command line is one text: the arguments joined with single blanks, so a path
    // with blanks arrives whole whether or not the caller quoted it.
    const QString line = app.arguments().mid(1).join(QLatin1Char(' '));
    frmTextora window;
    if (!window.Form_Load(line))
        return 0;
    window.show();
    // Asked to end by the system, Textora closes as its Exit button closes it.
    commonui::ShutdownHooks hooks;
    hooks.end = [&window] { window.CmdExit_Click(); };
    commonui::EndOnShutdownRequest(std::move(hooks));
    commonui::CatchShutdownSignals();
    commonui::StartupDone();
    return app.exec();
}
