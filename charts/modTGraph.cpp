// The drawing context, the chart set-up for a plot type, its titles, its series, and the
// number and colour forms the plots use.
#include "modTGraph.h"

#include "Services.h"
#include "VbError.h"
#include "chart/widgets/ChartControl.h"
#include "modUtils.h"
#include "vb.h"

#include <cmath>
#include <stdexcept>

namespace modTGraph {

bool mbPrinting = false;
bool mbLargeWindow = false;
bool mbClearTools = false;
QString msGraphTitle;
QString msXTitle;
QString msYTitle;
int32_t mlColorScheme = 0;
int32_t mlGraphType = 0;

namespace {

GraphTitleTable &installedTitles()
{
    static GraphTitleTable table;
    return table;
}

// The label forms of the control take the suite's Format patterns; as the control's own
// formats did, a point with no decimals after it is dropped ("50." shows as "50").
QString chartLabel(double value, const QString &format)
{
    QString s = vb::Format(value, format);
    if (s.endsWith(QLatin1Char('.')))
        s.chop(1);
    return s.isEmpty() ? QStringLiteral("0") : s;
}

chart::PenStyle penStyle(int32_t lPenStyle)
{
    if (lPenStyle < 0 || lPenStyle > 5)
        vb::Raise(vb::errors::InvalidProcedureCall);
    return static_cast<chart::PenStyle>(lPenStyle);
}

chart::PointerStyle pointerStyle(int32_t lPointerStyle)
{
    if (lPointerStyle < 0 || lPointerStyle > 8)
        vb::Raise(vb::errors::InvalidProcedureCall);
    return static_cast<chart::PointerStyle>(lPointerStyle);
}

const QString kTwelveBlanks = QStringLiteral("            ");
const QString kDegrees = QStringLiteral("(\u00BAC)");

} // namespace

void InstallGraphTitles(GraphTitleTable table)
{
    installedTitles() = std::move(table);
}

QString HeaderDate()
{
    return vb::FormatDate(vb::Date(), u"mmm. d, yyyy");
}

void EngineGraphTitles(int32_t lGraphType, int32_t lCycleKind, bool bDropTest, QString &sTitle,
                       QString &sXTitle, QString &sYTitle)
{
    sTitle.clear();
    sXTitle.clear();
    sYTitle.clear();
    switch (lGraphType) {
    case 1:
        sTitle = QStringLiteral("Temperature Cycle Plot") + kTwelveBlanks + HeaderDate();
        sXTitle = QStringLiteral("Past Time (Min)");
        sYTitle = QStringLiteral("Temperature ") + kDegrees;
        break;
    case 2:
    case 3:
        sTitle = QStringLiteral("First Event Occurrences vs Temperature Histogram") + kTwelveBlanks
            + HeaderDate();
        sXTitle = (lGraphType == 2 ? QStringLiteral("Pos. Temperature ")
                                   : QStringLiteral("Neg. Temperature "))
            + kDegrees;
        sYTitle = QStringLiteral("Total 1st Occurrence Events");
        break;
    case 4:
        sTitle = QStringLiteral("Norvane Weibull Probability Plot") + kTwelveBlanks + HeaderDate();
        switch (lCycleKind) {
        case 0:
            sXTitle = QStringLiteral("Elapsed ")
                + (bDropTest ? QStringLiteral("Drop") : QStringLiteral("Data"))
                + QStringLiteral(" Cycles");
            break;
        case 1:
            sXTitle = QStringLiteral("Elapsed Temperature Cycles");
            break;
        case 2:
            sXTitle = QStringLiteral("Elapsed Mechanical Cycles");
            break;
        default:
            break;
        }
        sYTitle = QStringLiteral("Percent Failed");
        break;
    default:
        sTitle = QStringLiteral("Unknown Plot");
        break;
    }
}

void GetGraphTitles(QString &sTitle, QString &sXTitle, QString &sYTitle)
{
    if (installedTitles()) {
        sTitle.clear();
        sXTitle.clear();
        sYTitle.clear();
        installedTitles()(mlGraphType, sTitle, sXTitle, sYTitle);
        return;
    }
    QString label, prefix;
    const int16_t kind = modUtils::GetCycleTypeLabel(label, prefix);
    const services::AppContext &ctx = services::context();
    const bool drop = ctx.testKind && ctx.testKind().shockTestEnabled;
    EngineGraphTitles(mlGraphType, kind, drop, sTitle, sXTitle, sYTitle);
}

void InitGraph(ChartControl &oChart, int32_t lGraphType, const QString &sTitle,
               int32_t lColorScheme, bool bLargeWindow, bool vClearTools)
{
    chart::SetLabelFormatter(chartLabel);
    mlGraphType = lGraphType;
    msGraphTitle = sTitle;
    mlColorScheme = lColorScheme;
    mbLargeWindow = bLargeWindow;
    mbClearTools = vClearTools;
    SetupChart(oChart);
    if (lGraphType != 0)
        SetGraphTitles(oChart);
    oChart.invalidate();
}

void SetupChart(ChartControl &oChart)
{
    chart::Chart &c = oChart.model();
    const bool printing = mbPrinting;
    const int32_t scheme = mlColorScheme;
    const bool large = mbLargeWindow;

    while (c.customAxes.size() > 1)
        c.customAxes.pop_back();
    c.series.clear();
    c.legend.visible = mlGraphType != 0;
    if (mbClearTools)
        c.tools.clear();
    c.axesVisible = mlGraphType != 0;
    for (chart::Axis *a : { &c.leftAxis, &c.rightAxis, &c.bottomAxis, &c.topAxis })
        a->logarithmic = false;
    c.header.text.clear();

    chart::Gradient &g = c.panel.gradient;
    g.visible = scheme != 5 && scheme != 3 && !printing;
    g.startColor = 0xFFFFFF;
    g.middleColor = chart::kNoColor;
    g.endColor = 0xC08080;
    g.direction = chart::Gradient::Direction::TopBottom;

    c.leftAxis.innerTicks.visible = false;
    c.bottomAxis.innerTicks.visible = false;
    for (chart::Axis *a : { &c.topAxis, &c.rightAxis }) {
        a->ticks.visible = false;
        a->minorTicks.visible = false;
        a->innerTicks.visible = false;
        a->axisPen.color = 0;
    }

    chart::Axis &b = c.bottomAxis;
    b.ticks.visible = true;
    b.ticks.color = 0;
    b.axisPen.color = 0;
    b.grid.visible = true;
    b.grid.color = scheme == 6 ? 0xC0C0C0 : 0xB0B48D;
    b.minorGrid.visible = true;
    b.minorGrid.color = scheme == 6 ? 0xC0C0C0 : 0xC08080;
    b.minorTicks.visible = false;
    b.minorTicks.color = 0;
    b.labelsFont.color = 0;
    b.title.font.color = 0;

    chart::Axis &l = c.leftAxis;
    l.ticks.visible = true;
    l.ticks.color = 0;
    l.axisPen.color = 0;
    l.grid.visible = true;
    l.grid.color = 0xB0B48D;
    l.minorGrid.visible = true;
    l.minorGrid.color = 0xC08080;
    l.minorTicks.visible = false;

    c.backWall.transparent = scheme == 5 || scheme == 3 || printing;
    c.backWall.color = scheme == 6 ? 0xFFFFFF : 0x000000;

    chart::Legend &lg = c.legend;
    lg.left = 0;
    lg.top = 0;
    lg.frameVisible = true;
    lg.horizMargin = 0;
    lg.vertMargin = 0;
    lg.fontSeriesColor = !(printing && scheme == 3);
    if (printing) {
        if (scheme == 3)
            lg.font.color = 0;
        lg.color = 0xFFFFFF;
    } else {
        lg.color = scheme == 6 || scheme == 5 ? 0xC0C0C0 : 0x800040;
    }
    lg.font.size = large ? 8 : 5;

    c.header.font.color = 0;
    l.labelsFormat = QStringLiteral("#,##0.###");
    b.labelsFormat = QStringLiteral("#,##0.###");
}

void SetGraphTitles(ChartControl &oChart)
{
    chart::Chart &c = oChart.model();
    QString sTitle, sXTitle, sYTitle;
    GetGraphTitles(sTitle, sXTitle, sYTitle);
    msXTitle = sXTitle;
    msYTitle = sYTitle;
    if (msGraphTitle.isEmpty())
        msGraphTitle = sTitle;
    c.header.text.append(msGraphTitle);
    c.bottomAxis.title.text = msXTitle;
    c.leftAxis.title.text = msYTitle;
    const bool large = mbLargeWindow;
    c.header.font.size = large ? 12 : 9;
    c.bottomAxis.title.font.size = large ? 11 : 8;
    c.bottomAxis.labelsFont.size = large ? 10 : 7;
    c.leftAxis.title.font.size = large ? 11 : 8;
    c.leftAxis.labelsFont.size = large ? 10 : 7;
    if (mlGraphType == 4) {
        if (c.customAxes.empty())
            vb::Raise(vb::errors::SubscriptOutOfRange);
        c.customAxes[0].title.font.size = large ? 11 : 8;
        c.customAxes[0].labelsSize = large ? 35 : 20;
    }
}

void AddSeries(ChartControl &oChart, int32_t lSeriesKind, int32_t lPointerStyle, int32_t lColor,
               const QString &sTitle, bool bPointerVisible, int32_t lPenStyle)
{
    if (lSeriesKind != 0 && lSeriesKind != 1 && lSeriesKind != 4)
        vb::Raise(vb::errors::InvalidProcedureCall); // a series class the control lacks
    chart::Chart &c = oChart.model();
    chart::Series &s = c.addSeries(static_cast<chart::SeriesKind>(lSeriesKind));
    s.horizAxis = chart::Series::HorizAxis::Both;
    s.vertAxis = chart::Series::VertAxis::Both;
    const auto colour = static_cast<chart::ColorNumber>(lColor);
    s.color = colour;
    const int size = mbLargeWindow ? 2 : 1;
    auto pointer = [&] {
        s.pointer.horizSize = s.pointer.vertSize = size;
        s.pointer.style = pointerStyle(lPointerStyle);
        s.pointer.pen.color = colour;
        s.pointer.pen.width = 1;
        s.pointer.visible = bPointerVisible;
    };
    switch (lSeriesKind) {
    case 4:
        pointer();
        break;
    case 1:
        s.barBrushSolid = true;
        s.barBrushColor = colour;
        s.barPen = { colour, 1, penStyle(lPenStyle), true };
        s.marksVisible = false;
        break;
    case 0:
        pointer();
        s.lineBrushColor = colour;
        s.linePen = { colour, 1, penStyle(lPenStyle), true };
        break;
    default:
        break;
    }
    s.title = sTitle;
    s.showInLegend = !sTitle.isEmpty();
    c.legend.font.size = mbLargeWindow ? 8 : 5;
}

QString FormatNumber(double vValue, int16_t iDecimals)
{
    if (iDecimals < 0)
        vb::Raise(vb::errors::InvalidProcedureCall);
    const double p = std::pow(10.0, iDecimals);
    const double m = std::fabs(vValue) * p;
    double f = std::trunc(m);
    if (m - f >= 0.5)
        f += 1;
    QString s = QString::number(f, 'f', 0);
    if (f < p) {
        s = QStringLiteral("0.") + (QStringLiteral("00000") + s).right(iDecimals);
    } else {
        s = s.left(s.size() - iDecimals) + QLatin1Char('.') + s.right(iDecimals);
    }
    s = (vValue < 0 ? QStringLiteral("-") : QStringLiteral(" ")) + s;
    if (iDecimals == 0 && s.endsWith(QLatin1Char('.')))
        s.chop(1);
    return s;
}

int32_t SeriesColor(int32_t lColorIndex)
{
    if (lColorIndex == -1)
        lColorIndex = 0;
    if (mlColorScheme == 3)
        return vb::QBColor(0);
    if (mlColorScheme == 5 || mlColorScheme == 6) {
        switch (lColorIndex) {
        case 8:
            return 0xB48CF6;
        case 11:
            return vb::QBColor(3);
        case 14:
            return vb::QBColor(2);
        case 15:
            return vb::QBColor(0);
        default:
            break;
        }
    } else {
        switch (lColorIndex) {
        case 2:
            return vb::QBColor(10);
        case 7:
            return vb::QBColor(15);
        case 8:
            return 0xB48CF6;
        case 9:
            return 0xFFC0C0;
        default:
            break;
        }
    }
    return vb::QBColor(lColorIndex);
}

} // namespace modTGraph
