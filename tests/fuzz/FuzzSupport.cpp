#include "FuzzSupport.h"

#include "clock/Clock.h"
#include "modOps.h"
#include "vb.h"

namespace fuzz {

void loadTest(int16_t channels, int16_t mode)
{
    using namespace modMain;
    root();
    // Waits inside the readers (the retries of a failed open) pass at once.
    static platform::VirtualClock clock { vb::DateSerial(2024, 3, 9) + vb::TimeSerial(15, 6, 23) };
    platform::setClock(&clock);
    InitProgramFolders();
    const QString setup = testFolder() + QStringLiteral("/Run1.dst");
    if (!QFile::exists(setup))
        writeFile(setup, reinterpret_cast<const uint8_t *>("[General]\r\n"), 11);
    modOps::SetDataFileNames(setup);
    gTestSetup.NumChannels = channels;
    gTestSetup.UseTempMod = mode;
    gTestSetup.CyclePeriod = 300;
    gTestSetup.PollPeriod = 3;
    gTestSetup.PollsPerCycle = 100;
    gTestSetup.IPCType = 1;
    gTestSetup.WireMapPath = QStringLiteral("board.map");
    gCycleInfo = tCycleInfo {};
    gCycleInfo.ElapsedDataCycles = 100000;
    glngChanSummary.ReDim(1, 5, 1, channels);
    gbChannelFailed.ReDim(1, channels);
    gbHighEventChannel.ReDim(1, channels);
    glngLastMechCycle.ReDim(1, channels);
    glngIPCEvents.ReDim(1, channels, 1, 2, 0, 10);
}

} // namespace fuzz
