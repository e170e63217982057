// Printing a chart through a picture file, and writing that file.
#include "modTGraph.h"

#include "VbError.h"
#include "chart/widgets/ChartControl.h"
#include "modUtils.h"
#include "printer/widgets/PicturePrinter.h"
#include "vb.h"

#include <QFile>
#include <QPainter>
#include <QPicture>
#include <QPrinter>

namespace modTGraph {

void SetPrintMode(bool bPrinting)
{
    mbPrinting = bPrinting;
}

bool ExportMetafile(ChartControl &oChart, QString &sEmfFile)
{
    const QString base = modUtils::StripExtension(sEmfFile, QStringLiteral(".emf"));
    int n = 0;
    for (;;) {
        bool written = false;
        try {
            written = oChart.saveToPicture(sEmfFile);
        } catch (const std::exception &) {
            return false;
        }
        // Each attempt is judged by its own write: a file left by an earlier export under the
        // same name is no proof that this chart was written.
        if (written)
            return true;
        if (n == 10)
            return false;
        sEmfFile = base + QString::number(n) + QStringLiteral(".emf");
        ++n;
    }
}

void MetafilePrintRect(double dPageWidthTwips, double dPageHeightTwips, double dTwipsPerPixelX,
                       double dTwipsPerPixelY, int32_t &lRight, int32_t &lBottom)
{
    lRight = static_cast<int32_t>(vb::RoundHalfEven((dPageWidthTwips - 600) / dTwipsPerPixelX));
    lBottom = static_cast<int32_t>(vb::RoundHalfEven((dPageHeightTwips - 600) / dTwipsPerPixelY));
}

bool PrintMetafile(QPrinter &printer, const QString &sEmfFile)
{
    printer.setPageOrientation(QPageLayout::Landscape);
    printer.setFullPage(true);
    QPainter painter;
    if (!painter.begin(&printer))
        vb::Raise(482, QStringLiteral("Printer error"));
    const platform::PageMetrics page = platform::PageOf(printer);
    int32_t right = 0, bottom = 0;
    MetafilePrintRect(page.widthTwips, page.heightTwips, page.twipsPerPixelX, page.twipsPerPixelY,
                      right, bottom);
    QPicture picture;
    const bool played = ChartControl::loadPicture(sEmfFile, picture)
        && platform::PlayPicture(painter, picture, QRect(0, 0, right, bottom));
    painter.end(); // the page comes out blank when the picture did not play
    if (!QFile::exists(sEmfFile))
        vb::Raise(vb::errors::FileNotFound);
    if (!QFile::remove(sEmfFile))
        vb::Raise(vb::errors::PermissionDenied);
    return played;
}

} // namespace modTGraph
