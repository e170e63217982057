// The history and tally writers against golden files written by hand from the layouts, and the
// restart readers on those same files.

#include "HistoryScenario.h"

#include "common/ExpectSameFile.h"
#include "common/TempDir.h"
#include "testing/Recorders.h"

#include <gtest/gtest.h>

#include <QFile>

namespace {

using history_scenario::CycleScript;
using history_scenario::Reading;
using history_scenario::Scenario;
using history_scenario::everyPoll;

QByteArray fixture(const QString &name)
{
    QFile f(QStringLiteral(CYCLOMON_TEST_SOURCE_DIR "/fixtures/history/") + name);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name.toStdString();
    return f.readAll();
}

double at(int year, int month, int day, int hour, int minute)
{
    return vb::DateSerial(year, month, day) + vb::TimeSerial(hour, minute, 0);
}

tSetup temperatureSetup()
{
    tSetup s;
    s.CyclePeriod = 300;
    s.PollPeriod = 3;
    s.PollsPerCycle = 100;
    s.NumChannels = 64;
    s.UseTempMod = 1;
    s.IPCType = 1;
    return s;
}

tSetup digitalInputSetup()
{
    tSetup s;
    s.CyclePeriod = 240;
    s.PollPeriod = 3;
    s.PollsPerCycle = 80;
    s.NumChannels = 64;
    s.UseTempMod = 2;
    s.IPCType = 2;
    return s;
}

// Five cycles of a 64-channel temperature test with a restart after the third: a channel that
// chatters through cycles 2 and 3 fills all 15 occurrence lines, then becomes a high-event
// channel and drops out of cycle 3's block; cycle 4 wraps occurrence line 1 onto a second line.
void runTemperatureTest(Scenario &run)
{
    run.start(at(2024, 3, 9, 15, 0));
    run.runCycle({ at(2024, 3, 9, 15, 5),
                   { { 5, { 20, 70 } }, { 12, { 100 } } },
                   { { 1, 25, 0.0f, 1 }, { 21, 85, 0.5f, 1 }, { 71, 84, 0.5f, -1 } },
                   {} });
    run.runCycle({ at(2024, 3, 9, 15, 10),
                   { { 33, { 50 } }, { 64, everyPoll(100) } },
                   { { 1, 60, 1.0f, -1 }, { 16, -40, 1.0f, -1 } },
                   {} });
    run.runCycle({ at(2024, 3, 9, 15, 15),
                   { { 5, { 40 } }, { 63, { 40 } }, { 64, everyPoll(100) } },
                   { { 1, -41, 1.0f, -1 }, { 16, -10, 1.5f, 1 } },
                   {} });
    run.start(at(2024, 3, 9, 16, 0));
    run.runCycle({ at(2024, 3, 9, 16, 5),
                   { { 1, { 10 } }, { 2, { 10 } }, { 3, { 25 } }, { 10, { 25 } },
                     { 12, { 30, 60, 90 } }, { 20, { 50 } }, { 30, { 75 } }, { 40, { 90 } },
                     { 50, { 99 } } },
                   { { 1, 5, 2.0f, 1 }, { 11, 30, 2.0f, 1 }, { 26, 41, 2.0f, 1 }, { 31, 85, 2.5f, 1 },
                     { 51, 86, 2.5f, 1 }, { 61, 85, 2.5f, -1 }, { 76, 40, 2.5f, -1 },
                     { 91, 12, 2.5f, -1 } },
                   {} });
    run.runCycle({ at(2024, 3, 9, 16, 10),
                   { { 5, { 5, 6 } }, { 33, { 6 } } },
                   { { 1, -20, 3.0f, -1 }, { 6, -21, 3.0f, -1 } },
                   { 64 } });
}

// The mechanical count of poll p in data cycle n: 20 cycles per data cycle, one every 4 polls.
std::vector<Reading> counter(int n)
{
    std::vector<Reading> readings;
    for (int16_t p = 1; p <= 80; ++p)
        readings.push_back({ p, 0.0f, static_cast<float>(20 * (n - 1) + p / 4), 0 });
    return readings;
}

// Five cycles of a 64-channel digital-input test in two blocks (channels 33 to 64 joined at
// cycle 1 and mechanical cycle 20), with a restart after the second cycle and a channel that
// chatters from cycle 3 on.
void runDigitalInputTest(Scenario &run)
{
    for (int c = 33; c <= 64; ++c) {
        modTest::mlngOffsets(1, c) = 1;
        modTest::mlngOffsets(2, c) = 20;
    }
    run.blocks(1, 1) = QStringLiteral("Lot A");
    run.blocks(2, 1) = QStringLiteral("0");
    run.blocks(1, 2) = QStringLiteral("Lot B");
    run.blocks(2, 2) = QStringLiteral("1");

    run.start(at(2025, 7, 15, 8, 30));
    run.runCycle({ at(2025, 7, 15, 8, 34), { { 7, { 1, 7 } }, { 20, { 40 } } }, counter(1), {} });
    run.runCycle({ at(2025, 7, 15, 8, 38), { { 7, { 80 } }, { 33, { 21 } } }, counter(2), {} });
    run.start(at(2025, 7, 15, 9, 0));
    run.runCycle({ at(2025, 7, 15, 9, 4),
                   { { 1, { 60 } }, { 40, everyPoll(80) }, { 64, { 60 } } }, counter(3), {} });
    run.runCycle({ at(2025, 7, 15, 9, 8),
                   { { 7, { 41 } }, { 33, { 41 } }, { 40, everyPoll(80) } }, counter(4), {} });
    run.runCycle({ at(2025, 7, 15, 9, 12),
                   { { 20, { 2, 3 } }, { 40, everyPoll(80) }, { 64, { 3 } } }, counter(5), { 40 } });
}

class HistoryGolden : public ::testing::Test
{
protected:
    QByteArray logWithFolder(const QString &name)
    {
        QByteArray log = tmp.read(name);
        return log.replace(tmp.path().toUtf8(), "@TESTDIR@");
    }

    TempDir tmp;
    testing_support::MessageRecorder messages;
    testing_support::SoundRecorder sounds;
};

TEST_F(HistoryGolden, TemperatureTestWritesTheGoldenHistoryAndLog)
{
    Scenario run(tmp.path(), QStringLiteral("Board7"), temperatureSetup());
    runTemperatureTest(run);
    EXPECT_EQ(run.writeFailed, 0);
    EXPECT_EQ(run.restoreFailed, 0);
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(QLatin1Char('|')).toStdString();
    expectSameFile(tmp.read(QStringLiteral("Board7.txt")), fixture(QStringLiteral("Board7.txt")));
    expectSameFile(logWithFolder(QStringLiteral("Board7.log")), fixture(QStringLiteral("Board7.log")));
}

TEST_F(HistoryGolden, DigitalInputTestWritesTheGoldenHistoryAndLog)
{
    Scenario run(tmp.path(), QStringLiteral("Rig3"), digitalInputSetup());
    runDigitalInputTest(run);
    EXPECT_EQ(run.writeFailed, 0);
    EXPECT_EQ(run.restoreFailed, 0);
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(QLatin1Char('|')).toStdString();
    expectSameFile(tmp.read(QStringLiteral("Rig3.txt")), fixture(QStringLiteral("Rig3.txt")));
    expectSameFile(logWithFolder(QStringLiteral("Rig3.log")), fixture(QStringLiteral("Rig3.log")));
}

TEST_F(HistoryGolden, WideTestWritesChannelsAbove999WithThreeDigits)
{
    tSetup setup;
    setup.CyclePeriod = 600;
    setup.PollPeriod = 3;
    setup.PollsPerCycle = 200;
    setup.NumChannels = 1024;
    setup.UseTempMod = 0;
    setup.IPCType = 2;
    Scenario run(tmp.path(), QStringLiteral("Wide"), setup);
    run.start(at(2026, 12, 31, 23, 0));
    modMain::gCycleInfo.ElapsedDataCycles = 999;
    run.runCycle({ at(2027, 1, 2, 10, 0),
                   { { 1, { 1 } }, { 100, { 50 } }, { 512, { 100 } }, { 998, { 2 } },
                     { 999, { 3, 200 } }, { 1000, { 199 } }, { 1001, { 4 } }, { 1023, { 5 } },
                     { 1024, { 6, 7 } } },
                   {},
                   {} });
    modMain::gCycleInfo.ElapsedDataCycles = 1099;
    run.runCycle({ at(2027, 1, 3, 2, 40), {}, {}, {} });
    run.runCycle({ at(2027, 1, 3, 2, 50), {}, {}, { 1024 } });
    EXPECT_EQ(run.writeFailed, 0);
    expectSameFile(tmp.read(QStringLiteral("Wide.txt")), fixture(QStringLiteral("Wide.txt")));
    // The tally log's channel field fills all four columns from channel 1000 on.
    expectSameFile(logWithFolder(QStringLiteral("Wide.log")), fixture(QStringLiteral("Wide.log")));
}

// The restart readers on the golden files; rows are total, first and latest data cycle, first
// and latest temperature or mechanical cycle, then the history's total and first cycle.
struct Restored
{
    int channel;
    std::array<int32_t, 5> summary;
    int32_t total;
    int32_t firstCycle;
};

void restoreFrom(const TempDir &tmp, const QString &name, const tSetup &setup, int32_t completed)
{
    using namespace modMain;
    tmp.write(name + QStringLiteral(".txt"), fixture(name + QStringLiteral(".txt")));
    QByteArray log = fixture(name + QStringLiteral(".log"));
    tmp.write(name + QStringLiteral(".log"), log.replace("@TESTDIR@", tmp.path().toUtf8()));
    gTestSetup = setup;
    gCycleInfo = tCycleInfo {};
    gCycleInfo.ElapsedDataCycles = completed;
    gsHistoryFile = tmp.path(name + QStringLiteral(".txt"));
    gsLogFile = tmp.path(name + QStringLiteral(".log"));
    const int n = setup.NumChannels;
    glngChanSummary.ReDim(1, 5, 1, n);
    modTest::mlngTotals.ReDim(1, n);
    modTest::mlngFirstFailCycle.ReDim(1, n);
}

void expectRestored(const std::vector<Restored> &expected, int channels)
{
    using namespace modMain;
    std::vector<bool> listed(static_cast<std::size_t>(channels) + 1, false);
    for (const Restored &r : expected) {
        listed[static_cast<std::size_t>(r.channel)] = true;
        for (int row = 1; row <= 5; ++row)
            EXPECT_EQ(glngChanSummary(row, r.channel), r.summary[static_cast<std::size_t>(row - 1)])
                << "channel " << r.channel << " row " << row;
        EXPECT_EQ(modTest::mlngTotals(r.channel), r.total) << "channel " << r.channel;
        EXPECT_EQ(modTest::mlngFirstFailCycle(r.channel), r.firstCycle) << "channel " << r.channel;
    }
    for (int c = 1; c <= channels; ++c) {
        if (!listed[static_cast<std::size_t>(c)]) {
            EXPECT_EQ(glngChanSummary(1, c), 0) << "channel " << c;
        }
    }
}

TEST_F(HistoryGolden, RestartRestoresTheTemperatureTest)
{
    restoreFrom(tmp, QStringLiteral("Board7"), temperatureSetup(), 5);
    VbArray<int32_t, 2> offsets(1, 2, 1, 64);
    int16_t failed = 0;
    modIO::ReadHistory(modTest::mlngTotals, modTest::mlngFirstFailCycle, failed);
    ASSERT_EQ(failed, 0);
    // The history alone: the temperature cycle of a cycle is its first text's count + 0.5, cut.
    EXPECT_EQ(modMain::glngChanSummary(4, 12), 0 + 2);
    EXPECT_EQ(modMain::glngChanSummary(5, 5), 0);
    modIO::ReadLogFile(64, offsets, modTest::mlngFirstFailCycle, failed);
    ASSERT_EQ(failed, 0);
    EXPECT_TRUE(messages.texts().isEmpty());
    expectRestored({ { 1, { 1, 4, 4, 2, 2 }, 1, 4 },
                     { 2, { 1, 4, 4, 2, 2 }, 1, 4 },
                     { 3, { 1, 4, 4, 2, 2 }, 1, 4 },
                     { 5, { 5, 1, 5, 1, 4 }, 5, 1 },
                     { 10, { 1, 4, 4, 2, 2 }, 1, 4 },
                     { 12, { 4, 1, 4, 1, 3 }, 4, 1 }, // the log's 1, not the history's 2
                     { 20, { 1, 4, 4, 3, 3 }, 1, 4 },
                     { 30, { 1, 4, 4, 3, 3 }, 1, 4 },
                     { 33, { 2, 2, 5, 2, 4 }, 2, 2 },
                     { 40, { 1, 4, 4, 3, 3 }, 1, 4 },
                     { 50, { 1, 4, 4, 3, 3 }, 1, 4 },
                     { 63, { 1, 3, 3, 2, 2 }, 1, 3 },
                     { 64, { 200, 2, 3, 2, 2 }, 15, 2 } },
                   64);
}

TEST_F(HistoryGolden, RestartRestoresTheDigitalInputTestWithItsOffsets)
{
    restoreFrom(tmp, QStringLiteral("Rig3"), digitalInputSetup(), 5);
    VbArray<int32_t, 2> offsets(1, 2, 1, 64);
    for (int c = 33; c <= 64; ++c) {
        offsets(1, c) = 1;
        offsets(2, c) = 20;
    }
    int16_t failed = 0;
    modIO::ReadHistory(modTest::mlngTotals, modTest::mlngFirstFailCycle, failed);
    ASSERT_EQ(failed, 0);
    // In digital-input mode only the tally log knows the mechanical cycles.
    EXPECT_EQ(modMain::glngChanSummary(4, 7), 0);
    modIO::ReadLogFile(64, offsets, modTest::mlngFirstFailCycle, failed);
    ASSERT_EQ(failed, 0);
    EXPECT_TRUE(messages.texts().isEmpty());
    expectRestored({ { 1, { 1, 3, 3, 55, 55 }, 1, 3 },
                     { 7, { 4, 1, 4, 1, 70 }, 4, 1 },
                     { 20, { 3, 1, 5, 10, 80 }, 3, 1 },
                     { 33, { 2, 2, 4, 25, 70 }, 2, 2 },
                     { 40, { 240, 3, 5, 40, 100 }, 15, 3 },
                     { 64, { 2, 3, 5, 55, 80 }, 2, 3 } },
                   64);
}

TEST_F(HistoryGolden, RestartOfTheWideTestReadsChannels1000To1024)
{
    tSetup setup;
    setup.PollsPerCycle = 200;
    setup.NumChannels = 1024;
    setup.UseTempMod = 0;
    restoreFrom(tmp, QStringLiteral("Wide"), setup, 1101);
    int16_t failed = 0;
    modIO::ReadHistory(modTest::mlngTotals, modTest::mlngFirstFailCycle, failed);
    ASSERT_EQ(failed, 0);
    for (int c : { 1, 100, 512, 998, 1000, 1001, 1023 })
        EXPECT_EQ(modTest::mlngTotals(c), 1) << c;
    for (int c : { 999, 1024 }) {
        EXPECT_EQ(modTest::mlngTotals(c), 2) << c;
        EXPECT_EQ(modMain::glngChanSummary(3, c), 1000) << c;
        EXPECT_EQ(modTest::mlngFirstFailCycle(c), 1000) << c;
    }
    EXPECT_EQ(modTest::mlngTotals(24), 0);
    // The log's rows 1000 to 1024 name those channels, not 0 to 24.
    VbArray<int32_t, 2> offsets(1, 2, 1, 1024);
    modIO::ReadLogFile(1024, offsets, modTest::mlngFirstFailCycle, failed);
    ASSERT_EQ(failed, 0);
    EXPECT_TRUE(messages.texts().isEmpty());
    expectRestored({ { 1, { 1, 1000, 1000, 0, 0 }, 1, 1000 },
                     { 100, { 1, 1000, 1000, 0, 0 }, 1, 1000 },
                     { 512, { 1, 1000, 1000, 0, 0 }, 1, 1000 },
                     { 998, { 1, 1000, 1000, 0, 0 }, 1, 1000 },
                     { 999, { 2, 1000, 1000, 0, 0 }, 2, 1000 },
                     { 1000, { 1, 1000, 1000, 0, 0 }, 1, 1000 },
                     { 1001, { 1, 1000, 1000, 0, 0 }, 1, 1000 },
                     { 1023, { 1, 1000, 1000, 0, 0 }, 1, 1000 },
                     { 1024, { 2, 1000, 1000, 0, 0 }, 2, 1000 } },
                   1024);
}

TEST_F(HistoryGolden, HistogramTakesTheTemperaturesOfEachCyclesFirstEvents)
{
    tmp.write(QStringLiteral("Board7.txt"), fixture(QStringLiteral("Board7.txt")));
    modMain::gsHistoryFile = tmp.path(QStringLiteral("Board7.txt"));
    VbArray<float> rising;
    VbArray<float> falling;
    ASSERT_TRUE(modIO::ReadEventTempHistory(rising, falling));
    auto values = [](const VbArray<float> &a) {
        std::vector<float> v;
        for (int i = 1; i <= a.UBound(); ++i)
            v.push_back(a(i));
        return v;
    };
    // Cycle 1 is left out; cycle 3's two first events at 0.400 count its "(+)" text twice.
    EXPECT_EQ(values(rising), (std::vector<float> { -10, -10, 5, 5, 30, 30, 41, 85 }));
    EXPECT_EQ(values(falling), (std::vector<float> { 60, -40, 85, 40, 12, -20, -21 }));
    EXPECT_EQ(rising.LBound(), 0);
}

} // namespace
