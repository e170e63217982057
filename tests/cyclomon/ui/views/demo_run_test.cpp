// Each view opened on a demo test that the engine ran for three data cycles.
#include "CriteriaViewer.h"
#include "grid/widgets/SSDBGrid.h"
#include "chart/widgets/ChartControl.h"
#include "frmGraphPlot.h"
#include "modTest.h"

#include "DemoRun.h"
#include "ViewsFixture.h"
#include "WidgetTestHelpers.h"
#include "testing/FakeOperatorUi.h"
#include "modUI_Engine.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPrinter>
#include <QPushButton>

namespace {


class DemoRun : public ViewsFixture
{
protected:
    DemoRun() { modUI::SetOperatorUi(&ui); }
    ~DemoRun() override { modUI::SetOperatorUi(nullptr); }
    ViewsOperatorUi ui;
};

} // namespace

TEST_F(DemoRun, EveryViewShowsTheRunsData)
{
    const QString setup = WriteDemoSetup(testDir(), name, 1);
    ASSERT_EQ(RunThreeCycleDemo(setup), 3);
    ASSERT_FALSE(modTest::IsTestRunning());

    // The temperature plot: one sample a minute over the hour of three cycles.
    modTest::ShowTempPlot();
    ASSERT_TRUE(modViews::IsGraphVisible()) << messages.texts().join('|').toStdString();
    frmGraphPlot &w = modViews::GraphWindow();
    EXPECT_EQ(w.GraphKind(), 1);
    ASSERT_EQ(w.TChart1->model().series.size(), 1u);
    const size_t samples = w.TChart1->model().series[0].points.size();
    EXPECT_GE(samples, 55u);
    EXPECT_LE(samples, 61u);

    // The printout read back from the PDF.
    const QString pdf = dir.path("demo.pdf");
    dialogs.onPrint = [pdf](QPrinter &p, const services::PrintRequest &, services::PrintChoice &) {
        p.setOutputFormat(QPrinter::PdfFormat);
        p.setOutputFileName(pdf);
        return true;
    };
    w.CmdPrint->click();
    const QString printed = pdfText(pdf);
    EXPECT_TRUE(printed.contains("Temperature Cycle Plot")) << printed.toStdString();
    EXPECT_TRUE(printed.contains("Past Time (Min)"));

    // The histograms, from the first events the data history holds.
    modTest::ShowEventTempHistogram();
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join('|').toStdString();
    EXPECT_TRUE(w.GraphKind() == 2 || w.GraphKind() == 3);
    const auto &texts = w.TChart1->model().tools;
    ASSERT_GE(texts.size(), 4u);
    EXPECT_EQ(texts[3].annotation.text, "Data File = " + name);
    const int total = modTest::GetEventTempArray(w.GraphKind() == 2).UBound();
    EXPECT_EQ(texts[2].annotation.text, "Part Total = " + QString::number(total));

    // The viewer of the test's criterion, and its export.
    CriteriaViewer &v = modViews::ShowCriteriaViewer();
    EXPECT_EQ(v.objectName(), "frmSystemIPCViewer");
    ASSERT_EQ(v.SSDBGrid1->Rows(), 32);
    v.CmdSave->click();
    EXPECT_TRUE(QFile::exists(testFile("_IPC.xls")));
}
