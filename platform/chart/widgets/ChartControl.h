#pragma once

#include "ChartCanvas.h"
#include "ChartModel.h"
#include "ChartRender.h"

#include <QImage>
#include <QWidget>

class QPicture;

// The chart control: a thin widget over a chart model. It paints the model through the one
// render function, tells its owner at the documented moments of each painting (with the canvas
// to draw on), and writes the same painting into BMP and JPEG images and replayable picture
// files at its on-screen size.
class ChartControl : public QWidget, private chart::ChartNotifications
{
    Q_OBJECT

public:
    explicit ChartControl(QWidget *parent = nullptr);
    ~ChartControl() override = default;

    chart::Chart &model() { return m_chart; }
    const chart::Chart &model() const { return m_chart; }

    // With automatic repainting off the screen keeps showing the last picture painted while it
    // was on, whatever the model holds; switching it on repaints from the model.
    void setAutoRepaint(bool on);
    bool autoRepaint() const { return m_autoRepaint; }

    // Asks for a repaint from the model (when automatic repainting is on).
    void invalidate();
    // Repaints at once, before returning.
    void repaintNow();
    // Lays the model out at the control's size without painting, so axis positions,
    // value-to-pixel conversions and the legend's bounds are current.
    void layoutNow();

    // The painting at the control's size: as an image, or as a file. False when the file could
    // not be written.
    QImage renderImage();
    bool saveToBitmap(const QString &path);
    bool saveToJpeg(const QString &path, int quality = 95);
    virtual bool saveToPicture(const QString &path);

    // Reads a picture file written by saveToPicture; false when the file is none.
    static bool loadPicture(const QString &path, QPicture &picture);

signals:
    // Emitted during every painting, in this order; the canvas draws into that painting.
    void afterAxesPainted(chart::ChartCanvas &canvas);
    void beforeSeriesPainted(chart::ChartCanvas &canvas);
    void afterPainted(chart::ChartCanvas &canvas);
    // The control's size has changed.
    void resized();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void afterAxes(chart::ChartCanvas &canvas) override { emit afterAxesPainted(canvas); }
    void beforeDrawSeries(chart::ChartCanvas &canvas) override { emit beforeSeriesPainted(canvas); }
    void afterDraw(chart::ChartCanvas &canvas) override { emit afterPainted(canvas); }
    bool saveImage(const QString &path, const char *format, int quality);

    chart::Chart m_chart;
    bool m_autoRepaint = true;
    QImage m_shown; // the last painting put on the screen
};
