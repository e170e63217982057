// Textora: shows, prints and saves the text file named on its command line.
#include "Services.h"
#include "frmTextora.h"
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
    return app.exec();
}
