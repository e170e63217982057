#pragma once

#include "ChartCanvas.h"
#include "ChartModel.h"

#include <QSize>

class QPainter;

namespace chart {

// What the owner of a chart draws itself while the chart paints. In one painting the calls
// come in this order: afterAxes (the layout is done, the grids and, when they are behind, the
// axes painted), beforeDrawSeries, then the series, the axes in front, the tools and the
// legend, and afterDraw last, on top of everything.
class ChartNotifications
{
public:
    virtual ~ChartNotifications() = default;
    virtual void afterAxes(ChartCanvas &) { }
    virtual void beforeDrawSeries(ChartCanvas &) { }
    virtual void afterDraw(ChartCanvas &) { }
};

// Lays the chart out at the size and paints it with the painter, from (0, 0): the one drawing
// of a chart, for the screen, images, picture files and the printer alike.
void RenderChart(Chart &chart, QPainter &painter, QSize size,
                 ChartNotifications *notifications = nullptr);

} // namespace chart
