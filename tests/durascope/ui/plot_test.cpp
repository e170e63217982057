// The Weibull plot window: the paper's pixels against positions worked out from its definition,
// the legend's texts, the warning, printing and the saved images.
#include "DurascopeUiFixture.h"

#include "frmDurascopePlot.h"
#include "modTGraph_Weibull.h"

#include "chart/widgets/ChartControl.h"
#include "common/ui/WidgetTestHelpers.h"
#include "cyclomon/ui/Screenshot.h"
#include "frmSystemSaveOptions.h"
#include "modTGraph.h"

#include <QFileInfo>
#include <QFontMetrics>
#include <QLabel>

#include <QImage>
#include <QPrinter>

#include <cmath>

namespace {

using namespace modDurascope;

class PlotWindow : public DurascopeUiTest
{
protected:
    void SetUp() override
    {
        DurascopeUiTest::SetUp();
        load();
        gsWorkDir = root.path("Data");
        gsNxLabel = "N50 =";
    }
    // A data set with its fit and failures at (cycles, fraction failed).
    void dataSet(
        int d, const QString &id, float beta, float n50, const QList<QPair<double, double>> &points)
    {
        giNumDataSets = int16_t(std::max<int>(giNumDataSets, d));
        gsDataSetID[d] = id;
        gsngBeta[d] = beta;
        gsngNx[d] = n50;
        giNumEvents[d] = int16_t(points.size());
        for (int j = 0; j < points.size(); ++j) {
            gsngWeibullXY[d][1][j + 1] = float(std::log(-std::log(1.0 - points[j].second)));
            gsngWeibullXY[d][2][j + 1] = float(std::log(points[j].first));
        }
    }
    frmDurascopePlot *showPlot()
    {
        frmDurascopePlot *plot = PlotForm();
        plot->show();
        QCoreApplication::processEvents();
        return plot;
    }
    static QRgb rgb(uint32_t colorNumber)
    {
        return qRgb(colorNumber & 0xFF, (colorNumber >> 8) & 0xFF, (colorNumber >> 16) & 0xFF);
    }
};

TEST_F(PlotWindow, PaperPixelsFollowTheAxesAndTheFittedLine)
{
    // Beta 2 through N50 = 1000: the line reaches 2 % at 1000 e^(-3.5354/2) = 170.7 cycles and
    // 99.6 % at 1000 e^(2.0751/2) = 2822.2 cycles, so the axis runs over two decades, 1E2 to 1E4.
    dataSet(1, "Board A", 2.0f, 1000.0f,
        { { 300, 0.1 }, { 700, 0.4 }, { 1000, 0.5 }, { 1500, 0.7 }, { 2200, 0.9 } });
    frmDurascopePlot *plot = showPlot();
    ChartControl *tchart = plot->TChart1;
    const chart::Chart &c = tchart->model();
    EXPECT_EQ(c.bottomAxis.minimum, 100.0);
    EXPECT_EQ(c.bottomAxis.maximum, 10000.0);
    EXPECT_TRUE(c.bottomAxis.logarithmic);
    EXPECT_EQ(c.bottomAxis.labelsFormat, "0E-0");
    EXPECT_NEAR(modTGraph::msngLineStartCycles[1], 170.7, 0.1);
    EXPECT_NEAR(modTGraph::msngLineEndCycles[1], 2822.2, 0.1);

    const QImage image = tchart->renderImage();
    const WeibullPaper::tPaperGeometry &p = modTGraph::mPaper;
    // The paper's frame from the axes: 2 % is 43 pixels above the bottom axis, 99.6 % 30 below
    // the top axis, the percent axis on the plot's left edge.
    EXPECT_EQ(p.sngBottom, float(c.bottomAxis.position - 43));
    EXPECT_EQ(p.sngTop, float(c.topAxis.position + 30));
    EXPECT_EQ(p.sngLeft, float(c.customAxes[0].position));
    EXPECT_EQ(p.sngRight, float(c.rightAxis.position));
    const double perUnit = (p.sngBottom - p.sngTop) / (1.70864 + 3.90194);
    EXPECT_NEAR(p.sngPixelsPerUnit, perUnit, 0.01);
    EXPECT_NEAR(p.sngPixelsPerDecade, (p.sngRight - p.sngLeft) / 2.0, 0.01);
    const auto yOf = [&](double percent) {
        return int(std::lround(
            p.sngBottom - (std::log(-std::log(1 - percent / 100)) + 3.90194) * perUnit));
    };
    // The x mapping divides by ln 10 rounded to single precision, a little above ln 10.
    const auto xOf = [&](double cycles) {
        return int(std::nearbyint(
            p.sngLeft + (std::log(cycles) / 2.3025851249694824 - 2) * p.sngPixelsPerDecade));
    };

    // The percent grid: silver across the paper at each level (a point away from the line).
    const int xGrid = xOf(120);
    for (double level : { 2.0, 10.0, 50.0, 90.0, 99.0, 99.6 })
        EXPECT_EQ(image.pixel(xGrid, yOf(level)), qRgb(0xC0, 0xC0, 0xC0)) << level;
    // The tick marks stand 3 pixels left of the percent axis (a small window), in black.
    EXPECT_EQ(image.pixel(int(p.sngLeft) - 2, yOf(50)), qRgb(0, 0, 0));
    // Decade lines at 1E3 and the sub-decade line at 200 and 4000.
    const int yFree = yOf(6);
    EXPECT_EQ(image.pixel(c.bottomAxis.calcPosValue(1000), yFree), qRgb(0xC0, 0xC0, 0xC0));
    const double p100 = c.bottomAxis.calcPos(100), p1000 = c.bottomAxis.calcPos(1000);
    EXPECT_EQ(image.pixel(int(std::lround(std::log10(2.0) * (p1000 - p100) + p100)), yFree),
        qRgb(0xC0, 0xC0, 0xC0));
    EXPECT_EQ(c.customAxes.size(), 9u); // the percent axis and 2, 4, 6, 8 in each of two decades

    // The fitted line's arrow tips and its N50 corner, in the data set's colour.
    const QRgb colour = rgb(uint32_t(modTGraph::SeriesColor(9)));
    EXPECT_EQ(image.pixel(xOf(170.7), int(p.sngBottom)), colour);
    EXPECT_EQ(image.pixel(xOf(2822.2), int(p.sngTop)), colour);
    EXPECT_EQ(image.pixel(xOf(1000) - 9, yOf(50)), colour);
    EXPECT_EQ(image.pixel(xOf(1000), yOf(50) + 9), colour);
    EXPECT_FALSE(plot->Label1->isVisible());

    // Repeated redraws add no further lines or series.
    plot->DrawGraph();
    plot->DrawGraph();
    EXPECT_EQ(c.customAxes.size(), 9u);
    EXPECT_EQ(c.series.size(), 1u);
}

TEST_F(PlotWindow, LegendTitlesHeaderAndAxisTitles)
{
    dataSet(1, "Data Set #1", 2.347f, 1234.4f, { { 500, 0.2 }, { 1200, 0.5 } });
    dataSet(2, "Board B", 3.0f, 2000.0f, { { 900, 0.2 }, { 2100, 0.5 } });
    giCycleKind = 1;
    frmDurascopePlot *plot = showPlot();
    const chart::Chart &c = plot->TChart1->model();
    ASSERT_EQ(c.series.size(), 2u);
    EXPECT_EQ(c.series[0].title, "Data Set #1: Beta = 2.35,  N50 = 1234");
    EXPECT_EQ(c.series[1].title, "Board B: Beta = 3.,  N50 = 2000");
    EXPECT_EQ(c.series[0].pointer.style, chart::PointerStyle::Circle);
    EXPECT_EQ(c.series[1].pointer.style, chart::PointerStyle::Triangle);
    EXPECT_EQ(c.series[1].color, uint32_t(modTGraph::SeriesColor(10)));
    // An empty title becomes the default header, kept for the analysis file.
    EXPECT_EQ(
        gsPlotTitle, "Norvane Weibull Probability Plot            " + modTGraph::HeaderDate());
    EXPECT_EQ(c.header.text, QStringList { gsPlotTitle });
    EXPECT_EQ(c.bottomAxis.title.text, "Number of Temperature Cycles Elapsed");
    EXPECT_EQ(c.customAxes[0].title.text, "Percent Failed");
    // The legend sits in the bottom right corner, 5 pixels inside the axes.
    EXPECT_EQ(c.legend.left + c.legend.bounds.width(), c.rightAxis.position - 5);
    EXPECT_EQ(c.legend.top + c.legend.bounds.height(), c.bottomAxis.position - 5);
}

TEST_F(PlotWindow, LegendFrameHoldsItsLongestText)
{
    gsNxLabel = "N63 =";
    giOptions[0] = 1;
    dataSet(1, "Data Set #1", 2.347f, 1490345.0f, { { 500000, 0.2 }, { 1200000, 0.5 } });
    dataSet(2, "B", 3.0f, 2000000.0f, { { 900000, 0.2 }, { 2100000, 0.5 } });
    for (const QSize size : { QSize(640, 480), QSize(1200, 900) }) {
        frmDurascopePlot *plot = showPlot();
        plot->resize(size);
        QCoreApplication::processEvents();
        const chart::Chart &c = plot->TChart1->model();
        ASSERT_EQ(c.series[0].title, "Data Set #1: Beta = 2.35,  N63 = 1490345");
        const QImage image = plot->TChart1->renderImage();
        const QRect r = c.legend.bounds.translated(c.legend.left - c.legend.bounds.left(),
            c.legend.top - c.legend.bounds.top());
        const QRgb background = image.pixel(r.left() + 2, r.center().y());
        // The frame's right side, in the middle of its height.
        int frame = r.right();
        while (frame > r.left() && image.pixel(frame, r.center().y()) != qRgb(0, 0, 0))
            --frame;
        ASSERT_GT(frame, r.center().x());
        // Nothing but the legend's background within three pixels of the frame, on every text row
        // (the rounded corners left aside).
        for (int y = r.top() + 5; y < r.bottom() - 5; ++y)
            for (int x = frame - 3; x < frame; ++x)
                EXPECT_EQ(image.pixel(x, y), background) << size.width() << " at " << x << "," << y;
        Screenshot(*plot, QStringLiteral("weibull_legend_%1").arg(size.width()));
    }
}

TEST_F(PlotWindow, GoesNoSmallerThanShowsThePaperAndTheButtons)
{
    dataSet(1, "Data Set #1", 2.0f, 1000.0f, { { 700, 0.4 }, { 1000, 0.5 } });
    frmDurascopePlot *plot = showPlot();
    expectControlsShowAtSmallestSize(
        *plot, { plot->TChart1, plot->CmdExit, plot->CmdPrint, plot->CmdSave, plot->CmdHelp });
    const chart::Chart &c = plot->TChart1->model();
    const QFontMetrics header(chart::ToQFont(c.header.font));
    EXPECT_LT(header.horizontalAdvance(c.header.text.value(0)), plot->TChart1->width());
    Screenshot(*plot, QStringLiteral("weibull_smallest"));
}

TEST_F(PlotWindow, ADataSetWithoutVisiblePointsIsNamedUnderTheChart)
{
    dataSet(1, "A", 2.0f, 1000.0f, { { 700, 0.4 }, { 1000, 0.5 } });
    // All above 99.6 %.
    dataSet(2, "B", 2.0f, 1100.0f, { { 3000, 0.9995 }, { 4000, 0.9999 } });
    frmDurascopePlot *plot = showPlot();
    plot->TChart1->repaintNow();
    EXPECT_TRUE(plot->Label1->isVisibleTo(plot));
    EXPECT_EQ(plot->Label1->text(), "Warning: there are no visible points in data set 2");
}

TEST_F(PlotWindow, ImagesAreSavedAndAFailedSaveIsReported)
{
    dataSet(1, "A", 2.0f, 1000.0f, { { 700, 0.4 }, { 1000, 0.5 }, { 1500, 0.7 } });
    gsLastDataFile = root.path("Data/Board1.txt");
    frmDurascopePlot *plot = showPlot();

    // The save options' defaults: JPEG on a white background.
    QString proposed;
    onModal([&](QWidget *w) {
        auto *o = static_cast<frmSystemSaveOptions *>(w);
        proposed = o->txtSaveFilename->text();
        o->cmdBtnOK->click();
    });
    plot->CmdSave->click();
    EXPECT_EQ(proposed, "Board1_weibull");
    QImage jpeg(root.path("Data/Board1_weibull_inv.jpg"));
    ASSERT_FALSE(jpeg.isNull());
    EXPECT_EQ(jpeg.size(), plot->TChart1->size());
    // A white background, not the screen's gradient.
    EXPECT_GT(qGray(jpeg.pixel(2, jpeg.height() - 3)), 245);
    EXPECT_EQ(plot->ColorScheme(), 6);
    EXPECT_TRUE(plot->TChart1->autoRepaint());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);

    EXPECT_TRUE(plot->SaveChartImage(0, false, "Board1_weibull"));
    EXPECT_FALSE(QImage(root.path("Data/Board1_weibull.bmp")).isNull());

    // A folder that is gone: the failure is reported and the screen state comes back.
    gsWorkDir = root.path("Gone");
    onModal([](QWidget *w) { static_cast<frmSystemSaveOptions *>(w)->cmdBtnOK->click(); });
    plot->CmdSave->click();
    EXPECT_EQ(messages.texts(),
        QStringList { "Save Error: The image file " + root.path("Gone/Board1_weibull_inv.jpg")
            + " could not be written." });
    EXPECT_EQ(plot->ColorScheme(), 6);
    EXPECT_TRUE(plot->TChart1->autoRepaint());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(PlotWindow, PrintsThroughAPictureFileThatIsDeletedAfterwards)
{
    dataSet(1, "A", 2.0f, 1000.0f, { { 700, 0.4 }, { 1000, 0.5 }, { 1500, 0.7 } });
    frmDurascopePlot *plot = showPlot();
    root.write("Data/weibull.emf", "an earlier file");
    const QString pdf = root.path("plot.pdf");
    dialogs.onPrint
        = [&](QPrinter &printer, const services::PrintRequest &, services::PrintChoice &) {
              printer.setOutputFormat(QPrinter::PdfFormat);
              printer.setOutputFileName(pdf);
              return true;
          };
    plot->CmdPrint->click();
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join("|").toStdString();
    EXPECT_GT(QFileInfo(pdf).size(), 1000);
    EXPECT_EQ(root.read("Data/weibull.emf"), QByteArray("an earlier file"));
    EXPECT_FALSE(QFile::exists(root.path("Data/weibull_1.emf")));
    EXPECT_EQ(plot->ColorScheme(), 6);
    EXPECT_TRUE(plot->TChart1->autoRepaint());

    // Exit unloads the window; Plot loads it again.
    plot->CmdExit->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(forms().plot, nullptr);
}

} // namespace
