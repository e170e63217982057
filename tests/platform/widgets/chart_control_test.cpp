// The chart control: layout pixels for linear, logarithmic and custom axes, the order of the
// drawing notifications, the automatic-repaint switch, and exports that match the screen.
#include "TempDir.h"
#include "WidgetTestHelpers.h"
#include "chart/widgets/ChartControl.h"
#include "printer/widgets/PicturePrinter.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPicture>
#include <QPrinter>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

using namespace chart;

namespace {

// A chart with 10 % margins and bare axes, so every pixel follows from the margins alone:
// at 400 x 300 the plot runs from (40, 30) to (359, 269).
void bare(Chart &c)
{
    c.panel.marginLeft = c.panel.marginTop = c.panel.marginRight = c.panel.marginBottom = 10;
    for (int i = 0; i < 4; ++i) {
        Axis &a = c.axis(i);
        a.ticks.visible = false;
        a.labelsVisible = false;
        a.title.text.clear();
    }
    c.legend.visible = false;
}

int channelDistance(QRgb a, QRgb b)
{
    return std::max({ std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                      std::abs(qBlue(a) - qBlue(b)) });
}

} // namespace

TEST(ChartLayout, LinearAxesMapValuesToHandComputedPixels)
{
    Chart c;
    bare(c);
    c.leftAxis.setMinMax(0, 100);
    c.bottomAxis.setMinMax(0, 10);
    c.layout(QSize(400, 300));
    EXPECT_EQ(c.plotRect(), QRect(QPoint(40, 30), QPoint(359, 269)));
    EXPECT_EQ(c.leftAxis.position, 40);
    EXPECT_EQ(c.rightAxis.position, 359);
    EXPECT_EQ(c.topAxis.position, 30);
    EXPECT_EQ(c.bottomAxis.position, 269);
    struct Case
    {
        const Axis &axis;
        double value;
        int pixel;
    };
    const Case cases[] = {
        { c.leftAxis, 0, 269 },     { c.leftAxis, 100, 30 },   { c.leftAxis, 25, 209 },
        { c.bottomAxis, 0, 40 },    { c.bottomAxis, 10, 359 }, { c.bottomAxis, 2.5, 120 },
        { c.bottomAxis, -1, 8 },    // outside the range lies outside the axis
    };
    for (const Case &k : cases)
        EXPECT_EQ(k.axis.calcPosValue(k.value), k.pixel) << k.value;
    EXPECT_DOUBLE_EQ(c.bottomAxis.calcValue(120), 2.5078369905956115);
}

TEST(ChartLayout, AxisRoomComesOffThePlotSide)
{
    Chart c;
    bare(c);
    c.bottomAxis.ticks.visible = true;
    c.bottomAxis.tickLength = 4;
    c.leftAxis.labelsSize = 20; // the room kept even with the labels hidden
    c.layout(QSize(400, 300));
    // left: 40 + 20 + 2; bottom: 269 - 4
    EXPECT_EQ(c.plotRect(), QRect(QPoint(62, 30), QPoint(359, 265)));
}

TEST(ChartLayout, LogarithmicAxisPlacesDecadesEvenly)
{
    Chart c;
    bare(c);
    c.bottomAxis.logarithmic = true;
    c.bottomAxis.setMinMax(1, 1000);
    c.layout(QSize(400, 300));
    EXPECT_EQ(c.bottomAxis.calcPosValue(1), 40);
    EXPECT_EQ(c.bottomAxis.calcPosValue(10), 146);   // 40 + 319 / 3
    EXPECT_EQ(c.bottomAxis.calcPosValue(100), 253);  // 40 + 2 x 319 / 3
    EXPECT_EQ(c.bottomAxis.calcPosValue(1000), 359);
    EXPECT_EQ(c.bottomAxis.calcPosValue(2), 72);     // 40 + log10(2) x 319 / 3
    const auto labels = c.bottomAxis.labels();
    ASSERT_EQ(labels.size(), 4u);
    EXPECT_DOUBLE_EQ(labels[2].value, 100);
}

TEST(ChartLayout, CustomAxisStandsAtItsPercentOfThePlot)
{
    Chart c;
    bare(c);
    Axis &line = c.addCustomAxis(false);
    line.positionPercent = 50;
    line.labelsVisible = false;
    Axis &percent = c.addCustomAxis(false);
    percent.positionPercent = 0;
    percent.labelsSize = 35;
    percent.labelsVisible = false;
    percent.ticks.visible = false;
    c.layout(QSize(400, 300));
    // the 0 % axis keeps 35 + 2 pixels on the left: the plot runs from 77 to 359
    EXPECT_EQ(c.plotRect().left(), 77);
    EXPECT_EQ(c.customAxes[1].position, 77);
    EXPECT_EQ(c.customAxes[0].position, 77 + 141); // 77 + round(50 x 282 / 100)
    EXPECT_EQ(c.customAxes[0].startPos, 30);
    EXPECT_EQ(c.customAxes[0].endPos, 269);
}

TEST(ChartLayout, LegendBoundsStartAtItsPositionAndListOnlyTitledSeries)
{
    Chart c;
    bare(c);
    c.legend.visible = true;
    c.legend.left = 17;
    c.legend.top = 23;
    c.addSeries(SeriesKind::Point).title = QStringLiteral("Data Set #1");
    Series &hidden = c.addSeries(SeriesKind::Point);
    hidden.showInLegend = false;
    c.layout(QSize(400, 300));
    const QFontMetrics fm(ToQFont(c.legend.font));
    EXPECT_EQ(c.legend.bounds.topLeft(), QPoint(17, 23));
    EXPECT_EQ(c.legend.bounds.height(), 6 + fm.height());
    // The padding, the symbol and its gap, the text by its advance or its glyphs, whichever
    // reaches further, and the gap again after the text.
    const QString title = QStringLiteral("Data Set #1");
    const int text = std::max(fm.horizontalAdvance(title), fm.boundingRect(title).right() + 1);
    EXPECT_EQ(c.legend.bounds.width(), 6 + fm.height() + 4 + 4 + text + 4);
    c.series[0].showInLegend = false;
    c.layout(QSize(400, 300));
    EXPECT_TRUE(c.legend.bounds.isEmpty());
}

TEST(ChartLayout, LinearLabelsFallOnMultiplesOfTheIncrement)
{
    Chart c;
    c.leftAxis.setMinMax(-47.7675, 200);
    c.leftAxis.increment = 50;
    c.leftAxis.minorTickCount = 4;
    const auto labels = c.leftAxis.labels();
    std::vector<double> values;
    for (const auto &l : labels)
        values.push_back(l.value);
    EXPECT_EQ(values, (std::vector<double> { 0, 50, 100, 150, 200 }));
    const auto minor = c.leftAxis.minorValues();
    ASSERT_FALSE(minor.empty());
    EXPECT_DOUBLE_EQ(minor.front(), -40);
    EXPECT_DOUBLE_EQ(minor.back(), 190);
}

namespace {

// A chart with known colours at known places: a grey panel, a white wall, a red colour line
// at x = 5 and a blue bar at x = 2 of height 50.
void colouredChart(ChartControl &control)
{
    Chart &c = control.model();
    bare(c);
    c.panel.color = 0x808080;
    c.backWall.color = 0xFFFFFF;
    c.leftAxis.grid.visible = c.bottomAxis.grid.visible = false;
    c.bottomAxis.setMinMax(0, 10);
    c.leftAxis.setMinMax(0, 100);
    Series &bar = c.addSeries(SeriesKind::Bar);
    bar.barBrushColor = 0xFF0000; // blue
    bar.barPen.color = 0xFF0000;
    bar.addXY(2, 50);
    bar.addXY(3, 0);
    Tool &t = c.addTool(Tool::Kind::ColorLine);
    t.colorLine.axis = 3;
    t.colorLine.value = 5;
    t.colorLine.pen.color = 0x0000FF; // red
    t.colorLine.pen.width = 3;        // wide enough to keep its colour through JPEG
    control.resize(400, 300);
}

} // namespace

TEST(ChartExport, BitmapAndJpegAreTheScreenPaintingAtItsSize)
{
    TempDir dir;
    ChartControl control;
    colouredChart(control);
    ASSERT_TRUE(control.saveToBitmap(dir.path("chart.bmp")));
    ASSERT_TRUE(control.saveToJpeg(dir.path("chart.jpg")));
    const QImage screen = control.grab().toImage();
    for (const QString &name : { QStringLiteral("chart.bmp"), QStringLiteral("chart.jpg") }) {
        QImage image(dir.path(name));
        ASSERT_FALSE(image.isNull()) << name.toStdString();
        EXPECT_EQ(image.size(), QSize(400, 300));
        const int tolerance = name.endsWith(QLatin1String(".jpg")) ? 24 : 0;
        struct Probe
        {
            int x, y;
            QRgb colour;
        };
        const int lineX = control.model().bottomAxis.calcPosValue(5); // 200
        const int barX = control.model().bottomAxis.calcPosValue(2);  // 104
        const int barTop = control.model().leftAxis.calcPosValue(50); // 150
        const Probe probes[] = {
            { 5, 5, qRgb(128, 128, 128) },           // the panel
            { 300, 60, qRgb(255, 255, 255) },        // the back wall
            { lineX, 100, qRgb(255, 0, 0) },         // the colour line
            { barX, barTop + 30, qRgb(0, 0, 255) },  // inside the bar
            { barX, barTop - 10, qRgb(255, 255, 255) }, // above it
        };
        for (const Probe &p : probes) {
            EXPECT_LE(channelDistance(image.pixel(p.x, p.y), p.colour), tolerance)
                << name.toStdString() << " at " << p.x << "," << p.y;
            EXPECT_EQ(screen.pixel(p.x, p.y), p.colour) << "screen at " << p.x << "," << p.y;
        }
    }
}

TEST(ChartExport, BitmapAndReplayedPictureMatchTheScreenPixelForPixel)
{
    TempDir dir;
    ChartControl control;
    colouredChart(control);
    Chart &c = control.model();
    c.header.text = QStringList { QStringLiteral("Same everywhere") };
    c.bottomAxis.labelsVisible = c.leftAxis.labelsVisible = true;
    c.bottomAxis.title.text = QStringLiteral("Past Time (Min)");
    c.legend.visible = true;
    c.series[0].title = QStringLiteral("Bars");
    control.show();
    const QImage screen = control.grab().toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_TRUE(control.saveToBitmap(dir.path("same.bmp")));
    EXPECT_EQ(QImage(dir.path("same.bmp")).convertToFormat(QImage::Format_RGB32), screen);

    ASSERT_TRUE(control.saveToPicture(dir.path("same.emf")));
    QPicture picture;
    ASSERT_TRUE(ChartControl::loadPicture(dir.path("same.emf"), picture));
    QImage replayed(400, 300, QImage::Format_RGB32);
    replayed.fill(Qt::black);
    {
        QPainter painter(&replayed);
        ASSERT_TRUE(platform::PlayPicture(painter, picture, QRect(0, 0, 400, 300)));
    }
    int differing = 0;
    for (int y = 0; y < 300; ++y)
        for (int x = 0; x < 400; ++x)
            differing += replayed.pixel(x, y) != screen.pixel(x, y);
    EXPECT_EQ(differing, 0);
}

TEST(ChartExport, ImageToAFolderThatDoesNotExistFails)
{
    TempDir dir;
    ChartControl control;
    colouredChart(control);
    EXPECT_FALSE(control.saveToBitmap(dir.path("missing/chart.bmp")));
    EXPECT_FALSE(control.saveToPicture(dir.path("missing/chart.emf")));
}

TEST(ChartExport, PictureFileReplaysOntoAPdfPrinter)
{
    TempDir dir;
    ChartControl control;
    colouredChart(control);
    control.model().header.text = QStringList { QStringLiteral("Replayed Chart Header") };
    ASSERT_TRUE(control.saveToPicture(dir.path("chart.emf")));
    QPicture picture;
    ASSERT_TRUE(ChartControl::loadPicture(dir.path("chart.emf"), picture));
    EXPECT_EQ(picture.boundingRect(), QRect(0, 0, 400, 300));

    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.path("chart.pdf"));
    QPainter painter(&printer);
    const QRect page = printer.pageLayout().paintRectPixels(printer.resolution());
    EXPECT_TRUE(platform::PlayPicture(painter, picture, QRect(0, 0, page.width(), page.height())));
    painter.end();
    if (qEnvironmentVariableIsSet("KEEP_PDF"))
        QFile::copy(dir.path("chart.pdf"), qEnvironmentVariable("KEEP_PDF"));
    EXPECT_TRUE(pdfText(dir.path("chart.pdf")).contains(QStringLiteral("Replayed Chart Header")));
}

TEST(ChartExport, FileThatIsNoPictureIsRefused)
{
    TempDir dir;
    dir.write("junk.emf", "This is a text file, not a picture.\r\n");
    QPicture picture;
    EXPECT_FALSE(ChartControl::loadPicture(dir.path("junk.emf"), picture));
    EXPECT_FALSE(ChartControl::loadPicture(dir.path("none.emf"), picture));
}

TEST(ChartPrinter, PageMetricsOfALandscapeLetterSheet)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setResolution(600);
    printer.setPageSize(QPageSize(QPageSize::Letter));
    printer.setPageOrientation(QPageLayout::Landscape);
    const platform::PageMetrics m = platform::PageOf(printer);
    EXPECT_DOUBLE_EQ(m.widthTwips, 15840);
    EXPECT_DOUBLE_EQ(m.heightTwips, 12240);
    EXPECT_DOUBLE_EQ(m.twipsPerPixelX, 2.4);
}

TEST(ChartNotifications, ComeInOrderAndDrawIntoEveryExport)
{
    TempDir dir;
    ChartControl control;
    colouredChart(control);
    QStringList order;
    QObject::connect(&control, &ChartControl::afterAxesPainted, [&](ChartCanvas &) { order << "axes"; });
    QObject::connect(&control, &ChartControl::beforeSeriesPainted, [&](ChartCanvas &) { order << "series"; });
    QObject::connect(&control, &ChartControl::afterPainted, [&](ChartCanvas &canvas) {
        order << "after";
        canvas.pen.color = 0x00FF00; // green
        canvas.Line(50, 250, 350, 250);
    });
    ASSERT_TRUE(control.saveToBitmap(dir.path("hooked.bmp")));
    EXPECT_EQ(order, (QStringList { "axes", "series", "after" }));
    EXPECT_EQ(QImage(dir.path("hooked.bmp")).pixel(100, 250), qRgb(0, 255, 0));
}

TEST(ChartControlRepaint, ScreenKeepsItsPictureWhileAutomaticRepaintIsOff)
{
    ChartControl control;
    colouredChart(control);
    control.show();
    EXPECT_EQ(control.grab().toImage().pixel(300, 60), qRgb(255, 255, 255));
    control.setAutoRepaint(false);
    control.model().backWall.color = 0x000000;
    control.invalidate();
    EXPECT_EQ(control.grab().toImage().pixel(300, 60), qRgb(255, 255, 255));
    EXPECT_EQ(control.renderImage().pixel(300, 60), qRgb(0, 0, 0)); // exports see the model
    control.setAutoRepaint(true);
    EXPECT_EQ(control.grab().toImage().pixel(300, 60), qRgb(0, 0, 0));
}

TEST(ChartControlRepaint, ResizeIsNotified)
{
    ChartControl control;
    int resized = 0;
    QObject::connect(&control, &ChartControl::resized, [&] { ++resized; });
    control.resize(320, 240);
    control.show();
    control.resize(400, 300);
    EXPECT_GE(resized, 1);
    control.layoutNow();
    EXPECT_EQ(control.model().layoutSize(), QSize(400, 300));
}
