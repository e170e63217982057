// Chart benchmark: the layout and painting of a 1024 x 768 chart of five line series of 1024
// points, each on a custom axis of its own, and its JPEG export. Prints milliseconds per
// repaint (the goal is below 10) and per export.
//   chart_bench [repaints] [exports]
#include "chart/widgets/ChartControl.h"
#include "modTGraph.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPainter>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace {

void buildChart(ChartControl &control)
{
    control.resize(1024, 768);
    modTGraph::InitGraph(control, 1, QStringLiteral("Five series on custom axes"), 6, true);
    modTGraph::SetAxes(control, 0, 1023, -50, 150, true);
    chart::Chart &c = control.model();
    for (int s = 0; s < 5; ++s) {
        chart::Axis &axis = c.addCustomAxis(false);
        axis.positionPercent = s * 25;
        axis.setMinMax(-1.5 - s, 1.5 + s);
        axis.increment = 0.5;
        axis.labelsFont.size = 7;
        modTGraph::AddSeries(control, 0, s % 9, modTGraph::SeriesColor(9 + s),
                             QStringLiteral("Series %1").arg(s + 1), true, 0);
        chart::Series &series = c.series.back();
        series.customVertAxis = static_cast<int>(c.customAxes.size()) - 1;
        for (int i = 0; i < 1024; ++i)
            series.addXY(i, (1 + s) * std::sin(i * (s + 1) * 0.01));
    }
}

struct Figures
{
    double min, median, mean;
};

template <class F>
Figures measure(int runs, F &&f)
{
    std::vector<double> ms;
    QElapsedTimer t;
    for (int i = 0; i < runs; ++i) {
        t.start();
        f();
        ms.push_back(t.nsecsElapsed() / 1e6);
    }
    std::sort(ms.begin(), ms.end());
    double sum = 0;
    for (double v : ms)
        sum += v;
    return { ms.front(), ms[ms.size() / 2], sum / ms.size() };
}

void print(const char *what, int runs, const Figures &f)
{
    std::printf("%-34s %5d runs  min %7.2f ms  median %7.2f ms  mean %7.2f ms\n", what, runs, f.min,
                f.median, f.mean);
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int repaints = argc > 1 ? std::max(1, std::atoi(argv[1])) : 200;
    const int exports = argc > 2 ? std::max(1, std::atoi(argv[2])) : 30;
    ChartControl control;
    buildChart(control);
    control.renderImage(); // fonts and caches warm

    std::printf("chart of 5 line series x 1024 points on custom axes, 1024 x 768 pixels\n");
    QImage image(1024, 768, QImage::Format_RGB32);
    print("layout only", repaints, measure(repaints, [&] { control.layoutNow(); }));
    print("repaint (layout and paint)", repaints, measure(repaints, [&] {
              QPainter painter(&image);
              chart::RenderChart(control.model(), painter, image.size());
          }));
    QTemporaryDir dir;
    const QString jpeg = dir.filePath(QStringLiteral("bench.jpg"));
    print("JPEG export (render, encode, write)", exports,
          measure(exports, [&] { control.saveToJpeg(jpeg); }));
    return 0;
}
