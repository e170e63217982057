#include "ChartRender.h"

#include <QFontMetrics>
#include <QLinearGradient>
#include <QPainter>
#include <QPolygon>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace chart {

namespace {

constexpr int kLabelGap = 2;
constexpr int kLegendPad = 3;

struct Renderer
{
    Chart &c;
    QPainter &p;
    QSize size;
    QRect plot;

    std::vector<const Axis *> axes() const
    {
        std::vector<const Axis *> out { &c.leftAxis, &c.topAxis, &c.rightAxis, &c.bottomAxis };
        for (const Axis &a : c.customAxes)
            out.push_back(&a);
        return out;
    }

    // Labels and ticks of a vertical axis go left, of a horizontal one down, unless the axis
    // stands on the other side of the plot.
    static bool outwardNegative(const Axis &a)
    {
        switch (a.kind) {
        case Axis::Kind::Left:
            return true;
        case Axis::Kind::Top:
            return true;
        case Axis::Kind::Right:
        case Axis::Kind::Bottom:
            return false;
        case Axis::Kind::Custom:
            return a.horizontal ? a.otherSide : !a.otherSide;
        }
        return true;
    }

    void panel()
    {
        const QRect all(0, 0, size.width(), size.height());
        const Gradient &g = c.panel.gradient;
        if (!g.visible) {
            p.fillRect(all, ToQColor(c.panel.color));
            return;
        }
        QPointF from(0, 0), to(0, size.height());
        switch (g.direction) {
        case Gradient::Direction::TopBottom:
            break;
        case Gradient::Direction::BottomTop:
            std::swap(from, to);
            break;
        case Gradient::Direction::LeftRight:
            to = QPointF(size.width(), 0);
            break;
        case Gradient::Direction::RightLeft:
            from = QPointF(size.width(), 0);
            to = QPointF(0, 0);
            break;
        }
        QLinearGradient lg(from, to);
        lg.setColorAt(0, ToQColor(g.startColor));
        if (g.middleColor != kNoColor)
            lg.setColorAt(0.5, ToQColor(g.middleColor));
        lg.setColorAt(1, ToQColor(g.endColor));
        p.fillRect(all, lg);
    }

    void header()
    {
        if (!c.header.visible)
            return;
        const QFont f = ToQFont(c.header.font);
        const QFontMetrics fm(f);
        p.setFont(f);
        p.setPen(ToQColor(c.header.font.color));
        int y = c.headerTop();
        for (const QString &line : c.header.text) {
            p.drawText((size.width() - fm.horizontalAdvance(line)) / 2, y + fm.ascent(), line);
            y += fm.height();
        }
    }

    void backWall()
    {
        if (c.backWall.visible && !c.backWall.transparent)
            p.fillRect(QRect(plot.left(), plot.top(), plot.right() - plot.left() + 1,
                             plot.bottom() - plot.top() + 1),
                       ToQColor(c.backWall.color));
    }

    void gridLine(const Axis &a, double value)
    {
        const int px = a.calcPosValue(value);
        if (a.horizontal) {
            if (px >= plot.left() && px <= plot.right())
                p.drawLine(px, plot.top(), px, plot.bottom());
        } else if (px >= plot.top() && px <= plot.bottom()) {
            p.drawLine(plot.left(), px, plot.right(), px);
        }
    }

    void grids()
    {
        if (!c.axesVisible)
            return;
        for (const Axis *a : axes()) {
            if (!a->visible)
                continue;
            if (a->minorGrid.visible) {
                p.setPen(ToQPen(a->minorGrid));
                for (double v : a->minorValues())
                    gridLine(*a, v);
            }
            if (a->grid.visible) {
                p.setPen(ToQPen(a->grid));
                for (const auto &l : a->labels())
                    gridLine(*a, l.value);
            }
        }
    }

    void tick(const Axis &a, int at, int length, bool outward)
    {
        const int dir = (outwardNegative(a) == outward) ? -1 : 1;
        if (a.horizontal)
            p.drawLine(at, a.position, at, a.position + dir * length);
        else
            p.drawLine(a.position, at, a.position + dir * length, at);
    }

    void axis(const Axis &a)
    {
        if (!a.visible)
            return;
        if (a.axisPen.visible) {
            p.setPen(ToQPen(a.axisPen));
            if (a.horizontal)
                p.drawLine(a.startPos, a.position, a.endPos, a.position);
            else
                p.drawLine(a.position, a.startPos, a.position, a.endPos);
        }
        const auto labels = a.labels();
        auto inRange = [&](int px) { return px >= a.startPos && px <= a.endPos; };
        if (a.minorTicks.visible) {
            p.setPen(ToQPen(a.minorTicks));
            for (double v : a.minorValues())
                if (inRange(a.calcPosValue(v)))
                    tick(a, a.calcPosValue(v), a.minorTickLength, true);
        }
        if (a.ticks.visible) {
            p.setPen(ToQPen(a.ticks));
            for (const auto &l : labels)
                if (inRange(a.calcPosValue(l.value)))
                    tick(a, a.calcPosValue(l.value), a.tickLength, true);
        }
        if (a.innerTicks.visible) {
            p.setPen(ToQPen(a.innerTicks));
            for (const auto &l : labels)
                if (inRange(a.calcPosValue(l.value)))
                    tick(a, a.calcPosValue(l.value), a.innerTickLength, false);
        }
        const bool negative = outwardNegative(a);
        if (a.labelsVisible) {
            const QFont f = ToQFont(a.labelsFont);
            const QFontMetrics fm(f);
            p.setFont(f);
            p.setPen(ToQColor(a.labelsFont.color));
            const int off = a.tickRoom() + kLabelGap;
            int lastEnd = -1000000;
            for (const auto &l : labels) {
                const int px = a.calcPosValue(l.value);
                if (!inRange(px))
                    continue;
                const int tw = fm.horizontalAdvance(l.text);
                if (a.horizontal) {
                    const int x = px - tw / 2;
                    if (x < lastEnd + 2)
                        continue; // would run into the label before it
                    lastEnd = x + tw;
                    const int top = negative ? a.position - off - fm.height() : a.position + off;
                    p.drawText(x, top + fm.ascent(), l.text);
                } else {
                    const int x = negative ? a.position - off - tw : a.position + off;
                    p.drawText(x, px - fm.height() / 2 + fm.ascent(), l.text);
                }
            }
        }
        if (!a.title.text.isEmpty()) {
            const QFont f = ToQFont(a.title.font);
            const QFontMetrics fm(f);
            p.setFont(f);
            p.setPen(ToQColor(a.title.font.color));
            const int off = a.tickRoom() + a.labelRoom();
            const int mid = (a.startPos + a.endPos) / 2;
            const int tw = fm.horizontalAdvance(a.title.text);
            if (a.horizontal) {
                const int top = negative ? a.position - off - fm.height() : a.position + off;
                p.drawText(mid - tw / 2, top + fm.ascent(), a.title.text);
            } else {
                const int edge = negative ? a.position - off - fm.height() : a.position + off;
                p.save();
                if (a.title.angle == 270) {
                    p.translate(edge + fm.height(), mid - tw / 2);
                    p.rotate(90);
                } else {
                    p.translate(edge, mid + tw / 2);
                    p.rotate(-90);
                }
                p.drawText(0, fm.ascent(), a.title.text);
                p.restore();
            }
        }
    }

    void allAxes()
    {
        if (!c.axesVisible)
            return;
        for (const Axis *a : axes())
            axis(*a);
    }

    void series(ChartCanvas &canvas)
    {
        p.save();
        if (c.clipPoints)
            p.setClipRect(QRect(plot.left(), plot.top(), plot.right() - plot.left() + 1,
                                plot.bottom() - plot.top() + 1));
        for (const Series &s : c.series) {
            const Axis &hx = c.horizAxisOf(s);
            const Axis &vy = c.vertAxisOf(s);
            if (s.kind == SeriesKind::Bar) {
                bars(s, hx, vy);
                continue;
            }
            if (s.kind == SeriesKind::Line && s.points.size() > 1 && s.linePen.visible) {
                QPen pen = ToQPen(s.linePen);
                p.setPen(pen);
                QPolygon line;
                line.reserve(static_cast<int>(s.points.size()));
                for (const SeriesPoint &pt : s.points)
                    line << QPoint(hx.calcPosValue(pt.x), vy.calcPosValue(pt.y));
                p.drawPolyline(line);
            }
            if (s.pointer.visible)
                for (const SeriesPoint &pt : s.points)
                    canvas.DrawPointer(s.pointer.style, hx.calcPosValue(pt.x), vy.calcPosValue(pt.y),
                                       s.pointer.horizSize, s.pointer.vertSize,
                                       pt.color == kNoColor ? s.color : pt.color);
        }
        p.restore();
    }

    void bars(const Series &s, const Axis &hx, const Axis &vy)
    {
        if (s.points.empty())
            return;
        std::vector<int> xs;
        for (const SeriesPoint &pt : s.points)
            xs.push_back(hx.calcPosValue(pt.x));
        std::vector<int> sorted = xs;
        std::sort(sorted.begin(), sorted.end());
        int room = plot.right() - plot.left();
        for (size_t i = 1; i < sorted.size(); ++i)
            if (sorted[i] > sorted[i - 1])
                room = std::min(room, sorted[i] - sorted[i - 1]);
        if (sorted.size() == 1)
            room = std::max(1, room / 10);
        const int width = std::max(1, static_cast<int>(std::lround(room * s.barWidthPercent / 100.0)));
        const double zero = std::clamp(0.0, std::min(vy.minimum, vy.maximum), std::max(vy.minimum, vy.maximum));
        const int y0 = vy.calcPosValue(zero);
        const QFont markFont = ToQFont(Font());
        for (size_t i = 0; i < s.points.size(); ++i) {
            const SeriesPoint &pt = s.points[i];
            const int y = vy.calcPosValue(pt.y);
            if (y == y0)
                continue;
            const int left = xs[i] - width / 2;
            const QRect r(left, std::min(y, y0), width, std::abs(y0 - y));
            const ColorNumber fill = pt.color == kNoColor ? s.barBrushColor : pt.color;
            if (s.barBrushSolid)
                p.fillRect(r, ToQColor(fill));
            if (s.barPen.visible) {
                p.setPen(ToQPen(s.barPen));
                p.setBrush(Qt::NoBrush);
                p.drawRect(r.adjusted(0, 0, -1, -1));
            }
            if (s.marksVisible) {
                p.setFont(markFont);
                p.setPen(ToQColor(0));
                p.drawText(left, std::min(y, y0) - 2, QString::number(pt.y));
            }
        }
    }

    void tools()
    {
        for (const Tool &t : c.tools) {
            if (t.kind != Tool::Kind::ColorLine)
                continue;
            const Axis *a = nullptr;
            try {
                a = &c.axis(t.colorLine.axis);
            } catch (const std::out_of_range &) {
                continue;
            }
            p.setPen(ToQPen(t.colorLine.pen));
            const int px = a->calcPosValue(t.colorLine.value);
            if (a->horizontal)
                p.drawLine(px, plot.top(), px, plot.bottom());
            else
                p.drawLine(plot.left(), px, plot.right(), px);
        }
        for (const Tool &t : c.tools) {
            if (t.kind != Tool::Kind::Annotation)
                continue;
            const AnnotationTool &a = t.annotation;
            const QFont f = ToQFont(a.font);
            const QFontMetrics fm(f);
            if (!a.boxTransparent) {
                const QRect box(a.left - 2, a.top - 1, fm.horizontalAdvance(a.text) + 4, fm.height() + 2);
                p.fillRect(box, ToQColor(a.boxColor));
            }
            p.setFont(f);
            p.setPen(ToQColor(a.font.color));
            p.drawText(a.left, a.top + fm.ascent(), a.text);
        }
    }

    void legend(ChartCanvas &canvas)
    {
        const Legend &l = c.legend;
        if (l.bounds.isEmpty())
            return;
        const QRect r = l.bounds;
        if (!l.transparent || l.frameVisible) {
            p.setPen(l.frameVisible ? ToQPen(l.frame) : QPen(Qt::NoPen));
            p.setBrush(l.transparent ? QBrush(Qt::NoBrush) : QBrush(ToQColor(l.color)));
            const QRect frame = r.adjusted(0, 0, -1, -1);
            if (l.roundFrame)
                p.drawRoundedRect(frame, 4, 4);
            else
                p.drawRect(frame);
            p.setBrush(Qt::NoBrush);
        }
        const QFont f = ToQFont(l.font);
        const QFontMetrics fm(f);
        const int symbol = fm.height() + 4;
        const int sx = r.left() + kLegendPad + l.horizMargin;
        int y = r.top() + kLegendPad + l.vertMargin;
        for (int i : c.legendSeries()) {
            const Series &s = c.series[static_cast<size_t>(i)];
            const int cy = y + fm.height() / 2;
            if (s.kind == SeriesKind::Bar) {
                p.fillRect(QRect(sx + 2, cy - 3, symbol - 4, 7), ToQColor(s.color));
            } else {
                if (s.kind == SeriesKind::Line) {
                    p.setPen(ToQPen(s.linePen));
                    p.drawLine(sx, cy, sx + symbol, cy);
                }
                if (s.pointer.visible)
                    canvas.DrawPointer(s.pointer.style, sx + symbol / 2, cy, std::max(2, s.pointer.horizSize),
                                       std::max(2, s.pointer.vertSize), s.color);
            }
            p.setFont(f);
            p.setPen(ToQColor(l.fontSeriesColor ? s.color : l.font.color));
            p.drawText(sx + symbol + 4, y + fm.ascent(), s.title);
            y += fm.height();
        }
    }
};

} // namespace

void RenderChart(Chart &chart, QPainter &painter, QSize size, ChartNotifications *notifications)
{
    chart.layout(size);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    Renderer r { chart, painter, size, chart.plotRect() };
    ChartCanvas canvas(painter);
    r.panel();
    r.header();
    r.backWall();
    r.grids();
    if (chart.axisBehind)
        r.allAxes();
    if (notifications) {
        notifications->afterAxes(canvas);
        notifications->beforeDrawSeries(canvas);
    }
    r.series(canvas);
    if (!chart.axisBehind)
        r.allAxes();
    r.tools();
    r.legend(canvas);
    if (notifications)
        notifications->afterDraw(canvas);
    painter.restore();
}

} // namespace chart
