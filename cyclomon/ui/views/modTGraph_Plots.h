#pragma once

// Cyclomon's two plots on the chart engine: the temperature cycle plot and the first-event
// versus temperature histogram. Each draws into a chart already set up for its plot type.

#include "VbArray.h"

#include <QString>

#include <cstdint>
#include <vector>

class ChartControl;

namespace modTGraph {

// Plots the temperature history (element 0 the sample interval in seconds, 1..600 newest
// first) as crosses over the minutes since each sample; fewer than 10 samples draw nothing.
void PlotTemperatureCycles(ChartControl &oChart, const VbArray<float> &asngData);

// Plots the first-event temperatures of one list as bars per temperature bin, with the mean
// and mean +/- one deviation marked and a block of statistics naming the data; fewer than two
// values draw nothing.
void PlotHistogram(ChartControl &oChart, const VbArray<float> &asngList, const QString &sDataName);

// The binning and statistics of a histogram, apart from the chart. Counts are 32-bit: a test of
// 1024 channels fills one bin past 32767 with ease.
struct HistogramBins
{
    int32_t n = 0;        // values in the list
    float minT = 0;       // temperature axis, as the scale rounding left it
    float maxT = 0;
    float inc = 0;        // labelled increment
    int16_t minor = 0;    // minor ticks between labels
    float w = 0;          // bin width
    int32_t nb = 0;       // last bin; bins are 0..nb, bin j at minT + j * w
    std::vector<int32_t> counts;
    int32_t maxCount = 0;
    float sum = 0;
    float sumSq = 0;
    float mean = 0;
    float variance = 0;
    float sd = 0;
};
// Fills the bins of a list; False when the list has fewer than two values (nothing computed).
bool HistogramCounts(const VbArray<float> &asngList, HistogramBins &bins);
// The bin a temperature falls in: a temperature on a bar's position is counted in that bar.
int32_t HistogramBin(float T, float minT, float w, int32_t nb);
// The decimals a statistic is shown with: 0 from 100, 1 from 10, 2 from 1, 3 from 0.1, else 4;
// 1 for zero and below.
int16_t StatDecimals(double v);

} // namespace modTGraph
