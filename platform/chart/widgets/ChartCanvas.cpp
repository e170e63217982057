#include "ChartCanvas.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPolygon>

#include <algorithm>

namespace chart {

namespace {

Qt::PenStyle qtStyle(PenStyle s)
{
    switch (s) {
    case PenStyle::Solid:
        return Qt::SolidLine;
    case PenStyle::Dash:
        return Qt::DashLine;
    case PenStyle::Dot:
        return Qt::DotLine;
    case PenStyle::DashDot:
        return Qt::DashDotLine;
    case PenStyle::DashDotDot:
        return Qt::DashDotDotLine;
    case PenStyle::Clear:
        return Qt::NoPen;
    }
    return Qt::SolidLine;
}

} // namespace

QPen ToQPen(const Pen &pen)
{
    if (!pen.visible || pen.style == PenStyle::Clear)
        return QPen(Qt::NoPen);
    QPen p(ToQColor(pen.color));
    p.setWidth(std::max(1, pen.width));
    p.setStyle(qtStyle(pen.style));
    p.setCapStyle(Qt::FlatCap);
    return p;
}

ChartCanvas::ChartCanvas(QPainter &painter)
    : m_painter(painter)
{
}

void ChartCanvas::applyPen()
{
    m_painter.setPen(ToQPen(pen));
    m_painter.setBrush(Qt::NoBrush);
}

void ChartCanvas::Line(int x0, int y0, int x1, int y1)
{
    applyPen();
    m_painter.drawLine(x0, y0, x1, y1);
    m_x = x1;
    m_y = y1;
}

void ChartCanvas::MoveTo(int x, int y)
{
    m_x = x;
    m_y = y;
}

void ChartCanvas::LineTo(int x, int y)
{
    Line(m_x, m_y, x, y);
}

void ChartCanvas::TextOut(int x, int y, const QString &text)
{
    const QFont f = ToQFont(font);
    m_painter.setFont(f);
    m_painter.setPen(ToQColor(font.color));
    const QFontMetrics fm(f);
    m_painter.drawText(x, y + fm.ascent(), text);
}

int ChartCanvas::TextWidth(const QString &text) const
{
    return QFontMetrics(ToQFont(font)).horizontalAdvance(text);
}

int ChartCanvas::TextHeight(const QString &) const
{
    return QFontMetrics(ToQFont(font)).height();
}

void ChartCanvas::DrawPointer(PointerStyle style, int x, int y, int hs, int vs, ColorNumber color)
{
    const QColor c = ToQColor(color);
    QPen outline(c);
    outline.setWidth(1);
    m_painter.setPen(outline);
    m_painter.setBrush(c);
    switch (style) {
    case PointerStyle::Rectangle:
        m_painter.drawRect(x - hs, y - vs, 2 * hs, 2 * vs);
        break;
    case PointerStyle::Circle:
        m_painter.drawEllipse(QPoint(x, y), hs, vs);
        break;
    case PointerStyle::Triangle:
        m_painter.drawPolygon(QPolygon({ QPoint(x - hs, y + vs), QPoint(x + hs, y + vs), QPoint(x, y - vs) }));
        break;
    case PointerStyle::DownTriangle:
        m_painter.drawPolygon(QPolygon({ QPoint(x - hs, y - vs), QPoint(x + hs, y - vs), QPoint(x, y + vs) }));
        break;
    case PointerStyle::Cross:
        m_painter.drawLine(x - hs, y, x + hs, y);
        m_painter.drawLine(x, y - vs, x, y + vs);
        break;
    case PointerStyle::DiagCross:
        m_painter.drawLine(x - hs, y - vs, x + hs, y + vs);
        m_painter.drawLine(x - hs, y + vs, x + hs, y - vs);
        break;
    case PointerStyle::Star:
        m_painter.drawLine(x - hs, y, x + hs, y);
        m_painter.drawLine(x, y - vs, x, y + vs);
        m_painter.drawLine(x - hs, y - vs, x + hs, y + vs);
        m_painter.drawLine(x - hs, y + vs, x + hs, y - vs);
        break;
    case PointerStyle::Diamond:
        m_painter.drawPolygon(QPolygon({ QPoint(x, y - vs), QPoint(x + hs, y), QPoint(x, y + vs), QPoint(x - hs, y) }));
        break;
    case PointerStyle::SmallDot:
        m_painter.drawPoint(x, y);
        break;
    }
    m_painter.setBrush(Qt::NoBrush);
}

} // namespace chart
