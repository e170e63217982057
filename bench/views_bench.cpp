// Benchmark of Cyclomon's result views on a 1024-channel temperature test: the first-event
// histogram from a data history of about 100 MB (some 8,000 data cycles written by the engine's own
// writers), and a refresh of the IPC-785 viewer over 1024 channels. Prints milliseconds as the
// median, minimum and maximum of several runs; it checks nothing.
//
//   views_bench                  both figures (goals: the histogram under 1 s, a refresh under 50 ms)
//   BENCH_MB=n                   size of the history in MB (100)
//   BENCH_CYCLES=n               at most that many data cycles in the history (100000)
//   BENCH_RUNS=n                 histogram runs (5); the viewer refreshes 4 times as often
//
// Run with QT_QPA_PLATFORM=offscreen (the default here) or under xvfb-run.

#include "CriteriaViewer.h"
#include "grid/widgets/SSDBGrid.h"
#include "ResultViews.h"
#include "chart/widgets/ChartControl.h"
#include "frmGraphPlot.h"

#include "RandomCycle.h"

#include "modIO.h"
#include "modIO_Setup.h"
#include "modIPCAnalysis.h"
#include "modMain.h"
#include "modOps_DataFiles.h"
#include "modTest.h"
#include "modTest_State.h"
#include "modUI_Engine.h"
#include "testing/ViewsOperatorUi.h"
#include "testing/Recorders.h"

#include "vb.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPushButton>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <functional>
#include <random>
#include <vector>

namespace {

constexpr int kChannels = 1024;
constexpr int kPolls = 100;
// The history grows to this size, within at most that many data cycles.
const qint64 kBytes = 1000000LL
    * (qEnvironmentVariableIntValue("BENCH_MB") > 0 ? qEnvironmentVariableIntValue("BENCH_MB") : 100);
const int kMaxCycles = qEnvironmentVariableIntValue("BENCH_CYCLES") > 0
    ? qEnvironmentVariableIntValue("BENCH_CYCLES")
    : 100000;
int32_t gCycles = 0;
const int kRuns = qEnvironmentVariableIntValue("BENCH_RUNS") > 0
    ? qEnvironmentVariableIntValue("BENCH_RUNS")
    : 5;

struct Figures
{
    std::vector<double> ms;
    void add(double v) { ms.push_back(v); }
    void print(const char *what) const
    {
        std::vector<double> s = ms;
        std::sort(s.begin(), s.end());
        const double median = s.size() % 2 ? s[s.size() / 2] : (s[s.size() / 2 - 1] + s[s.size() / 2]) / 2;
        std::printf("  %-44s median %9.2f ms   min %9.2f ms   max %9.2f ms   (%zu runs)\n", what,
            median, s.front(), s.back(), s.size());
    }
};

double timeMs(const std::function<void()> &work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// Lets the window system paint what is pending.
void settle()
{
    QApplication::sendPostedEvents();
    QApplication::processEvents();
}

QString writeSetup(const QString &folder)
{
    QDir().mkpath(folder);
    const QString path = folder + QStringLiteral("/Bench.dst");
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(QStringLiteral("[General]\r\nCyclePeriod=300\r\nPollPeriod=3\r\nNumChannels=%1\r\n"
                           "EventDetComPort=1\r\nIPCType=0\r\nDemoMode=True\r\n"
                           "[TempModule]\r\nUseTempMod=1\r\n[Cycle Info]\r\nElapsedDataCycles=%2\r\n")
                .arg(kChannels)
                .arg(kMaxCycles)
                .toUtf8());
    return path;
}

// A profile between -40 and 125 ºC, one temperature cycle every two data cycles: the
// temperature at a poll and whether it is rising.
float temperatureAt(int32_t cycle, int poll, bool &rising)
{
    const double phase = 2.0 * M_PI * ((cycle - 1) * kPolls + poll) / (2.0 * kPolls);
    rising = std::cos(phase) >= 0;
    return static_cast<float>(42.5 + 82.5 * std::sin(phase));
}

// One completed data cycle: 0, 1 or 2 events per channel at random polls, with the poll texts
// that the poll routine would have stored.
void randomCycle(std::mt19937 &random, int32_t cycle)
{
    using namespace modTest;
    const std::vector<int> pollsWithEvents = RandomCycleEvents(random, kChannels, kPolls);
    miTempTextCount = 0;
    for (int p : pollsWithEvents) {
        bool rising = false;
        const float t = temperatureAt(cycle, p, rising);
        const QString position = vb::Format(static_cast<double>(p) / kPolls, u"0.000");
        modIO::StoreTempText(miTempTextCount, msTempTexts,
            modIO::TempText(t, position, cycle / 2.0f, rising ? 1 : 0));
    }
}

bool writeHistory()
{
    using namespace modMain;
    using namespace modTest;
    gsVersion = QStringLiteral("v1.0.0");
    gTestSetup.PollsPerCycle = kPolls;
    glngChanSummary.ReDim(1, 5, 1, kChannels);
    gbHighEventChannel.ReDim(1, kChannels);
    gbChannelFailed.ReDim(1, kChannels);
    mlngPrevCycleEvents.ReDim(1, kChannels);
    miPrevEventPolls.ReDim(1, kChannels, 1, 18);
    msTempTexts.ReDim(1, 50);
    msMechTexts.ReDim(1, 50);
    modIO::BuildOccurrencePrefixes(msOccurrencePrefix);
    int16_t failed = 0;
    modIO::WriteHistoryOpening(failed);
    std::mt19937 random(20241229);
    for (int32_t n = 1; n <= kMaxCycles && failed == 0; ++n) {
        randomCycle(random, n);
        gCycleInfo.ElapsedDataCycles = n;
        modIO::WriteHistory(mlngPrevCycleEvents, msOccurrencePrefix, miPrevEventPolls,
            miTempTextCount, msTempTexts, miMechTextCount, msMechTexts, failed);
        msTempTexts.Clear();
        gCycles = n;
        if (QFileInfo(gsHistoryFile).size() >= kBytes)
            break;
    }
    if (failed != 0)
        std::printf("the history writer failed\n");
    return failed == 0;
}

void histogram()
{
    std::printf("first-event histogram, %d channels, %.1f MB history of %d data cycles:\n", kChannels,
        QFileInfo(modMain::gsHistoryFile).size() / 1e6, gCycles);
    Figures read;
    Figures shown;
    Figures toggled;
    Figures painted;
    int32_t rising = 0;
    int32_t falling = 0;
    for (int run = 0; run < kRuns; ++run) {
        // The View menu's command: the history read, then the window shown and drawn.
        modViews::GraphWindow().hide();
        settle();
        read.add(timeMs([] {
            VbArray<float> plus;
            VbArray<float> minus;
            modIO::ReadEventTempHistory(plus, minus);
        }));
        shown.add(timeMs([] {
            modTest::ShowEventTempHistogram();
            settle();
        }));
        frmGraphPlot &w = modViews::GraphWindow();
        rising = modTest::GetEventTempArray(true).empty() ? 0 : modTest::GetEventTempArray(true).UBound();
        falling = modTest::GetEventTempArray(false).empty() ? 0 : modTest::GetEventTempArray(false).UBound();
        // The other histogram: drawn again from a fresh copy of its list.
        if (w.CmdToggle->isVisible())
            toggled.add(timeMs([&] {
                w.CmdToggle_Click();
                settle();
            }));
        painted.add(timeMs([&] { w.TChart1->grab(); }));
    }
    std::printf("  %d rising and %d falling first events\n", rising, falling);
    read.print("history read alone");
    shown.print("View command: read, show and draw (goal < 1000)");
    if (!toggled.ms.empty())
        toggled.print("toggle to the other histogram");
    painted.print("one paint of the chart");
}

void viewer()
{
    using namespace modMain;
    // Every channel with a window of events, a tenth of them failed.
    glngIPCEvents.ReDim(1, kChannels, 1, 2, 0, 10);
    std::mt19937 random(7);
    std::uniform_int_distribution<int> eventsOf(0, 10);
    for (int c = 1; c <= kChannels; ++c) {
        const int n = eventsOf(random);
        int32_t cycle = gCycles;
        for (int slot = 1; slot <= n; ++slot) {
            glngIPCEvents(c, 1, slot) = cycle;
            glngIPCEvents(c, 2, slot) = cycle / 2;
            cycle -= 1 + c % 50;
        }
    }
    modIPCAnalysis::SaveReadIPCArray(1, false);
    std::printf("IPC-785 viewer, %d channels, event file of %.1f kB:\n", kChannels,
        QFileInfo(gsIPCFile[static_cast<size_t>(giIPCFileIndex)]).size() / 1e3);
    Figures opened;
    Figures refresh;
    Figures refreshPainted;
    for (int run = 0; run < kRuns; ++run) {
        if (CriteriaViewer *v = modViews::LoadedCriteriaViewer(1))
            v->hide();
        settle();
        opened.add(timeMs([] {
            modViews::ShowCriteriaViewer();
            settle();
        }));
    }
    CriteriaViewer &v = modViews::ShowCriteriaViewer();
    settle();
    for (int run = 0; run < 4 * kRuns; ++run) {
        // The engine's repaint at a data cycle's end: the file read again and the grid filled.
        refresh.add(timeMs([] { modViews::RepaintCriteriaViewer(1); }));
        refreshPainted.add(timeMs([&] {
            modViews::RepaintCriteriaViewer(1);
            v.repaint();
            settle();
        }));
    }
    std::printf("  %d rows in the grid\n", v.SSDBGrid1->Rows());
    opened.print("showing: setup and event file read, grid");
    refresh.print("refresh: event file read, grid (goal < 50)");
    refreshPainted.print("refresh and paint of the window");
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir root;
    qputenv("CYCLOMON_DATA_ROOT", root.path().toUtf8());
    modMain::InitProgramFolders();
    testing_support::MessageRecorder messages;
    ViewsOperatorUi ui;
    modUI::SetOperatorUi(&ui);
    modViews::InstallCyclomonGraphTitles();

    const QString setup = writeSetup(root.path() + QStringLiteral("/Data/Bench"));
    if (!modOps::SetDataFileNames(setup) || !modIO::okReadWriteSetupFile(true, true, QString())) {
        std::printf("the setup file could not be read\n");
        return 1;
    }
    modMain::giCycleKind = 1;
    const double writeMs = timeMs([] { writeHistory(); });
    modMain::gsCurrentCycleText = QStringLiteral(" ") + QString::number(gCycles) + QStringLiteral(".000");
    std::printf("history written in %.1f s\n", writeMs / 1000.0);

    histogram();
    viewer();

    for (const QString &t : messages.texts())
        std::printf("message: %s\n", qPrintable(t));
    modViews::UnloadViews();
    modUI::SetOperatorUi(nullptr);
    return 0;
}
