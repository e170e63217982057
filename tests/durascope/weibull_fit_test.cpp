// The Weibull fit: result lines under every option against values worked out apart from the
// program (fixtures/expected_fits.py: the same rank regression with its sums held in single
// precision, the t table and the Fisher-matrix range), and the fit's refusals.

#include "AnalysisFixture.h"

#include "modUtils_Durascope.h"

#include <cmath>
#include <vector>

using namespace modDurascope;

namespace {

const std::vector<int32_t> kSix { 120, 190, 240, 300, 380, 470 };
const std::vector<int32_t> kTwelve { 35, 52, 60, 71, 77, 90, 96, 104, 118, 125, 141, 160 };

struct FitCase
{
    const char *name;
    const std::vector<int32_t> &cycles;
    int16_t channels;
    int16_t life;       // giOptions(0)
    int16_t fraction;   // giOptions(1)
    int16_t confidence; // giOptions(2)
    std::array<const char *, 3> lines;
};

const FitCase kFitCases[] = {
    { "Six_Unadjusted_90_N50", kSix, 10, 0, 0, 0,
      { "BETA = 1.61   (90% confidence level: +/- 6.8%)",
        "N50 = 379   (90% confidence range:  265 to 542)",
        "R-squared =  0.99" } },
    { "Six_Unadjusted_90_N63", kSix, 10, 1, 0, 0,
      { "BETA = 1.61   (90% confidence level: +/- 6.8%)",
        "N63 = 476   (90% confidence range:  333 to 680)",
        "R-squared =  0.99" } },
    { "Six_Unadjusted_95_N50", kSix, 10, 0, 0, 1,
      { "BETA = 1.61   (95% confidence level: +/- 8.8%)",
        "N50 = 379   (95% confidence range:  248 to 580)",
        "R-squared =  0.99" } },
    { "Six_Unadjusted_95_N63", kSix, 10, 1, 0, 1,
      { "BETA = 1.61   (95% confidence level: +/- 8.8%)",
        "N63 = 476   (95% confidence range:  311 to 728)",
        "R-squared =  0.99" } },
    { "Six_Mean_90_N50", kSix, 10, 0, 1, 0,
      { "BETA = 1.57   (90% confidence level: +/- 7.5%)",
        "N50 = 413   (90% confidence range:  273 to 624)",
        "R-squared =  0.99" } },
    { "Six_Mean_90_N63", kSix, 10, 1, 1, 0,
      { "BETA = 1.57   (90% confidence level: +/- 7.5%)",
        "N63 = 521   (90% confidence range:  345 to 787)",
        "R-squared =  0.99" } },
    { "Six_Mean_95_N50", kSix, 10, 0, 1, 1,
      { "BETA = 1.57   (95% confidence level: +/- 9.7%)",
        "N50 = 413   (95% confidence range:  253 to 675)",
        "R-squared =  0.99" } },
    { "Six_Mean_95_N63", kSix, 10, 1, 1, 1,
      { "BETA = 1.57   (95% confidence level: +/- 9.7%)",
        "N63 = 521   (95% confidence range:  319 to 851)",
        "R-squared =  0.99" } },
    { "Six_Median_90_N50", kSix, 10, 0, 2, 0,
      { "BETA = 1.80   (90% confidence level: +/- 10.4%)",
        "N50 = 408   (90% confidence range:  289 to 577)",
        "R-squared =  0.99" } },
    { "Six_Median_90_N63", kSix, 10, 1, 2, 0,
      { "BETA = 1.80   (90% confidence level: +/- 10.4%)",
        "N63 = 500   (90% confidence range:  354 to 708)",
        "R-squared =  0.99" } },
    { "Six_Median_95_N50", kSix, 10, 0, 2, 1,
      { "BETA = 1.80   (95% confidence level: +/- 13.5%)",
        "N50 = 408   (95% confidence range:  270 to 617)",
        "R-squared =  0.99" } },
    { "Six_Median_95_N63", kSix, 10, 1, 2, 1,
      { "BETA = 1.80   (95% confidence level: +/- 13.5%)",
        "N63 = 500   (95% confidence range:  331 to 756)",
        "R-squared =  0.99" } },
    { "Twelve_Unadjusted_90_N50", kTwelve, 20, 0, 0, 0,
      { "BETA = 1.97   (90% confidence level: +/- 5.5%)",
        "N50 = 128   (90% confidence range:  105 to 157)",
        "R-squared =  0.99" } },
    { "Twelve_Unadjusted_90_N63", kTwelve, 20, 1, 0, 0,
      { "BETA = 1.97   (90% confidence level: +/- 5.5%)",
        "N63 = 154   (90% confidence range:  125 to 188)",
        "R-squared =  0.99" } },
    { "Twelve_Unadjusted_95_N50", kTwelve, 20, 0, 0, 1,
      { "BETA = 1.97   (95% confidence level: +/- 6.6%)",
        "N50 = 128   (95% confidence range:  100 to 164)",
        "R-squared =  0.99" } },
    { "Twelve_Unadjusted_95_N63", kTwelve, 20, 1, 0, 1,
      { "BETA = 1.97   (95% confidence level: +/- 6.6%)",
        "N63 = 154   (95% confidence range:  121 to 196)",
        "R-squared =  0.99" } },
    { "Twelve_Mean_90_N50", kTwelve, 20, 0, 1, 0,
      { "BETA = 1.95   (90% confidence level: +/- 5.7%)",
        "N50 = 132   (90% confidence range:  107 to 163)",
        "R-squared =  0.99" } },
    { "Twelve_Mean_90_N63", kTwelve, 20, 1, 1, 0,
      { "BETA = 1.95   (90% confidence level: +/- 5.7%)",
        "N63 = 159   (90% confidence range:  129 to 197)",
        "R-squared =  0.99" } },
    { "Twelve_Mean_95_N50", kTwelve, 20, 0, 1, 1,
      { "BETA = 1.95   (95% confidence level: +/- 6.9%)",
        "N50 = 132   (95% confidence range:  103 to 170)",
        "R-squared =  0.99" } },
    { "Twelve_Mean_95_N63", kTwelve, 20, 1, 1, 1,
      { "BETA = 1.95   (95% confidence level: +/- 6.9%)",
        "N63 = 159   (95% confidence range:  124 to 205)",
        "R-squared =  0.99" } },
    { "Twelve_Median_90_N50", kTwelve, 20, 0, 2, 0,
      { "BETA = 2.14   (90% confidence level: +/- 7.0%)",
        "N50 = 131   (90% confidence range:  108 to 158)",
        "R-squared =  0.98" } },
    { "Twelve_Median_90_N63", kTwelve, 20, 1, 2, 0,
      { "BETA = 2.14   (90% confidence level: +/- 7.0%)",
        "N63 = 155   (90% confidence range:  128 to 188)",
        "R-squared =  0.98" } },
    { "Twelve_Median_95_N50", kTwelve, 20, 0, 2, 1,
      { "BETA = 2.14   (95% confidence level: +/- 8.6%)",
        "N50 = 131   (95% confidence range:  104 to 164)",
        "R-squared =  0.98" } },
    { "Twelve_Median_95_N63", kTwelve, 20, 1, 2, 1,
      { "BETA = 2.14   (95% confidence level: +/- 8.6%)",
        "N63 = 155   (95% confidence range:  124 to 195)",
        "R-squared =  0.98" } },
};

class WeibullFitTest : public AnalysisTest
{
protected:
    // Data set 1 as the reader leaves it: the cycles ascending with counts 1, 2, ..., n.
    void load(const std::vector<int32_t> &cycles, int16_t channels)
    {
        IncDataSetCount();
        giNumChannels[1] = channels;
        giNumEvents[1] = static_cast<int16_t>(cycles.size());
        for (std::size_t i = 0; i < cycles.size(); ++i) {
            gvFailures[1][1][i + 1] = cycles[i];
            gvFailures[1][2][i + 1] = static_cast<int32_t>(i + 1);
        }
    }
};

class FitOptionsTest : public WeibullFitTest, public ::testing::WithParamInterface<FitCase>
{
};

TEST_P(FitOptionsTest, ResultLinesMatchHandComputedValues)
{
    const FitCase &c = GetParam();
    giOptions = { c.life, c.fraction, c.confidence };
    load(c.cycles, c.channels);
    AnalyzeData(true);
    EXPECT_EQ(resultLines(), QStringList({ c.lines[0], c.lines[1], c.lines[2] }));
    EXPECT_EQ(gsBetaLine[1], c.lines[0]);
    EXPECT_EQ(gsNxLine[1], c.lines[1]);
    EXPECT_EQ(ui.status, "Analysis complete.");
    EXPECT_TRUE(messages.boxes().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(EveryOption, FitOptionsTest, ::testing::ValuesIn(kFitCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(WeibullFitTest, StoresSingleValuesAndWeibullCoordinates)
{
    giOptions = { 1, 2, 0 };
    load(kSix, 10);
    AnalyzeData(false);
    // Failure 3 of ten by the median rank: S = 1 - 2.7 / 10.4, Y = ln(-ln S), X = ln 240.
    EXPECT_FLOAT_EQ(gsngWeibullXY[1][1][3], static_cast<float>(std::log(-std::log(1 - 2.7 / 10.4))));
    EXPECT_FLOAT_EQ(gsngWeibullXY[1][2][3], static_cast<float>(std::log(240.0)));
    EXPECT_NEAR(gsngBeta[1], 1.80, 0.005);
    EXPECT_NEAR(gsngNx[1], 500, 0.5);
    EXPECT_EQ(gsNxLabel, "N63 =");
    // Without the show flag nothing reaches the results box and the lines carry no labels.
    EXPECT_TRUE(ui.resultLines().isEmpty());
    EXPECT_TRUE(gsBetaLine[1].startsWith(" 1.80   (90% confidence level: +/-"));
}

TEST_F(WeibullFitTest, SurvivalFractionsByRankFormula)
{
    load({ 10, 20, 30, 40, 50 }, 10);
    giOptions[1] = 2;
    EXPECT_FLOAT_EQ(SurvivalFraction(1), static_cast<float>(1 - 0.7 / 10.4));
    EXPECT_FLOAT_EQ(SurvivalFraction(5), static_cast<float>(1 - 4.7 / 10.4));
    giOptions[1] = 1;
    EXPECT_FLOAT_EQ(SurvivalFraction(5), static_cast<float>(1 - 5.0 / 11));
    giOptions[1] = 0;
    EXPECT_FLOAT_EQ(SurvivalFraction(5), 0.5f);
    giOptions[1] = 3;
    EXPECT_EQ(SurvivalFraction(5), 0.0f);
}

TEST_F(WeibullFitTest, StudentTTableAtItsBoundaries)
{
    IncDataSetCount();
    const struct
    {
        int16_t n;
        float t90, t95;
    } rows[] = { { 5, 1.9f, 2.45f },     { 9, 1.9f, 2.45f },    { 10, 1.75f, 2.13f },
                 { 19, 1.75f, 2.13f },   { 20, 1.71f, 2.06f },  { 29, 1.71f, 2.06f },
                 { 30, 1.684f, 2.02f },  { 59, 1.684f, 2.02f }, { 60, 1.66f, 1.99f },
                 { 119, 1.66f, 1.99f },  { 120, 1.648f, 1.96f }, { 1023, 1.648f, 1.96f } };
    for (const auto &row : rows) {
        giNumEvents[1] = row.n;
        float t = 0;
        giOptions[2] = 0;
        GetTValue(t);
        EXPECT_EQ(t, row.t90) << row.n;
        giOptions[2] = 1;
        GetTValue(t);
        EXPECT_EQ(t, row.t95) << row.n;
    }
}

TEST_F(WeibullFitTest, FailuresAtOneCycleCannotBeFitted)
{
    load({ 40, 40, 40, 40, 40 }, 10);
    AnalyzeData(true);
    ASSERT_EQ(messages.texts().size(), 1);
    EXPECT_EQ(messages.texts()[0],
              "The specified data file has been scanned in conjunction with the\r"
              "the specified list of channels to be analyzed and no failures\r"
              "corresponding to the specified occurrence level have been found.\r"
              "A Durascope analysis cannot be performed without data to operate on\r\r"
              "Check the specifications and the contents of files used.");
    EXPECT_EQ(gsngNx[1], 0.0f);
    EXPECT_TRUE(gsBetaLine[1].isEmpty());
}

TEST_F(WeibullFitTest, FailureAtCycleOneAfterTheOffsetIsErrorCodeTwo)
{
    load({ 1, 40, 50, 60, 70 }, 10);
    gbDataCycleAnalysis = true;
    AnalyzeData(true);
    EXPECT_EQ(messages.texts(), QStringList { "Channels with first data cycle events cannot be analyzed." });
    EXPECT_EQ(ui.status, "Analysis did not complete successfully.");
    EXPECT_EQ(gsngNx[1], 0.0f);

    messages.clear();
    gbDataCycleAnalysis = false;
    AnalyzeData(true);
    EXPECT_EQ(messages.texts(), QStringList { "Channels with first temperature or mechanical cycle  "
                                              "events cannot be analyzed." });
}

TEST_F(WeibullFitTest, FailureAtCycleZeroIsAnErrorOfTheFit)
{
    load({ 0, 40, 50, 60, 70 }, 10);
    AnalyzeData(true);
    ASSERT_EQ(messages.boxes().size(), 1);
    EXPECT_EQ(messages.boxes()[0].text,
              "Error in modDurascope.AnalyzeData - Error #5  Invalid procedure call or argument\r");
    EXPECT_EQ(gsngNx[1], 0.0f);
}

TEST_F(WeibullFitTest, AllChannelsFailedCountsTheDroppedOneAsSuspended)
{
    // The reader keeps five of six failures; the sixth channel is suspended at 1.1 x 38 = 42.
    giOptions = { 0, 0, 0 };
    load({ 12, 19, 24, 30, 38 }, 6);
    AnalyzeData(true);
    EXPECT_EQ(resultLines(), QStringList({ "BETA = 2.00   (90% confidence level: +/- 5.7%)",
                                           "N50 = 24   (90% confidence range:  17 to 34)",
                                           "R-squared =  1.00" }));
}

TEST_F(WeibullFitTest, RangeThatCannotBeComputedCutsTheLineBeforeItsParenthesis)
{
    // Counts close together past a million: the information matrix at the fitted line is not
    // definite, so the variance comes out negative.
    load({ 998000, 1003500, 1020000, 1061000, 1099900, 1140200 }, 10);
    AnalyzeData(true);
    EXPECT_EQ(resultLines(), QStringList({ "BETA = 13.57   (90% confidence level: +/- 42.5%)",
                                           "N50 = 1101541   ", "R-squared =  0.83" }));

    // An N value of 0 fails the range too.
    gsNxLine[1] = " 1523   (90% confidence range: ";
    gsngNx[1] = 0.0f;
    giOptions[0] = 1;
    CalcNxRange();
    EXPECT_EQ(gsNxLine[1], " 1523   ");
}

TEST_F(WeibullFitTest, LifeConversionsUseLnTwoToEightDecimals)
{
    EXPECT_DOUBLE_EQ(N63ToN50(1000, 2.0f), 1000 * std::pow(0.69314718, 0.5));
    EXPECT_DOUBLE_EQ(N50ToN63(1000, 2.0f), 1000 / std::pow(0.69314718, 0.5));
    IncDataSetCount();
    gsngBeta[1] = 2.0f;
    giOptions[0] = 1;
    EXPECT_FLOAT_EQ(CalcNx(-10.0f), static_cast<float>(std::exp(5.0)));
    giOptions[0] = 0;
    EXPECT_FLOAT_EQ(CalcNx(-10.0f), static_cast<float>(std::exp((10 - 0.366513) / 2)));
}

TEST(ConvertDecimal, FixedDecimalsInTheSignColumn)
{
    const struct
    {
        double value;
        int16_t decimals;
        const char *text;
    } cases[] = {
        { 2.5, 2, " 2.50" },       { 0.05, 2, " 0.05" },     { -1.2345, 4, "-1.2345" },
        { 1523.4, 0, " 1523" },    { 0.4, 0, " 0" },         { -0.001, 2, "-0.00" },
        { 2.125, 2, " 2.12" },     { 2.135, 2, " 2.13" },    { 0.5, 0, " 0" },
        { 1.5, 0, " 2" },          { 17.25, 1, " 17.2" },    { 0.00012, 5, " 0.00012" },
        { 3000000, 3, "3000000" }, { -3000000, 3, "-3000000" },
    };
    for (const auto &c : cases)
        EXPECT_EQ(modUtils::ConvertDecimal(c.value, c.decimals), c.text) << c.value;
    // A Single is scaled on its binary value: 0.0875 held as a Single lies below the half.
    EXPECT_EQ(modUtils::ConvertDecimal(0.0875f, 3), " 0.087");
    EXPECT_EQ(modUtils::ConvertDecimal(3000000.0f, 3), "3000000");
}

} // namespace
