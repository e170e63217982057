#pragma once

// A small test run for the history and tally writers: the channels' events at given polls are
// counted the way the channel scan counts them, the poll's "T ="/"M =" text is collected the
// way the poll routine collects it, and at the end of every data cycle the tally log and the
// history block are written in the order of the end-of-cycle records. A restart clears the
// per-channel arrays and restores them through the two restart readers, as the test start does.

#include "modIO.h"
#include "modMain.h"
#include "modTest_State.h"

#include "clock/Clock.h"
#include "vb.h"

#include <QString>

#include <map>
#include <vector>

namespace history_scenario {

// The instrument's reading from a poll on: temperature, cycle count and trend.
struct Reading
{
    int16_t fromPoll = 1;
    float temp = 0.0f;
    float cycles = 0.0f;
    int16_t trend = 0;
};

struct CycleScript
{
    double writtenAt = 0.0;                       // when the cycle's records are written
    std::map<int, std::vector<int16_t>> events;  // channel: polls at which it is in event
    std::vector<Reading> readings;
    std::vector<int> failed;                      // channels marked failed before the records
};

inline std::vector<int16_t> everyPoll(int16_t polls)
{
    std::vector<int16_t> all;
    for (int16_t p = 1; p <= polls; ++p)
        all.push_back(p);
    return all;
}

class Scenario
{
public:
    Scenario(const QString &folder, const QString &name, const tSetup &setup)
    {
        using namespace modMain;
        gTestSetup = setup;
        gTestSetup.TestName = name;
        gCycleInfo = tCycleInfo {};
        gsVersion = QStringLiteral("v1.0.0");
        gsTestDir = folder;
        gsHistoryFile = folder + QLatin1Char('/') + name + QStringLiteral(".txt");
        gsLogFile = folder + QLatin1Char('/') + name + QStringLiteral(".log");
        const int n = setup.NumChannels;
        modTest::mlngOffsets.ReDim(1, 2, 1, n);
        blocks.ReDim(1, 2, 1, 25);
        modTest::msTempTexts.ReDim(1, 50);
        modTest::msMechTexts.ReDim(1, 50);
        modTest::miTempTextCount = 0;
        modTest::miMechTextCount = 0;
        clearChannels();
        platform::setClock(&clock);
    }
    ~Scenario() { platform::setClock(nullptr); }

    // The test start: a new test writes the opening; a restart first restores the channels.
    void start(double at)
    {
        using namespace modMain;
        clock.setNow(at);
        modIO::BuildOccurrencePrefixes(modTest::msOccurrencePrefix);
        if (gCycleInfo.ElapsedDataCycles > 0) {
            clearChannels();
            int16_t failed = 0;
            modIO::ReadHistory(modTest::mlngTotals, modTest::mlngFirstFailCycle, failed);
            restoreFailed |= failed;
            modIO::ReadLogFile(gTestSetup.NumChannels, modTest::mlngOffsets,
                               modTest::mlngFirstFailCycle, failed);
            restoreFailed |= failed;
        }
        int16_t failed = 0;
        modIO::WriteHistoryOpening(failed);
        writeFailed |= failed;
    }

    void runCycle(const CycleScript &script)
    {
        using namespace modMain;
        using namespace modTest;
        const int16_t polls = gTestSetup.PollsPerCycle;
        for (int16_t p = 1; p <= polls; ++p) {
            Reading now;
            for (const Reading &r : script.readings)
                if (r.fromPoll <= p)
                    now = r;
            for (const auto &[channel, at] : script.events)
                if (std::find(at.begin(), at.end(), p) != at.end())
                    recordEvent(channel, p, now);
            addText(p, now);
        }
        for (int channel : script.failed)
            gbChannelFailed(channel) = true;

        clock.setNow(script.writtenAt);
        mlngPrevCycleEvents = mlngCycleEvents;
        miPrevEventPolls = miEventPolls;
        mlngCycleEvents.Clear();
        miEventPolls.Clear();
        gCycleInfo.ElapsedDataCycles += 1;
        glngLogSummary = glngChanSummary;
        int16_t failed = 0;
        VbArray<int32_t> blockOffsets;
        modIO::WriteLogFile(blockOffsets, mlngOffsets, blocks, failed);
        writeFailed |= failed;
        modIO::WriteHistory(mlngPrevCycleEvents, msOccurrencePrefix, miPrevEventPolls,
                            miTempTextCount, msTempTexts, miMechTextCount, msMechTexts, failed);
        writeFailed |= failed;
        miTempTextCount = 0;
        miMechTextCount = 0;
        msTempTexts.Clear();
        msMechTexts.Clear();
    }

    platform::VirtualClock clock;
    VbArray<QString, 2> blocks;
    int16_t writeFailed = 0;
    int16_t restoreFailed = 0;

private:
    void clearChannels()
    {
        using namespace modMain;
        using namespace modTest;
        const int n = gTestSetup.NumChannels;
        glngChanSummary.ReDim(1, 5, 1, n);
        glngLogSummary.ReDim(1, 5, 1, n);
        gbHighEventChannel.ReDim(1, n);
        gbChannelFailed.ReDim(1, n);
        mlngCycleEvents.ReDim(1, n);
        mlngPrevCycleEvents.ReDim(1, n);
        miEventPolls.ReDim(1, n, 1, 18);
        miPrevEventPolls.ReDim(1, n, 1, 18);
        mlngTotals.ReDim(1, n);
        mlngFirstFailCycle.ReDim(1, n);
    }

    // One poll's event of a channel, counted as the channel scan counts it.
    void recordEvent(int channel, int16_t poll, const Reading &now)
    {
        using namespace modMain;
        using namespace modTest;
        glngChanSummary(1, channel) += 1;
        glngChanSummary(3, channel) = gCycleInfo.ElapsedDataCycles + 1;
        if (glngChanSummary(2, channel) == 0)
            glngChanSummary(2, channel) = glngChanSummary(3, channel);
        const int16_t mode = gTestSetup.UseTempMod;
        if (mode == 1 || mode == 2) {
            const int32_t c = vb::CLng(mode == 1 ? now.cycles + 0.5 : now.cycles);
            if (c > glngChanSummary(5, channel))
                glngChanSummary(5, channel) = c;
            if (glngChanSummary(4, channel) == 0)
                glngChanSummary(4, channel) = glngChanSummary(5, channel);
        }
        if (mlngCycleEvents(channel) < 17) {
            mlngCycleEvents(channel) += 1;
            if (mlngCycleEvents(channel) < 17)
                miEventPolls(channel, mlngCycleEvents(channel)) = poll;
        }
    }

    // The poll's text, for the first channel that recorded one of its first 15 events here.
    void addText(int16_t poll, const Reading &now)
    {
        using namespace modMain;
        using namespace modTest;
        const int16_t mode = gTestSetup.UseTempMod;
        if (mode != 1 && mode != 2)
            return;
        for (int c = 1; c <= gTestSetup.NumChannels; ++c) {
            if (gbHighEventChannel(c) || mlngCycleEvents(c) == 0)
                continue;
            bool here = false;
            for (int k = 1; k <= std::min<int32_t>(15, mlngCycleEvents(c)); ++k)
                here = here || miEventPolls(c, k) == poll;
            if (!here)
                continue;
            const QString position =
                vb::Format(vb::Val(vb::CStrSingle(vb::CSng(static_cast<double>(poll)
                                                            / gTestSetup.PollsPerCycle))),
                           u"0.000");
            if (mode == 1)
                modIO::StoreTempText(miTempTextCount, msTempTexts,
                                     modIO::TempText(now.temp, position, now.cycles, now.trend));
            else
                modIO::StoreMechText(miMechTextCount, msMechTexts,
                                     modIO::MechText(position, now.cycles));
            return;
        }
    }
};

} // namespace history_scenario
