// What the analysis hands on: the analysis file against a hand-written golden file, the printed
// report, the error reports, the plot check and the settings file.

#include "AnalysisFixture.h"

#include "cyclomon/engine/FileSizeLimit.h"
#include "modDurascopeIni.h"
#include "modIniFiles.h"

#include "Services.h"
#include "vb.h"

#include <QDir>
#include <QFile>

using namespace modDurascope;

namespace {

class ResultsTest : public AnalysisTest
{
protected:
    // Two data sets of board10.txt, channels 1 to 10, median ranks: the first with an ID.
    void analyseTwo()
    {
        giOptions = { 0, 2, 0 };
        gsPlotTitle = "Board A against Board B";
        ASSERT_TRUE(setUpRange(fixture("board10.txt"), 1, 10, 1, true, true, "Board A"));
        ASSERT_EQ(analyse(), 0);
        ASSERT_TRUE(setUpRange(fixture("board10.txt"), 1, 10, 1));
        ASSERT_EQ(analyse(), 0);
    }
    static QStringList linesOf(const QByteArray &bytes)
    {
        QStringList lines = QString::fromUtf8(bytes).split("\r\n");
        lines.removeLast(); // after the last line end
        return lines;
    }
};

TEST_F(ResultsTest, AnalysisFileMatchesTheGoldenFile)
{
    analyseTwo();
    int16_t failed = -1;
    SaveRawData(dir.path("analysis.txt"), failed);
    EXPECT_EQ(failed, 0);

    QFile golden(fixture("analysis_golden.txt"));
    ASSERT_TRUE(golden.open(QIODevice::ReadOnly));
    QStringList expected = linesOf(golden.readAll().replace("@DIR@", QDir(fixture("")).absolutePath().toUtf8()));
    const QStringList written = linesOf(dir.read("analysis.txt"));
    ASSERT_EQ(written.size(), expected.size());
    EXPECT_TRUE(written[0].startsWith("Created using Durascope v1.0.0 on ")) << written[0].toStdString();
    double when = 0;
    EXPECT_TRUE(vb::ParseDateTime(written[0].mid(34), when)) << written[0].toStdString();
    for (qsizetype i = 1; i < expected.size(); ++i)
        EXPECT_EQ(written[i], expected[i]) << "line " << i + 1;
}

TEST_F(ResultsTest, FailedSaveKeepsTheOldFile)
{
    analyseTwo();
    dir.write("analysis.txt", "old");
    int16_t failed = 0;
    {
        FileSizeLimit full(300); // the disk fills in the middle of the file
        SaveRawData(dir.path("analysis.txt"), failed);
    }
    EXPECT_EQ(failed, 1);
    EXPECT_EQ(dir.read("analysis.txt"), "old");
    ASSERT_EQ(messages.texts().size(), 1);
    EXPECT_TRUE(messages.texts()[0].startsWith("Error in modDurascope.SaveRawData - Error #"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList({ "analysis.txt" }));
}

TEST_F(ResultsTest, PrintedReport)
{
    analyseTwo();
    gsDataSetID[2] = "Lot 7, Board B";
    int16_t failed = -1;
    PrintRawData(QString(), 2, failed);
    EXPECT_EQ(failed, 0);
    ASSERT_EQ(ui.printed.size(), 2); // each copy a document of its own
    EXPECT_EQ(ui.printed[0].text, ui.printed[1].text);
    EXPECT_EQ(ui.printed[0].fontName, "courier new");
    EXPECT_EQ(ui.printed[0].fontSize, 11);

    QStringList lines = ui.printed[0].text.split("\r\n");
    EXPECT_TRUE(lines[0].startsWith("Created using Durascope v1.0.0 on "));
    const QString path = fixture("board10.txt");
    EXPECT_EQ(lines.mid(1, 22),
              QStringList({ "Plot Title: Board A against Board B", "", "Data Set #1 - 'Board A' ",
                            "Test Data History File: " + path, "Channels Selected: 1 to 10",
                            "Data cycle analysis selected.", "Occurrence limit considered: 1",
                            "Number of analyzed events = 6",
                            "BETA = 1.80   (90% confidence level: +/- 10.4%)",
                            "N50 = 41   (90% confidence range:  29 to 58)", "R-squared =  0.99",
                            "------------------------", "Cycle #       No. Failed",
                            "12            1 ", "19            2 ", "24            3 ",
                            "30            4 ", "38            5 ", "47            6 ", "",
                            // a comma in the ID starts a new printed line
                            "Data Set #2 - 'Lot 7", "Board B' " }));

    // The temporary file was written beside nothing of the user's and is gone.
    EXPECT_FALSE(QFile::exists(dir.path("~~~~junk.txt")));
    EXPECT_FALSE(QFile::exists(QDir::current().filePath("~~~~junk.txt")));
}

TEST_F(ResultsTest, PrintedSelectionAndPrinterFailure)
{
    int16_t failed = -1;
    PrintRawData("BETA = 1.80\r\nN50 = 41", 3, failed);
    EXPECT_EQ(failed, 0);
    ASSERT_EQ(ui.printed.size(), 3);
    EXPECT_EQ(ui.printed[2].text, "BETA = 1.80\r\nN50 = 41");

    ui.printerFails = true;
    PrintRawData("x", 1, failed);
    EXPECT_EQ(failed, 1);
    EXPECT_EQ(messages.texts().last(), "Error in modDurascope.PrintRawData - Error #482  Printer error\r");
}

TEST_F(ResultsTest, ErrorCodeFiveForTemperatureCyclesWithoutOffset)
{
    IncDataSetCount();
    giNumEvents[1] = 4;
    gbDataCycleAnalysis = false;
    DisplayError(5, 17, 230);
    const QStringList lines { "The data history file contains channels which have events at cycle-",
                              "counts less than those specified in the cycle-offset files.", "",
                              "#4 Event recorded on Ch # 17 @ Data cycle #230 @ appropriate Temp./Mech. Cycle #",
                              "" };
    EXPECT_EQ(ui.resultLines(), lines);
    EXPECT_EQ(messages.texts(), QStringList { "\r" + lines.join("\r") });
    EXPECT_EQ(ui.status, "Analysis did not complete successfully.");
}

TEST_F(ResultsTest, PlotCheckNamesTheFirstUnanalysedDataSet)
{
    giNumDataSets = 3;
    gsngNx = { 0, 0, 120, 0, 0, 0 };
    int16_t refuse = 0;
    CheckAnalysesComplete(refuse);
    EXPECT_EQ(refuse, 1);
    EXPECT_EQ(messages.texts(), QStringList { "Cannot generate plot because analysis was not completed "
                                              "successfully on Data Set #1.\rEdit the data set and try again." });
    gsngNx = { 0, 90, 120, 80, 0, 0 };
    refuse = 0;
    CheckAnalysesComplete(refuse);
    EXPECT_EQ(refuse, 0);
}

TEST_F(ResultsTest, SettingsFile)
{
    const QString ini = gsIniDir + "Durascope.ini";
    gbSoundOn = false;
    modDurascopeIni::ReadDurascopeIni();
    EXPECT_EQ(giOptions, (std::array<int16_t, 3> { 0, 0, 0 }));
    EXPECT_TRUE(gbSoundOn);
    EXPECT_TRUE(services::context().soundOn);

    giOptions = { 1, 2, 1 };
    gbSoundOn = false;
    modDurascopeIni::WriteDurascopeIni();
    EXPECT_EQ(dir.read("Durascope.ini"),
              "[General]\r\nN50/N63 Parameter=1\r\nFailure Fraction=2\r\nConfidence Level=1\r\n"
              "Sound Status=False\r\n");
    giOptions = {};
    modDurascopeIni::ReadDurascopeIni();
    EXPECT_EQ(giOptions, (std::array<int16_t, 3> { 1, 2, 1 }));
    EXPECT_FALSE(gbSoundOn);

    modIniFiles::PutKeyValue(ini, "General", "N50/N63 Parameter", "2.5 cycles");
    modIniFiles::PutKeyValue(ini, "General", "Sound Status", "loud");
    gbSoundOn = false;
    modDurascopeIni::ReadDurascopeIni();
    EXPECT_EQ(giOptions[0], 2);
    EXPECT_FALSE(gbSoundOn);
    EXPECT_EQ(messages.texts(), QStringList { "Error in modIO.ReadDurascopeIni - Error #13  Type mismatch\r" });
    services::context().soundOn = true;
}

} // namespace
