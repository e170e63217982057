// textora_screenshot offscreen <out.png> <command line...>   renders the window to a PNG
// textora_screenshot screen <out.png> <command line...>      starts textora, grabs the screen
#include "frmTextora.h"

#include <QApplication>
#include <QPixmap>
#include <QProcess>
#include <QScreen>
#include <QThread>
#include <QTimer>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 4)
        return 2;
    const QString out = args[2];
    const QStringList rest = args.mid(3);
    if (args[1] == QLatin1String("offscreen")) {
        frmTextora w;
        if (!w.Form_Load(rest.join(QLatin1Char(' '))))
            return 1;
        w.show();
        app.processEvents();
        return w.grab().save(out) ? 0 : 1;
    }
    QProcess textora;
    textora.start(QStringLiteral(TEXTORA_EXE), rest);
    if (!textora.waitForStarted(5000))
        return 1;
    QTimer::singleShot(2500, &app, [&] {
        const bool ok = QGuiApplication::primaryScreen()->grabWindow(0).save(out);
        textora.kill();
        textora.waitForFinished(2000);
        app.exit(ok ? 0 : 1);
    });
    return app.exec();
}
