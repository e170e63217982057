// The chart set-up for each plot type, its titles, series and number texts.
#include "Services.h"
#include "VbError.h"
#include "chart/widgets/ChartControl.h"
#include "clock/Clock.h"
#include "modTGraph.h"
#include "vb.h"

#include <gtest/gtest.h>

namespace {

// Today is Mar. 11, 2022; the engine's own title table; screen scheme 6; no printing.
class ChartEngine : public ::testing::Test
{
protected:
    void SetUp() override
    {
        platform::setClock(&m_clock);
        modTGraph::InstallGraphTitles(nullptr);
        modTGraph::SetPrintMode(false);
        services::context().testKind = nullptr;
    }
    void TearDown() override
    {
        platform::setClock(nullptr);
        modTGraph::InstallGraphTitles(nullptr);
        modTGraph::SetPrintMode(false);
        services::context().testKind = nullptr;
    }
    platform::VirtualClock m_clock { vb::DateSerial(2022, 3, 11) + 0.25 };
    ChartControl m_chart;
    chart::Chart &c = m_chart.model();
};

const QString kDate = QStringLiteral("            Mar. 11, 2022");

} // namespace

TEST_F(ChartEngine, TitlesForEveryPlotType)
{
    struct Case
    {
        int32_t type;
        QString header, x, y;
    };
    const Case cases[] = {
        { 1, "Temperature Cycle Plot" + kDate, "Past Time (Min)", u"Temperature (\u00BAC)"_qs },
        { 2, "First Event Occurrences vs Temperature Histogram" + kDate,
          u"Pos. Temperature (\u00BAC)"_qs, "Total 1st Occurrence Events" },
        { 3, "First Event Occurrences vs Temperature Histogram" + kDate,
          u"Neg. Temperature (\u00BAC)"_qs, "Total 1st Occurrence Events" },
        { 4, "Norvane Weibull Probability Plot" + kDate, "Elapsed Data Cycles", "Percent Failed" },
        { 7, "Unknown Plot", "", "" },
    };
    c.addCustomAxis(false);
    for (const Case &k : cases) {
        modTGraph::InitGraph(m_chart, k.type, QString(), 6, false);
        EXPECT_EQ(c.header.text, QStringList { k.header }) << k.type;
        EXPECT_EQ(c.bottomAxis.title.text, k.x) << k.type;
        EXPECT_EQ(c.leftAxis.title.text, k.y) << k.type;
        EXPECT_EQ(modTGraph::msGraphTitle, k.header);
    }
}

TEST_F(ChartEngine, WeibullTitleFollowsTheCycleKind)
{
    struct Case
    {
        int32_t kind;
        bool drop;
        QString x;
    };
    const Case cases[] = {
        { 0, false, "Elapsed Data Cycles" },
        { 0, true, "Elapsed Drop Cycles" },
        { 1, false, "Elapsed Temperature Cycles" },
        { 2, false, "Elapsed Mechanical Cycles" },
        { 5, false, "" },
    };
    for (const Case &k : cases) {
        QString t, x, y = QStringLiteral("left over");
        modTGraph::EngineGraphTitles(4, k.kind, k.drop, t, x, y);
        EXPECT_EQ(x, k.x) << k.kind;
        EXPECT_EQ(y, QStringLiteral("Percent Failed"));
    }
    // Without a table installed, the loaded test's kind decides.
    services::context().testKind = [] { return services::TestKind { true, 0 }; };
    c.addCustomAxis(false);
    modTGraph::InitGraph(m_chart, 4, QString(), 6, false);
    EXPECT_EQ(c.bottomAxis.title.text, QStringLiteral("Elapsed Drop Cycles"));
}

TEST_F(ChartEngine, InstalledTableAndTitleOverride)
{
    modTGraph::InstallGraphTitles([](int32_t type, QString &t, QString &x, QString &y) {
        t = QStringLiteral("Table %1").arg(type);
        x = QStringLiteral("Number of Data Cycles Elapsed");
        y = QStringLiteral("Percent Failed");
    });
    c.addCustomAxis(false);
    modTGraph::InitGraph(m_chart, 4, QString(), 6, true);
    EXPECT_EQ(c.header.text, QStringList { "Table 4" });
    EXPECT_EQ(c.bottomAxis.title.text, QStringLiteral("Number of Data Cycles Elapsed"));
    EXPECT_EQ(c.customAxes[0].labelsSize, 35);
    EXPECT_EQ(c.customAxes[0].title.font.size, 11);
    EXPECT_EQ(c.header.font.size, 12);
    // A given title replaces the header only, for this drawing only.
    modTGraph::InitGraph(m_chart, 4, QStringLiteral("My Plot"), 6, false);
    EXPECT_EQ(c.header.text, QStringList { "My Plot" });
    EXPECT_EQ(c.leftAxis.title.text, QStringLiteral("Percent Failed"));
    EXPECT_EQ(c.customAxes[0].labelsSize, 20);
    EXPECT_EQ(c.bottomAxis.labelsFont.size, 7);
    modTGraph::InitGraph(m_chart, 4, QString(), 6, false);
    EXPECT_EQ(c.header.text, QStringList { "Table 4" });
}

TEST_F(ChartEngine, WeibullPlotWithoutCustomAxisFails)
{
    EXPECT_THROW(modTGraph::InitGraph(m_chart, 4, QString(), 6, false), VbError);
}

TEST_F(ChartEngine, PlotTypeZeroClearsTheChart)
{
    modTGraph::InitGraph(m_chart, 1, QString(), 6, false);
    modTGraph::AddSeries(m_chart, 4, 4, 0, QStringLiteral("s"), true, 0);
    modTGraph::AddTextAnnotation(m_chart, QStringLiteral("note"), 10, 10, 0, false, false);
    modTGraph::InitGraph(m_chart, 0, QString(), 6, false);
    EXPECT_TRUE(c.series.empty());
    EXPECT_TRUE(c.tools.empty());
    EXPECT_FALSE(c.axesVisible);
    EXPECT_FALSE(c.legend.visible);
    EXPECT_TRUE(c.header.text.isEmpty());
}

TEST_F(ChartEngine, SetupKeepsOneCustomAxisAndToolsWhenNotClearing)
{
    for (int i = 0; i < 4; ++i)
        c.addCustomAxis(false).positionPercent = 10 * i;
    modTGraph::InitGraph(m_chart, 2, QString(), 6, false);
    ASSERT_EQ(c.customAxes.size(), 1u);
    EXPECT_EQ(c.customAxes[0].positionPercent, 0);
    modTGraph::AddTextAnnotation(m_chart, QStringLiteral("Average = 23.5"), 10, 10, 0, false, false);
    modTGraph::AddColorLine(m_chart, 3, 20, 0, false);
    modTGraph::AddSeries(m_chart, 1, 4, 0xFF, QString(), true, 0);
    modTGraph::InitGraph(m_chart, 2, QString(), 6, false, false);
    EXPECT_EQ(c.tools.size(), 2u);
    EXPECT_TRUE(c.series.empty());
    modTGraph::InitGraph(m_chart, 2, QString(), 6, false);
    EXPECT_TRUE(c.tools.empty());
}

TEST_F(ChartEngine, LegendWallAndGradientBySchemeAndPrinting)
{
    struct Case
    {
        int32_t scheme;
        bool printing;
        chart::ColorNumber legend;
        bool wallTransparent;
        chart::ColorNumber wall;
        bool gradient;
        chart::ColorNumber bottomGrid;
    };
    const Case cases[] = {
        { 6, false, 0xC0C0C0, false, 0xFFFFFF, true, 0xC0C0C0 },
        { 5, false, 0xC0C0C0, true, 0x000000, false, 0xB0B48D },
        { 1, false, 0x800040, false, 0x000000, true, 0xB0B48D },
        { 4, false, 0x800040, false, 0x000000, true, 0xB0B48D },
        { 5, true, 0xFFFFFF, true, 0x000000, false, 0xB0B48D },
        { 3, true, 0xFFFFFF, true, 0x000000, false, 0xB0B48D },
        { 6, true, 0xFFFFFF, true, 0xFFFFFF, false, 0xC0C0C0 },
    };
    for (const Case &k : cases) {
        modTGraph::SetPrintMode(k.printing);
        modTGraph::InitGraph(m_chart, 1, QString(), k.scheme, false);
        EXPECT_EQ(c.legend.color, k.legend) << k.scheme << k.printing;
        EXPECT_EQ(c.backWall.transparent, k.wallTransparent) << k.scheme << k.printing;
        EXPECT_EQ(c.backWall.color, k.wall) << k.scheme << k.printing;
        EXPECT_EQ(c.panel.gradient.visible, k.gradient) << k.scheme << k.printing;
        EXPECT_EQ(c.bottomAxis.grid.color, k.bottomGrid) << k.scheme;
        EXPECT_EQ(c.legend.fontSeriesColor, !(k.printing && k.scheme == 3));
    }
    EXPECT_EQ(c.legend.font.color, 0u); // monochrome printing blackened the legend text
    EXPECT_EQ(c.leftAxis.labelsFormat, QStringLiteral("#,##0.###"));
}

TEST_F(ChartEngine, SeriesByKind)
{
    modTGraph::InitGraph(m_chart, 1, QString(), 6, true);
    modTGraph::AddSeries(m_chart, 4, 4, 0x008000, QString(), true, 0);
    modTGraph::AddSeries(m_chart, 1, 4, 0x0000FF, QString(), true, 0);
    modTGraph::AddSeries(m_chart, 0, 7, 0xFF0000, QStringLiteral("Line"), false, 2);
    ASSERT_EQ(c.series.size(), 3u);
    const chart::Series &point = c.series[0];
    EXPECT_EQ(point.kind, chart::SeriesKind::Point);
    EXPECT_EQ(point.pointer.style, chart::PointerStyle::Cross);
    EXPECT_EQ(point.pointer.horizSize, 2);
    EXPECT_EQ(point.horizAxis, chart::Series::HorizAxis::Both);
    EXPECT_EQ(point.vertAxis, chart::Series::VertAxis::Both);
    EXPECT_FALSE(point.showInLegend);
    const chart::Series &bar = c.series[1];
    EXPECT_EQ(bar.barBrushColor, 0x0000FFu);
    EXPECT_EQ(bar.barPen.color, 0x0000FFu);
    EXPECT_FALSE(bar.marksVisible);
    const chart::Series &line = c.series[2];
    EXPECT_EQ(line.linePen.style, chart::PenStyle::Dot);
    EXPECT_FALSE(line.pointer.visible);
    EXPECT_TRUE(line.showInLegend);
    EXPECT_EQ(c.legend.font.size, 8);
    EXPECT_THROW(modTGraph::AddSeries(m_chart, 4, 9, 0, QString(), true, 0), VbError);
}

TEST(FormatNumber, FixedDecimalsWithASignColumn)
{
    struct Case
    {
        double value;
        int16_t decimals;
        const char *text;
    };
    const Case cases[] = {
        { 3.14159, 2, " 3.14" },  { -2.5, 0, "-3" },          { 0.05, 1, " 0.1" },
        { 1234.5678, 3, " 1234.568" }, { 0.001, 2, " 0.00" }, { -0.001, 2, "-0.00" },
        { 0.4, 0, " 0" },         { 0.5, 0, " 1" },           { 99.6, 1, " 99.6" },
        { 23.45f, 1, " 23.5" },   { 0.05f, 4, " 0.0500" },    { 99.6, 2, " 99.60" },
    };
    for (const Case &k : cases)
        EXPECT_EQ(modTGraph::FormatNumber(k.value, k.decimals), QString::fromLatin1(k.text))
            << k.value << " " << k.decimals;
    EXPECT_THROW(modTGraph::FormatNumber(1, -1), VbError);
}

TEST_F(ChartEngine, AnnotationsAndColourLines)
{
    modTGraph::InitGraph(m_chart, 2, QString(), 6, false);
    modTGraph::AddTextAnnotation(m_chart, QStringLiteral("A"), 10.5f, 11.5f, 0x808000, false, false);
    modTGraph::AddTextAnnotation(m_chart, QStringLiteral("B"), 1, 2, 0, false, false);
    ASSERT_EQ(c.tools.size(), 2u);
    const chart::AnnotationTool &a = c.tools[0].annotation;
    EXPECT_EQ(a.left, 10); // halves to even
    EXPECT_EQ(a.top, 12);
    EXPECT_EQ(a.font.name, QStringLiteral("Courier New"));
    EXPECT_EQ(a.font.size, 6);
    EXPECT_FALSE(a.font.bold);
    modTGraph::AddColorLine(m_chart, 3, 21.5f, 0x808000, true);
    ASSERT_EQ(c.tools.size(), 1u);
    EXPECT_EQ(c.tools[0].kind, chart::Tool::Kind::ColorLine);
    EXPECT_EQ(c.tools[0].colorLine.axis, 3);
    EXPECT_FLOAT_EQ(c.tools[0].colorLine.value, 21.5f);
    EXPECT_THROW(modTGraph::AddColorLine(m_chart, 7, 1, 0, false), VbError);
}
