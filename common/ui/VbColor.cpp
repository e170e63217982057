#include "ui/VbColor.h"

#include <QApplication>
#include <QPalette>
#include <QWidget>

namespace commonui {

QColor VbColor(uint32_t value)
{
    if (value & 0x80000000u) {
        // System colours: only the button face is used by the suite's windows.
        return QApplication::palette().color(QPalette::Button);
    }
    return QColor(static_cast<int>(value & 0xFF), static_cast<int>((value >> 8) & 0xFF),
        static_cast<int>((value >> 16) & 0xFF));
}

uint32_t VbColorValue(const QColor &color)
{
    return static_cast<uint32_t>(color.red()) | (static_cast<uint32_t>(color.green()) << 8)
        | (static_cast<uint32_t>(color.blue()) << 16);
}

void SetBackColor(QWidget *widget, uint32_t value)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, VbColor(value));
    palette.setColor(QPalette::Base, VbColor(value));
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

uint32_t BackColor(const QWidget *widget)
{
    return VbColorValue(widget->palette().color(QPalette::Window));
}

} // namespace commonui
