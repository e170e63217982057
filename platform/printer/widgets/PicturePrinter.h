#pragma once

#include <QRect>

class QPainter;
class QPicture;
class QPrinter;

namespace platform {

// A printer page as the programs measure it: the whole sheet in twips (1440 to the inch) and
// the twips that one device pixel covers in each direction.
struct PageMetrics
{
    double widthTwips = 0;
    double heightTwips = 0;
    double twipsPerPixelX = 1;
    double twipsPerPixelY = 1;
};
// The sheet of the printer in its current orientation.
PageMetrics PageOf(const QPrinter &printer);

// Plays a picture onto the painter, stretched to fill the target rectangle (device pixels).
// False when the picture is empty.
bool PlayPicture(QPainter &painter, const QPicture &picture, const QRect &target);

} // namespace platform
