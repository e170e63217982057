// A demo window of the chart engine on the chart control, to look at, not shipped:
//   chart_demo offscreen <out.png> linear|log   renders the page to a PNG
//   chart_demo screen <out.png> linear|log      shows it and grabs the screen (under xvfb-run)
//   chart_demo print <out.pdf> linear|log       prints its first chart through a picture file
//   chart_demo dialog <out.png> <name>          renders the graph save-options dialog
// "linear" shows line, bar and point series with annotations and colour lines, "log" a
// logarithmic axis with custom axes and drawing from the chart's notifications; each page has
// one chart in each of the six colour schemes.
#include "chart/widgets/ChartControl.h"
#include "clsGrInfo.h"
#include "frmSystemSaveOptions.h"
#include "modTGraph.h"

#include <QApplication>
#include <QGridLayout>
#include <QPainter>
#include <QPrinter>
#include <QScreen>
#include <QTimer>

#include <cmath>

namespace {

void linearChart(ChartControl &c, clsGrInfo &info, int scheme)
{
    info.SetColorScheme(scheme, c);
    modTGraph::InitGraph(c, 2, QStringLiteral("Scheme %1: line, bar and point series").arg(scheme),
                         info.ClrScheme(), false);
    chart::Chart &m = c.model();
    m.topAxis.labelsVisible = m.rightAxis.labelsVisible = false;
    m.topAxis.grid.visible = m.rightAxis.grid.visible = false;
    m.axisBehind = false;
    m.clipPoints = false;
    float max = 60, min = -20, inc = 0;
    int16_t minor = 0;
    modTGraph::NiceScale(max, min, inc, minor, false);
    modTGraph::SetAxes(c, min, max, 0, 12, true);
    modTGraph::AddSeries(c, 1, 4, modTGraph::SeriesColor(12), QString(), true, 0);
    const int bars = static_cast<int>((max - min) / (inc / (minor + 1) / 2));
    for (int j = 0; j <= bars; ++j) {
        const double x = min + j * inc / (minor + 1) / 2;
        m.series.back().addXY(x, 8 * std::exp(-std::pow((x - 20) / 15, 2)), QString(),
                              static_cast<chart::ColorNumber>(modTGraph::SeriesColor(12)));
    }
    modTGraph::AddSeries(c, 4, 4, modTGraph::SeriesColor(2), QStringLiteral("Points"), true, 0);
    for (int i = 0; i < 40; ++i)
        m.series.back().addXY(min + i * (max - min) / 40, 10 + 1.5 * std::sin(i / 3.0));
    modTGraph::AddSeries(c, 0, 1, modTGraph::SeriesColor(9), QStringLiteral("Line"), true, 0);
    for (int i = 0; i < 20; ++i)
        m.series.back().addXY(min + i * (max - min) / 20, 2 + i * 0.3);
    m.legend.left = 300;
    m.legend.top = 40;
    c.layoutNow();
    const int x = m.leftAxis.position + 8;
    const int y = m.topAxis.position + 8;
    const int32_t text = modTGraph::SeriesColor(14);
    modTGraph::AddTextAnnotation(c, QStringLiteral("Average = 20.0\u00BAC"), x, y, text, false, false);
    modTGraph::AddTextAnnotation(c, QStringLiteral("Std Dev = 10.6\u00BAC"), x, y + 12, text, false, false);
    modTGraph::AddTextAnnotation(c, QStringLiteral("Part Total = 128"), x, y + 24, text, false, false);
    modTGraph::AddTextAnnotation(c, QStringLiteral("Data File = Board1"), x, y + 36, text, false, false);
    const int32_t line = modTGraph::SeriesColor(11);
    for (float v : { 9.4f, 20.0f, 30.6f })
        modTGraph::AddColorLine(c, 3, v, line, false);
}

// The percent scale of a probability paper, drawn on the canvas from the notifications.
class PercentPaper : public QObject
{
public:
    explicit PercentPaper(ChartControl &c)
        : m_chart(c)
    {
        connect(&c, &ChartControl::afterAxesPainted, this, [this](chart::ChartCanvas &k) { labels(k); });
        connect(&c, &ChartControl::beforeSeriesPainted, this, [this](chart::ChartCanvas &k) { grid(k); });
        connect(&c, &ChartControl::afterPainted, this, [this](chart::ChartCanvas &k) { points(k); });
    }

private:
    static constexpr double kLevels[] = { 2, 5, 10, 20, 30, 50, 70, 90, 99, 99.6 };
    double y(double f) const
    {
        const chart::Chart &m = m_chart.model();
        const double bottom = m.bottomAxis.position - 43.0, top = m.topAxis.position + 30.0;
        const double lo = std::log(-std::log(0.98)), hi = std::log(-std::log(0.004));
        return bottom - (std::log(-std::log(1 - f)) - lo) * (bottom - top) / (hi - lo);
    }
    void labels(chart::ChartCanvas &k)
    {
        const int left = m_chart.model().customAxes[0].position;
        k.font.name = QStringLiteral("Arial");
        k.font.size = 7;
        k.pen.color = 0;
        for (double level : kLevels) {
            const int py = static_cast<int>(std::lround(y(level / 100)));
            const QString t = QString::number(level);
            k.Line(left - 3, py, left, py);
            k.TextOut(left - k.TextWidth(t) - 10, py - k.TextHeight(t) / 2, t);
        }
    }
    void grid(chart::ChartCanvas &k)
    {
        const chart::Chart &m = m_chart.model();
        k.pen.color = 0xC0C0C0;
        for (double level : kLevels) {
            const int py = static_cast<int>(std::lround(y(level / 100)));
            k.Line(m.customAxes[0].position, py, m.rightAxis.position, py);
        }
    }
    void points(chart::ChartCanvas &k)
    {
        const chart::Chart &m = m_chart.model();
        for (size_t s = 0; s < m.series.size(); ++s) {
            const chart::Series &series = m.series[s];
            for (int j = 1; j <= 8; ++j) {
                const double f = (j - 0.3) / 8.4;
                const double cycles = 300 * std::pow(10.0, s * 0.5) * std::pow(-std::log(1 - f), 1 / 2.5);
                k.DrawPointer(series.pointer.style, m.bottomAxis.calcPosValue(cycles),
                              static_cast<int>(std::lround(y(f))), 2, 2, series.color);
            }
        }
    }
    ChartControl &m_chart;
};

void logChart(ChartControl &c, clsGrInfo &info, int scheme)
{
    chart::Chart &m = c.model();
    if (m.customAxes.empty()) {
        chart::Axis &percent = m.addCustomAxis(false);
        percent.title.text = QStringLiteral("Percent Failed");
        percent.labelsVisible = false;
        percent.grid.visible = false;
        m.leftAxis.visible = m.rightAxis.visible = false;
        m.topAxis.labelsVisible = false;
        m.topAxis.ticks.visible = false;
        m.topAxis.grid.visible = false;
        new PercentPaper(c);
    }
    info.SetColorScheme(scheme, c);
    modTGraph::InitGraph(c, 4, QStringLiteral("Scheme %1: logarithmic axis").arg(scheme),
                         info.ClrScheme(), false);
    m.customAxes[0].title.text = QStringLiteral("Percent Failed");
    chart::Axis &b = m.bottomAxis;
    b.logarithmic = true;
    b.increment = 0;
    b.setMinMax(10, 100000);
    b.minorTickCount = 0;
    m.topAxis.minorTickCount = 0;
    b.labelsFormat = QStringLiteral("0E-0");
    c.layoutNow();
    const int p0 = b.calcPosValue(10), length = b.calcPosValue(100000) - p0;
    for (int decade = 1; decade <= 4; ++decade)
        for (int mult : { 2, 4, 6, 8 }) {
            chart::Axis &line = m.addCustomAxis(false);
            line.labelsVisible = false;
            line.ticks.visible = false;
            line.grid.visible = false;
            line.axisPen = { 0xC0C0C0, 1, chart::PenStyle::Solid, true };
            line.positionPercent = (b.calcPosValue(mult * std::pow(10.0, decade)) - p0) * 100.0 / length;
        }
    for (int d = 1; d <= 3; ++d)
        modTGraph::AddSeries(c, 4, d % 9, modTGraph::SeriesColor((d + 8) % 16),
                             QStringLiteral("Data Set #%1: Beta = 2.5,  N50 = %2").arg(d).arg(300 * d),
                             true, 0);
    c.layoutNow();
    m.legend.left = m.rightAxis.position - m.legend.bounds.width() - 5;
    m.legend.top = m.bottomAxis.position - m.legend.bounds.height() - 5;
}

class DemoWindow : public QWidget
{
public:
    explicit DemoWindow(bool log)
    {
        setWindowTitle(QStringLiteral("Chart demo"));
        auto *grid = new QGridLayout(this);
        grid->setSpacing(4);
        for (int scheme = 1; scheme <= 6; ++scheme) {
            auto *c = new ChartControl(this);
            c->setFixedSize(520, 390);
            grid->addWidget(c, (scheme - 1) / 3, (scheme - 1) % 3);
            charts.push_back(c);
        }
        layout()->activate();
        for (int scheme = 1; scheme <= 6; ++scheme) {
            if (log)
                logChart(*charts[scheme - 1], info, scheme);
            else
                linearChart(*charts[scheme - 1], info, scheme);
        }
    }
    std::vector<ChartControl *> charts;
    clsGrInfo info;
};

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 4)
        return 2;
    const QString mode = args[1], out = args[2];
    if (mode == QLatin1String("dialog")) {
        frmSystemSaveOptions dialog;
        dialog.setSaveFilename(args[3]);
        dialog.show();
        app.processEvents();
        return dialog.grab().save(out) ? 0 : 1;
    }
    DemoWindow w(args[3] == QLatin1String("log"));
    if (mode == QLatin1String("print")) {
        ChartControl &c = *w.charts[4]; // scheme 5, the colour printing scheme
        modTGraph::SetPrintMode(true);
        c.setAutoRepaint(false);
        if (args[3] == QLatin1String("log"))
            logChart(c, w.info, 5);
        else
            linearChart(c, w.info, 5);
        QString emf = out + QStringLiteral(".emf");
        if (!modTGraph::ExportMetafile(c, emf))
            return 1;
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(out);
        const bool played = modTGraph::PrintMetafile(printer, emf);
        modTGraph::SetPrintMode(false);
        return played ? 0 : 1;
    }
    w.show();
    if (mode == QLatin1String("offscreen")) {
        app.processEvents();
        return w.grab().save(out) ? 0 : 1;
    }
    QTimer::singleShot(1500, &app, [&] {
        app.exit(QGuiApplication::primaryScreen()->grabWindow(0).save(out) ? 0 : 1);
    });
    return app.exec();
}
