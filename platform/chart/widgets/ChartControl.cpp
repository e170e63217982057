#include "ChartControl.h"

#include <QBuffer>
#include <QFile>
#include <QPainter>
#include <QPicture>
#include <QSaveFile>

ChartControl::ChartControl(QWidget *parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void ChartControl::setAutoRepaint(bool on)
{
    m_autoRepaint = on;
    if (on)
        update();
}

void ChartControl::invalidate()
{
    if (m_autoRepaint)
        update();
}

void ChartControl::repaintNow()
{
    if (m_autoRepaint)
        repaint();
}

void ChartControl::layoutNow()
{
    m_chart.layout(size());
}

QImage ChartControl::renderImage()
{
    QImage image(size().expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    chart::RenderChart(m_chart, painter, image.size(), this);
    return image;
}

bool ChartControl::saveImage(const QString &path, const char *format, int quality)
{
    const QImage image = renderImage();
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (!image.save(&file, format, quality))
        return false;
    return file.commit();
}

bool ChartControl::saveToBitmap(const QString &path)
{
    return saveImage(path, "BMP", -1);
}

bool ChartControl::saveToJpeg(const QString &path, int quality)
{
    return saveImage(path, "JPG", quality);
}

bool ChartControl::saveToPicture(const QString &path)
{
    const QSize s = size().expandedTo(QSize(1, 1));
    QPicture picture;
    {
        QPainter painter(&picture);
        chart::RenderChart(m_chart, painter, s, this);
    }
    picture.setBoundingRect(QRect(QPoint(0, 0), s));
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (!picture.save(&file))
        return false;
    return file.commit();
}

bool ChartControl::loadPicture(const QString &path, QPicture &picture)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    return picture.load(&file);
}

void ChartControl::paintEvent(QPaintEvent *)
{
    if (m_autoRepaint || m_shown.isNull())
        m_shown = renderImage();
    QPainter painter(this);
    painter.drawImage(0, 0, m_shown);
}

void ChartControl::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    emit resized();
}
