// The temperature cycle plot and the first-event versus temperature histogram.
#include "modTGraph_Plots.h"

#include "chart/widgets/ChartControl.h"
#include "modTGraph.h"
#include "vb.h"

#include <algorithm>
#include <cmath>

namespace modTGraph {

namespace {

const QString kDegrees = QStringLiteral("\u00BAC");

// The chart's last series, to which the points of a plot go.
chart::Series &lastSeries(ChartControl &oChart) { return oChart.model().series.back(); }

} // namespace

// Draws the temperature history as crosses over the minutes elapsed since each sample.
void PlotTemperatureCycles(ChartControl &oChart, const VbArray<float> &asngData)
{
    if (asngData.empty())
        return;
    // Unfilled samples at the old end are zeros; a real 0 ºC reading in the middle stays.
    int n = std::min(600, asngData.UBound());
    while (n >= 1 && asngData(n) == 0.0f)
        --n;
    if (n < 10)
        return;
    const float dt = vb::CSng(double(asngData(0)) / 60.0);

    float yMax = -1000.0f;
    float yMin = 1000.0f;
    for (int i = 1; i <= n; ++i) {
        if (asngData(i) > yMax)
            yMax = asngData(i);
        if (asngData(i) < yMin)
            yMin = asngData(i);
    }
    const float pad = vb::CSng((double(yMax) - yMin) * 0.1);
    yMax = vb::CSng(double(yMax) + pad);
    yMin = vb::CSng(double(yMin) - pad / 2.0);

    SetAxes(oChart, 0.0f, vb::CSng(double(n) * dt), yMin, yMax, true);
    const int32_t color = SeriesColor(2);
    AddSeries(oChart, 4, 4, color, QString(), true, 0);
    chart::Series &series = lastSeries(oChart);
    for (int i = 1; i <= n; ++i)
        series.addXY(double(i - 1) * dt, asngData(i), QString(), static_cast<chart::ColorNumber>(color));
}

int32_t HistogramBin(float T, float minT, float w, int32_t nb)
{
    const double q = (double(T) - minT) / w - 0.01;
    const int32_t bin = static_cast<int32_t>(std::floor(q)) + 1;
    return std::clamp(bin, int32_t(0), nb);
}

int16_t StatDecimals(double v)
{
    if (v <= 0)
        return 1;
    const double d = 2.0 - std::floor(std::log10(v));
    return static_cast<int16_t>(std::clamp(d, 0.0, 4.0));
}

bool HistogramCounts(const VbArray<float> &asngList, HistogramBins &bins)
{
    bins = HistogramBins();
    const int32_t n = asngList.empty() ? 0 : asngList.UBound();
    if (n < 2)
        return false;
    bins.n = n;
    // The range always reaches up to 0 ºC: the maximum starts there.
    float maxT = 0.0f;
    float minT = 10000.0f;
    for (int32_t i = 1; i <= n; ++i) {
        if (asngList(i) > maxT)
            maxT = asngList(i);
        if (asngList(i) < minT)
            minT = asngList(i);
    }
    NiceScale(maxT, minT, bins.inc, bins.minor, false);
    bins.minT = minT;
    bins.maxT = maxT;
    bins.w = vb::CSng(double(bins.inc) / (bins.minor + 1) / 2.0);
    bins.nb = static_cast<int32_t>(vb::RoundHalfEven((double(maxT) - minT) / bins.w));
    bins.counts.assign(static_cast<size_t>(std::max(bins.nb, 0)) + 1, 0);

    for (int32_t i = 1; i <= n; ++i) {
        const float T = asngList(i);
        const int32_t bin = HistogramBin(T, minT, bins.w, bins.nb);
        int32_t &count = bins.counts[static_cast<size_t>(bin)];
        ++count;
        if (count > bins.maxCount)
            bins.maxCount = count;
        bins.sum = vb::CSng(double(bins.sum) + T);
        bins.sumSq = vb::CSng(double(bins.sumSq) + double(T) * T);
    }
    bins.mean = vb::CSng(double(bins.sum) / n);
    bins.variance = vb::CSng((double(n) * bins.sumSq - double(bins.sum) * bins.sum)
        / ((double(n) - 1.0) * n));
    if (bins.variance >= 0)
        bins.sd = vb::CSng(std::sqrt(double(bins.variance)));
    return true;
}

// Draws one first-event temperature list as a histogram with its statistics.
void PlotHistogram(ChartControl &oChart, const VbArray<float> &asngList, const QString &sDataName)
{
    HistogramBins bins;
    if (!HistogramCounts(asngList, bins))
        return;
    // A negative variance is a rounding result of values all alike: nothing more is drawn.
    if (bins.variance < 0)
        return;

    chart::Chart &model = oChart.model();
    float yMax = static_cast<float>(bins.maxCount);
    float yMin = 0.0f;
    float yInc = 0.0f;
    int16_t yMinor = 0;
    NiceScale(yMax, yMin, yInc, yMinor, false);
    model.leftAxis.setMinMax(0.0, yMax);
    model.rightAxis.setMinMax(0.0, yMax);
    model.leftAxis.increment = yInc;
    model.leftAxis.minorTickCount = yMinor;

    model.bottomAxis.setMinMax(bins.minT, bins.maxT);
    model.bottomAxis.increment = bins.inc;
    model.bottomAxis.minorTickCount = bins.minor;
    if (bins.inc <= 0.0001f)
        model.bottomAxis.labelsFormat = QStringLiteral("0.0000");

    const int32_t barColor = SeriesColor(12);
    AddSeries(oChart, 1, 4, barColor, QString(), true, 0);
    chart::Series &bars = lastSeries(oChart);
    for (int32_t j = 0; j <= bins.nb; ++j)
        bars.addXY(double(bins.minT) + double(j) * bins.w, bins.counts[static_cast<size_t>(j)],
            QString(), static_cast<chart::ColorNumber>(barColor));

    const QString meanText = FormatNumber(bins.mean, StatDecimals(bins.mean));
    const QString sdText = FormatNumber(bins.sd, StatDecimals(bins.sd));

    oChart.layoutNow();
    const double plotWidth = model.rightAxis.position - model.leftAxis.position;
    const double plotHeight = model.bottomAxis.position - model.topAxis.position;

    const int32_t textColor = SeriesColor(14);
    const float left = vb::CSng(model.leftAxis.position + 0.01 * plotWidth);
    const float top = vb::CSng(model.topAxis.position + 0.02 * plotHeight);
    const QString lines[] = {
        QStringLiteral("Average =") + meanText + kDegrees,
        QStringLiteral("Std Dev =") + sdText + kDegrees,
        QStringLiteral("Part Total = ") + vb::CStr(bins.n),
        QStringLiteral("Data File = ") + sDataName,
    };
    for (int i = 0; i < 4; ++i)
        AddTextAnnotation(oChart, lines[i], left, top + 12.0f * i, textColor, false, false);

    const int32_t lineColor = SeriesColor(11);
    const float low = vb::CSng(double(bins.mean) - bins.sd);
    const float high = vb::CSng(double(bins.mean) + bins.sd);
    AddColorLine(oChart, 3, low, lineColor, false);
    AddColorLine(oChart, 3, bins.mean, lineColor, false);
    AddColorLine(oChart, 3, high, lineColor, false);

    const float markTop = static_cast<float>(model.topAxis.position);
    AddTextAnnotation(oChart, QStringLiteral("A"),
        static_cast<float>(model.bottomAxis.calcPosValue(bins.mean)), markTop, lineColor, false, false);
    AddTextAnnotation(oChart, QStringLiteral("-S"),
        static_cast<float>(model.bottomAxis.calcPosValue(low)), markTop, lineColor, false, false);
    AddTextAnnotation(oChart, QStringLiteral("+S"),
        static_cast<float>(model.bottomAxis.calcPosValue(high)), markTop, lineColor, false, false);
}

} // namespace modTGraph
