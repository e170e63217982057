#include "modTGraph_Weibull.h"

#include "modTGraph.h"

#include "chart/widgets/ChartCanvas.h"
#include "chart/widgets/ChartControl.h"
#include "modDurascope.h"
#include "vb.h"

#include <cmath>

namespace modTGraph {

WeibullPaper::tPaperGeometry mPaper;
float msngTickLength = 3;
std::array<float, 6> msngLineStartCycles {};
std::array<float, 6> msngLineEndCycles {};

namespace {

// The fifteen levels of the percent scale, bottom to top.
constexpr double kLevels[] = { 2, 3, 4, 5, 10, 20, 30, 40, 50, 60, 70, 80, 90, 99, 99.6 };

QString LevelLabel(double level)
{
    if (level >= 99)
        return FormatNumber(level, 1);
    const QString text = vb::CStr(level);
    return level < 10 ? text.right(1) : text.right(2);
}

bool N63Reported() { return modDurascope::giOptions[0] == 1; }

constexpr chart::ColorNumber kSilver = 0xC0C0C0;

} // namespace

QString WeibullSeriesTitle(const QString &sID, float sngBeta, const QString &sNxLabel, float sngNx)
{
    return sID + QLatin1String(": Beta = ") + vb::Format(sngBeta, u"0.##") + QLatin1String(",  ")
        + sNxLabel + QLatin1Char(' ') + vb::Format(sngNx, u"0");
}

void SetupWeibullPlot(ChartControl &oChart, int16_t iNumSets, const std::array<float, 6> &sngBeta,
    const std::array<float, 6> &sngNx, const std::array<QString, 6> &sDataSetID, QString &sTitle,
    bool bLargeWindow, const QString &sNxLabel)
{
    mbLargeWindow = bLargeWindow;
    chart::Chart &c = oChart.model();
    c.header.text.clear();
    const QString sDate = vb::FormatDate(vb::Date(), u"mmm. d, yyyy");
    if (sTitle.isEmpty())
        sTitle = QStringLiteral("Norvane Weibull Probability Plot") + QString(12, QLatin1Char(' '))
            + sDate;
    c.header.text.append(sTitle);
    SetWeibullAxes(oChart, iNumSets, sngBeta, sngNx);
    if (!c.series.empty())
        return;
    for (int16_t d = 1; d <= iNumSets; ++d) {
        AddSeries(oChart, 4, d % 9, SeriesColor((d + 8) % 16),
            WeibullSeriesTitle(
                sDataSetID[size_t(d)], sngBeta[size_t(d)], sNxLabel, sngNx[size_t(d)]),
            true, 0);
    }
}

void SetWeibullAxes(ChartControl &oChart, int16_t iNumSets, const std::array<float, 6> &sngBeta,
    const std::array<float, 6> &sngNx)
{
    try {
        chart::Chart &c = oChart.model();
        oChart.layoutNow();
        CalcWeibullYScale(oChart);
        int16_t iDecades = 0;
        WeibullPaper::XRange(iNumSets, sngBeta, sngNx, N63Reported(), msngLineStartCycles,
            msngLineEndCycles, mPaper.iMinDecade, iDecades);
        if (iDecades <= 0)
            vb::Raise(vb::errors::Overflow);
        mPaper.sngPixelsPerDecade = vb::CSng((double(mPaper.sngRight) - mPaper.sngLeft) / iDecades);
        const double min = std::pow(10.0, mPaper.iMinDecade);
        const double max = std::pow(10.0, mPaper.iMinDecade + iDecades);
        for (chart::Axis *a : { &c.bottomAxis, &c.topAxis }) {
            a->logarithmic = true;
            a->increment = 0;
            a->setMinMax(min, max);
            a->minorTickCount = 0;
        }
        c.bottomAxis.labelsFormat = QStringLiteral("0E-0");
        AddLogGridLines(oChart);
    } catch (const std::exception &) {
        // What was set so far stays; the paper shows what it can.
    }
}

float Log10(float value) { return vb::CSng(std::log(double(value)) / std::log(10.0)); }

void AddLogGridLines(ChartControl &oChart)
{
    try {
        chart::Chart &c = oChart.model();
        while (c.customAxes.size() > 1)
            c.customAxes.pop_back();
        const chart::Axis &b = c.bottomAxis;
        if (!b.logarithmic)
            return;
        oChart.layoutNow();
        const double min = b.minimum;
        const double max = b.maximum;
        const double pMin = b.calcPos(min);
        const double length = b.calcPos(max) - pMin;
        const int decades
            = int(vb::RoundHalfEven(Log10(float(max))) - vb::RoundHalfEven(Log10(float(min))));
        if (length <= 0)
            return;
        double p0 = pMin;
        double power = min;
        for (int k = 1; k <= decades; ++k) {
            const double p1 = b.calcPos(power * 10);
            for (int m = 2; m <= 8; m += 2) {
                const double pixel = vb::RoundHalfEven(Log10(float(m)) * (p1 - p0) + p0);
                const chart::Axis left = c.leftAxis;
                chart::Axis &line = c.addCustomAxis(false);
                line.axisPen = { kSilver, 1, chart::PenStyle::Solid, true };
                line.labelsVisible = false;
                line.ticks.visible = false;
                line.minorTicks.visible = false;
                line.grid.visible = false;
                line.minorGrid.visible = false;
                line.title.text.clear();
                line.setMinMax(left.minimum, left.maximum);
                line.positionPercent = (pixel - pMin) / length * 100.0;
            }
            p0 = p1;
            power *= 10;
        }
    } catch (const std::exception &) {
    }
}

void CalcWeibullYScale(ChartControl &oChart)
{
    const chart::Chart &c = oChart.model();
    mPaper.sngBottom = float(c.bottomAxis.position - 43);
    mPaper.sngTop = float(c.topAxis.position + 30);
    mPaper.sngRight = float(c.rightAxis.position);
    mPaper.sngLeft = c.customAxes.empty() ? 0.0f : float(c.customAxes[0].position);
    msngTickLength = mbLargeWindow ? 5 : 3;
    mPaper.sngPixelsPerUnit = WeibullPaper::PixelsPerUnit(mPaper.sngBottom, mPaper.sngTop);
}

void DrawWeibullPercentLabels(ChartControl &oChart, chart::ChartCanvas &canvas, bool bLargeWindow)
{
    try {
        mbLargeWindow = bLargeWindow;
        CalcWeibullYScale(oChart);
        canvas.font.color = 0;
        canvas.font.name = QStringLiteral("Arial");
        canvas.font.size = bLargeWindow ? 10 : 5;
        canvas.pen = { 0, 1, chart::PenStyle::Solid, true };
        for (double level : kLevels) {
            const int y = WeibullPaper::Pixel(WeibullPaper::YOfFraction(mPaper, level / 100.0));
            canvas.Line(WeibullPaper::Pixel(mPaper.sngLeft - msngTickLength), y,
                WeibullPaper::Pixel(mPaper.sngLeft), y);
            const QString label = LevelLabel(level);
            const int w = canvas.TextWidth(label);
            const int h = canvas.TextHeight(label);
            canvas.TextOut(WeibullPaper::Pixel(mPaper.sngLeft - w - 10),
                WeibullPaper::Pixel(y - h / 2.0), label);
        }
    } catch (const std::exception &) {
    }
}

void DrawWeibullPercentGrid(ChartControl &, chart::ChartCanvas &canvas, bool bLargeWindow)
{
    try {
        mbLargeWindow = bLargeWindow;
        canvas.pen = { kSilver, 1, chart::PenStyle::Solid, true };
        for (double level : kLevels) {
            const int y = WeibullPaper::Pixel(WeibullPaper::YOfFraction(mPaper, level / 100.0));
            canvas.Line(
                WeibullPaper::Pixel(mPaper.sngLeft), y, WeibullPaper::Pixel(mPaper.sngRight), y);
        }
    } catch (const std::exception &) {
    }
}

void PositionLegend(ChartControl &oChart, int32_t lCorner)
{
    chart::Chart &c = oChart.model();
    if (c.legendSeries().empty())
        return;
    c.legend.left = 0;
    c.legend.top = 0;
    oChart.layoutNow();
    const int w = c.legend.bounds.width();
    const int h = c.legend.bounds.height();
    switch (lCorner) {
    case 0:
        c.legend.top = c.topAxis.position + 5;
        c.legend.left = c.leftAxis.position - 15;
        break;
    case 1:
        c.legend.top = c.bottomAxis.position - h - 5;
        c.legend.left = c.leftAxis.position - 15;
        break;
    case 2:
        c.legend.top = c.topAxis.position + 5;
        c.legend.left = c.rightAxis.position - w - 5;
        break;
    case 3:
        c.legend.top = c.bottomAxis.position - h - 5;
        c.legend.left = c.rightAxis.position - w - 5;
        break;
    default:
        break;
    }
    oChart.layoutNow();
}

void DrawWeibullDataPoints(ChartControl &oChart, chart::ChartCanvas &canvas,
    const std::array<std::array<std::array<float, 1025>, 3>, 6> &sngXY,
    const std::array<int16_t, 6> &iNumEvents, const std::array<float, 6> &sngNx, int16_t iNumSets,
    bool bLargeWindow, QString &sWarning)
{
    sWarning.clear();
    try {
        mbLargeWindow = bLargeWindow;
        canvas.pen.style = chart::PenStyle::Solid;
        canvas.pen.visible = true;
        const chart::Chart &c = oChart.model();
        const int half = bLargeWindow ? 2 : 1;
        const auto pix = [](double v) { return WeibullPaper::Pixel(v); };
        for (int16_t d = 1; d <= iNumSets && d <= 5; ++d) {
            const auto colour = static_cast<chart::ColorNumber>(SeriesColor((d + 8) % 16));
            canvas.pen.color = colour;
            const auto style = size_t(d - 1) < c.series.size()
                ? c.series[size_t(d - 1)].pointer.style
                : static_cast<chart::PointerStyle>(d % 9);
            bool bVisible = false;
            for (int j = 1; j <= iNumEvents[size_t(d)] && j <= 1024; ++j) {
                int32_t x = 0;
                int32_t y = 0;
                if (WeibullPaper::PointPixel(mPaper, sngXY[size_t(d)][2][size_t(j)],
                        sngXY[size_t(d)][1][size_t(j)], x, y)) {
                    canvas.DrawPointer(style, x, y, half, half, colour);
                    bVisible = true;
                }
            }
            if (!bVisible) {
                sWarning = QLatin1String("Warning: there are no visible points in data set ")
                    + QString::number(d);
                continue;
            }
            if (!(msngLineStartCycles[size_t(d)] > 0) || !(msngLineEndCycles[size_t(d)] > 0)
                || !(sngNx[size_t(d)] > 0))
                vb::Raise(vb::errors::InvalidProcedureCall);
            const float xA = WeibullPaper::XOfCycles(mPaper, msngLineStartCycles[size_t(d)]);
            const float xB = WeibullPaper::XOfCycles(mPaper, msngLineEndCycles[size_t(d)]);
            const float xN = WeibullPaper::XOfCycles(mPaper, sngNx[size_t(d)]);
            const float yN = WeibullPaper::NMarkY(mPaper, N63Reported());
            const auto outside = [](float x) { return x < mPaper.sngLeft || x > mPaper.sngRight; };
            if (outside(xA) || outside(xB) || outside(xN))
                continue;
            const float bottom = mPaper.sngBottom;
            const float top = mPaper.sngTop;
            canvas.Line(pix(xA), pix(bottom), pix(xA), pix(bottom - 3));
            canvas.Line(pix(xA), pix(bottom), pix(xA + 4), pix(bottom - 4));
            canvas.Line(pix(xA), pix(bottom), pix(xA - 4), pix(bottom - 4));
            canvas.Line(pix(xB), pix(top), pix(xB), pix(top + 3));
            canvas.Line(pix(xB), pix(top), pix(xB + 4), pix(top + 4));
            canvas.Line(pix(xB), pix(top), pix(xB - 4), pix(top + 4));
            canvas.Line(pix(xN), pix(yN), pix(xN), pix(yN + 10));
            canvas.Line(pix(xN), pix(yN), pix(xN - 10), pix(yN));
            canvas.Line(pix(xB), pix(top), pix(xA), pix(bottom));
        }
    } catch (const std::exception &e) {
        sWarning = QString::fromUtf8(e.what());
    }
}

void DurascopeGraphTitles(int32_t lGraphType, QString &sTitle, QString &sXTitle, QString &sYTitle)
{
    if (lGraphType != 4) {
        EngineGraphTitles(lGraphType, modDurascope::giCycleKind, false, sTitle, sXTitle, sYTitle);
        return;
    }
    sTitle = QStringLiteral("Norvane Weibull Probability Plot") + QString(12, QLatin1Char(' '))
        + HeaderDate();
    sYTitle = QStringLiteral("Percent Failed");
    switch (modDurascope::giCycleKind) {
    case 0:
        sXTitle = QStringLiteral("Number of Data Cycles Elapsed");
        break;
    case 1:
        sXTitle = QStringLiteral("Number of Temperature Cycles Elapsed");
        break;
    case 2:
        sXTitle = QStringLiteral("Number of Mechanical Cycles Elapsed");
        break;
    default:
        sXTitle.clear();
        break;
    }
}

} // namespace modTGraph

namespace modDurascope {

void DrawWeibullPlot(ChartControl &oChart, bool bLargeWindow)
{
    SetPlotReady(false);
    try {
        modTGraph::SetupWeibullPlot(oChart, giNumDataSets, gsngBeta, gsngNx, gsDataSetID,
            gsPlotTitle, bLargeWindow, gsNxLabel);
        SetPlotReady(true);
    } catch (const std::exception &) {
    }
}

void DrawPlotPoints(
    ChartControl &oChart, chart::ChartCanvas &canvas, bool bLargeWindow, QString &sWarning)
{
    modTGraph::DrawWeibullDataPoints(
        oChart, canvas, gsngWeibullXY, giNumEvents, gsngNx, giNumDataSets, bLargeWindow, sWarning);
}

} // namespace modDurascope
