#pragma once

// Small helpers the maintenance windows share.

#include <QColor>

#include <cstdint>
#include <functional>

class QWidget;

namespace maintenance {

// A colour value of the original platform, 0x00BBGGRR (red in the low byte).
QColor VbColor(uint32_t value);
// Paints the widget's background in that colour.
void SetBackColor(QWidget *widget, uint32_t value);

// Places the form centred over the main window: left at (main width - own width) / 2 + main
// left, top likewise. Without a main window the form stays where it is.
void CenterOverMainWindow(QWidget *form, const QWidget *mainWindow);

// Lets the form see plain key presses before its controls do; the handler gets the key code
// and returns true for a key it acted on.
void InstallKeyPreview(QWidget *form, std::function<bool(int keyCode)> handler);

} // namespace maintenance
