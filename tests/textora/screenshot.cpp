// textora_screenshot offscreen <out.png> <command line...>   renders the window to a PNG
// textora_screenshot screen <out.png> <command line...>      starts textora, grabs the screen
// textora_screenshot print <out.pdf> <command line...>       prints the whole text to a PDF
#include "Services.h"
#include "frmTextora.h"

#include <QApplication>
#include <QPixmap>
#include <QPrinter>
#include <QProcess>
#include <QScreen>
#include <QThread>
#include <QTimer>

namespace {

// Answers the printer dialog with a PDF file.
class PdfDialogs : public services::IDialogService
{
public:
    explicit PdfDialogs(QString pdf)
        : m_pdf(std::move(pdf))
    {
    }
    bool fileDialog(const services::FileDialogRequest &, QString &) override { return false; }
    bool printDialog(
        QPrinter &printer, const services::PrintRequest &, services::PrintChoice &) override
    {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(m_pdf);
        return true;
    }
    QString browseForFolder(const QString &, const QString &) override { return QString(); }

private:
    QString m_pdf;
};

} // namespace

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
    if (args[1] == QLatin1String("print")) {
        PdfDialogs dialogs(out);
        services::setDialogs(&dialogs);
        frmTextora w;
        if (!w.Form_Load(rest.join(QLatin1Char(' '))))
            return 1;
        w.CmdPrint_Click();
        services::setDialogs(nullptr);
        return 0;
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
