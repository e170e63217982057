#include "ChartModel.h"

#include <QColor>
#include <QFont>
#include <QFontMetrics>

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace chart {

namespace {

constexpr int kLabelGap = 2; // between ticks and labels, and labels and title
constexpr int kHeaderGap = 4;
constexpr int kLegendPad = 3;
constexpr int kMaxLabels = 2000; // more labels than this and the layout picks its own step

LabelFormatter &formatter()
{
    static LabelFormatter f;
    return f;
}

int roundPixel(double v)
{
    return static_cast<int>(std::lround(v));
}

// The first of 1, 2 and 5 times a power of ten that is at least `raw`.
double niceStepAtLeast(double raw)
{
    if (!(raw > 0) || !std::isfinite(raw))
        return 1;
    const double p = std::pow(10.0, std::floor(std::log10(raw)));
    for (double m : { 1.0, 2.0, 5.0, 10.0 })
        if (m * p >= raw * (1 - 1e-12))
            return m * p;
    return 10 * p;
}

// The layout's own increment for a linear axis of that length in pixels.
void chooseIncrement(Axis &a, int length, bool horizontal, double &autoIncrement)
{
    autoIncrement = 0;
    if (a.logarithmic || a.increment > 0)
        return;
    const double range = a.maximum - a.minimum;
    if (!(range > 0) || length <= 0)
        return;
    const QFontMetrics fm(ToQFont(a.labelsFont));
    int spacing = fm.height() + 4;
    if (horizontal) {
        const int wMin = fm.horizontalAdvance(FormatLabel(a.minimum, a.labelsFormat));
        const int wMax = fm.horizontalAdvance(FormatLabel(a.maximum, a.labelsFormat));
        spacing = std::max(wMin, wMax) + 10;
    }
    autoIncrement = niceStepAtLeast(range * spacing / length);
}

} // namespace

QColor ToQColor(ColorNumber color)
{
    return QColor(static_cast<int>(color & 0xFF), static_cast<int>((color >> 8) & 0xFF),
                  static_cast<int>((color >> 16) & 0xFF));
}

ColorNumber FromQColor(const QColor &color)
{
    return static_cast<ColorNumber>(color.red()) | static_cast<ColorNumber>(color.green()) << 8
        | static_cast<ColorNumber>(color.blue()) << 16;
}

QFont ToQFont(const Font &font)
{
    QFont f(font.name);
    f.setPixelSize(std::max(1, roundPixel(font.size * 96.0 / 72.0)));
    f.setBold(font.bold);
    f.setItalic(font.italic);
    return f;
}

void SetLabelFormatter(LabelFormatter f)
{
    formatter() = std::move(f);
}

QString FormatLabel(double value, const QString &format)
{
    if (formatter())
        return formatter()(value, format);
    return QString::number(value, 'g', 10);
}

void Axis::setMinMax(double min, double max)
{
    minimum = min;
    maximum = max;
    automaticMinimum = automaticMaximum = false;
}

void Axis::setMinimum(double min)
{
    minimum = min;
    automaticMinimum = false;
}

void Axis::setMaximum(double max)
{
    maximum = max;
    automaticMaximum = false;
}

double Axis::calcPos(double value) const
{
    double frac = 0;
    if (logarithmic) {
        if (minimum > 0 && maximum > minimum && value > 0)
            frac = (std::log10(value) - std::log10(minimum))
                / (std::log10(maximum) - std::log10(minimum));
    } else if (maximum != minimum) {
        frac = (value - minimum) / (maximum - minimum);
    }
    const double length = endPos - startPos;
    return horizontal ? startPos + frac * length : endPos - frac * length;
}

int Axis::calcPosValue(double value) const
{
    return roundPixel(calcPos(value));
}

double Axis::calcValue(double pixel) const
{
    const double length = endPos - startPos;
    if (length == 0)
        return minimum;
    const double frac = horizontal ? (pixel - startPos) / length : (endPos - pixel) / length;
    if (logarithmic && minimum > 0 && maximum > 0)
        return std::pow(10.0,
                        std::log10(minimum) + frac * (std::log10(maximum) - std::log10(minimum)));
    return minimum + frac * (maximum - minimum);
}

std::vector<Axis::Label> Axis::labels() const
{
    std::vector<Label> out;
    if (!(maximum > minimum) || !std::isfinite(minimum) || !std::isfinite(maximum))
        return out; // an axis without a range (no data yet) shows no labels
    if (logarithmic) {
        if (minimum <= 0)
            return out;
        const int first = static_cast<int>(std::ceil(std::log10(minimum) - 1e-9));
        const int last = static_cast<int>(std::floor(std::log10(maximum) + 1e-9));
        for (int d = first; d <= last && out.size() < kMaxLabels; ++d) {
            const double v = std::pow(10.0, d);
            out.push_back({ v, FormatLabel(v, labelsFormat) });
        }
        return out;
    }
    const double inc = effectiveIncrement();
    const double range = maximum - minimum;
    if (!(inc > 0) || range / inc > kMaxLabels) {
        out.push_back({ minimum, FormatLabel(minimum, labelsFormat) });
        out.push_back({ maximum, FormatLabel(maximum, labelsFormat) });
        return out;
    }
    const double first = std::ceil(minimum / inc - 1e-9);
    const double last = std::floor(maximum / inc + 1e-9);
    for (double k = first; k <= last; ++k) {
        double v = k * inc;
        if (std::fabs(v) < inc * 1e-9)
            v = 0;
        out.push_back({ v, FormatLabel(v, labelsFormat) });
    }
    return out;
}

int Axis::tickRoom() const
{
    return ticks.visible ? tickLength : 0;
}

int Axis::labelRoom() const
{
    if (labelsSize > 0)
        return labelsSize + kLabelGap;
    if (!labelsVisible)
        return 0;
    const QFontMetrics fm(ToQFont(labelsFont));
    if (horizontal)
        return fm.height() + kLabelGap;
    int w = 0;
    for (const auto &l : labels())
        w = std::max(w, fm.horizontalAdvance(l.text));
    return w + kLabelGap;
}

int Axis::titleRoom() const
{
    if (title.text.isEmpty())
        return 0;
    const QFontMetrics fm(ToQFont(title.font));
    const bool turned = title.angle == 90 || title.angle == 270;
    const int extent = !horizontal == turned ? fm.height() : fm.horizontalAdvance(title.text);
    return extent + kLabelGap;
}

std::vector<double> Axis::minorValues() const
{
    std::vector<double> out;
    const int n = minorTickCount;
    if (n <= 0 || !(maximum > minimum))
        return out;
    const double eps = (maximum - minimum) * 1e-9;
    if (logarithmic) {
        if (minimum <= 0)
            return out;
        const int first = static_cast<int>(std::floor(std::log10(minimum)));
        const int last = static_cast<int>(std::ceil(std::log10(maximum)));
        for (int d = first; d < last && out.size() < kMaxLabels * 10; ++d)
            for (int j = 1; j <= n; ++j) {
                const double v = std::pow(10.0, d) * (1 + j * 9.0 / (n + 1));
                if (v >= minimum - eps && v <= maximum + eps)
                    out.push_back(v);
            }
        return out;
    }
    const double inc = effectiveIncrement();
    if (!(inc > 0) || (maximum - minimum) / inc > kMaxLabels)
        return out;
    const double step = inc / (n + 1);
    for (double k = std::floor(minimum / inc); k * inc <= maximum + eps; ++k)
        for (int j = 1; j <= n; ++j) {
            const double v = k * inc + j * step;
            if (v >= minimum - eps && v <= maximum + eps)
                out.push_back(v);
        }
    return out;
}

void Series::addXY(double x, double y, const QString &label, ColorNumber c)
{
    points.push_back({ x, y, label, c });
}

Chart::Chart()
{
    leftAxis.kind = Axis::Kind::Left;
    topAxis.kind = Axis::Kind::Top;
    rightAxis.kind = Axis::Kind::Right;
    bottomAxis.kind = Axis::Kind::Bottom;
    topAxis.horizontal = bottomAxis.horizontal = true;
    leftAxis.title.angle = 90;
    rightAxis.title.angle = 270;
}

Axis &Chart::axis(int index)
{
    return const_cast<Axis &>(static_cast<const Chart *>(this)->axis(index));
}

const Axis &Chart::axis(int index) const
{
    switch (index) {
    case 0:
        return leftAxis;
    case 1:
        return topAxis;
    case 2:
        return rightAxis;
    case 3:
        return bottomAxis;
    default:
        throw std::out_of_range("axis index");
    }
}

Axis &Chart::addCustomAxis(bool horizontal)
{
    Axis a;
    a.kind = Axis::Kind::Custom;
    a.horizontal = horizontal;
    a.title.angle = horizontal ? 0 : 90;
    customAxes.push_back(a);
    return customAxes.back();
}

Series &Chart::addSeries(SeriesKind kind)
{
    Series s;
    s.kind = kind;
    series.push_back(s);
    return series.back();
}

Tool &Chart::addTool(Tool::Kind kind)
{
    Tool t;
    t.kind = kind;
    tools.push_back(t);
    return tools.back();
}

const Axis &Chart::horizAxisOf(const Series &s) const
{
    return s.horizAxis == Series::HorizAxis::Top ? topAxis : bottomAxis;
}

const Axis &Chart::vertAxisOf(const Series &s) const
{
    if (s.customVertAxis >= 0 && s.customVertAxis < static_cast<int>(customAxes.size()))
        return customAxes[static_cast<size_t>(s.customVertAxis)];
    return s.vertAxis == Series::VertAxis::Right ? rightAxis : leftAxis;
}

std::vector<int> Chart::legendSeries() const
{
    std::vector<int> out;
    for (size_t i = 0; i < series.size(); ++i)
        if (series[i].showInLegend)
            out.push_back(static_cast<int>(i));
    return out;
}

void Chart::autoRange(Axis &a, bool horizontal) const
{
    if (!a.automaticMinimum && !a.automaticMaximum)
        return;
    double lo = std::numeric_limits<double>::infinity();
    double hi = -lo;
    for (const Series &s : series) {
        if (horizontal) {
            const bool bottom = s.horizAxis != Series::HorizAxis::Top;
            const bool top = s.horizAxis != Series::HorizAxis::Bottom;
            if (!((&a == &bottomAxis && bottom) || (&a == &topAxis && top)))
                continue;
        } else {
            bool uses = &a == &vertAxisOf(s);
            if (s.customVertAxis < 0 && s.vertAxis == Series::VertAxis::Both)
                uses = &a == &leftAxis || &a == &rightAxis;
            if (!uses)
                continue;
        }
        for (const SeriesPoint &p : s.points) {
            const double v = horizontal ? p.x : p.y;
            if (a.logarithmic && v <= 0)
                continue;
            lo = std::min(lo, v);
            hi = std::max(hi, v);
        }
        if (!horizontal && s.kind == SeriesKind::Bar && !s.points.empty() && !a.logarithmic) {
            lo = std::min(lo, 0.0);
            hi = std::max(hi, 0.0);
        }
    }
    if (lo > hi)
        return;
    if (a.automaticMinimum)
        a.minimum = lo;
    if (a.automaticMaximum)
        a.maximum = hi;
}

void Chart::layout(QSize size)
{
    m_size = size;
    const int w = size.width();
    const int h = size.height();

    autoRange(bottomAxis, true);
    autoRange(topAxis, true);
    autoRange(leftAxis, false);
    autoRange(rightAxis, false);
    for (Axis &c : customAxes)
        autoRange(c, c.horizontal);

    int left = roundPixel(w * panel.marginLeft / 100);
    int top = roundPixel(h * panel.marginTop / 100);
    int right = w - 1 - roundPixel(w * panel.marginRight / 100);
    int bottom = h - 1 - roundPixel(h * panel.marginBottom / 100);

    m_headerTop = top;
    if (header.visible && !header.text.isEmpty())
        top += static_cast<int>(header.text.size()) * QFontMetrics(ToQFont(header.font)).height()
            + kHeaderGap;

    auto room = [this](const Axis &a) {
        return axesVisible && a.visible ? a.tickRoom() + a.labelRoom() + a.titleRoom() : 0;
    };
    bottom -= room(bottomAxis);
    top += room(topAxis);

    // Vertical label widths depend on the labels, and those on the plot's height.
    const int height = std::max(0, bottom - top);
    chooseIncrement(leftAxis, height, false, leftAxis.m_autoIncrement);
    chooseIncrement(rightAxis, height, false, rightAxis.m_autoIncrement);
    for (Axis &c : customAxes)
        if (!c.horizontal)
            chooseIncrement(c, height, false, c.m_autoIncrement);

    int leftRoom = room(leftAxis);
    for (const Axis &c : customAxes)
        if (!c.horizontal && !c.otherSide && c.positionPercent == 0)
            leftRoom = std::max(leftRoom, room(c));
    left += leftRoom;
    right -= room(rightAxis);
    if (right < left)
        right = left;
    if (bottom < top)
        bottom = top;
    m_plot.setCoords(left, top, right, bottom);

    const int width = right - left;
    chooseIncrement(bottomAxis, width, true, bottomAxis.m_autoIncrement);
    chooseIncrement(topAxis, width, true, topAxis.m_autoIncrement);
    for (Axis &c : customAxes)
        if (c.horizontal)
            chooseIncrement(c, width, true, c.m_autoIncrement);

    auto placeVertical = [&](Axis &a, int x) {
        a.position = x;
        a.startPos = top;
        a.endPos = bottom;
    };
    auto placeHorizontal = [&](Axis &a, int y) {
        a.position = y;
        a.startPos = left;
        a.endPos = right;
    };
    placeVertical(leftAxis, left);
    placeVertical(rightAxis, right);
    placeHorizontal(topAxis, top);
    placeHorizontal(bottomAxis, bottom);
    for (Axis &c : customAxes) {
        if (c.horizontal) {
            c.position = bottom - roundPixel(c.positionPercent * (bottom - top) / 100);
            c.startPos = left + roundPixel(c.startPercent * width / 100);
            c.endPos = left + roundPixel(c.endPercent * width / 100);
        } else {
            c.position = left + roundPixel(c.positionPercent * width / 100);
            c.startPos = top + roundPixel(c.startPercent * (bottom - top) / 100);
            c.endPos = top + roundPixel(c.endPercent * (bottom - top) / 100);
        }
    }

    const std::vector<int> rows = legendSeries();
    if (!legend.visible || rows.empty()) {
        legend.bounds = QRect();
    } else {
        const QFontMetrics fm(ToQFont(legend.font));
        // The drawn glyphs of a small font may reach past the advance the metrics give, so the
        // text is measured by both, and it keeps the gap before it after it too, clear of the
        // frame's rounded corners.
        int textWidth = 0;
        for (int i : rows) {
            const QString &title = series[static_cast<size_t>(i)].title;
            textWidth = std::max({ textWidth, fm.horizontalAdvance(title),
                fm.boundingRect(title).right() + 1 });
        }
        const int symbol = fm.height() + 4;
        const int lw = 2 * (kLegendPad + legend.horizMargin) + symbol + 4 + textWidth + 4;
        const int lh = 2 * (kLegendPad + legend.vertMargin) + static_cast<int>(rows.size()) * fm.height();
        legend.bounds = QRect(legend.left, legend.top, lw, lh);
    }
}

} // namespace chart
