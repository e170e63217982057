#pragma once

#include <QColor>

#include <cstdint>

class QWidget;

namespace commonui {

// The button face, as a colour value with the high bit set names the system's colour.
constexpr uint32_t vbButtonFace = 0x8000000F;

// A colour value of the original platform: 0x00BBGGRR (red in the low byte), or a system colour
// index with the high bit set (0x8000000F the button face).
QColor VbColor(uint32_t value);
// The colour value of a colour, for comparisons with the documented values.
uint32_t VbColorValue(const QColor &color);

// Paints the widget's background in that colour (the original's BackColor).
void SetBackColor(QWidget *widget, uint32_t value);
// The colour value of the widget's background.
uint32_t BackColor(const QWidget *widget);

} // namespace commonui
