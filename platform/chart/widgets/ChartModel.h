#pragma once

// The model of one chart: panel, header, legend, back wall, the four standard axes and any
// custom axes, the series and the tools. Layout and painting both read it; the layout pass
// writes only the pixel geometry (plot rectangle, axis positions, legend bounds) back into it.

#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <vector>

class QColor;
class QFont;

namespace chart {

// A colour number: 24-bit RGB with red in the lowest byte (0x00BBGGRR).
using ColorNumber = uint32_t;
// "No colour", for the gradient's middle colour and for points that take the series colour.
constexpr ColorNumber kNoColor = 0xFFFFFFFFu;

QColor ToQColor(ColorNumber color);
ColorNumber FromQColor(const QColor &color);

enum class PenStyle { Solid = 0, Dash = 1, Dot = 2, DashDot = 3, DashDotDot = 4, Clear = 5 };

struct Pen
{
    ColorNumber color = 0;
    int width = 1;
    PenStyle style = PenStyle::Solid;
    bool visible = true;
};

// A font by name; the size is in points, drawn at 96 points to 72 pixels on every device, so a
// chart measures the same on the screen, in an image and in a picture file.
struct Font
{
    QString name = QStringLiteral("Arial");
    double size = 8;
    ColorNumber color = 0;
    bool bold = false;
    bool italic = false;
};
QFont ToQFont(const Font &font);

struct Gradient
{
    enum class Direction { TopBottom, BottomTop, LeftRight, RightLeft };
    bool visible = false;
    ColorNumber startColor = 0xFFFFFF;
    ColorNumber middleColor = kNoColor;
    ColorNumber endColor = 0xFFFFFF;
    Direction direction = Direction::TopBottom;
};

// The whole chart's background, and the margins (percent of the chart's size) around the rest.
struct Panel
{
    ColorNumber color = 0xFFFFFF;
    Gradient gradient;
    double marginLeft = 3, marginTop = 3, marginRight = 3, marginBottom = 3;
};

struct Header
{
    bool visible = true;
    QStringList text;
    Font font { QStringLiteral("Arial"), 10, 0, false, false };
};

// The legend at an explicit position (its top left corner in chart pixels), one line per
// series that is listed, never shrinking the plot.
struct Legend
{
    bool visible = true;
    int left = 0;
    int top = 0;
    bool frameVisible = true;
    bool roundFrame = true;
    Pen frame;
    ColorNumber color = 0xFFFFFF; // background
    bool transparent = false;
    Font font;
    bool fontSeriesColor = false; // item texts in their series' colours
    int horizMargin = 0;          // extra pixels left and right of the items
    int vertMargin = 0;           // extra pixels above and below the items
    QRect bounds;                 // written by the layout
};

struct Wall
{
    bool visible = true;
    bool transparent = false;
    ColorNumber color = 0xFFFFFF;
    Pen pen;
};

struct AxisTitle
{
    QString text;
    Font font;
    int angle = 0; // 90 turns it to read upwards
};

class Axis
{
public:
    enum class Kind { Left, Top, Right, Bottom, Custom };

    Kind kind = Kind::Custom;
    bool horizontal = false;
    bool visible = true;
    bool logarithmic = false;
    bool automaticMinimum = true;
    bool automaticMaximum = true;
    double minimum = 0;
    double maximum = 0;
    double increment = 0; // between labels; 0 lets the layout choose
    int minorTickCount = 3;

    Pen axisPen;
    Pen ticks;
    int tickLength = 4;
    Pen innerTicks { 0, 1, PenStyle::Solid, false };
    int innerTickLength = 4;
    Pen minorTicks;
    int minorTickLength = 2;
    Pen grid { 0x808080, 1, PenStyle::Dot, true };
    Pen minorGrid { 0xC0C0C0, 1, PenStyle::Dot, false };

    bool labelsVisible = true;
    Font labelsFont;
    QString labelsFormat = QStringLiteral("#,##0.###");
    int labelsSize = 0; // pixels kept for the labels (width or height); 0 measures them

    AxisTitle title;

    // Custom axes: which side, and where across the plot (percent of its width or height,
    // from the left or the bottom), and the part of the plot's length it spans.
    bool otherSide = false;
    double positionPercent = 0;
    double startPercent = 0;
    double endPercent = 100;

    // Written by the layout: the pixel of the axis line across the plot, and the pixels of
    // its two ends along it (start the smaller coordinate).
    int position = 0;
    int startPos = 0;
    int endPos = 0;

    // Fixes the range; the axis is no longer scaled automatically.
    void setMinMax(double min, double max);
    void setMinimum(double min);
    void setMaximum(double max);
    // The pixel of a value along the axis from the last layout; a value outside the range
    // lies outside the axis. A range of zero length puts every value at the axis's start.
    double calcPos(double value) const;
    int calcPosValue(double value) const;
    // The value at a pixel along the axis.
    double calcValue(double pixel) const;
    // The labelled values within the range and their texts.
    struct Label
    {
        double value;
        QString text;
    };
    std::vector<Label> labels() const;
    // The values of the minor ticks within the range.
    std::vector<double> minorValues() const;

    // Pixels beside the axis line taken by the ticks, the labels (with their gap) and the
    // title (with its gap): heights for a horizontal axis, widths for a vertical one.
    int tickRoom() const;
    int labelRoom() const;
    int titleRoom() const;

private:
    friend class Chart;
    double m_autoIncrement = 0; // the increment the layout chose when `increment` is 0
    double effectiveIncrement() const { return increment > 0 ? increment : m_autoIncrement; }
};

enum class SeriesKind { Line = 0, Bar = 1, Point = 4 };

enum class PointerStyle {
    Rectangle = 0,
    Circle = 1,
    Triangle = 2,
    DownTriangle = 3,
    Cross = 4,
    DiagCross = 5,
    Star = 6,
    Diamond = 7,
    SmallDot = 8
};

struct Pointer
{
    bool visible = true;
    PointerStyle style = PointerStyle::Rectangle;
    int horizSize = 4; // half-width in pixels
    int vertSize = 4;  // half-height
    Pen pen;           // outline
};

struct SeriesPoint
{
    double x = 0;
    double y = 0;
    QString label;
    ColorNumber color = kNoColor; // kNoColor: the series colour
};

struct Series
{
    enum class HorizAxis { Bottom, Top, Both };
    enum class VertAxis { Left, Right, Both };

    SeriesKind kind = SeriesKind::Point;
    ColorNumber color = 0;
    QString title;
    bool showInLegend = true;
    HorizAxis horizAxis = HorizAxis::Bottom;
    VertAxis vertAxis = VertAxis::Left;
    int customVertAxis = -1; // index of a custom axis that gives the y scale, or -1

    Pointer pointer;
    Pen linePen;                        // line series
    ColorNumber lineBrushColor = kNoColor;
    Pen barPen;                         // bar series: outline
    ColorNumber barBrushColor = 0;      // bar fill
    bool barBrushSolid = true;
    int barWidthPercent = 70;           // of the room between neighbouring bars
    bool marksVisible = false;          // value labels above the bars

    std::vector<SeriesPoint> points;

    void addXY(double x, double y, const QString &label = QString(), ColorNumber color = kNoColor);
    void clear() { points.clear(); }
};

struct ColorLineTool
{
    int axis = 3; // standard axis index: 0 left, 1 top, 2 right, 3 bottom
    double value = 0;
    Pen pen;
    bool allowDrag = false;
    bool drawBehind = false;
};

struct AnnotationTool
{
    QString text;
    Font font;
    int left = 0;
    int top = 0;
    ColorNumber boxColor = 0xFFFFFF;
    bool boxTransparent = true; // text only; otherwise a filled, framed box behind it
};

struct Tool
{
    // The tool class numbers of the charting control the programs were written for.
    enum class Kind { ColorLine = 6, Annotation = 10 };
    Kind kind = Kind::Annotation;
    ColorLineTool colorLine;
    AnnotationTool annotation;
};

// The number forms of axis labels: value and format pattern to text. The program installs its
// own; without one the labels are plain numbers.
using LabelFormatter = std::function<QString(double value, const QString &format)>;
void SetLabelFormatter(LabelFormatter formatter);
QString FormatLabel(double value, const QString &format);

class Chart
{
public:
    Chart();

    Panel panel;
    Header header;
    Legend legend;
    Wall backWall;
    Axis leftAxis;
    Axis topAxis;
    Axis rightAxis;
    Axis bottomAxis;
    std::vector<Axis> customAxes;
    std::vector<Series> series;
    std::vector<Tool> tools;
    bool axesVisible = true; // false hides every axis with its grid, whatever each one says
    bool axisBehind = true;  // axes beneath the series; false draws them over the series
    bool clipPoints = true; // series clipped to the plot rectangle

    // A standard axis by the control's index: 0 left, 1 top, 2 right, 3 bottom. Any other
    // index throws std::out_of_range.
    Axis &axis(int index);
    const Axis &axis(int index) const;
    Axis &addCustomAxis(bool horizontal);

    Series &addSeries(SeriesKind kind);
    Tool &addTool(Tool::Kind kind);

    // The axes a series is drawn against.
    const Axis &horizAxisOf(const Series &s) const;
    const Axis &vertAxisOf(const Series &s) const;

    // Lays the chart out at a size: automatic axis ranges, the plot rectangle, every axis's
    // pixels and the legend's bounds. Painting does this first; an owner may call it alone.
    //   - The panel's margins cut round(size x percent / 100) pixels off each side, so the
    //     inner box runs from the left margin to width - 1 - the right margin (and likewise
    //     from top to bottom); the header's lines and 4 pixels come off its top.
    //   - Each shown standard axis then takes its room from its side: its tick length (when
    //     the ticks show), its label room (labelsSize, else the label font's height or the
    //     widest label, and 2 pixels) and its title room (the title font's height and 2).
    //     A shown custom vertical axis at 0 percent takes room on the left as the left axis
    //     does; the larger room counts.
    //   - What is left is the plot rectangle: the left and right axes stand on its left and
    //     right edges, the top and bottom axes on its top and bottom edges, and a custom
    //     vertical axis at p percent at left + round(p x (right - left) / 100).
    //   - A value's pixel is start + f x (end - start) along a horizontal axis and
    //     end - f x (end - start) along a vertical one, f being the value's linear fraction
    //     of the range, or the fraction of its log10 on a logarithmic axis.
    //   - The legend's bounds start at its left and top; 3 pixels and its margins pad the
    //     lines of its font's height, each a symbol as wide as that height plus 4, a 4-pixel
    //     gap and the series' title.
    void layout(QSize size);
    QSize layoutSize() const { return m_size; }
    QRect plotRect() const { return m_plot; }
    int headerTop() const { return m_headerTop; }

    // The legend's lines: the series listed in it.
    std::vector<int> legendSeries() const;

private:
    void autoRange(Axis &axis, bool horizontal) const;
    QSize m_size;
    QRect m_plot;
    int m_headerTop = 0;
};

} // namespace chart
