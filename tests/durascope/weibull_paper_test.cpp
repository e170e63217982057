// The numbers of the Weibull paper against values worked out by hand (single-precision stores,
// ln 10 as the x mapping's single-precision divisor).

#include "WeibullPaper.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace WeibullPaper;

namespace {

TEST(WeibullPaper, LineEndsAndTheCycleAxis)
{
    // Data set 1: beta 2, N50 1000; data set 2: beta 1.5, N63 5000, that is N50 3916.099.
    float start = 0, end = 0;
    LineEnds(2.0f, 1000.0f, false, start, end);
    EXPECT_FLOAT_EQ(start, 170.725204f); // 1000 exp(-3.5354 / 2)
    EXPECT_FLOAT_EQ(end, 2822.29395f);   // 1000 exp(2.0751 / 2)
    EXPECT_FLOAT_EQ(N50Of(5000.0f, 1.5f, true), 3916.09888f);

    std::array<float, 6> betas { 0, 2.0f, 1.5f }, nx { 0, 1000.0f, 5000.0f }, starts {}, ends {};
    int16_t minDecade = -1, decades = -1;
    // With N63 reported both N values are taken as N63.
    XRange(1, betas, nx, false, starts, ends, minDecade, decades);
    EXPECT_EQ(minDecade, 2);
    EXPECT_EQ(decades, 2); // 1E2 to 1E4
    betas[2] = 1.5f;
    nx[1] = 1000.0f / static_cast<float>(std::pow(0.69314718, 1 / 2.0)); // N63 of the first set
    XRange(2, betas, nx, true, starts, ends, minDecade, decades);
    EXPECT_NEAR(starts[1], 170.7252f, 0.001);
    EXPECT_FLOAT_EQ(starts[2], 370.894592f);
    EXPECT_FLOAT_EQ(ends[2], 15619.123f);
    EXPECT_EQ(minDecade, 2);
    EXPECT_EQ(decades, 3); // 1E2 to 1E5

    // A minimum of exactly 10000 (no line starts lower) starts the axis at 1E3.
    LineEnds(60.0f, 1.0e6f, false, start, end);
    ASSERT_GT(start, 10000.0f);
    XRange(1, { 0, 60.0f }, { 0, 1.0e6f }, false, starts, ends, minDecade, decades);
    EXPECT_EQ(minDecade, 3);
    // A line starting below 1 cycle: the exponent is truncated toward zero.
    XRange(1, { 0, 1.0f }, { 0, 10.0f }, false, starts, ends, minDecade, decades);
    EXPECT_LT(starts[1], 1.0f);
    EXPECT_EQ(minDecade, 0);
}

TEST(WeibullPaper, PixelsOfPointsLevelsAndMarks)
{
    tPaperGeometry paper;
    paper.sngBottom = 500;
    paper.sngTop = 100;
    paper.sngLeft = 100;
    paper.sngRight = 700;
    paper.sngPixelsPerUnit = PixelsPerUnit(500, 100);
    paper.sngPixelsPerDecade = 200;
    paper.iMinDecade = 2;
    EXPECT_FLOAT_EQ(paper.sngPixelsPerUnit, 71.2938614f); // 400 / (1.70864 + 3.90194)

    EXPECT_FLOAT_EQ(YOfFraction(paper, 0.02), 500.0f);
    EXPECT_NEAR(YOfFraction(paper, 0.996), 100.0f, 1e-3);
    EXPECT_FLOAT_EQ(NMarkY(paper, false), 247.945847f);
    EXPECT_FLOAT_EQ(NMarkY(paper, true), 222.226685f);
    EXPECT_FLOAT_EQ(XOfCycles(paper, 1000), 300.0f);

    // A failure at 1000 cycles on the 50 % level.
    int32_t x = 0, y = 0;
    ASSERT_TRUE(PointPixel(paper, std::log(1000.0f), std::log(-std::log(0.5f)), x, y));
    EXPECT_EQ(x, 300);
    EXPECT_EQ(y, 248);
    // Points on the edges are drawn, points beyond them are not.
    EXPECT_TRUE(PointPixel(paper, static_cast<float>(2 * kLn10), 0.0f, x, y)); // x 100, the left edge
    EXPECT_EQ(x, 100);
    EXPECT_FALSE(PointPixel(paper, std::log(1000.0f), std::log(-std::log(0.001f)), x, y));
    EXPECT_FALSE(PointPixel(paper, std::log(50.0f), 0.0f, x, y));
    EXPECT_FALSE(PointPixel(paper, std::log(2.0e5f), 0.0f, x, y));
    // Halves go to the even pixel.
    EXPECT_EQ(Pixel(247.5), 248);
    EXPECT_EQ(Pixel(246.5), 246);
}

} // namespace
