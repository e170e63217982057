// views_screenshots <folder>: runs a demo test for three data cycles, opens each result view on
// it and renders it to a PNG in the folder, with a JPEG and a BMP saved by the graph window.
// Run it under xvfb-run to see the views as a desktop draws them. A check by eye, not a test.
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

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QPushButton>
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

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath();
    QDir().mkpath(out);
    QTemporaryDir root;
    qputenv("CYCLOMON_DATA_ROOT", root.path().toUtf8());
    testing_support::MessageRecorder messages;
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
            w.TChart1->saveToJpeg(out + QStringLiteral("/tempplot.jpg"));
            modTest::ShowEventTempHistogram();
            shoot(w, out + QStringLiteral("/histogram_first.png"));
            if (w.CmdToggle->isVisible()) {
                w.CmdToggle_Click();
                shoot(w, out + QStringLiteral("/histogram_second.png"));
            }
            w.TChart1->saveToBitmap(out + QStringLiteral("/histogram.bmp"));
            w.hide();
        }
        CriteriaViewer &v = modViews::ShowCriteriaViewer();
        shoot(v, out + (ipcType == 1 ? QStringLiteral("/ipcviewer.png") : QStringLiteral("/jesdviewer.png")));
        v.hide();
    }
    for (const QString &t : messages.texts())
        std::printf("message: %s\n", qPrintable(t));
    modViews::UnloadViews();
    modUI::SetOperatorUi(nullptr);
    return 0;
}
