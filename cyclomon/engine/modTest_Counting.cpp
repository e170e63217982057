#include "modTest.h"

#include "modIO.h"
#include "modMain.h"
#include "modOps.h"
#include "modTest_Internal.h"
#include "modTest_State.h"
#include "modUI_Engine.h"

#include "modUtils.h"
#include "vb.h"

#include <cmath>

namespace modTest {

// Reads the temperature and counts temperature half-cycles.
void GetTemp(int16_t &iResult)
{
    using namespace modMain;
    iResult = 0;
    try {
        const tSetup &setup = gTestSetup;
        tCycleInfo &info = gCycleInfo;
        if (setup.DemoMode) {
            // A sine between 0 and 100 degrees, one period every two data cycles.
            msngCurrentTemp = vb::CSng(50.0
                    * std::sin(3.14159
                        * (info.ElapsedDataCycles
                            + (miPollIndex - 1) * static_cast<double>(setup.PollPeriod)
                                / setup.CyclePeriod))
                + 50.0);
        } else {
            int16_t failed = 0;
            QString text;
            modIO::ReadTempMod(msngCurrentTemp, text, failed);
            if (failed != 0 || std::fabs(msngCurrentTemp) > 900.0f) {
                iResult = 1;
                return;
            }
        }
        const double reading = msngCurrentTemp;
        const int16_t whole = vb::CInt(reading);

        if (miTempTracker == 0)
            miTempTracker = whole;
        if (miTrendTracker == 0)
            miTrendTracker = whole;

        if (miDirection == 0) {
            if (reading - 10 > miTempTracker) {
                miDirection = 1;
                miTempTracker = static_cast<int16_t>(miColdThreshold - 10);
            } else if (reading + 10 < miTempTracker) {
                miDirection = -1;
                miTempTracker = static_cast<int16_t>(miHotThreshold + 10);
            }
        }

        if (mbThresholdsValid) {
            if (miTempTracker + 20 < reading && miTempTracker < miColdThreshold)
                miDirection = 1;
            else if (miTempTracker - 20 > reading && miTempTracker > miHotThreshold)
                miDirection = -1;
        } else {
            if (miTempTracker + 20 < reading)
                miDirection = 1;
            else if (miTempTracker - 20 > reading)
                miDirection = -1;
        }

        if (miDirection == 1 && miTempTracker < reading)
            miTempTracker = whole;
        else if (miDirection == -1 && miTempTracker > reading)
            miTempTracker = whole;

        if (miPrevDirection != miDirection) {
            info.ElapsedTempCycles = vb::CSng(info.ElapsedTempCycles + 0.5);
            miPrevDirection = miDirection;
        }

        if (miTrendTracker + 8 < reading)
            miTempTrend = 1;
        else if (miTrendTracker - 8 > reading)
            miTempTrend = -1;
        if ((miTempTrend == 1 && miTrendTracker < reading)
            || (miTempTrend == -1 && miTrendTracker > reading))
            miTrendTracker = whole;
    } catch (const std::exception &e) {
        vb::SetErrFrom(e);
        modUtils::ShowError(0, QStringLiteral("modTest.GetTemp"), QString());
        iResult = 1;
    }
}

// Reads the digital-input counter and updates the mechanical count.
void GetDigitalInput(int16_t &iResult)
{
    iResult = 0;
    try {
        if (modMain::gTestSetup.DemoMode) {
            msngCounterValue = vb::CSng(vb::Int(3.0 * modOps::Rnd()));
        } else {
            int16_t failed = 0;
            modIO::ReadDigitalInputCount(msngCounterValue, failed);
            if (failed != 0) {
                iResult = 1;
                return;
            }
        }
        UpdateMechCycles(iResult, false);
    } catch (const std::exception &e) {
        vb::SetErrFrom(e);
        modUtils::ShowError(0, QStringLiteral("modTest.GetDigitalInput"), QString());
        iResult = 1;
    }
}

// Updates the mechanical count, or restarts it at a test start.
void UpdateMechCycles(int16_t &iResult, bool bReset)
{
    iResult = 0;
    try {
        tCycleInfo &info = modMain::gCycleInfo;
        if (bReset) {
            msngCounterResetTime = vb::Timer();
            msngMechCycleBase = info.ElapsedMechCycles;
            return;
        }
        double elapsed = static_cast<double>(vb::Timer()) - msngCounterResetTime;
        if (elapsed < 0)
            elapsed += 86400.0;
        if (msngCounterValue <= 100000.0f && elapsed <= 10800.0) {
            info.ElapsedMechCycles = vb::CSng(static_cast<double>(msngCounterValue) + msngMechCycleBase);
            return;
        }
        // The counter is due for a reset; the counts it misses meanwhile are estimated from
        // the counting rate since the last reset.
        const double lost
            = msngCounterValue == 0.0f || elapsed <= 0 ? 0.0 : 4.25 * msngCounterValue / elapsed;
        msngCounterResetTime = vb::Timer();
        info.ElapsedMechCycles
            = vb::CSng(static_cast<double>(msngCounterValue) + msngMechCycleBase + lost);
        msngMechCycleBase = info.ElapsedMechCycles;
        modIO::ResetDigitalInputCount(iResult);
    } catch (const std::exception &e) {
        vb::SetErrFrom(e);
        modUtils::ShowError(0, QStringLiteral("modTest.GetDigitalInput"), QString());
        iResult = 1;
    }
}

// Offers the latest temperature to the temperature history.
void SaveTempCyc(bool bRestart)
{
    try {
        if (bRestart) {
            miTempSamplePolls = 0;
            return;
        }
        const int16_t period = modMain::gTestSetup.PollPeriod;
        ++miTempSamplePolls;
        if (miTempSamplePolls * period < 60 && period < 60) {
            msngTempHistory(0) = 60.0f;
            return;
        }
        for (int i = 600; i >= 2; --i)
            msngTempHistory(i) = msngTempHistory(i - 1);
        msngTempHistory(1) = msngCurrentTemp;
        miTempSamplePolls = 0;
        IOperatorUi &ui = modUI::OperatorUi();
        if (ui.isGraphVisible())
            ui.repaintGraph();
        DebugLine(QStringLiteral("temp stored ") + vb::CStrSingle(msngCurrentTemp));
        msngTempHistory(0) = period >= 60 ? period : 60.0f;
    } catch (const std::exception &e) {
        vb::SetErrFrom(e);
        modUtils::ShowError(0, QStringLiteral("modTest.SaveTempCyc"), QString());
    }
}

} // namespace modTest
