// The temperature cycle plot and the first-event histogram on the chart engine.
#include "chart/widgets/ChartControl.h"
#include "modTGraph.h"
#include "modTGraph_Plots.h"

#include "ViewsFixture.h"

#include <gtest/gtest.h>

namespace {

class Plots : public ViewsFixture
{
protected:
    Plots()
    {
        chart.resize(800, 600);
        modTGraph::InitGraph(chart, type, QString(), 6, false);
    }
    void setUpFor(int32_t t)
    {
        type = t;
        modTGraph::InitGraph(chart, type, QString(), 6, false);
    }
    std::vector<QString> annotations() const
    {
        std::vector<QString> texts;
        for (const chart::Tool &t : chart.model().tools)
            if (t.kind == chart::Tool::Kind::Annotation)
                texts.push_back(t.annotation.text);
        return texts;
    }
    std::vector<double> lines() const
    {
        std::vector<double> values;
        for (const chart::Tool &t : chart.model().tools)
            if (t.kind == chart::Tool::Kind::ColorLine)
                values.push_back(t.colorLine.value);
        return values;
    }
    int32_t type = 1;
    ChartControl chart;
};

} // namespace

TEST_F(Plots, NineSamplesDrawNothingTenDrawTenPoints)
{
    VbArray<float> h = sineHistory(9, 120.0f);
    modTGraph::PlotTemperatureCycles(chart, h);
    EXPECT_TRUE(chart.model().series.empty());

    h(10) = 25.0f;
    modTGraph::PlotTemperatureCycles(chart, h);
    ASSERT_EQ(chart.model().series.size(), 1u);
    const chart::Series &s = chart.model().series[0];
    EXPECT_EQ(s.kind, chart::SeriesKind::Point);
    EXPECT_EQ(s.pointer.style, chart::PointerStyle::Cross);
    EXPECT_FALSE(s.showInLegend);
    ASSERT_EQ(s.points.size(), 10u);
    for (int i = 0; i < 10; ++i) {
        EXPECT_DOUBLE_EQ(s.points[size_t(i)].x, i * 2.0); // 120 s is 2 min
        EXPECT_FLOAT_EQ(float(s.points[size_t(i)].y), h(i + 1));
    }
    // The time range ends one interval after the oldest sample: 0 to 20 minutes.
    EXPECT_DOUBLE_EQ(chart.model().bottomAxis.minimum, 0.0);
    EXPECT_DOUBLE_EQ(chart.model().bottomAxis.maximum, 20.0);
    EXPECT_EQ(chart.model().bottomAxis.maximum, chart.model().topAxis.maximum);
}

TEST_F(Plots, ZeroInTheMiddleIsPlottedZerosAtTheOldEndAreNot)
{
    VbArray<float> h = sineHistory(12);
    h(5) = 0.0f;
    modTGraph::PlotTemperatureCycles(chart, h);
    ASSERT_EQ(chart.model().series.size(), 1u);
    EXPECT_EQ(chart.model().series[0].points.size(), 12u);
    EXPECT_DOUBLE_EQ(chart.model().series[0].points[4].y, 0.0);
}

TEST_F(Plots, TemperatureRangeGetsTenPercentAboveAndFiveBelow)
{
    // -40 to 125 ºC: the range handed on is -48.25 to 141.5, which scales to -47.7675 .. 200.
    VbArray<float> h = sineHistory(0);
    for (int i = 1; i <= 20; ++i)
        h(i) = (i % 2) ? -40.0f : 125.0f;
    modTGraph::PlotTemperatureCycles(chart, h);
    float max = 141.5f, min = -48.25f, inc = 0;
    int16_t minor = 0;
    modTGraph::NiceScale(max, min, inc, minor, false);
    EXPECT_FLOAT_EQ(float(chart.model().leftAxis.maximum), max);
    EXPECT_FLOAT_EQ(float(chart.model().leftAxis.minimum), min);
    EXPECT_FLOAT_EQ(float(chart.model().leftAxis.increment), inc);
}

// A temperature on a bar's position is counted in that bar; the rest go to the bar above.
TEST(HistogramBin, BinsOfTheDocumentedCases)
{
    struct Case { float T; int32_t bin; };
    const Case cases[] = {
        { 20.0f, 0 }, { 21.0f, 2 }, { 21.2f, 3 }, { 20.004f, 0 }, { 20.3f, 1 }, { 19.0f, 0 },
        { 1000.0f, 40 },
    };
    for (const Case &c : cases)
        EXPECT_EQ(modTGraph::HistogramBin(c.T, 20.0f, 0.5f, 40), c.bin) << c.T;
}

TEST(HistogramCounts, CountsPastSixteenBitsOnALargeTest)
{
    // 1024 channels over many cycles: one temperature far more often than 32767 times.
    VbArray<float> many;
    many.ReDim(1, 40002);
    for (int i = 1; i <= 40000; ++i)
        many(i) = 25.0f;
    many(40001) = 20.0f;
    many(40002) = 30.0f;
    modTGraph::HistogramBins bins;
    ASSERT_TRUE(modTGraph::HistogramCounts(many, bins));
    EXPECT_EQ(bins.maxCount, 40000);
    int64_t total = 0;
    for (int32_t c : bins.counts)
        total += c;
    EXPECT_EQ(total, 40002);
}

TEST(HistogramCounts, RangeReachesZeroForTemperaturesBelowIt)
{
    modTGraph::HistogramBins bins;
    ASSERT_TRUE(modTGraph::HistogramCounts(ViewsFixture::list({ -40.0f, -35.0f, -20.0f }), bins));
    EXPECT_GE(bins.maxT, 0.0f);
    EXPECT_EQ(bins.counts.size(), size_t(bins.nb) + 1);
}

TEST(StatDecimals, ByTheValuesDecade)
{
    struct Case { double v; int16_t d; };
    const Case cases[] = { { 123.4, 0 }, { 100, 0 }, { 23.45, 1 }, { 10, 1 }, { 5, 2 }, { 1, 2 },
        { 0.5, 3 }, { 0.1, 3 }, { 0.05, 4 }, { 0.0001, 4 }, { 0, 1 }, { -3, 1 } };
    for (const Case &c : cases)
        EXPECT_EQ(modTGraph::StatDecimals(c.v), c.d) << c.v;
}

TEST_F(Plots, OneValueDrawsNothingTwoDrawTheWholeHistogram)
{
    setUpFor(2);
    modTGraph::PlotHistogram(chart, list({ 25.0f }), name);
    EXPECT_TRUE(chart.model().series.empty());
    EXPECT_TRUE(annotations().empty());

    modTGraph::PlotHistogram(chart, list({ 20.0f, 30.0f }), name);
    ASSERT_EQ(chart.model().series.size(), 1u);
    EXPECT_EQ(chart.model().series[0].kind, chart::SeriesKind::Bar);
    const std::vector<QString> texts = annotations();
    ASSERT_EQ(texts.size(), 7u);
    EXPECT_EQ(texts[0], QStringLiteral("Average = 25.0\u00BAC"));
    EXPECT_EQ(texts[1], QStringLiteral("Std Dev = 7.07\u00BAC"));
    EXPECT_EQ(texts[2], QStringLiteral("Part Total = 2"));
    EXPECT_EQ(texts[3], QStringLiteral("Data File = Board7"));
    EXPECT_EQ(texts[4], QStringLiteral("A"));
    EXPECT_EQ(texts[5], QStringLiteral("-S"));
    EXPECT_EQ(texts[6], QStringLiteral("+S"));
    const std::vector<double> marks = lines();
    ASSERT_EQ(marks.size(), 3u);
    EXPECT_NEAR(marks[0], 25.0 - 7.0710678, 1e-4);
    EXPECT_NEAR(marks[1], 25.0, 1e-6);
    EXPECT_NEAR(marks[2], 25.0 + 7.0710678, 1e-4);
    // The statistics stand in the plot's top left corner, 12 pixels apart.
    const chart::Chart &m = chart.model();
    const chart::AnnotationTool &first = m.tools[0].annotation;
    const chart::AnnotationTool &second = m.tools[1].annotation;
    EXPECT_GT(first.left, m.leftAxis.position);
    EXPECT_GT(first.top, m.topAxis.position);
    EXPECT_EQ(second.top - first.top, 12);
    // The bars: one per bin from minT, empty bins at height 0, the counts summing to the list.
    double total = 0;
    for (const chart::SeriesPoint &p : m.series[0].points)
        total += p.y;
    EXPECT_EQ(total, 2.0);
    EXPECT_DOUBLE_EQ(m.leftAxis.minimum, 0.0);
    EXPECT_DOUBLE_EQ(m.rightAxis.minimum, 0.0);
    EXPECT_EQ(m.leftAxis.maximum, m.rightAxis.maximum);
}

TEST_F(Plots, EqualValuesPutTheThreeLinesOnTheMean)
{
    setUpFor(3);
    modTGraph::PlotHistogram(chart, list({ 40.0f, 40.0f, 40.0f, 40.0f }), QString());
    const std::vector<double> marks = lines();
    ASSERT_EQ(marks.size(), 3u);
    EXPECT_EQ(marks[0], marks[1]);
    EXPECT_EQ(marks[1], marks[2]);
    const std::vector<QString> texts = annotations();
    ASSERT_GE(texts.size(), 4u);
    EXPECT_EQ(texts[1], QStringLiteral("Std Dev = 0.0\u00BAC"));
    EXPECT_EQ(texts[3], QStringLiteral("Data File = "));
}
