#pragma once

// The numbers of the Weibull probability paper, without a chart: where the fitted lines of the
// data sets reach 2 % and 99.6 %, the decades of the cycle axis, and the pixel of a point, a
// percent level or a cycle count. The plot window draws with these values.

#include <array>
#include <cstdint>

namespace WeibullPaper {

// The plot area in pixels (y grows downwards) and its scales.
struct tPaperGeometry
{
    float sngBottom = 0;         // the 2 % level
    float sngTop = 0;            // the 99.6 % level
    float sngLeft = 0;           // the percent axis
    float sngRight = 0;          // the right edge
    float sngPixelsPerUnit = 0;  // per unit of ln(-ln(1 - F))
    float sngPixelsPerDecade = 0;
    int16_t iMinDecade = 0;      // the cycle axis starts at 10 to this power
};

// ln 10 as the paper's x mapping divides by it: rounded to single precision.
constexpr double kLn10 = 2.3025851249694824;

// N50 of a data set: the N value itself, or N63 x 0.69314718^(1/beta) when N63 is reported.
float N50Of(float sngNx, float sngBeta, bool bN63Reported);
// The cycles at which the line of slope beta through N50 reaches 2 % and 99.6 %.
void LineEnds(float sngBeta, float sngNx, bool bN63Reported, float &sngStart, float &sngEnd);
// The x range over data sets 1 to iNumSets: each set's line ends (elements 1 to 5), the
// exponent of the axis minimum and the number of decades.
void XRange(int16_t iNumSets, const std::array<float, 6> &sngBeta, const std::array<float, 6> &sngNx,
            bool bN63Reported, std::array<float, 6> &sngLineStart, std::array<float, 6> &sngLineEnd,
            int16_t &iMinDecade, int16_t &iDecades);

// Pixels per unit of ln(-ln(1 - F)) between the 2 % and the 99.6 % levels.
float PixelsPerUnit(float sngBottom, float sngTop);
// y of a Weibull ordinate Y = ln(-ln S), of a failure fraction F (0 < F < 1), and x of a cycle
// count, unrounded.
float YOfOrdinate(const tPaperGeometry &paper, float sngY);
float YOfFraction(const tPaperGeometry &paper, double dFraction);
float XOfCycles(const tPaperGeometry &paper, double dCycles);
// The pixel of a failure at the Weibull coordinates (X = ln cycles, Y); false when it lies
// outside the plot area (its edges belong to it).
bool PointPixel(const tPaperGeometry &paper, float sngX, float sngY, int32_t &iX, int32_t &iY);
// The corner mark's level: S = 0.5 for N50, 0.37 for N63.
float NMarkY(const tPaperGeometry &paper, bool bN63Reported);
// A pixel coordinate as the canvas takes it: the nearest whole pixel, halves to even.
int32_t Pixel(double value);

} // namespace WeibullPaper
