#include "modDurascope.h"

#include "VbMath.h"
#include "modUtils_Durascope.h"

#include "modUtils.h"
#include "vb.h"

namespace modDurascope {

using vbmath::Sng;

namespace {

const QChar kCR(u'\r');

// The "(90%" or "(95%" part of the result lines, with its confidence words.
QString confidenceText()
{
    return QLatin1String(giOptions[2] == 0 ? "   (90%" : "   (95%")
        + QLatin1String(" confidence level: +/-");
}

// The fit's steps; throws the run-time errors that its handler reports.
void fit(bool bShow)
{
    const int16_t d = giCurrentDataSet;
    const int16_t n = giNumEvents[d];
    const int16_t channels = giNumChannels[d];
    auto &Y = gsngWeibullXY[d][1];
    auto &X = gsngWeibullXY[d][2];
    const auto &t = gvFailures[d][1];

    float sx = 0.0f, sxx = 0.0f, sxy = 0.0f, sy = 0.0f;
    if (gbDebugMode) {
        modUtils::DebugPrint(QLatin1String("Analysis of group data size of ") + vb::Str(channels)
                             + QLatin1String(" channels."));
        modUtils::DebugPrint(QLatin1String("The survival fractions & cycle #s for the ")
                             + vb::Str(n) + QLatin1String(" events are:"));
    }
    for (int16_t i = 1; i <= n; ++i) {
        const float s = SurvivalFraction(i);
        Y[i] = Sng(vbmath::Log(-vbmath::Log(s)));
        X[i] = Sng(vbmath::Log(t[i]));
        if (gbDebugMode)
            modUtils::DebugPrint(vb::StrSingle(s) + QLatin1String("  ") + vb::Str(t[i]));
        if (X[i] == 0.0f) {
            DisplayError(2, 0, 0);
            return;
        }
        sx = Sng(double(sx) + X[i]);
        sxx = Sng(double(sxx) + double(X[i]) * X[i]);
        sxy = Sng(double(sxy) + double(X[i]) * Y[i]);
        sy = Sng(double(sy) + Y[i]);
    }

    // n Sxx - Sx^2 is n times the spread of the abscissae: zero exactly when every failure lies
    // at one cycle. The single-precision sums leave a rounding residue there, which must not be
    // taken for a slope.
    bool oneCycle = n >= 1;
    for (int16_t i = 2; i <= n && oneCycle; ++i)
        oneCycle = X[i] == X[1];
    const float det = oneCycle ? 0.0f : Sng(double(n) * sxx - double(sx) * sx);
    if (det == 0.0f) {
        modUtils::ShowError(
            1, QStringLiteral("modDurascope.AnalyzeData"),
            QLatin1String("The specified data file has been scanned in conjunction with the") + kCR
                + QLatin1String("the specified list of channels to be analyzed and no failures") + kCR
                + QLatin1String("corresponding to the specified occurrence level have been found.") + kCR
                + QLatin1String("A Durascope analysis cannot be performed without data to operate on")
                + kCR + kCR + QLatin1String("Check the specifications and the contents of files used."));
        return;
    }

    const float xbar = Sng(vbmath::Div(sx, n));
    const float ybar = Sng(vbmath::Div(sy, n));
    const float beta = Sng(vbmath::Div(double(n) * sxy - double(sy) * sx, det));
    gsngBeta[d] = beta;
    const float a = Sng(double(ybar) - double(beta) * xbar);
    gsngNx[d] = CalcNx(a);

    float ssTot = 0.0f, ssRes = 0.0f;
    for (int16_t i = 1; i <= n; ++i) {
        const double dev = double(Y[i]) - ybar;
        ssTot = Sng(ssTot + dev * dev);
        const double res = double(Y[i]) - a - double(beta) * X[i];
        ssRes = Sng(ssRes + res * res);
    }
    const float rSquared = Sng(vbmath::Div(double(ssTot) - ssRes, ssTot));
    gsngRSquared[d] = rSquared;

    float sumRes = 0.0f, sumX = 0.0f;
    for (int16_t i = 1; i <= n; ++i) {
        const double res = double(Y[i]) - (double(beta) * X[i] + a);
        sumRes = Sng(sumRes + res * res);
        const double dx = double(X[i]) - xbar;
        sumX = Sng(sumX + dx * dx);
    }
    const float s2 = Sng(vbmath::Div(sumRes, n - 2));
    const float v = Sng(vbmath::Div(sumX, n - 1));
    if (v == 0.0f)
        return;

    const float se = Sng(vbmath::Pow(vbmath::Div(s2, double(n - 1) * v), 0.5));
    float tValue = 0.0f;
    GetTValue(tValue);
    const float ci = Sng(vbmath::Div(double(tValue) * se, beta) * 100.0);

    if (gbDebugMode) {
        modUtils::DebugPrint(QStringLiteral("Durascope slope (beta), Nx are:"));
        modUtils::DebugPrint(vb::StrSingle(beta) + QLatin1String("  ") + vb::StrSingle(gsngNx[d]));
    }

    const QString s = confidenceText();
    gsBetaLine[d] = modUtils::ConvertDecimal(beta, 2) + s + modUtils::ConvertDecimal(ci, 1)
        + QLatin1String("%)");
    gsNxLine[d] = modUtils::ConvertDecimal(gsngNx[d], 0) + s.left(18) + QLatin1String(" range: ");
    gsRSquaredLine[d] = QLatin1String("R-squared = ") + modUtils::ConvertDecimal(rSquared, 2);
    gsNxLabel = QLatin1String(giOptions[0] == 0 ? "N50 =" : "N63 =");

    CalcNxRange();
    if (bShow)
        DisplayData(0);
}

// The Fisher-matrix range of N63 (or of N50 through N63), bounds as whole numbers.
void nxRange(int32_t &lngLower, int32_t &lngUpper)
{
    const int16_t d = giCurrentDataSet;
    const int16_t n = giNumEvents[d];
    const int16_t channels = giNumChannels[d];
    const auto &t = gvFailures[d][1];
    const double last = n >= 1 ? t[n] : 0.0;
    const double u = last > 0 ? vb::CLng(1.1 * last) : 0.0;

    const float sngBeta = gsngBeta[d];
    const double beta = sngBeta;
    double eta = gsngNx[d];
    if (giOptions[0] == 0)
        eta = N50ToN63(vb::CLng(gsngNx[d]), sngBeta);

    const double q = vbmath::Div(beta, eta * eta);
    double a = 0.0, b = 0.0, c = 0.0;
    for (int j = 1; j <= channels; ++j) {
        const bool failed = j <= n;
        const double time = failed ? t[j] : u;
        const double ratio = vbmath::Div(time, eta);
        const double p = vbmath::Pow(ratio, beta);
        const double l = vbmath::Log(ratio);
        a = a - (beta + 1.0) * q * p;
        b = b - l * l * p;
        c = c + vbmath::Div((1.0 + beta * l) * p, eta);
        if (failed) {
            a = a + q;
            b = b - vbmath::Div(1.0, beta * beta);
            c = c - vbmath::Div(1.0, eta);
        }
    }
    const double z = giOptions[2] == 0 ? 1.645 : 1.96;
    const double det = vbmath::Checked(a * b - c * c);
    const double variance = vbmath::Div(-b, det);
    const double w = vbmath::Exp(vbmath::Div(z * vbmath::Sqr(variance), eta));
    lngLower = vb::CLng(vbmath::Div(eta, w));
    lngUpper = vb::CLng(vbmath::Checked(eta * w));
    if (giOptions[0] == 0) {
        lngUpper = vb::CLng(N63ToN50(lngUpper, sngBeta));
        lngLower = vb::CLng(N63ToN50(lngLower, sngBeta));
    }
}

} // namespace

// Fits the Weibull line to the current data set's failures and makes its result lines.
void AnalyzeData(bool bShow)
{
    try {
        fit(bShow);
    } catch (const std::exception &e) {
        vb::SetErrFrom(e);
        modUtils::ShowError(0, QStringLiteral("modDurascope.AnalyzeData"), QString());
    }
}

// The survival fraction of failure i of the current data set by the chosen rank formula.
float SurvivalFraction(int16_t i)
{
    const int16_t d = giCurrentDataSet;
    const double c = gvFailures[d][2][i];
    const double channels = giNumChannels[d];
    switch (giOptions[1]) {
    case 0: return Sng(1.0 - vbmath::Div(c, channels));
    case 1: return Sng(1.0 - vbmath::Div(c, channels + 1.0));
    case 2: return Sng(1.0 - vbmath::Div(c - 0.3, channels + 0.4));
    default: return 0.0f;
    }
}

// The two-sided Student t value for the current data set's failure count and the level.
void GetTValue(float &sngT)
{
    const int16_t n = giNumEvents[giCurrentDataSet];
    const bool ninety = giOptions[2] == 0;
    if (n < 10)
        sngT = ninety ? 1.9f : 2.45f;
    else if (n < 20)
        sngT = ninety ? 1.75f : 2.13f;
    else if (n < 30)
        sngT = ninety ? 1.71f : 2.06f;
    else if (n < 60)
        sngT = ninety ? 1.684f : 2.02f;
    else if (n < 120)
        sngT = ninety ? 1.66f : 1.99f;
    else
        sngT = ninety ? 1.648f : 1.96f;
}

// N63 or N50 of the fitted line with the intercept a and the current data set's beta.
float CalcNx(float sngIntercept)
{
    const double beta = gsngBeta[giCurrentDataSet];
    if (giOptions[0] == 1)
        return Sng(vbmath::Exp(vbmath::Div(-double(sngIntercept), beta)));
    return Sng(vbmath::Exp(vbmath::Div(-double(sngIntercept) - 0.366513, beta)));
}

// The median life of a characteristic life v: v ln2^(1/beta).
double N63ToN50(int32_t lngValue, float sngBeta)
{
    return vbmath::Checked(lngValue * vbmath::Pow(0.69314718, vbmath::Div(1.0, sngBeta)));
}

// The characteristic life of a median life v: v / ln2^(1/beta).
double N50ToN63(int32_t lngValue, float sngBeta)
{
    return vbmath::Div(lngValue, vbmath::Pow(0.69314718, vbmath::Div(1.0, sngBeta)));
}

// Completes the N line with its confidence range; a range that cannot be computed cuts the line
// before its "(".
void CalcNxRange()
{
    const int16_t d = giCurrentDataSet;
    try {
        int32_t lower = 0, upper = 0;
        nxRange(lower, upper);
        gsNxLine[d] += vb::Str(lower) + QLatin1String(" to") + vb::Str(upper) + QLatin1Char(')');
    } catch (const std::exception &) {
        const qsizetype open = gsNxLine[d].indexOf(QLatin1Char('('));
        if (open >= 0)
            gsNxLine[d].truncate(open);
    }
}

} // namespace modDurascope
