// Axis scaling and the annotation tools: rounded axis ranges, text blocks and marker lines.
#include "modTGraph.h"

#include "VbError.h"
#include "chart/widgets/ChartControl.h"
#include "vb.h"

#include <cmath>
#include <stdexcept>

namespace modTGraph {

void NiceScale(float &sngMax, float &sngMin, float &sngIncrement, int16_t &iMinorTicks,
               bool bExact)
{
    if (sngMin > sngMax)
        return;
    // Every working value is stored as a Single; each product or quotient is computed in
    // double first.
    float mn = sngMin;
    float mx = sngMax;
    if (!bExact)
        mn = vb::CSng(mn * 0.99);
    float span = vb::CSng(static_cast<double>(mx) - mn);
    if (!bExact)
        span = vb::CSng(span * (mn < 0.0001 ? 1.05 : 1.1));
    if (span < 0.001)
        span = vb::CSng(0.001);
    if (span > 10000)
        span = 10000;
    // 2.3025851249694824 is ln 10 as a Single, a little above ln 10.
    const int e = static_cast<int>(vb::Int(std::log(span) / 2.3025851249694824)) - 1;
    const double scale = std::pow(10.0, e);
    span = vb::CSng(span / scale);
    mn = vb::CSng(mn / scale);

    const float s0 = vb::CSng(span / 25.0);
    float s = 0;
    int b = 0;
    static const double kBases[] = { 0.01, 0.02, 0.05 };
    for (int i = 0; i <= 4 && b == 0; ++i)
        for (int k = 0; k < 3; ++k) {
            const float candidate = vb::CSng(kBases[k] * std::pow(10.0, i));
            if (candidate > s0) {
                s = candidate;
                b = k + 1;
                break;
            }
        }
    const int m = b == 3 ? 2 : 5;
    float t = vb::CSng(static_cast<double>(span) / s);
    if (vb::Int(static_cast<double>(t) / m) * m < t) {
        t = vb::CSng(vb::Int(static_cast<double>(t) / m) * m + m);
        span = vb::CSng(vb::RoundHalfEven(static_cast<double>(t) * s));
    }
    if (mn > 0.0001) {
        mx = vb::CSng(vb::Int((static_cast<double>(span) + mn) / s) * s);
        mn = vb::CSng(mx - static_cast<double>(t) * s);
    } else {
        mx = span;
    }
    sngMax = vb::CSng(mx * scale);
    sngMin = vb::CSng(mn * scale);
    s = vb::CSng(s * scale);
    iMinorTicks = static_cast<int16_t>(m - 1);
    sngIncrement = vb::CSng(static_cast<double>(m) * s);
}

void SetAxes(ChartControl &oChart, float sngXMin, float sngXMax, float sngYMin, float sngYMax,
             bool bExact)
{
    chart::Chart &c = oChart.model();
    // One increment and one minor count serve both calls: a vertical range that the scaling
    // leaves alone keeps the horizontal ones.
    float increment = 0;
    int16_t minor = 0;
    NiceScale(sngXMax, sngXMin, increment, minor, bExact);
    for (chart::Axis *a : { &c.bottomAxis, &c.topAxis }) {
        a->setMinMax(sngXMin, sngXMax);
        a->increment = increment;
        a->minorTickCount = minor;
    }
    NiceScale(sngYMax, sngYMin, increment, minor, false);
    for (chart::Axis *a : { &c.leftAxis, &c.rightAxis }) {
        a->setMinMax(sngYMin, sngYMax);
        a->increment = increment;
        a->minorTickCount = minor;
    }
    oChart.invalidate();
}

void AddTextAnnotation(ChartControl &oChart, const QString &sText, float sngLeft, float sngTop,
                       int32_t lColor, bool bClearTools, bool bFontFlag)
{
    chart::Chart &c = oChart.model();
    const double size = mbLargeWindow ? 9 : 6;
    if (bClearTools)
        c.tools.clear();
    chart::Tool &t = c.addTool(chart::Tool::Kind::Annotation);
    chart::AnnotationTool &a = t.annotation;
    a.font.color = static_cast<chart::ColorNumber>(lColor);
    a.font.name = QStringLiteral("Courier New");
    a.font.bold = bFontFlag;
    a.font.size = size;
    a.boxColor = static_cast<chart::ColorNumber>(SeriesColor(0));
    a.boxTransparent = true; // the text alone, in its colour, over the plot
    a.left = static_cast<int>(vb::RoundHalfEven(sngLeft));
    a.top = static_cast<int>(vb::RoundHalfEven(sngTop));
    a.text = sText;
    oChart.invalidate();
}

void AddColorLine(ChartControl &oChart, int32_t lAxis, float sngValue, int32_t lColor,
                  bool bClearTools)
{
    chart::Chart &c = oChart.model();
    if (bClearTools)
        c.tools.clear();
    if (lAxis < 0 || lAxis > 3)
        vb::Raise(vb::errors::SubscriptOutOfRange); // the chart has no such axis
    chart::Tool &t = c.addTool(chart::Tool::Kind::ColorLine);
    t.colorLine.axis = lAxis;
    t.colorLine.allowDrag = false;
    t.colorLine.value = sngValue;
    t.colorLine.pen = { static_cast<chart::ColorNumber>(lColor), 1, chart::PenStyle::Solid, true };
    oChart.invalidate();
    oChart.repaintNow();
}

} // namespace modTGraph
