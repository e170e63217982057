#include "LedShape.h"

#include "ui/VbColor.h"

#include <QPainter>

LedShape::LedShape(QWidget *parent)
    : QWidget(parent)
{
    setFixedSize(sizeHint());
}

void LedShape::setFillColor(uint32_t value)
{
    if (value == m_fillColor)
        return;
    m_fillColor = value;
    update();
}

void LedShape::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(commonui::VbColor(m_fillColor));
    p.drawEllipse(QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5));
}
