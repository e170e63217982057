#include "PicturePrinter.h"

#include <QPageLayout>
#include <QPainter>
#include <QPicture>
#include <QPrinter>

namespace platform {

PageMetrics PageOf(const QPrinter &printer)
{
    PageMetrics m;
    const QPageLayout layout = printer.pageLayout();
    const QRectF sheet = layout.fullRect(QPageLayout::Point);
    m.widthTwips = sheet.width() * 20.0;
    m.heightTwips = sheet.height() * 20.0;
    const int dpi = printer.resolution() > 0 ? printer.resolution() : 72;
    m.twipsPerPixelX = m.twipsPerPixelY = 1440.0 / dpi;
    return m;
}

bool PlayPicture(QPainter &painter, const QPicture &picture, const QRect &target)
{
    const QRect source = picture.boundingRect();
    if (picture.isNull() || source.width() <= 0 || source.height() <= 0)
        return false;
    // Playing a picture scales it by the device's resolution against the picture's own;
    // the stretch into the target already sets the size, so that scale is taken out.
    double dpiX = 1, dpiY = 1;
    if (const QPaintDevice *device = painter.device()) {
        dpiX = static_cast<double>(picture.logicalDpiX()) / device->logicalDpiX();
        dpiY = static_cast<double>(picture.logicalDpiY()) / device->logicalDpiY();
    }
    painter.save();
    painter.translate(target.left(), target.top());
    painter.scale(dpiX * target.width() / source.width(), dpiY * target.height() / source.height());
    painter.translate(-source.left(), -source.top());
    painter.drawPicture(0, 0, picture);
    painter.restore();
    return true;
}

} // namespace platform
