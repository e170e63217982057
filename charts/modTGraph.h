#pragma once

// The chart engine both programs draw every chart with: the drawing context, the chart's
// set-up for a plot type, its titles, series, axis scaling, annotation tools, printing through
// a picture file and its export. Plot types: 0 none, 1 temperature cycle plot, 2 and 3
// first-event histograms of rising and falling temperatures, 4 Weibull probability plot.

#include <QString>

#include <cstdint>
#include <functional>

class ChartControl;
class QPrinter;

namespace modTGraph {

// The drawing context, shared by every chart of the program; the last InitGraph wrote it.
extern bool mbPrinting;
extern bool mbLargeWindow;
extern bool mbClearTools;
extern QString msGraphTitle;
extern QString msXTitle;
extern QString msYTitle;
extern int32_t mlColorScheme;
extern int32_t mlGraphType;

// The table of default header, horizontal and vertical axis titles by plot type. Each program
// installs its own (Durascope's differs for the Weibull plot); without one the engine's table
// serves, with the cycle kind of the loaded test.
using GraphTitleTable =
    std::function<void(int32_t lGraphType, QString &sTitle, QString &sXTitle, QString &sYTitle)>;
void InstallGraphTitles(GraphTitleTable table);
// The engine's own table for a plot type, the test's cycle kind (0 data or drop cycles,
// 1 temperature cycles, 2 mechanical cycles) and whether the test is a drop test.
void EngineGraphTitles(int32_t lGraphType, int32_t lCycleKind, bool bDropTest, QString &sTitle,
                       QString &sXTitle, QString &sYTitle);
// Today's date as the chart headers show it: "Mar. 11, 2022".
QString HeaderDate();

// Stores the drawing context, sets the chart up for the plot type and writes its titles.
void InitGraph(ChartControl &oChart, int32_t lGraphType, const QString &sTitle,
               int32_t lColorScheme, bool bLargeWindow, bool vClearTools = true);
// Resets and styles the chart from the drawing context.
void SetupChart(ChartControl &oChart);
// Writes the header and axis titles of the current plot type.
void SetGraphTitles(ChartControl &oChart);
// The default header and axis titles of the current plot type, from the installed table.
void GetGraphTitles(QString &sTitle, QString &sXTitle, QString &sYTitle);

// Adds a series as the chart's last: kind 0 line, 1 bar, 4 point; pointer style in the
// control's numbering (0 rectangle ... 8 small dot); listed in the legend when titled.
void AddSeries(ChartControl &oChart, int32_t lSeriesKind, int32_t lPointerStyle, int32_t lColor,
               const QString &sTitle, bool bPointerVisible, int32_t lPenStyle);
// A number with a fixed count of decimals, a blank where a minus sign would stand. A negative
// count throws error 5.
QString FormatNumber(double vValue, int16_t iDecimals);
// The colour of a series, annotation or marker line for a colour index under the current
// scheme: black throughout when printing in monochrome, legible substitutes on white.
int32_t SeriesColor(int32_t lColorIndex);

// Rounds a data range to an axis range: a nice minimum and maximum, the increment between
// labels and the minor ticks between two labels. bExact keeps the range without margins.
void NiceScale(float &sngMax, float &sngMin, float &sngIncrement, int16_t &iMinorTicks,
               bool bExact);
// Scales both horizontal axes (margins by bExact) and both vertical axes (always margins).
void SetAxes(ChartControl &oChart, float sngXMin, float sngXMax, float sngYMin, float sngYMax,
             bool bExact);
// A line of text at a chart pixel, in Courier New; bClearTools removes earlier tools first.
void AddTextAnnotation(ChartControl &oChart, const QString &sText, float sngLeft, float sngTop,
                       int32_t lColor, bool bClearTools, bool bFontFlag);
// A marker line across the plot at a value of an axis (the control's axis index, 3 the
// bottom axis); bClearTools removes earlier tools first.
void AddColorLine(ChartControl &oChart, int32_t lAxis, float sngValue, int32_t lColor,
                  bool bClearTools);

// Printing mode: every set-up made while it is on is a printing set-up.
void SetPrintMode(bool bPrinting);
// Writes the chart as a picture file under sEmfFile, or, when that fails, under the base name
// with 0 to 9 before ".emf"; sEmfFile returns the name last tried. True when a write succeeded.
bool ExportMetafile(ChartControl &oChart, QString &sEmfFile);
// Plays the picture file onto a landscape page of the printer, stretched to the page less 600
// twips right and below, ends the document and deletes the file. True when the picture played;
// a file that is no picture prints a blank page.
bool PrintMetafile(QPrinter &printer, const QString &sEmfFile);
// The rectangle the picture fills on a page of that size (twips) and resolution.
void MetafilePrintRect(double dPageWidthTwips, double dPageHeightTwips, double dTwipsPerPixelX,
                       double dTwipsPerPixelY, int32_t &lRight, int32_t &lBottom);

} // namespace modTGraph
