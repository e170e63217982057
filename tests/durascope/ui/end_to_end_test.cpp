// Whole analyses through the windows, from Cyclomon's hand-off to the saved file, the printed
// report and the plot: a hand-written history with known failures, and a demo test that
// Cyclomon's engine ran on the virtual clock.
#include "DurascopeUiFixture.h"

#include "updown/widgets/UpDown.h"
#include "frmDurascopePlot.h"

#include "chart/widgets/ChartControl.h"
#include "common/ui/WidgetTestHelpers.h"

#include <QImage>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QProcess>

namespace {

using namespace modDurascope;

class EndToEnd : public DurascopeUiTest
{
protected:
    // Starts Durascope with a hand-off naming the history and its channel count.
    void startWith(const QString &history, int channels)
    {
        root.write("ZeqTemp.ini", (history + "\r\n" + QString::number(channels) + "\r\n").toUtf8());
        ASSERT_TRUE(Main());
        EXPECT_FALSE(QFile::exists(root.path("ZeqTemp.ini")));
    }
    // Add Data Set as the user does it after a hand-off: the file and the last channel are
    // already there; an occurrence limit and the IPC/JEDEC choice are set, then OK.
    void addHandedOver(int limit, const QString &first = "1", bool ignoreFirstCycle = false)
    {
        onModal([limit, first, ignoreFirstCycle](QWidget *w) {
            auto *s = static_cast<frmDurascopeSetup *>(w);
            for (int i = 1; i < limit; ++i)
                s->UpDownOccrLimit->stepUp();
            s->txtFirstCh->setText(first);
            if (ignoreFirstCycle)
                answerFirstCycle();
            s->CmdBtnOK->click();
            if (s->isVisible())
                s->cmdBtnCancel->click();
        });
        main()->btnAddDataSet->click();
    }
    // Answers the first-cycle prompt with Yes once it shows.
    static void answerFirstCycle(int tries = 400)
    {
        QTimer::singleShot(0, [tries] {
            auto *prompt
                = qobject_cast<frmDurascopeFirstCycFailures *>(QApplication::activeModalWidget());
            if (prompt && prompt->isVisible())
                prompt->cmdBtnYes->click();
            else if (tries > 0)
                answerFirstCycle(tries - 1);
        });
    }
    void plotAndSave(const QString &image)
    {
        main()->CmdPlot->click();
        auto *plot = static_cast<frmDurascopePlot *>(forms().plot.data());
        ASSERT_NE(plot, nullptr);
        ASSERT_TRUE(plot->isVisible());
        plot->TChart1->repaintNow();
        EXPECT_FALSE(plot->Label1->isVisibleTo(plot)) << plot->Label1->text().toStdString();
        EXPECT_TRUE(plot->SaveChartImage(1, false, image));
        EXPECT_FALSE(QImage(gsWorkDir + "/" + image + ".jpg").isNull());
    }
};

TEST_F(EndToEnd, AHandWrittenHistoryWithKnownFailures)
{
    QDir().mkpath(root.path("Tests/Board10"));
    const QString history = root.path("Tests/Board10/Board10.txt");
    QFile::copy(fixturePath("board10.txt"), history);
    startWith(history, 10);
    EXPECT_EQ(setup()->txtLastCh->text(), "10");

    addHandedOver(1);
    EXPECT_EQ(main()->StatusText(), "Analysis complete.");
    EXPECT_EQ(giNumEvents[1], 6);
    QList<int32_t> cycles;
    for (int j = 1; j <= giNumEvents[1]; ++j)
        cycles << gvFailures[1][1][j];
    EXPECT_EQ(cycles, QList<int32_t>({ 12, 19, 24, 30, 38, 47 }));
    const QStringList lines = resultLines();
    EXPECT_TRUE(lines.contains("BETA = 1.61   (90% confidence level: +/- 6.8%)"))
        << lines.join("|").toStdString();
    EXPECT_TRUE(lines.contains("N50 = 38   (90% confidence range:  26 to 54)"));

    // The analysis file in the test's folder, the report on paper, the plot as an image.
    dialogs.choosePath(gsWorkDir + "/analysis.txt");
    messages.answer(services::MsgResult::No);
    main()->CmdSave->click();
    const QString saved = QString::fromUtf8(root.read("Tests/Board10/analysis.txt"));
    EXPECT_TRUE(saved.contains("Test Data History File: " + history + "\r\n"));
    EXPECT_TRUE(saved.contains("Number of analyzed events = 6\r\n"));
    const QString pdf = root.path("report.pdf");
    dialogs.onPrint
        = [&](QPrinter &printer, const services::PrintRequest &, services::PrintChoice &) {
              printer.setOutputFormat(QPrinter::PdfFormat);
              printer.setOutputFileName(pdf);
              return true;
          };
    main()->CmdPrint->click();
    EXPECT_TRUE(pdfText(pdf).contains("N50 = 38"));
    plotAndSave("Board10_weibull");
}

#ifdef ENGINE_RUN_EXE
TEST_F(EndToEnd, ADemoTestThatCyclomonsEngineRan)
{
    // A 32-channel demo test, 4 polls a data cycle, run for 60 data cycles.
    QDir().mkpath(root.path("Data/Demo"));
    root.write("Data/Demo/Demo.dst",
        "[General]\r\nCyclePeriod=12\r\nPollPeriod=3\r\nNumChannels=32\r\nEventDetComPort=1\r\n"
        "DemoMode=True\r\nCycleFileInterval=0\r\nDigitalFilterEnabled=False\r\nIPCType=0\r\n"
        "NotEditable=False\r\n[TempModule]\r\nUseTempMod=0\r\nTempModComPort=2\r\nHotTemp=0\r\n"
        "ColdTemp=0\r\nSingleEvPerCyc=False\r\nUseTerminateTest=False\r\nTerminateEvents=0\r\n"
        "TerminateChannels=0\r\n[ShockTest]\r\nShockTestEnabled=False\r\nShockComPort=3\r\n"
        "NumberDrops=1\r\nRecordLength=8\r\n[Cycle Info]\r\nElapsedDataCycles=0\r\n");
    QProcess engine;
    engine.setProcessEnvironment(QProcessEnvironment::systemEnvironment());
    engine.start(ENGINE_RUN_EXE,
        { root.path("Data/Demo/Demo.dst"), "60", "--seed", "7", "--start", "2026-03-01T08:00:00" });
    ASSERT_TRUE(engine.waitForFinished(60000));
    ASSERT_EQ(engine.exitCode(), 0) << engine.readAllStandardError().toStdString();
    const QString history = root.path("Data/Demo/Demo.txt");
    ASSERT_TRUE(QFile::exists(history));

    startWith(history, 32);
    // Occurrence limit 2: a channel fails in the first data cycle in which it has two events.
    addHandedOver(2);
    EXPECT_EQ(main()->StatusText(), "Analysis complete.") << resultLines().join("|").toStdString();
    EXPECT_GE(giNumEvents[1], 5);
    EXPECT_GT(gsngNx[1], 1.0f);
    EXPECT_GT(gsngBeta[1], 0.0f);
    for (int j = 2; j <= giNumEvents[1]; ++j)
        EXPECT_LE(gvFailures[1][1][j - 1], gvFailures[1][1][j]);

    // Channels 17 to 32 at their first event: those in event in the first data cycle are asked
    // about, and ignored.
    addHandedOver(1, "17", true);
    EXPECT_TRUE(resultLines().contains(
        "User has chosen to re-run analysis and ignore first data-cycle events."))
        << resultLines().join("|").toStdString();
    EXPECT_EQ(GetDataSetCount(), 2);
    EXPECT_EQ(main()->StatusText(), "Analysis complete.") << resultLines().join("|").toStdString();
    EXPECT_GE(giNumEvents[2], 5);
    plotAndSave("Demo_weibull");
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join("|").toStdString();
}
#endif

} // namespace
