// Printing through a picture file, and its export with the retry names.
#include "TempDir.h"
#include "VbError.h"
#include "WidgetTestHelpers.h"
#include "chart/widgets/ChartControl.h"
#include "modTGraph.h"

#include <QFile>
#include <QPrinter>

#include <gtest/gtest.h>

namespace {

// A chart control whose first picture writes fail without writing anything.
class FailingChart : public ChartControl
{
public:
    int failures = 0;
    QStringList tried;
    bool saveToPicture(const QString &path) override
    {
        tried << path;
        if (failures > 0) {
            --failures;
            return false;
        }
        return ChartControl::saveToPicture(path);
    }
};

void drawChart(ChartControl &chart)
{
    chart.resize(640, 480);
    modTGraph::SetPrintMode(true);
    modTGraph::InitGraph(chart, 1, QStringLiteral("Printed Temperature Plot"), 5, false);
    modTGraph::SetAxes(chart, 0, 600, -40, 125, true);
    modTGraph::AddSeries(chart, 4, 4, modTGraph::SeriesColor(2), QString(), true, 0);
    modTGraph::SetPrintMode(false);
}

void pdfPrinter(QPrinter &printer, const QString &path)
{
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
}

} // namespace

TEST(ExportMetafile, FirstWriteKeepsItsName)
{
    TempDir dir;
    FailingChart chart;
    drawChart(chart);
    QString name = dir.path("cymon_TCyc.emf");
    EXPECT_TRUE(modTGraph::ExportMetafile(chart, name));
    EXPECT_EQ(name, dir.path("cymon_TCyc.emf"));
    EXPECT_TRUE(QFile::exists(name));
}

TEST(ExportMetafile, RetriesUnderNumberedNamesUntilAWriteSucceeds)
{
    TempDir dir;
    FailingChart chart;
    drawChart(chart);
    chart.failures = 1;
    QString name = dir.path("cymon_TCyc.emf");
    EXPECT_TRUE(modTGraph::ExportMetafile(chart, name));
    EXPECT_EQ(name, dir.path("cymon_TCyc0.emf"));
    EXPECT_EQ(chart.tried.size(), 2);
    EXPECT_TRUE(QFile::exists(name));
}

TEST(ExportMetafile, FailedWritesAreAFailureEvenWhenAStaleFileHasTheName)
{
    TempDir dir;
    FailingChart chart;
    drawChart(chart);
    dir.write("cymon_TCyc9.emf", "left by an earlier export");
    chart.failures = 100;
    QString name = dir.path("cymon_TCyc.emf");
    EXPECT_FALSE(modTGraph::ExportMetafile(chart, name));
    EXPECT_EQ(chart.tried.size(), 11);
    EXPECT_EQ(chart.tried[1], dir.path("cymon_TCyc0.emf"));
    EXPECT_EQ(name, dir.path("cymon_TCyc9.emf"));
    EXPECT_EQ(dir.read("cymon_TCyc9.emf"), QByteArray("left by an earlier export"));
}

TEST(PrintMetafile, PrintRectangleIsThePageLess600Twips)
{
    int32_t right = 0, bottom = 0;
    modTGraph::MetafilePrintRect(15840, 12240, 2.4, 2.4, right, bottom);
    EXPECT_EQ(right, 6350);
    EXPECT_EQ(bottom, 4850);
    modTGraph::MetafilePrintRect(12240, 15840, 20, 20, right, bottom);
    EXPECT_EQ(right, 582); // 581.5 to the even pixel
    EXPECT_EQ(bottom, 762);
}

TEST(PrintMetafile, PlaysTheChartOnALandscapePageAndDeletesTheFile)
{
    TempDir dir;
    ChartControl chart;
    drawChart(chart);
    QString name = dir.path("cymon_TCyc.emf");
    ASSERT_TRUE(modTGraph::ExportMetafile(chart, name));
    QPrinter printer(QPrinter::HighResolution);
    pdfPrinter(printer, dir.path("print.pdf"));
    EXPECT_TRUE(modTGraph::PrintMetafile(printer, name));
    EXPECT_FALSE(QFile::exists(name));
    EXPECT_EQ(printer.pageLayout().orientation(), QPageLayout::Landscape);
    const QString text = pdfText(dir.path("print.pdf"));
    EXPECT_TRUE(text.contains(QStringLiteral("Printed Temperature Plot"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Past Time (Min)")));
    if (qEnvironmentVariableIsSet("CHART_PRINT_PDF"))
        QFile::copy(dir.path("print.pdf"), qEnvironmentVariable("CHART_PRINT_PDF"));
}

TEST(PrintMetafile, FileThatIsNoPicturePrintsABlankPageAndIsDeleted)
{
    TempDir dir;
    dir.write("weibull.emf", "not a picture");
    QPrinter printer(QPrinter::HighResolution);
    pdfPrinter(printer, dir.path("blank.pdf"));
    EXPECT_FALSE(modTGraph::PrintMetafile(printer, dir.path("weibull.emf")));
    EXPECT_FALSE(QFile::exists(dir.path("weibull.emf")));
    EXPECT_TRUE(QFile::exists(dir.path("blank.pdf")));
    EXPECT_TRUE(pdfText(dir.path("blank.pdf")).trimmed().isEmpty());
}

TEST(PrintMetafile, MissingFileRaisesFileNotFoundAfterTheBlankPage)
{
    TempDir dir;
    QPrinter printer(QPrinter::HighResolution);
    pdfPrinter(printer, dir.path("blank.pdf"));
    try {
        modTGraph::PrintMetafile(printer, dir.path("gone.emf"));
        FAIL() << "no error";
    } catch (const VbError &e) {
        EXPECT_EQ(e.number(), 53);
    }
}
