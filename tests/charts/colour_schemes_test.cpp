// The six colour schemes, their painting onto a chart, and the series colours by scheme.
#include "VbError.h"
#include "chart/widgets/ChartControl.h"
#include "clsGrInfo.h"
#include "modTGraph.h"

#include <gtest/gtest.h>

namespace {

int errorOf(const std::function<void()> &f)
{
    try {
        f();
    } catch (const VbError &e) {
        return e.number();
    }
    return 0;
}

} // namespace

TEST(ColourSchemes, SixSchemesAsCreated)
{
    struct Row
    {
        int32_t scheme, title, axisPen, axisLabel, axisTitle, bkg;
    };
    const Row rows[] = {
        { 1, 0x00FFFF, 0xFF00FF, 0x00FFFF, 0x00FFFF, 0x000000 },
        { 2, 0xFF0000, 0x00FF00, 0xFF0000, 0xFF0000, 0xFFFFFF },
        { 3, 0x000000, 0x000000, 0x000000, 0x000000, 0xFFFFFF },
        { 4, 0, 0, 0, 0, 0 },
        { 5, 0x804000, 0x804000, 0x804000, 0x804000, 0xFFFFFF },
        { 6, 0, 0, 0, 0, 0xFFFFFF },
    };
    clsGrInfo info;
    EXPECT_EQ(info.ClrScheme(), 1);
    for (const Row &r : rows) {
        const clsColorScheme &s = info.Scheme(r.scheme);
        EXPECT_EQ(s.titleColor(), r.title) << r.scheme;
        EXPECT_EQ(s.axisPenColor(), r.axisPen) << r.scheme;
        EXPECT_EQ(s.axisLblColor(), r.axisLabel) << r.scheme;
        EXPECT_EQ(s.axisTitleColor(), r.axisTitle) << r.scheme;
        EXPECT_EQ(s.bkgColor(), r.bkg) << r.scheme;
    }
}

TEST(ColourSchemes, ComplementTwiceAndPaletteNumbersModulo16)
{
    clsColorScheme s;
    s.SetColorScheme(0x123456, 0x804000, 0, 0xFFFFFF, 0x0000FF);
    s.ComplementColorScheme();
    EXPECT_EQ(s.titleColor(), 0xEDCBA9);
    s.ComplementColorScheme();
    EXPECT_EQ(s.titleColor(), 0x123456);
    EXPECT_EQ(s.axisPenColor(), 0x804000);
    EXPECT_EQ(s.bkgColor(), 0x0000FF);

    s.SetQBColorScheme(17, 4, 12, 15, 0);
    EXPECT_EQ(s.titleColor(), 0x800000); // 17 is palette 1, dark blue
    EXPECT_EQ(s.axisPenColor(), 0x000080);
    EXPECT_EQ(s.axisLblColor(), 0x0000FF);

    // A negative number fails at its place; the colours before it are already converted.
    EXPECT_EQ(errorOf([&] { s.SetQBColorScheme(2, 3, -1, 5, 6); }), 5);
    EXPECT_EQ(s.titleColor(), 0x008000);
    EXPECT_EQ(s.axisPenColor(), 0x808000);
    EXPECT_EQ(s.axisLblColor(), 0x0000FF);
}

TEST(ColourSchemes, SchemePaintsPanelHeaderAndTheFourAxes)
{
    clsGrInfo info;
    ChartControl control;
    info.SetColorScheme(5, control);
    EXPECT_EQ(info.ClrScheme(), 5);
    const chart::Chart &c = control.model();
    EXPECT_EQ(c.panel.color, 0xFFFFFFu);
    EXPECT_EQ(c.header.font.color, 0x804000u);
    for (const chart::Axis *a : { &c.leftAxis, &c.rightAxis, &c.bottomAxis, &c.topAxis }) {
        EXPECT_EQ(a->axisPen.color, 0x804000u);
        EXPECT_EQ(a->labelsFont.color, 0x804000u);
        EXPECT_EQ(a->title.font.color, 0x804000u);
    }
}

TEST(ColourSchemes, SchemeWithoutSlotFailsAfterRecordingItsNumber)
{
    clsGrInfo info;
    ChartControl control;
    info.SetColorScheme(6, control);
    EXPECT_EQ(errorOf([&] { info.SetColorScheme(0, control); }), 91);
    EXPECT_EQ(info.ClrScheme(), 0);
    EXPECT_EQ(control.model().panel.color, 0xFFFFFFu); // unchanged
    EXPECT_EQ(errorOf([&] { info.SetColorScheme(7, control); }), 9);
    EXPECT_EQ(errorOf([&] { info.SetColorScheme(-1, control); }), 9);
    EXPECT_EQ(info.ClrScheme(), -1);
}

TEST(SeriesColours, SubstitutesByScheme)
{
    struct Case
    {
        int32_t scheme, index, colour; // colour -5: fails with error 5
    };
    const Case cases[] = {
        { 1, -1, 0 },        { 3, -1, 0 },        { 5, -1, 0 },        { 6, 0, 0 },
        { 3, 12, 0 },        { 3, 16, 0 },        { 6, 12, 0x0000FF }, { 5, 14, 0x008000 },
        { 6, 14, 0x008000 }, { 1, 14, 0x00FFFF }, { 6, 8, 0xB48CF6 },  { 6, 11, 0x808000 },
        { 6, 15, 0 },        { 6, 2, 0x008000 },  { 1, 2, 0x00FF00 },  { 2, 7, 0xFFFFFF },
        { 4, 8, 0xB48CF6 },  { 4, 9, 0xFFC0C0 },  { 7, 9, 0xFFC0C0 },  { 6, 9, 0xFF0000 },
        { 1, 16, -5 },       { 5, 16, -5 },       { 6, -2, -5 },
    };
    for (const Case &k : cases) {
        modTGraph::mlColorScheme = k.scheme;
        if (k.colour == -5)
            EXPECT_EQ(errorOf([&] { modTGraph::SeriesColor(k.index); }), 5) << k.scheme << "/" << k.index;
        else
            EXPECT_EQ(modTGraph::SeriesColor(k.index), k.colour) << k.scheme << "/" << k.index;
    }
}
