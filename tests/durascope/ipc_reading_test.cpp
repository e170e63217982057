// Failures from a test's IPC/JEDEC event file: Durascope's own reading and criterion over the
// hand-written event files under fixtures/, with the result lines of fixtures/expected_fits.py.

#include "AnalysisFixture.h"

#include "modIPCAnalysis.h"

using namespace modDurascope;

namespace {

class IpcReadingTest : public AnalysisTest
{
protected:
    // An event file beside a data file named <name>.txt in the temporary folder.
    QString writeEvents(const QString &name, const QStringList &lines)
    {
        dir.write(name + ".ipc", (lines.join("\r\n") + "\r\n").toUtf8());
        return dir.path(name + ".txt");
    }
    bool setUpIpc(const QString &dataFile, int16_t first, int16_t last, bool dataCycles = true)
    {
        return setUpRange(dataFile, first, last, 1, dataCycles, false);
    }
};

TEST_F(IpcReadingTest, DataCycleRowOfAnIpc785File)
{
    ASSERT_TRUE(setUpIpc(fixture("board10.txt"), 1, 10));
    EXPECT_EQ(analyse(), 0);
    EXPECT_EQ(giIPCCriteria, 1);
    EXPECT_EQ(giIPCWindow, 10);
    EXPECT_EQ(giCycleKind, 1);
    EXPECT_EQ(failures(), QList<int32_t>({ 12, 19, 24, 30, 38, 47 }));
    EXPECT_EQ(ui.resultLines().mid(5),
              QStringList({ "Occurrence limit to be considered: IPC/JEDEC Limit",
                            "Finished reading data history file.", "Number of analyzed events = 6",
                            "BETA = 1.61   (90% confidence level: +/- 6.8%)",
                            "N50 = 38   (90% confidence range:  26 to 54)", "R-squared =  0.99" }));
    EXPECT_EQ(ui.status, "Analysis complete.");
}

TEST_F(IpcReadingTest, TemperatureRowIsEvaluatedOnItsOwn)
{
    // Channel 7 meets the criterion in its temperature-cycle row only (110 within 1.1 x 100),
    // channel 9 misses it by one cycle (117 above 116), channel 10's waiting event completes its
    // window (150 within 1.1 x 141), channel 20 is not selected.
    ASSERT_TRUE(setUpIpc(fixture("board10.txt"), 1, 10, false));
    EXPECT_EQ(analyse(), 0);
    EXPECT_EQ(failures(), QList<int32_t>({ 100, 120, 141, 190, 240, 300, 380, 470 }));
    EXPECT_EQ(glIPCArray[6][1][0], -100);
    EXPECT_EQ(glIPCArray[6][0][0], 0);
    EXPECT_EQ(glIPCArray[8][1][0], 0);
    EXPECT_EQ(glIPCArray[9][1][1], 150);
    EXPECT_EQ(resultLines(), QStringList({ "BETA = 1.59   (90% confidence level: +/- 18.0%)",
                                           "N50 = 255   (90% confidence range:  182 to 357)",
                                           "R-squared =  0.95" }));
}

TEST_F(IpcReadingTest, CriterionIsDecidedOncePerRun)
{
    // A JESD22-B111 file read first: window 4, and channel 6's four events within 5 cycles fail.
    ASSERT_TRUE(setUpIpc(fixture("jesd8.txt"), 1, 8));
    EXPECT_EQ(analyse(), 0);
    EXPECT_EQ(giIPCCriteria, 2);
    EXPECT_EQ(giIPCWindow, 4);
    EXPECT_EQ(giCycleKind, 0);
    EXPECT_EQ(failures(), QList<int32_t>({ 5, 8, 11, 15, 18, 21 }));
    EXPECT_EQ(resultLines(), QStringList({ "BETA = 1.58   (90% confidence level: +/- 6.1%)",
                                           "N50 = 14   (90% confidence range:  10 to 21)",
                                           "R-squared =  1.00" }));

    // A new run: the IPC-785 file decides first, and the same JESD22-B111 file then keeps the
    // window of 10, so channel 6 no longer fails.
    ResetState();
    giMinFailures = 5;
    ASSERT_TRUE(setUpIpc(fixture("board10.txt"), 1, 10));
    ASSERT_EQ(analyse(), 0);
    ASSERT_TRUE(setUpIpc(fixture("jesd8.txt"), 1, 8));
    EXPECT_EQ(analyse(), 0);
    EXPECT_EQ(giIPCCriteria, 1);
    EXPECT_EQ(giIPCWindow, 10);
    EXPECT_EQ(failures(), QList<int32_t>({ 5, 8, 11, 15, 21 }));
    EXPECT_EQ(resultLines(), QStringList({ "BETA = 1.40   (90% confidence level: +/- 10.5%)",
                                           "N50 = 15   (90% confidence range:  10 to 23)",
                                           "R-squared =  0.99" }));
}

TEST_F(IpcReadingTest, Ipc785WindowEdges)
{
    // Newest first; the oldest of the ten gives the limit.
    const QString file = writeEvents(
        "edges", { "'Created using Durascope v1.0.0 on 03/09/2024 at 15:06:23",
                   "1:0,0,0,0,0,0,0,0,0,0,0,T 0,22,22,22,22,22,21,21,21,20,20,",
                   "2:0,0,0,0,0,0,0,0,0,0,0,T 0,116,115,114,113,112,111,110,109,108,105,",
                   "3:0,0,0,0,0,0,0,0,0,0,0,T 0,117,115,114,113,112,111,110,109,108,105,",
                   "4:0,0,0,0,0,0,0,0,0,0,0,T 90,100,30,29,28,27,26,25,24,23,22,",
                   "5: 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,T -7, 8, 8, 8, 8, 8, 8, 8, 8, 8, 7," });
    ASSERT_TRUE(setUpIpc(file, 1, 32, false));
    ASSERT_TRUE(modIPCAnalysis::SaveReadIPCArray(0, 32, 0, 0));
    EXPECT_EQ(glIPCArray[0][1][0], -20);
    EXPECT_EQ(glIPCArray[1][1][0], -105);
    EXPECT_EQ(glIPCArray[2][1][0], 0);
    // An event older than the newest one is dropped without moving the window.
    EXPECT_EQ(glIPCArray[3][1][0], 0);
    EXPECT_EQ(glIPCArray[3][1][1], 100);
    EXPECT_EQ(glIPCArray[4][1][0], -7); // blanks before the numbers are allowed
}

TEST_F(IpcReadingTest, FirstCycleFailuresIgnoredOrNot)
{
    QStringList lines { "'Created using Durascope v1.0.0 on 03/09/2024 at 15:06:23" };
    const int marks[] = { -1, -30, -1, -40, -50, -60, -70, 0 };
    for (int c = 1; c <= 8; ++c)
        lines << QString("%1:%2,1,0,0,0,D %2,1,0,0,0,").arg(c).arg(marks[c - 1]);
    const QString file = writeEvents("early", lines);

    ASSERT_TRUE(setUpIpc(file, 1, 8));
    EXPECT_EQ(analyse(), 0);
    EXPECT_EQ(ui.promptChannels, " 1 3");
    EXPECT_EQ(failures(), QList<int32_t>({ 30, 40, 50, 60, 70 }));
    EXPECT_EQ(giNumChannels[1], 8); // the event file's path keeps the channel count
    EXPECT_TRUE(ui.resultLines().contains(
        "User has chosen to re-run analysis and ignore first data-cycle events."));

    ui.answer = testing_support::FakeDurascopeUi::Answer::No;
    ASSERT_TRUE(setUpIpc(file, 1, 8, false));
    int16_t result = 0;
    ProcessData(result);
    EXPECT_EQ(result, -1);
    EXPECT_EQ(ui.promptCaption, "First Temp. or Mech. Cycle Events Found");
    EXPECT_EQ(ui.resultLines().last(),
              "User has chosen not to ignore first temp./mech.-cycle events. Analysis stopped.");
}

TEST_F(IpcReadingTest, OffsetBelowAFailureIsReportedWithItsPosition)
{
    QStringList lines { "'Created using Durascope v1.0.0 on 03/09/2024 at 15:06:23" };
    const int marks[] = { -30, -12, -20, -41, -52, -63, 0, 0 };
    for (int c = 1; c <= 8; ++c)
        lines << QString("%1:%2,0,0,0,0,D %2,0,0,0,0,").arg(c).arg(marks[c - 1]);
    const QString file = writeEvents("offset", lines);
    dir.write("sel.txt", "START: 15\r\n 1 \r\n 2 \r\n 3 \r\n 4 \r\n 5 \r\n 6 \r\n 7 \r\n 8 \r\n");

    ASSERT_TRUE(setUpSelection(file, dir.path("sel.txt"), 1, true, false));
    EXPECT_EQ(analyse(), 1);
    EXPECT_EQ(gvFailures[1][1][1], 12);
    EXPECT_EQ(ui.resultLines().mid(ui.resultLines().size() - 2),
              QStringList({ "#6 Event recorded on Ch #1 @ Data cycle #12",
                            "Specified initial cycle = 15" }));

    dir.write("sel.txt", "START: 15\r\n 1 \r\n 3 \r\n 4 \r\n 5 \r\n 6 \r\n 7 \r\n 8 \r\n");
    ASSERT_TRUE(setUpSelection(file, dir.path("sel.txt"), 1, true, false));
    EXPECT_EQ(analyse(), 0);
    EXPECT_EQ(failures(), QList<int32_t>({ 5, 15, 26, 37, 48 }));
}

TEST_F(IpcReadingTest, MalformedFileEndsTheAnalysisWithoutAResult)
{
    const QStringList good { "'Created using Durascope v1.0.0 on 03/09/2024 at 15:06:23",
                             "1:-30,0,0,0,0,D -30,0,0,0,0,", "2:-31,0,0,0,0,D -31,0,0,0,0," };
    const struct
    {
        const char *line;
        bool reported; // a run-time error of the reading, shown in a message box
    } faults[] = {
        { "3 -32,0,0,0,0,D -32,0,0,0,0,", false }, // no channel before a ":"
        { "3:-32 0 0 0 0 D -32 0 0 0 0", false },   // no ","
        { "3:-32,0,0,0,0,  -32,0,0,0,0,", false },  // no marker
        { "3:-32,0,x,0,0,D -32,0,0,0,0,", true },   // not a number
        { "3:-32,,0,0,0,D -32,0,0,0,0,", true },    // an empty field
        { "1025:0,0,0,0,0,D 0,0,0,0,0,", true },    // no such channel
        { "3:0,0,0,0,0,0,0,0,0,0,0,0,D 0,", true }, // more than 11 fields
        // Numbers no slot holds: beyond a Double, beyond a Long, and the one Long whose cycle no
        // Long holds, which a failure's status would be the negative of.
        { "3:-1E400,0,0,0,0,D -32,0,0,0,0,", true },
        { "3:99999999999,0,0,0,0,D -32,0,0,0,0,", true },
        { "3:-2147483649,0,0,0,0,D -32,0,0,0,0,", true },
        { "3:-2147483648,0,0,0,0,D -32,0,0,0,0,", true },
        { "3:-32,0,0,0,0,D -2147483648,-2147483648,0,0,0,", true },
    };
    for (const auto &f : faults) {
        SCOPED_TRACE(f.line);
        messages.clear();
        ClearDataSets();
        const QString file = writeEvents("bad", good + QStringList { f.line, "4:-33,0,0,0,0,D -33,0,0,0,0," });
        ASSERT_TRUE(setUpIpc(file, 1, 8));
        int16_t result = 0;
        ProcessData(result);
        EXPECT_EQ(result, 1);
        EXPECT_EQ(ui.resultLines().mid(ui.resultLines().size() - 4),
                  QStringList({ "Error in IPC/JEDEC file:", dir.path("bad.ipc"), "at line number: 4",
                                "Analysis stopped." }));
        EXPECT_EQ(ui.status, "Analysis did not complete successfully.");
        EXPECT_EQ(messages.boxes().size(), f.reported ? 1 : 0);
        if (f.reported) {
            EXPECT_TRUE(messages.texts()[0].startsWith("Error in modIPCAnalysis.SaveReadIPCArray - Error #"));
        }
    }
}

TEST_F(IpcReadingTest, MissingEventFileIsNoResultOfAnEarlierOne)
{
    ASSERT_TRUE(setUpIpc(fixture("board10.txt"), 1, 10));
    ASSERT_EQ(analyse(), 0);
    ASSERT_TRUE(setUpIpc(dir.path("gone.txt"), 1, 10));
    int16_t result = 0;
    ProcessData(result);
    EXPECT_EQ(result, 1);
    EXPECT_EQ(ui.resultLines().mid(ui.resultLines().size() - 3),
              QStringList({ "The specified IPC/JEDEC file could not be found.", dir.path("gone.ipc"),
                            "Analysis stopped." }));
}

} // namespace
