// The graph window: drawing by request, the names of its images and picture files, and the
// screen's colours after every printout and save.
#include "chart/widgets/ChartControl.h"
#include "frmGraphPlot.h"
#include "frmSystemSaveOptions.h"
#include "modTGraph.h"

#include "ViewsFixture.h"
#include "WidgetTestHelpers.h"
#include "cyclomon/ui/Screenshot.h"

#include <QCheckBox>
#include <QFile>
#include <QFontMetrics>
#include <QImage>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>

namespace {

class GraphWindow : public ViewsFixture
{
protected:
    GraphWindow()
    {
        modTest::msngTempHistory = sineHistory(60);
        modTest::msngEventTempPlus = list({ 20.0f, 25.0f, 25.0f, 30.0f });
        modTest::msngEventTempMinus = list({ -10.0f, 5.0f, 5.0f, 15.0f, 40.0f });
    }
    frmGraphPlot &window() { return modViews::GraphWindow(); }
    QString header() { return window().TChart1->model().header.text.join(QLatin1Char(' ')); }

    // Answers the save dialog: the name, BMP or JPEG, white background or not.
    void answerSave(const QString &nameOrProposal, bool bmp, bool white, bool cancel = false)
    {
        whenModal([=, this](QWidget *w) {
            auto *d = qobject_cast<frmSystemSaveOptions *>(w);
            ASSERT_NE(d, nullptr) << w->metaObject()->className();
            proposed = d->txtSaveFilename->text();
            if (!nameOrProposal.isEmpty())
                d->txtSaveFilename->setText(nameOrProposal);
            (bmp ? d->optImgType_0 : d->optImgType_1)->setChecked(true);
            d->chkBoxNegativeImage->setChecked(white);
            if (cancel)
                d->cmdBtnCancel_Click();
            else
                d->cmdBtnOK_Click();
        });
    }

    void printToPdf(const QString &pdf, bool grey)
    {
        dialogs.onPrint = [pdf, grey](QPrinter &p, const services::PrintRequest &,
                              services::PrintChoice &) {
            p.setOutputFormat(QPrinter::PdfFormat);
            p.setOutputFileName(pdf);
            p.setColorMode(grey ? QPrinter::GrayScale : QPrinter::Color);
            return true;
        };
    }

    // Records the scheme of every set-up, through the titles table the set-up reads.
    void recordSchemes()
    {
        modTGraph::InstallGraphTitles([this](int32_t t, QString &a, QString &b, QString &c) {
            schemes.push_back(modTGraph::mlColorScheme);
            modTGraph::EngineGraphTitles(t, 1, false, a, b, c);
        });
    }
    void expectScreenRestored()
    {
        EXPECT_EQ(window().Scheme(), 6);
        EXPECT_TRUE(window().TChart1->autoRepaint());
        EXPECT_FALSE(modTGraph::mbPrinting);
        EXPECT_EQ(modTGraph::mlColorScheme, 6);
    }

    QString proposed;
    std::vector<int32_t> schemes;
};

} // namespace

TEST_F(GraphWindow, EachRequestDrawsItsPlotWithItsCaptionAndToggle)
{
    modViews::ShowGraph(0);
    EXPECT_TRUE(modViews::IsGraphVisible());
    EXPECT_EQ(window().windowTitle(), QStringLiteral("Temperature Plot"));
    EXPECT_EQ(window().GraphKind(), 1);
    EXPECT_TRUE(header().startsWith(QStringLiteral("Temperature Cycle Plot")));
    EXPECT_FALSE(window().CmdToggle->isVisible());
    EXPECT_EQ(window().HelpContextID(), 40);
    ASSERT_EQ(window().TChart1->model().series.size(), 1u);
    EXPECT_EQ(window().TChart1->model().series[0].points.size(), 60u);

    modViews::ShowGraph(3);
    EXPECT_EQ(window().windowTitle(), QStringLiteral("First Event / Temperature Histogram"));
    EXPECT_EQ(window().HelpContextID(), 50);
    EXPECT_TRUE(window().CmdToggle->isVisible());
    EXPECT_EQ(window().GraphKind(), 2);
    EXPECT_EQ(window().TChart1->model().bottomAxis.title.text.left(4), QStringLiteral("Pos."));
    window().CmdToggle->click();
    EXPECT_EQ(window().GraphKind(), 3);
    EXPECT_EQ(window().TChart1->model().bottomAxis.title.text.left(4), QStringLiteral("Neg."));
    window().CmdToggle->click();
    EXPECT_EQ(window().GraphKind(), 2);
    window().CmdToggle->click();
    // Shown again, request 3 starts from the rising-temperature histogram.
    window().hide();
    window().show();
    EXPECT_EQ(window().GraphKind(), 2);

    modViews::ShowGraph(2);
    EXPECT_FALSE(window().CmdToggle->isVisible());
    EXPECT_EQ(window().GraphKind(), 3);
}

TEST_F(GraphWindow, GoesNoSmallerThanShowsTheTitlesAndTheButtons)
{
    for (int16_t request : { int16_t(0), int16_t(3) }) {
        modViews::ShowGraph(request);
        frmGraphPlot &w = window();
        expectControlsShowAtSmallestSize(w,
            { w.TChart1, w.CmdToggle, w.CmdExit, w.CmdPrint, w.CmdSave, w.CmdHelp });
        const chart::Chart &c = w.TChart1->model();
        ASSERT_FALSE(c.header.text.isEmpty());
        const QFontMetrics header(chart::ToQFont(c.header.font));
        EXPECT_LT(header.horizontalAdvance(c.header.text.first()), w.TChart1->width()) << request;
        const QFontMetrics axis(chart::ToQFont(c.bottomAxis.title.font));
        EXPECT_LT(axis.horizontalAdvance(c.bottomAxis.title.text), w.TChart1->width()) << request;
        Screenshot(w, QStringLiteral("graph_smallest_%1").arg(request));
    }
}

TEST_F(GraphWindow, KeepsFourToThreeAndTheCloseBoxOnlyHides)
{
    modViews::ShowGraph(0);
    window().resize(800, 300);
    const QRect outer = window().frameGeometry();
    EXPECT_NEAR(outer.height(), outer.width() * 0.75, 1.0);
    EXPECT_EQ(window().TChart1->width(), qRound((outer.width() * 15 - 200) / 15.0));
    window().close();
    EXPECT_FALSE(window().isVisible());
    frmGraphPlot *before = &window();
    modViews::ShowGraph(0);
    EXPECT_EQ(&window(), before);
    window().CmdHelp->click();
    ASSERT_EQ(help.topics().size(), 1);
    EXPECT_EQ(help.topics()[0], 40);
}

TEST_F(GraphWindow, PictureFileNamesAreMadeUniqueImageNamesFollowTheRequest)
{
    EXPECT_EQ(frmGraphPlot::MetafileName(1, "cymon", ".emf"), testDir() + "/cymon_TCyc.emf");
    QFile(testDir() + "/cymon_TCyc.emf").open(QIODevice::WriteOnly);
    EXPECT_EQ(frmGraphPlot::MetafileName(1, "cymon", ".emf"), testDir() + "/cymon_TCyc_1.emf");
    EXPECT_EQ(frmGraphPlot::MetafileName(2, "cymon", ".emf"), testDir() + "/cymon_ETHistoP.emf");
    EXPECT_EQ(frmGraphPlot::MetafileName(3, "cymon", ".emf"), testDir() + "/cymon_ETHistoN.emf");

    struct Case { int32_t request; bool positive; const char *name; };
    const Case cases[] = { { 0, false, "T_tempcyc" }, { 1, true, "T_histopos" },
        { 2, false, "T_histoneg" }, { 3, true, "T_histopos" }, { 3, false, "T_histoneg" } };
    for (const Case &c : cases)
        EXPECT_EQ(frmGraphPlot::ProposedImageName("T", c.request, c.positive), c.name);
}

TEST_F(GraphWindow, BothHistogramsSavedUnderTheirOwnNamesAndTitles)
{
    modViews::ShowGraph(3);
    answerSave(QString(), false, true);
    window().CmdSave->click();
    EXPECT_EQ(proposed, name + "_histopos");
    const QString pos = testFile("_histopos_histopos_inv.jpg");
    const QString neg = testFile("_histopos_histoneg_inv.jpg");
    ASSERT_TRUE(QFile::exists(pos));
    ASSERT_TRUE(QFile::exists(neg));
    const QImage a(pos), b(neg);
    EXPECT_EQ(a.size(), window().TChart1->size());
    EXPECT_NE(a, b);
    // The window shows the rising-temperature histogram again, in the screen's colours.
    EXPECT_EQ(window().GraphKind(), 2);
    expectScreenRestored();
    EXPECT_TRUE(messages.texts().isEmpty());
}

TEST_F(GraphWindow, ImageInTheScreenColoursOrOnWhite)
{
    recordSchemes();
    modViews::ShowGraph(0);
    schemes.clear();
    answerSave(QString(), true, false);
    window().CmdSave->click();
    EXPECT_TRUE(QFile::exists(testFile("_tempcyc.bmp")));
    EXPECT_EQ(schemes, std::vector<int32_t>({ 6 }));

    schemes.clear();
    answerSave(QString(), false, true);
    window().CmdSave->click();
    EXPECT_TRUE(QFile::exists(testFile("_tempcyc_inv.jpg")));
    EXPECT_EQ(schemes, std::vector<int32_t>({ 5, 6 }));
    expectScreenRestored();

    // Cancelled, or an emptied name: nothing is written.
    answerSave(QStringLiteral("other"), false, true, true);
    window().CmdSave->click();
    whenModal([](QWidget *w) {
        auto *d = qobject_cast<frmSystemSaveOptions *>(w);
        d->txtSaveFilename->clear();
        d->cmdBtnOK_Click();
    });
    window().CmdSave->click();
    EXPECT_FALSE(QFile::exists(testFile(".jpg")));
    EXPECT_FALSE(QFile::exists(testDir() + "/_inv.jpg"));
    EXPECT_FALSE(QFile::exists(testFile("other_inv.jpg")));
}

TEST_F(GraphWindow, AFailedImageWriteIsReportedAndTheScreenRestored)
{
    modViews::ShowGraph(0);
    // A folder where the image would go: the file cannot be written.
    QDir().mkpath(testFile("_tempcyc_inv.jpg"));
    answerSave(QString(), false, true);
    window().CmdSave->click();
    ASSERT_EQ(messages.texts().size(), 1);
    EXPECT_TRUE(messages.texts()[0].contains("could not be written")) << messages.texts()[0].toStdString();
    expectScreenRestored();
}

TEST_F(GraphWindow, PrintsThroughAPictureFileAndComesBackToTheScreen)
{
    recordSchemes();
    modViews::ShowGraph(0);
    const QString pdf = dir.path("plot.pdf");
    printToPdf(pdf, false);
    schemes.clear();
    window().CmdPrint->click();
    EXPECT_TRUE(messages.texts().isEmpty());
    EXPECT_EQ(schemes, std::vector<int32_t>({ 5, 6 }));
    expectScreenRestored();
    EXPECT_TRUE(pdfText(pdf).contains("Temperature Cycle Plot"));
    EXPECT_TRUE(pdfText(pdf).contains("Past Time (Min)"));
    EXPECT_FALSE(QFile::exists(testDir() + "/cymon_TCyc.emf"));

    schemes.clear();
    printToPdf(dir.path("grey.pdf"), true);
    window().CmdPrint->click();
    EXPECT_EQ(schemes, std::vector<int32_t>({ 3, 6 }));

    // Cancelled in the printer dialog: nothing printed, nothing said.
    dialogs.onPrint = nullptr;
    schemes.clear();
    window().CmdPrint->click();
    EXPECT_TRUE(schemes.empty());
    EXPECT_TRUE(messages.texts().isEmpty());
}

TEST_F(GraphWindow, AFailedPrintIsReportedAndTheScreenRestored)
{
    modViews::ShowGraph(3);
    modMain::gsTestDir = testDir() + "/no such folder";
    printToPdf(dir.path("plot.pdf"), false);
    window().CmdPrint->click();
    EXPECT_EQ(messages.texts(), QStringList { "Print Error: Enhanced metafile was not exported." });
    expectScreenRestored();
}
