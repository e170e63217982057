// The IPC-785 and JESD22-B111 failure criteria over the channels' event windows: events fed in
// as the end-of-cycle records feed them, and windows read back from the event file.
#include "DataFileFixture.h"
#include "modIPCAnalysis.h"
#include "modMain.h"

#include <vector>

namespace {

using modMain::glngIPCEvents;

// The data cycle that goes with an event's own cycle in these tables.
constexpr int32_t kDataOffset = 1000;

class Criterion : public DataFileFixture
{
protected:
    // Feeds events (the test's own cycles, oldest first) into channel 1 the way the end-of-cycle
    // records do: a new event only enters while slot 0 is free, and the criterion runs after
    // each one.
    void feed(const std::vector<int32_t> &cycles)
    {
        modIPCAnalysis::ProcessIPCEventArray();
        for (int32_t cycle : cycles) {
            if (glngIPCEvents(1, 2, 0) != 0)
                continue;
            glngIPCEvents(1, 1, 0) = cycle + kDataOffset;
            glngIPCEvents(1, 2, 0) = cycle;
            modIPCAnalysis::ProcessIPCEventArray();
        }
        modIPCAnalysis::ProcessIPCEventArray();
    }
    std::vector<int32_t> row(int r, int first = 1) const
    {
        std::vector<int32_t> values;
        for (int s = first; s <= 10; ++s)
            values.push_back(glngIPCEvents(1, r, s));
        while (!values.empty() && values.back() == 0)
            values.pop_back();
        return values;
    }
};

struct FedCase
{
    const char *name;
    int16_t ipcType;
    std::vector<int32_t> events; // oldest first
    std::vector<int32_t> window; // slots 1 to 10 afterwards, newest first, trailing 0s left off
    int32_t mark; // slot 0 of row 2 afterwards
};

const FedCase kFedCases[] = {
    { "IPC: newest at 1.1 times the oldest fails", 1,
        { 100, 102, 103, 104, 105, 106, 107, 108, 109, 110 },
        { 110, 109, 108, 107, 106, 105, 104, 103, 102, 100 }, -100 },
    { "IPC: 1.1 x 105 is just above 115.5 and rounds to 116", 1,
        { 105, 106, 107, 108, 109, 110, 111, 112, 113, 116 },
        { 116, 113, 112, 111, 110, 109, 108, 107, 106, 105 }, -105 },
    { "IPC: 117 is beyond the limit of 105", 1,
        { 105, 106, 107, 108, 109, 110, 111, 112, 113, 117 },
        { 117, 113, 112, 111, 110, 109, 108, 107, 106, 105 }, 0 },
    { "IPC: 1.1 x 75 = 82.5 rounds to even 82, so 82 fails", 1,
        { 75, 75, 75, 75, 75, 75, 75, 75, 75, 82 }, { 82, 75, 75, 75, 75, 75, 75, 75, 75, 75 },
        -75 },
    { "IPC: and 83 does not", 1, { 75, 75, 75, 75, 75, 75, 75, 75, 75, 83 },
        { 83, 75, 75, 75, 75, 75, 75, 75, 75, 75 }, 0 },
    { "IPC: ten events within 20 to 22", 1, { 20, 20, 21, 21, 21, 22, 22, 22, 22, 22 },
        { 22, 22, 22, 22, 22, 21, 21, 21, 20, 20 }, -20 },
    { "IPC: nine events never fail", 1, { 50, 50, 50, 50, 50, 50, 50, 50, 50 },
        { 50, 50, 50, 50, 50, 50, 50, 50, 50 }, 0 },
    { "IPC: older events leave the window", 1,
        { 10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 110, 120 },
        { 120, 110, 100, 90, 80, 70, 60, 50, 40, 30 }, 0 },
    { "IPC: fails once an old event has left the window", 1,
        { 10, 200, 201, 202, 203, 204, 205, 206, 207, 208, 209 },
        { 209, 208, 207, 206, 205, 204, 203, 202, 201, 200 }, -200 },
    { "IPC: an event older than the newest is discarded", 1, { 50, 60, 55, 70 }, { 70, 60, 50 },
        0 },
    { "IPC: events of the same cycle all enter", 1, { 40, 40, 40 }, { 40, 40, 40 }, 0 },
    { "JESD: newest within the oldest plus 5 fails", 2, { 18, 18, 19, 20 }, { 20, 19, 18, 18 },
        -18 },
    { "JESD: 30 is beyond 18 plus 5", 2, { 18, 19, 20, 30 }, { 30, 20, 19, 18 }, 0 },
    { "JESD: equal cycles fail", 2, { 7, 7, 7, 7 }, { 7, 7, 7, 7 }, -7 },
    { "JESD: a first event at cycle 5 meets 0 + 5 but does not fail", 2, { 5 }, { 5 }, 0 },
    { "JESD: three events never fail", 2, { 10, 11, 12 }, { 12, 11, 10 }, 0 },
    { "JESD: all ten slots move, the window is four", 2, { 10, 30, 50, 70, 90, 110 },
        { 110, 90, 70, 50, 30, 10 }, 0 },
    { "JESD: no event enters a failed window", 2, { 100, 101, 102, 103, 104 },
        { 103, 102, 101, 100 }, -100 },
    { "JESD: an event older than the newest is discarded", 2, { 40, 30, 45 }, { 45, 40 }, 0 },
};

TEST_F(Criterion, FedEventsFillTheWindowAndMarkFailures)
{
    for (const FedCase &c : kFedCases) {
        SCOPED_TRACE(c.name);
        modMain::gTestSetup.IPCType = c.ipcType;
        glngIPCEvents.ReDim(1, 64, 1, 2, 0, 10);
        feed(c.events);

        EXPECT_EQ(row(2), c.window);
        std::vector<int32_t> dataWindow;
        for (int32_t cycle : c.window)
            dataWindow.push_back(cycle + kDataOffset);
        EXPECT_EQ(row(1), dataWindow);
        EXPECT_EQ(glngIPCEvents(1, 2, 0), c.mark);
        // The data-cycle row carries the data cycle of the same oldest event.
        EXPECT_EQ(glngIPCEvents(1, 1, 0), c.mark == 0 ? 0 : c.mark - kDataOffset);
        EXPECT_EQ(modMain::gbChannelFailed(1), c.mark < 0);
        EXPECT_EQ(modMain::gbAnyChannelFailed, c.mark < 0);
        for (int ch = 2; ch <= 64; ++ch)
            ASSERT_FALSE(modMain::gbChannelFailed(ch));
    }
    EXPECT_TRUE(messages.texts().isEmpty());
}

TEST_F(Criterion, WindowFollowsTheCriterion)
{
    int16_t window = 7;
    modIPCAnalysis::SetIPCLevels(1, window);
    EXPECT_EQ(window, 10);
    modIPCAnalysis::SetIPCLevels(2, window);
    EXPECT_EQ(window, 4);
    modIPCAnalysis::SetIPCLevels(3, window);
    EXPECT_EQ(window, 4);
    modIPCAnalysis::SetIPCLevels(0, window);
    EXPECT_EQ(window, 4);

    modMain::gTestSetup.IPCType = 1;
    modIPCAnalysis::SetIPCLevels();
    EXPECT_EQ(modMain::giIPCWindow, 10);
    modMain::gTestSetup.IPCType = 2;
    modIPCAnalysis::SetIPCLevels();
    EXPECT_EQ(modMain::giIPCWindow, 4);
}

TEST_F(Criterion, ArraySmallerThanTheTestIsReported)
{
    glngIPCEvents.ReDim(1, 32, 1, 2, 0, 10);
    modIPCAnalysis::ProcessIPCEventArray();
    ASSERT_EQ(messages.texts().size(), 1);
    EXPECT_TRUE(messages.texts()[0].startsWith(
        "Error in modIPCAnalysis.ProcessIPCEventArray - Error #9  Subscript out of range"));
}

struct ReadCase
{
    const char *name;
    int16_t ipcType;
    int16_t useTempMod;
    bool reset;
    const char *line; // channel 1's line
    std::vector<int32_t> row1; // slots 0 to 10 afterwards
    std::vector<int32_t> row2;
    bool failed;
};

const ReadCase kReadCases[] = {
    { "a JESD line fills slots 0 to 4", 1, 1, false, "1:0,13,12,11,10,T 0,30,20,19,18,",
        { 0, 13, 12, 11, 10, 0, 0, 0, 0, 0, 0 }, { 0, 30, 20, 19, 18, 0, 0, 0, 0, 0, 0 }, false },
    { "blanks before the values are read", 2, 1, false,
        "1: 0, 13, 12, 11, 10,T  0, 30, 20, 19, 18,", { 0, 13, 12, 11, 10, 0, 0, 0, 0, 0, 0 },
        { 0, 30, 20, 19, 18, 0, 0, 0, 0, 0, 0 }, false },
    { "a failure mark is restored, the window unchanged", 2, 1, false,
        "1:-41,45,44,42,41,T -18,20,19,18,18,", { -41, 45, 44, 42, 41, 0, 0, 0, 0, 0, 0 },
        { -18, 20, 19, 18, 18, 0, 0, 0, 0, 0, 0 }, true },
    { "a failure mark stays even where the window no longer meets the limit", 2, 1, false,
        "1:-41,45,44,42,41,T -18,30,19,18,18,", { -41, 45, 44, 42, 41, 0, 0, 0, 0, 0, 0 },
        { -18, 30, 19, 18, 18, 0, 0, 0, 0, 0, 0 }, true },
    { "the reset flag clears the marks, and the window is tested again", 2, 1, true,
        "1:-41,45,44,42,41,T -18,30,19,18,18,", { 0, 45, 44, 42, 41, 0, 0, 0, 0, 0, 0 },
        { 0, 30, 19, 18, 18, 0, 0, 0, 0, 0, 0 }, false },
    { "an unmarked window that meets the limit is marked", 2, 1, false,
        "1:0,45,44,42,41,T 0,20,19,18,18,", { -41, 45, 44, 42, 41, 0, 0, 0, 0, 0, 0 },
        { -18, 20, 19, 18, 18, 0, 0, 0, 0, 0, 0 }, true },
    { "a pending event enters the window", 2, 1, false, "1:46,45,44,42,41,T 21,20,19,18,17,",
        { -42, 46, 45, 44, 42, 41, 0, 0, 0, 0, 0 }, { -18, 21, 20, 19, 18, 17, 0, 0, 0, 0, 0 },
        true },
    { "an IPC line of eleven values", 1, 2, false,
        "1:-70,72,72,72,72,72,71,71,71,70,70,M -20,22,22,22,22,22,21,21,21,20,20,",
        { -70, 72, 72, 72, 72, 72, 71, 71, 71, 70, 70 },
        { -20, 22, 22, 22, 22, 22, 21, 21, 21, 20, 20 }, true },
    { "an empty value takes its slot; a text after the last comma is none", 1, 0, false,
        "1:0,,5,9D 0,,5,7", { 0, 0, 5, 0, 0, 0, 0, 0, 0, 0, 0 },
        { 0, 0, 5, 0, 0, 0, 0, 0, 0, 0, 0 }, false },
};

TEST_F(Criterion, EventFileReadsBackIntoTheWindows)
{
    for (const ReadCase &c : kReadCases) {
        SCOPED_TRACE(c.name);
        modMain::gTestSetup.IPCType = c.ipcType;
        modMain::gTestSetup.UseTempMod = c.useTempMod;
        modMain::gTestSetup.NumChannels = 32;
        const QByteArray prefix = c.useTempMod == 1 ? "T " : c.useTempMod == 2 ? "M " : "D ";
        dir.write("Board7.ipc",
            "'Created using Durascope v3.1.7 on 03/09/2024 at 15:06:23\r\n" + QByteArray(c.line)
                + "\r\n'a comment between the lines\r\n" + "32:0,7," + prefix + "0,7,\r\n");
        ASSERT_TRUE(modIPCAnalysis::SaveReadIPCArray(0, c.reset));
        std::vector<int32_t> row1;
        std::vector<int32_t> row2;
        for (int s = 0; s <= 10; ++s) {
            row1.push_back(glngIPCEvents(1, 1, s));
            row2.push_back(glngIPCEvents(1, 2, s));
        }
        EXPECT_EQ(row1, c.row1);
        EXPECT_EQ(row2, c.row2);
        EXPECT_EQ(modMain::gbChannelFailed(1), c.failed);
        EXPECT_EQ(modMain::gbAnyChannelFailed, c.failed);
        EXPECT_EQ(modMain::giCycleKind, c.useTempMod == 0 ? 0 : c.useTempMod);
        EXPECT_EQ(glngIPCEvents.UBound(1), 32);
    }
    EXPECT_TRUE(messages.texts().isEmpty());
}

TEST_F(Criterion, MissingEventFileLeavesTheWindows)
{
    glngIPCEvents(3, 2, 1) = 17;
    EXPECT_TRUE(modIPCAnalysis::SaveReadIPCArray(0, false));
    EXPECT_EQ(glngIPCEvents(3, 2, 1), 17);
    EXPECT_TRUE(messages.texts().isEmpty());
}

struct DamagedCase
{
    const char *name;
    const char *line;
    int32_t error;
};

const DamagedCase kDamagedCases[] = {
    { "a line without a colon", "2 0,1,T 0,1,", 5 },
    { "an empty line", "", 5 },
    { "channel 0", "0:0,1,T 0,1,", 9 },
    { "a channel above the test's", "65:0,1,T 0,1,", 9 },
    { "twelve values", "2:0,1,2,3,4,5,6,7,8,9,10,11,T 0,1,", 9 },
    { "a value that is no number", "2:0,1x,T 0,1,", 13 },
    { "a line without the test's marker", "2:0,1,M 0,1,", 5 },
    { "a value beyond 32 bits", "2:0,3000000000,T 0,1,", 6 },
};

// A damaged file stops the read part way: the windows, the failed channels and the file stay as
// they were, so the next cycle does not write back half a table.
TEST_F(Criterion, DamagedEventFileChangesNothing)
{
    for (const DamagedCase &c : kDamagedCases) {
        SCOPED_TRACE(c.name);
        messages.clear();
        glngIPCEvents.ReDim(1, 64, 1, 2, 0, 10);
        const int32_t failedWindow[] = { 22, 22, 22, 22, 22, 21, 21, 21, 20, 20 };
        for (int s = 1; s <= 10; ++s)
            glngIPCEvents(5, 2, s) = failedWindow[s - 1];
        glngIPCEvents(5, 2, 0) = -20;
        glngIPCEvents(1, 2, 1) = 99;
        modIPCAnalysis::ProcessIPCEventArray();
        ASSERT_TRUE(modMain::gbChannelFailed(5));

        const QByteArray bytes
            = QByteArray("'Created\r\n1:0,5,T 0,5,\r\n") + c.line + "\r\n5:0,0,T 0,0,\r\n";
        dir.write("Board7.ipc", bytes);
        EXPECT_FALSE(modIPCAnalysis::SaveReadIPCArray(0, false));

        ASSERT_EQ(messages.texts().size(), 1);
        EXPECT_TRUE(messages.texts()[0].startsWith(
            QStringLiteral("Error in modIPCAnalysis.SaveReadIPCArray - Error #%1 ").arg(c.error)))
            << messages.texts()[0].toStdString();
        EXPECT_EQ(glngIPCEvents(1, 2, 1), 99);
        EXPECT_EQ(glngIPCEvents(5, 2, 0), -20);
        EXPECT_EQ(glngIPCEvents(5, 2, 10), 20);
        EXPECT_TRUE(modMain::gbChannelFailed(5));
        EXPECT_TRUE(modMain::gbAnyChannelFailed);
        EXPECT_EQ(file("Board7.ipc"), bytes);
    }
}

} // namespace
