// Rounded axis ranges, and both axis pairs scaled alike.
#include "chart/widgets/ChartControl.h"
#include "modTGraph.h"

#include <gtest/gtest.h>

TEST(NiceScale, RoundsDataRangesToAxisRanges)
{
    struct Case
    {
        float max, min;
        bool exact;
        float axisMax, axisMin, increment;
        int16_t minor;
    };
    const Case cases[] = {
        { 141.5f, -48.25f, false, 200, -47.7675f, 50, 4 },
        { 600, 0, true, 600, 0, 100, 1 },
        { 25, 5, false, 29, 4, 5, 4 },
        { 97.3f, 3.2f, false, 110, 0, 10, 1 },
        { 12, 0, false, 15, 0, 5, 4 },
        { 100, 20, true, 100, 20, 10, 1 },
        { 0.5f, 0.5f, false, 0.501f, 0.495f, 0.001f, 1 },
        { 30000, 0, true, 10000, 0, 1000, 1 },
    };
    for (const Case &c : cases) {
        float max = c.max, min = c.min, inc = -1;
        int16_t minor = -1;
        modTGraph::NiceScale(max, min, inc, minor, c.exact);
        EXPECT_FLOAT_EQ(max, c.axisMax) << c.max << " " << c.min;
        EXPECT_FLOAT_EQ(min, c.axisMin) << c.max << " " << c.min;
        EXPECT_FLOAT_EQ(inc, c.increment) << c.max << " " << c.min;
        EXPECT_EQ(minor, c.minor) << c.max << " " << c.min;
    }
}

TEST(NiceScale, MinimumAboveMaximumChangesNothing)
{
    float max = 1, min = 2, inc = 7;
    int16_t minor = 3;
    modTGraph::NiceScale(max, min, inc, minor, false);
    EXPECT_EQ(max, 1);
    EXPECT_EQ(min, 2);
    EXPECT_EQ(inc, 7);
    EXPECT_EQ(minor, 3);
}

TEST(SetAxes, ScalesBothPairsAlikeAndFixesTheirRanges)
{
    ChartControl control;
    modTGraph::SetAxes(control, 0, 600, -48.25f, 141.5f, true);
    const chart::Chart &c = control.model();
    for (const chart::Axis *a : { &c.bottomAxis, &c.topAxis }) {
        EXPECT_FLOAT_EQ(a->minimum, 0);
        EXPECT_FLOAT_EQ(a->maximum, 600);
        EXPECT_FLOAT_EQ(a->increment, 100);
        EXPECT_EQ(a->minorTickCount, 1);
        EXPECT_FALSE(a->automaticMinimum || a->automaticMaximum);
    }
    for (const chart::Axis *a : { &c.leftAxis, &c.rightAxis }) {
        EXPECT_FLOAT_EQ(a->minimum, -47.7675f); // the vertical range always gets margins
        EXPECT_FLOAT_EQ(a->maximum, 200);
        EXPECT_FLOAT_EQ(a->increment, 50);
        EXPECT_EQ(a->minorTickCount, 4);
    }
    // A vertical range upside down keeps the horizontal increment and minor count.
    modTGraph::SetAxes(control, 0, 600, 10, 5, true);
    EXPECT_FLOAT_EQ(c.leftAxis.minimum, 10);
    EXPECT_FLOAT_EQ(c.leftAxis.maximum, 5);
    EXPECT_FLOAT_EQ(c.leftAxis.increment, 100);
    EXPECT_EQ(c.leftAxis.minorTickCount, 1);
}
