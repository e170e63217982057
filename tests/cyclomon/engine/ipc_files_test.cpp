// The IPC/JEDEC event file and the grid of failed channels of a 64-channel test, against golden
// files written from the documented layouts.
#include "DataFileFixture.h"
#include "FileHandle.h"
#include "modIPCAnalysis.h"
#include "modMain.h"

#include <map>
#include <utility>
#include <vector>

namespace {

using modMain::glngIPCEvents;
// Events of a channel, oldest first: (data cycle, the test's own cycle).
using Events = std::vector<std::pair<int32_t, int32_t>>;

class EventFiles : public DataFileFixture
{
protected:
    // Feeds the channels' events in as the end-of-cycle records do.
    void feed(const std::map<int, Events> &channels)
    {
        modIPCAnalysis::ProcessIPCEventArray();
        for (const auto &[ch, events] : channels) {
            for (const auto &[data, cycle] : events) {
                if (glngIPCEvents(ch, 2, 0) != 0)
                    continue;
                glngIPCEvents(ch, 1, 0) = data;
                glngIPCEvents(ch, 2, 0) = cycle;
                modIPCAnalysis::ProcessIPCEventArray();
            }
        }
        modIPCAnalysis::ProcessIPCEventArray();
    }
    // Each event's data cycle is its own cycle plus 50.
    static Events plus50(const std::vector<int32_t> &cycles)
    {
        Events events;
        for (int32_t c : cycles)
            events.emplace_back(c + 50, c);
        return events;
    }
    std::vector<int> failedChannels() const
    {
        std::vector<int> failed;
        for (int ch = 1; ch <= 64; ++ch)
            if (modMain::gbChannelFailed(ch))
                failed.push_back(ch);
        return failed;
    }
    // Reads the event file back into emptied windows and compares slots 0 to the window.
    void expectReadBackEquals(const VbArray<int32_t, 3> &written, int window)
    {
        glngIPCEvents.ReDim(1, 8, 1, 2, 0, 10);
        modMain::gbChannelFailed.ReDim(1, 64);
        ASSERT_TRUE(modIPCAnalysis::SaveReadIPCArray(0, false));
        ASSERT_EQ(glngIPCEvents.UBound(1), 64);
        for (int ch = 1; ch <= 64; ++ch)
            for (int r = 1; r <= 2; ++r)
                for (int s = 0; s <= 10; ++s)
                    ASSERT_EQ(glngIPCEvents(ch, r, s), s <= window ? written(ch, r, s) : 0)
                        << "channel " << ch << " row " << r << " slot " << s;
    }
};

TEST_F(EventFiles, Ipc785TemperatureTestMatchesTheGoldenFiles)
{
    feed({
        { 2, plus50({ 100, 102, 103, 104, 105, 106, 107, 108, 109, 110 }) },
        { 3, plus50({ 105, 106, 107, 108, 109, 110, 111, 112, 113, 116 }) },
        { 4, plus50({ 105, 106, 107, 108, 109, 110, 111, 112, 113, 117 }) },
        { 5, plus50({ 10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 110, 120 }) },
        { 6, plus50({ 50, 60, 55, 70 }) },
        { 7, plus50({ 40, 40, 40 }) },
        { 8, plus50({ 20, 20, 21, 21, 21, 22, 22, 22, 22, 22 }) },
        { 64, plus50({ 3 }) },
    });
    EXPECT_EQ(failedChannels(), (std::vector<int> { 2, 3, 8 }));

    ASSERT_TRUE(modIPCAnalysis::SaveReadIPCArray(1, false));
    modIPCAnalysis::WriteIPCGrid();
    EXPECT_EQ(file("Board7.ipc"), golden("Board7_IPC785.ipc"));
    EXPECT_EQ(file("Board7_IPC_Grid.xls"), golden("Board7_IPC785_IPC_Grid.xls"));
    EXPECT_EQ(modMain::giIPCWindow, 10);

    const VbArray<int32_t, 3> written = glngIPCEvents;
    expectReadBackEquals(written, 10);
    EXPECT_EQ(failedChannels(), (std::vector<int> { 2, 3, 8 }));
    EXPECT_EQ(modMain::giCycleKind, 1);
    EXPECT_TRUE(messages.texts().isEmpty());
}

TEST_F(EventFiles, JesdMechanicalTestMatchesTheGoldenFiles)
{
    modMain::gTestSetup.IPCType = 2;
    modMain::gTestSetup.UseTempMod = 2;
    feed({
        { 1, { { 10, 18 }, { 11, 19 }, { 12, 20 }, { 13, 30 } } },
        { 2, { { 2, 3 } } },
        { 3, { { 1, 10 }, { 2, 30 }, { 3, 50 }, { 4, 70 }, { 5, 90 }, { 6, 110 } } },
        { 4, { { 20, 100 }, { 21, 101 }, { 22, 102 }, { 23, 103 }, { 24, 104 } } },
        { 7, { { 41, 18 }, { 42, 18 }, { 44, 19 }, { 45, 20 } } },
        { 64, { { 7, 40 }, { 8, 30 }, { 9, 45 } } },
    });
    EXPECT_EQ(failedChannels(), (std::vector<int> { 4, 7 }));

    ASSERT_TRUE(modIPCAnalysis::SaveReadIPCArray(1, false));
    modIPCAnalysis::WriteIPCGrid();
    EXPECT_EQ(file("Board7.ipc"), golden("Board7_JESD.ipc"));
    EXPECT_EQ(file("Board7_JEDEC_Grid.xls"), golden("Board7_JESD_JEDEC_Grid.xls"));
    EXPECT_FALSE(QFile::exists(dir.path("Board7_IPC_Grid.xls")));

    // Slots beyond the window are not written, so they read back as 0.
    const VbArray<int32_t, 3> written = glngIPCEvents;
    EXPECT_EQ(written(3, 2, 5), 30);
    expectReadBackEquals(written, 4);
    EXPECT_EQ(failedChannels(), (std::vector<int> { 4, 7 }));
    EXPECT_EQ(modMain::giCycleKind, 2);
    EXPECT_TRUE(messages.texts().isEmpty());
}

TEST_F(EventFiles, GridHeldOpenIsLeftWhileTheEventFileIsWritten)
{
    modMain::gCycleInfo.ElapsedDataCycles = 25;
    dir.write("Board7_IPC_Grid.xls", "open in a spreadsheet\r\n");
    FileHandle spreadsheet;
    ASSERT_TRUE(spreadsheet.open(FileHandle::Mode::Append, dir.path("Board7_IPC_Grid.xls")));

    ASSERT_TRUE(modIPCAnalysis::SaveReadIPCArray(1, false));
    modIPCAnalysis::WriteIPCGrid();
    EXPECT_EQ(file("Board7_IPC_Grid.xls"), QByteArray("open in a spreadsheet\r\n"));
    EXPECT_TRUE(file("Board7.ipc").startsWith("'Created using Durascope v3.1.7 on 03/09/2024"));
    EXPECT_TRUE(messages.texts().isEmpty());

    spreadsheet.close();
    modIPCAnalysis::WriteIPCGrid();
    EXPECT_TRUE(file("Board7_IPC_Grid.xls").startsWith("'Created using Cyclomon v3.1.7"));
}

TEST_F(EventFiles, EventFileThatCannotBeWrittenIsReported)
{
    modMain::gsIPCFile[1] = dir.path("missing/Board7.ipc");
    EXPECT_FALSE(modIPCAnalysis::SaveReadIPCArray(1, false));
    ASSERT_EQ(messages.texts().size(), 1);
    EXPECT_TRUE(messages.texts()[0].contains("could not be opened."));
}

} // namespace
