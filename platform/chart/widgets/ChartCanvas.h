#pragma once

#include "ChartModel.h"

#include <QString>

class QPainter;
class QPen;

namespace chart {

QPen ToQPen(const Pen &pen);

// The drawing surface handed to a chart's owner while the chart paints: lines and text in chart
// pixels with the current pen and font, text measured in the same font, and the series' point
// markers. The same canvas draws on the screen, into images, picture files and the printer.
class ChartCanvas
{
public:
    explicit ChartCanvas(QPainter &painter);

    Pen pen;
    Font font;

    void Line(int x0, int y0, int x1, int y1);
    void MoveTo(int x, int y);
    void LineTo(int x, int y);
    // Text with its top left corner at (x, y), in the font's colour.
    void TextOut(int x, int y, const QString &text);
    int TextWidth(const QString &text) const;
    int TextHeight(const QString &text) const;
    // A point marker centred on (x, y), half-sizes in pixels, filled and outlined in the colour.
    void DrawPointer(PointerStyle style, int x, int y, int horizSize, int vertSize,
                     ColorNumber color);

    QPainter &painter() { return m_painter; }

private:
    void applyPen();
    QPainter &m_painter;
    int m_x = 0;
    int m_y = 0;
};

} // namespace chart
