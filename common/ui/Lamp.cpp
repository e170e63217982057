#include "ui/Lamp.h"

#include "ui/VbColor.h"

#include <QPainter>

Lamp::Lamp(QWidget *parent)
    : QWidget(parent)
    , m_value(commonui::vbButtonFace)
{
    setFixedSize(16, 16);
}

void Lamp::setBackColor(uint32_t value)
{
    m_value = value;
    update();
}

void Lamp::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), commonui::VbColor(m_value));
    p.setPen(palette().color(QPalette::Dark));
    p.drawLine(0, 0, width() - 1, 0);
    p.drawLine(0, 0, 0, height() - 1);
    p.setPen(palette().color(QPalette::Light));
    p.drawLine(width() - 1, 1, width() - 1, height() - 1);
    p.drawLine(1, height() - 1, width() - 1, height() - 1);
}
