#include "testing/EngineRun.h"

#include "frmPeripherals.h"
#include "modMain.h"
#include "modOps.h"
#include "modTest.h"

#include <memory>
#include <random>

namespace testing_support {

EngineRun::EngineRun(platform::Clock &clock) : m_clock(clock) { platform::setClock(&clock); }

bool EngineRun::open(const QString &setupFile)
{
    if (!modOps::SetDataFileNames(setupFile))
        return false;
    modTest::ReadSetup();
    return true;
}

bool EngineRun::start()
{
    modTest::TestInit();
    return modTest::IsTestRunning();
}

void EngineRun::tick()
{
    // As long as the timer waits: 10 ms, or less for a tick the main loop set to follow a poll.
    QTimer &timer = frmPeripherals::instance().tmrMainLoop;
    m_clock.sleep((timer.isActive() ? timer.interval() : 10) / 1000.0);
    frmPeripherals::instance().tmrMainLoop_Timer();
}

int32_t EngineRun::runCycles(int32_t cycles, int64_t maxTicks)
{
    const int32_t first = modMain::gCycleInfo.ElapsedDataCycles;
    for (int64_t i = 0; i < maxTicks && modTest::IsTestRunning(); ++i) {
        tick();
        if (modMain::gCycleInfo.ElapsedDataCycles - first >= cycles)
            break;
    }
    return modMain::gCycleInfo.ElapsedDataCycles - first;
}

void EngineRun::runFor(double seconds)
{
    const auto ticks = static_cast<int64_t>(seconds / 0.01 + 0.5);
    for (int64_t i = 0; i < ticks && modTest::IsTestRunning(); ++i)
        tick();
}

std::function<double()> CycleSeededRandom(uint32_t seed)
{
    auto generator = std::make_shared<std::mt19937>();
    auto cycle = std::make_shared<int64_t>(-1);
    return [=] {
        const int64_t now = modMain::gCycleInfo.ElapsedDataCycles;
        if (now != *cycle) {
            *cycle = now;
            generator->seed(static_cast<uint32_t>(seed * 1000003u + static_cast<uint32_t>(now)));
        }
        const float x = std::generate_canonical<float, 24>(*generator);
        return x < 1.0f ? static_cast<double>(x) : 0.0;
    };
}

int32_t RunDemoTest(const QString &setupFile, int32_t cycles, uint32_t seed, double startDateTime)
{
    platform::VirtualClock clock(startDateTime);
    EngineRun run(clock);
    modMain::InitProgramFolders();
    modOps::Randomize(seed);
    int32_t done = -1;
    if (run.open(setupFile) && run.start())
        done = run.runCycles(cycles);
    modTest::StartStopTimer(false);
    platform::setClock(nullptr);
    return done;
}

} // namespace testing_support
