#include "printer/widgets/TextPrinter.h"

#include <QPainter>
#include <QPrinter>
#include <QTextLayout>

namespace platform {

namespace {

QString expandTabs(const QString &line)
{
    if (!line.contains(QLatin1Char('\t')))
        return line;
    QString out;
    for (const QChar c : line) {
        if (c == QLatin1Char('\t'))
            out += QString(8 - out.size() % 8, QLatin1Char(' '));
        else
            out += c;
    }
    return out;
}

} // namespace

bool PrintText(QPrinter &printer, const QFont &font, const QString &text)
{
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    const QFont deviceFont(font, painter.device());
    painter.setFont(deviceFont);
    const QRect page = printer.pageLayout().paintRectPixels(printer.resolution());
    const qreal width = page.width();
    const qreal height = page.height();

    QString normalised = text;
    normalised.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    normalised.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    const QStringList lines = normalised.split(QLatin1Char('\n'));

    qreal y = 0;
    for (const QString &raw : lines) {
        QTextLayout layout(expandTabs(raw), deviceFont, painter.device());
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine())
            line.setLineWidth(width);
        layout.endLayout();
        for (int i = 0; i < layout.lineCount(); ++i) {
            const QTextLine line = layout.lineAt(i);
            if (y + line.height() > height && y > 0) {
                printer.newPage();
                y = 0;
            }
            line.draw(&painter, QPointF(0, y - line.y()));
            y += line.height();
        }
    }
    return painter.end();
}

} // namespace platform
