// views_screenshots <folder>: runs a demo test for three data cycles, opens each result view on
// it and renders it to a PNG in the folder; the graph window also saves its images through its
// save dialog (the dialog shot as well) and prints each plot to a PDF, and each viewer writes
// its export, all copied into the folder. Run it under xvfb-run to see the views as a desktop
// draws them. A check by eye, not a test.
#include "CriteriaViewer.h"
#include "ResultViews.h"
#include "chart/widgets/ChartControl.h"
#include "frmGraphPlot.h"
#include "modMain.h"
#include "modTest.h"
#include "modUI_Engine.h"

#include "DemoRun.h"
#include "testing/FakeOperatorUi.h"
#include "testing/Recorders.h"

#include "frmSystemSaveOptions.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPrinter>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include <cstdio>

namespace {


void settle()
{
    QEventLoop loop;
    QTimer::singleShot(200, &loop, &QEventLoop::quit);
    loop.exec();
}

void shoot(QWidget &w, const QString &file)
{
    settle();
    w.grab().save(file);
    std::printf("%s\n", qPrintable(file));
}

// Answers the save dialog as a user who accepts what it offers, after a look at it.
void acceptSaveDialog(const QString &shot)
{
    QTimer::singleShot(300, [shot] {
        auto *d = qobject_cast<frmSystemSaveOptions *>(QApplication::activeModalWidget());
        if (!d) {
            acceptSaveDialog(shot);
            return;
        }
        if (!shot.isEmpty()) {
            d->grab().save(shot);
            std::printf("%s\n", qPrintable(shot));
        }
        d->cmdBtnOK_Click();
    });
}

// Copies the files of the test folder whose names match into the output folder.
void collect(const QString &from, const QStringList &patterns, const QString &to)
{
    for (const QString &f : QDir(from).entryList(patterns, QDir::Files)) {
        QFile::remove(to + QLatin1Char('/') + f);
        QFile::copy(from + QLatin1Char('/') + f, to + QLatin1Char('/') + f);
        std::printf("%s/%s\n", qPrintable(to), qPrintable(f));
    }
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath();
    QDir().mkpath(out);
    QTemporaryDir root;
    qputenv("CYCLOMON_DATA_ROOT", root.path().toUtf8());
    testing_support::MessageRecorder messages;
    testing_support::DialogRecorder dialogs;
    QString pdf;
    dialogs.onPrint = [&pdf](QPrinter &p, const services::PrintRequest &, services::PrintChoice &) {
        p.setOutputFormat(QPrinter::PdfFormat);
        p.setOutputFileName(pdf);
        return true;
    };
    ViewsOperatorUi ui;
    modUI::SetOperatorUi(&ui);
    modViews::InstallCyclomonGraphTitles();

    for (int ipcType : { 1, 2 }) {
        const QString name = ipcType == 1 ? QStringLiteral("Board7") : QStringLiteral("Board8");
        const QString setup = WriteDemoSetup(root.path() + QStringLiteral("/Data/") + name, name, ipcType);
        if (RunThreeCycleDemo(setup) != 3) {
            std::fprintf(stderr, "the demo test did not run\n");
            return 1;
        }
        if (ipcType == 1) {
            modTest::ShowTempPlot();
            frmGraphPlot &w = modViews::GraphWindow();
            shoot(w, out + QStringLiteral("/tempplot.png"));
            // Dragged narrower: the window keeps four to three, the buttons stay centred below.
            const QSize before = w.size();
            w.resize(560, 900);
            shoot(w, out + QStringLiteral("/tempplot_narrow.png"));
            w.resize(before);
            acceptSaveDialog(out + QStringLiteral("/saveoptions.png"));
            w.CmdSave_Click();
            pdf = out + QStringLiteral("/tempplot.pdf");
            w.CmdPrint_Click();
            modTest::ShowEventTempHistogram();
            shoot(w, out + QStringLiteral("/histogram_first.png"));
            pdf = out + QStringLiteral("/histogram_first.pdf");
            w.CmdPrint_Click();
            if (w.CmdToggle->isVisible()) {
                w.CmdToggle_Click();
                shoot(w, out + QStringLiteral("/histogram_second.png"));
            }
            acceptSaveDialog(QString());
            w.CmdSave_Click();
            // A large window draws with the larger fonts and markers.
            w.resize(QGuiApplication::primaryScreen()->geometry().width() * 8 / 10, 100);
            shoot(w, out + QStringLiteral("/histogram_large.png"));
            w.hide();
        }
        CriteriaViewer &v = modViews::ShowCriteriaViewer();
        shoot(v, out + (ipcType == 1 ? QStringLiteral("/ipcviewer.png") : QStringLiteral("/jesdviewer.png")));
        v.CmdSave_Click();
        collect(modMain::gsTestDir, { QStringLiteral("*.jpg"), QStringLiteral("*.bmp"), QStringLiteral("*.xls") }, out);
        v.hide();
    }
    for (const QString &t : messages.texts())
        std::printf("message: %s\n", qPrintable(t));
    modViews::UnloadViews();
    modUI::SetOperatorUi(nullptr);
    return 0;
}
