#include "WeibullPaper.h"

#include "VbMath.h"

#include "vb.h"

#include <cmath>

namespace WeibullPaper {

using vbmath::Sng;

namespace {
// ln(-ln 0.98): the Weibull ordinate of the 2 % level at the bottom of the paper.
double bottomOrdinate()
{
    return std::log(-std::log(0.98));
}
} // namespace

float N50Of(float sngNx, float sngBeta, bool bN63Reported)
{
    if (!bN63Reported)
        return sngNx;
    return Sng(sngNx * vbmath::Pow(0.69314718, vbmath::Div(1.0, sngBeta)));
}

void LineEnds(float sngBeta, float sngNx, bool bN63Reported, float &sngStart, float &sngEnd)
{
    const double lnN50 = vbmath::Log(N50Of(sngNx, sngBeta, bN63Reported));
    sngStart = Sng(vbmath::Exp(lnN50 - vbmath::Div(3.5354, sngBeta)));
    sngEnd = Sng(vbmath::Exp(lnN50 + vbmath::Div(2.0751, sngBeta)));
}

void XRange(int16_t iNumSets, const std::array<float, 6> &sngBeta, const std::array<float, 6> &sngNx,
            bool bN63Reported, std::array<float, 6> &sngLineStart, std::array<float, 6> &sngLineEnd,
            int16_t &iMinDecade, int16_t &iDecades)
{
    float minimum = 10000.0f;
    float maximum = 0.0f;
    for (int d = 1; d <= iNumSets; ++d) {
        LineEnds(sngBeta[d], sngNx[d], bN63Reported, sngLineStart[d], sngLineEnd[d]);
        if (sngLineStart[d] < minimum)
            minimum = sngLineStart[d];
        if (sngLineEnd[d] > maximum)
            maximum = sngLineEnd[d];
    }
    iMinDecade = vb::CInt(vb::Fix(vbmath::Log(minimum) / kLn10));
    iDecades = vb::CInt(vb::Fix(vbmath::Log(maximum) / kLn10) + 1 - iMinDecade);
}

float PixelsPerUnit(float sngBottom, float sngTop)
{
    return Sng((double(sngBottom) - sngTop) / (std::log(-std::log(0.004)) - bottomOrdinate()));
}

float YOfOrdinate(const tPaperGeometry &paper, float sngY)
{
    return Sng(paper.sngBottom - (sngY - bottomOrdinate()) * paper.sngPixelsPerUnit);
}

float YOfFraction(const tPaperGeometry &paper, double dFraction)
{
    const double ordinate = vbmath::Log(-vbmath::Log(1.0 - dFraction));
    return Sng(paper.sngBottom - (ordinate - bottomOrdinate()) * paper.sngPixelsPerUnit);
}

float XOfCycles(const tPaperGeometry &paper, double dCycles)
{
    return Sng(paper.sngLeft + (vbmath::Log(dCycles) / kLn10 - paper.iMinDecade) * paper.sngPixelsPerDecade);
}

bool PointPixel(const tPaperGeometry &paper, float sngX, float sngY, int32_t &iX, int32_t &iY)
{
    const float y = YOfOrdinate(paper, sngY);
    const float x = Sng(paper.sngLeft + (sngX / kLn10 - paper.iMinDecade) * paper.sngPixelsPerDecade);
    if (x < paper.sngLeft || x > paper.sngRight || y < paper.sngTop || y > paper.sngBottom)
        return false;
    iX = Pixel(x);
    iY = Pixel(y);
    return true;
}

float NMarkY(const tPaperGeometry &paper, bool bN63Reported)
{
    return YOfFraction(paper, bN63Reported ? 0.63 : 0.5);
}

int32_t Pixel(double value)
{
    return vb::CLng(value);
}

} // namespace WeibullPaper
