#pragma once

// Durascope's part of the chart engine: the Weibull probability paper (header, logarithmic cycle
// axis with its sub-decade lines, one legend series per data set, the percent scale drawn on the
// canvas, the legend's corner), the data points with their fitted lines, and Durascope's own
// table of chart titles. The paper's geometry is kept here between the set-up and the paints.

#include "WeibullPaper.h"

#include <QString>

#include <array>
#include <cstdint>

class ChartControl;

namespace chart {
class ChartCanvas;
}

namespace modTGraph {

// The paper geometry of the last set-up and label pass.
extern WeibullPaper::tPaperGeometry mPaper;
extern float msngTickLength;
extern std::array<float, 6> msngLineStartCycles;
extern std::array<float, 6> msngLineEndCycles;

// Header, x axis and the data sets' series.
void SetupWeibullPlot(ChartControl &oChart, int16_t iNumSets, const std::array<float, 6> &sngBeta,
    const std::array<float, 6> &sngNx, const std::array<QString, 6> &sDataSetID, QString &sTitle,
    bool bLargeWindow, const QString &sNxLabel);
// The x range from the data sets' fitted lines, and the x axis.
void SetWeibullAxes(ChartControl &oChart, int16_t iNumSets, const std::array<float, 6> &sngBeta,
    const std::array<float, 6> &sngNx);
// The lines at 2, 4, 6 and 8 times each power of ten, as extra vertical axes.
void AddLogGridLines(ChartControl &oChart);
// The paper's pixels from the chart's current axis positions.
void CalcWeibullYScale(ChartControl &oChart);
float Log10(float value);
// The percent scale, drawn on the canvas of a paint.
void DrawWeibullPercentLabels(ChartControl &oChart, chart::ChartCanvas &canvas, bool bLargeWindow);
void DrawWeibullPercentGrid(ChartControl &oChart, chart::ChartCanvas &canvas, bool bLargeWindow);
// Puts the legend into a corner of the plot: 0 top left, 1 bottom left, 2 top right, 3 bottom
// right.
void PositionLegend(ChartControl &oChart, int32_t lCorner);
// The points, fitted lines and N marks of data sets 1 to iNumSets; sWarning names the last data
// set without a visible point, or the error that ended the drawing.
void DrawWeibullDataPoints(ChartControl &oChart, chart::ChartCanvas &canvas,
    const std::array<std::array<std::array<float, 1025>, 3>, 6> &sngXY,
    const std::array<int16_t, 6> &iNumEvents, const std::array<float, 6> &sngNx, int16_t iNumSets,
    bool bLargeWindow, QString &sWarning);
// Durascope's table of titles: the engine's, with the Weibull plot's own header and axes.
void DurascopeGraphTitles(int32_t lGraphType, QString &sTitle, QString &sXTitle, QString &sYTitle);
// The legend title of a data set.
QString WeibullSeriesTitle(const QString &sID, float sngBeta, const QString &sNxLabel, float sngNx);

} // namespace modTGraph

namespace modDurascope {

// The paper and series of the current analysis; gbPlotReady is True once it is complete.
void DrawWeibullPlot(ChartControl &oChart, bool bLargeWindow);
// The points of every data set; returns the warning text for the window's label.
void DrawPlotPoints(
    ChartControl &oChart, chart::ChartCanvas &canvas, bool bLargeWindow, QString &sWarning);

} // namespace modDurascope
