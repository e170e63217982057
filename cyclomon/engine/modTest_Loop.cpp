#include "modTest.h"

#include "frmPeripherals.h"
#include "modIO.h"
#include "modMain.h"
#include "modOps.h"
#include "modShock.h"
#include "modTest_Internal.h"
#include "modTest_State.h"
#include "modUI_Engine.h"
#include "modUI_Instruments.h"

#include "Services.h"
#include "clock/Clock.h"
#include "modUtils.h"
#include "vb.h"

#include <cmath>
#include <optional>

namespace modTest {

namespace {

// Marks a tick as under way for as long as it lives.
class TickGuard
{
public:
    TickGuard() { mbTickInProgress = true; }
    ~TickGuard() { mbTickInProgress = false; }
    TickGuard(const TickGuard &) = delete;
    TickGuard &operator=(const TickGuard &) = delete;
};

int sign(float value) { return value > 0 ? 1 : (value < 0 ? -1 : 0); }

// What the elapsed time shown on the main window was read from; none until the first tick of a
// test start.
std::optional<ElapsedHoursInputs> shownElapsed;

// True when at least 0.9 x PollPeriod has passed since the latest poll began. The schedule
// counts from the time each poll fell due, so that polls do not drift; a poll that came late
// (after a mate/unmate pass, a drop, a slow reply or the records) would otherwise be made up by
// the next one, which a timing analysis of the test would read as a wrong period. The next poll
// waits instead, and the polls after it catch up with the schedule 0.9 x PollPeriod apart.
bool farEnoughFromLastPoll(double now)
{
    double since = now - mdblPollStartedAt;
    if (since < 0.0)
        since += 86400.0;
    return since >= 0.9 * modMain::gTestSetup.PollPeriod;
}

// Sets the next tick half a tick after the next poll falls due, and the ticks after it 10 ms
// apart again. A poll runs at the first tick after it is due, so ticks whose phase happened to
// fall just before the due times would make every poll a whole tick late; half a tick keeps it
// within a tick however the timer's ticks wander.
void phaseTicksToNextPoll()
{
    QTimer &timer = frmPeripherals::instance().tmrMainLoop;
    if (!timer.isActive())
        return;
    double untilDue = msngLastPollTime + msngEffectivePeriod - platform::clock().secondsSinceMidnight();
    if (untilDue < -43200.0)
        untilDue += 86400.0;
    const double ms = std::fmod(std::max(0.0, untilDue) * 1000.0 + 5.0, 10.0);
    timer.start(std::max(1, static_cast<int>(std::lround(ms))));
}

// The channel search of a poll's "T =" or "M =" text: the first channel in channel order that
// adds texts, has events in this cycle and recorded one of its first 15 at this poll.
bool eventAtThisPoll()
{
    using namespace modMain;
    const int16_t channels = gTestSetup.NumChannels;
    for (int ch = 1; ch <= channels; ++ch) {
        if (gbHighEventChannel(ch) || mlngCycleEvents(ch) <= 0)
            continue;
        const int32_t recorded = std::min<int32_t>(mlngCycleEvents(ch), 15);
        for (int k = 1; k <= recorded; ++k)
            if (miEventPolls(ch, k) == miPollIndex)
                return true;
    }
    return false;
}

// The poll just made completed a data cycle: its arrays become the previous cycle's.
void closeCycle()
{
    using namespace modMain;
    const int16_t channels = gTestSetup.NumChannels;
    mlngPrevCycleEvents = mlngCycleEvents;
    mlngPrevTotals = mlngTotals;
    miPrevEventPolls = miEventPolls;
    miEventPolls.ReDim(1, channels, 1, 18);
    mlngCycleEvents.ReDim(1, channels);
}

} // namespace

// Switches the main-loop timer on (10 ms) or off.
void StartStopTimer(bool bOn)
{
    QTimer &timer = frmPeripherals::instance().tmrMainLoop;
    if (bOn) {
        shownElapsed.reset();
        timer.setInterval(10);
        timer.start();
        phaseTicksToNextPoll();
    } else {
        timer.stop();
    }
}


// Whether a test is running.
bool IsTestRunning() { return frmPeripherals::instance().tmrMainLoop.isActive(); }

bool TickUnderWay() { return mbTickInProgress; }

bool RecordsUnderWay() { return mbRecordsInProgress; }

// One tick of the main loop.
void MainLoop()
{
    // The tick after a phased one comes 10 ms later again.
    QTimer &timer = frmPeripherals::instance().tmrMainLoop;
    if (timer.isActive() && timer.interval() != 10)
        timer.start(10);
    // A tick that comes while an earlier one waits inside a yielding wait starts nothing: the
    // earlier tick finishes its poll, records, termination and copy undisturbed.
    if (mbTickInProgress)
        return;
    const TickGuard guard;
    using namespace modMain;
    try {
        double reading = platform::clock().secondsSinceMidnight();
        const double now = reading;
        if (reading < msngLastPollTime)
            reading += 86400.0;
        bool polled = false;
        if (reading - msngLastPollTime > msngEffectivePeriod && farEnoughFromLastPoll(now)) {
            // The poll counts from the time it fell due, not from the tick that runs it: one
            // tick late each poll would otherwise add up to seconds a cycle. A poll more than a
            // period late (after a long wait) starts the schedule afresh from now, so that no
            // burst of catch-up polls follows.
            if (reading - msngLastPollTime > 2.0 * msngEffectivePeriod) {
                msngLastPollTime = platform::clock().secondsSinceMidnight();
            } else {
                msngLastPollTime += msngEffectivePeriod;
                if (msngLastPollTime >= 86400.0)
                    msngLastPollTime -= 86400.0;
            }
            mdblPollStartedAt = platform::clock().secondsSinceMidnight();
            TakePoll();
            polled = true;
        }

        // The elapsed time moves only with the test dates and counts that polls and records
        // set: it is read and shown again when they have changed since it was last shown.
        const ElapsedHoursInputs elapsedInputs = CurrentElapsedHoursInputs();
        if (!shownElapsed || !(*shownElapsed == elapsedInputs)) {
            float hours = 0.0f;
            modUI::OperatorUi().displayElapsed(GetElapsedHours(hours));
            shownElapsed = CurrentElapsedHoursInputs();
        }

        bool recordsWritten = false;
        if (mbCycleComplete) {
            int16_t result = 0;
            MakeRecords(result);
            if (result != 0) {
                StopAfterFailure();
                return;
            }
            recordsWritten = true;
            if (!mbTerminationSet || gCycleInfo.ElapsedDataCycles < mlngTerminationCycle) {
                if (gTestSetup.UseTerminateTest && AutoTerminated()) {
                    SetTerminationOutput();
                    Terminated();
                } else if (gTestSetup.ShockTestEnabled) {
                    modShock::ShockSendCmd();
                    if (!modShock::gbShockCmdDone) {
                        StartStopTimer(false);
                        modUI::OperatorUi().enableDisableItems(1);
                        modUI::InstrumentUi().showDropsLeft(QStringLiteral("Error"));
                        return;
                    }
                }
            } else {
                Terminated();
            }
        }

        if (miRefreshPending == 1)
            RefreshDisplay();

        if (miCopyRequest == 2 && recordsWritten)
            CopyDataFiles();
        if (polled)
            phaseTicksToNextPoll();
    } catch (const std::exception &e) {
        vb::SetErrFrom(e);
        modUtils::ShowError(0, QStringLiteral("modTest.MainLoop"), QString());
    }
}

// One poll of the test.
void TakePoll()
{
    using namespace modMain;
    try {
        UpdateTestDates();
        AdjustPollPeriod();
        modUI::SendStatus(QString());

        tSetup &setup = gTestSetup;
        int16_t failed = 0;
        modOps::ScanChan(mbWireMapActive, miMateCycles, miPollIndex, miReplyBytes, mlngReplyWords,
            miWireMap, mlngCycleEvents, miEventPolls, miChanState, setup.DigitalFilterEnabled,
            setup.NumChannels, setup.UseTerminateTest, failed);
        if (failed != 0) {
            StartStopTimer(false);
            modUI::OperatorUi().enableDisableItems(1);
            return;
        }

        if (setup.UseTempMod == 1) {
            int16_t result = 0;
            GetTemp(result);
            gbCommError = result != 0;
            SaveTempCyc();
            if (eventAtThisPoll())
                modIO::StoreTempText(miTempTextCount, msTempTexts,
                    modIO::TempText(msngCurrentTemp, PollPositionText(miPollIndex),
                        gCycleInfo.ElapsedTempCycles, miTempTrend));
        } else if (setup.UseTempMod == 2) {
            int16_t result = 0;
            GetDigitalInput(result);
            gbCommError = result != 0;
            if (eventAtThisPoll())
                modIO::StoreMechText(miMechTextCount, msMechTexts,
                    modIO::MechText(PollPositionText(miPollIndex), gCycleInfo.ElapsedMechCycles));
        }

        miPollIndex = static_cast<int16_t>(miPollIndex % setup.PollsPerCycle + 1);
        miRefreshPending = 1;

        if (miPollIndex == 1) {
            closeCycle();
            mbCycleComplete = true;
            if (miMateCycles > 0 && !mbTerminationSet) {
                int16_t result = 0;
                modOps::DoMatingCycles(miReplyBytes, mlngReplyWords, miMateCycles, msngMateInterval,
                    result);
                if (result != 0) {
                    StartStopTimer(false);
                    modUI::OperatorUi().enableDisableItems(1);
                    modUI::OperatorUi().showSetupDialog();
                }
            }
        }
    } catch (const std::exception &e) {
        vb::SetErrFrom(e);
        modUtils::ShowError(0, QStringLiteral("modTest.TakePoll"), QString());
    }
}

// The drift correction at the first poll of a data cycle.
void AdjustPollPeriod()
{
    if (miPollIndex != 1)
        return;
    using namespace modMain;
    const tSetup &setup = gTestSetup;
    float hours = 0.0f;
    GetElapsedHours(hours);
    const double polls = setup.PollsPerCycle;
    const float ideal
        = vb::CSng(((miPollIndex - 1) / polls + gCycleInfo.ElapsedDataCycles) * setup.CyclePeriod);
    const float trueTime
        = vb::CSng(hours * 3600.0 + (miPollIndex - 1) * static_cast<double>(setup.CyclePeriod) / polls);
    const float drift = vb::CSng(static_cast<double>(trueTime) - ideal);
    DebugLine(QStringLiteral("modTest.TakePoll: True time - cycle time(sec): ")
        + vb::CStrSingle(drift));

    if (sign(msngPrevDrift) == sign(drift))
        msngEffectivePeriod = vb::CSng(msngEffectivePeriod - 0.015 * drift);
    else
        msngEffectivePeriod = vb::CSng((setup.PollPeriod + static_cast<double>(msngEffectivePeriod)) / 2.0);
    msngPrevDrift = drift;

    const double period = setup.PollPeriod;
    if (1.1 * period < msngEffectivePeriod)
        msngEffectivePeriod = vb::CSng(period * 1.1);
    else if (0.9 * period > msngEffectivePeriod)
        msngEffectivePeriod = vb::CSng(period * 0.9);
    if (msngEffectivePeriod - period > 3.0)
        msngEffectivePeriod = vb::CSng(period + 3.0);
    else if (period - msngEffectivePeriod > 3.0)
        msngEffectivePeriod = vb::CSng(period - 3.0);
    DebugLine(QStringLiteral("modTest.TakePoll: poll period = ") + vb::CStrSingle(msngEffectivePeriod));
}

// The poll index as a fraction of the data cycle.
QString PollPositionText(int16_t iPollIndex)
{
    const float position
        = vb::CSng(static_cast<double>(iPollIndex) / modMain::gTestSetup.PollsPerCycle);
    return vb::Format(position, u"0.000");
}

// Redraws the event grid from the cycle in progress.
void RefreshDisplay()
{
    modUI::OperatorUi().displayData(mlngCycleEvents, miPollIndex, msngCurrentTemp);
    miRefreshPending = 0;
}

// Appends a trace line to the debug window while debug output is on.
void DebugLine(const QString &text)
{
    if (!mbDebugOutput)
        return;
    if (services::IDebugOutput *debug = services::debugOutput())
        debug->updateText(text);
}

// Stops a test whose poll or records failed, without the end-of-test steps: the ports stay
// open and Start continues the test through the restart path.
void StopAfterFailure()
{
    StartStopTimer(false);
    // A count the setup file did not take is written once more, so that the restart finds it.
    if (mbCycleInfoUnsaved && modIO::okReadWriteSetupFile(false, false, QString()))
        mbCycleInfoUnsaved = false;
    modUI::OperatorUi().enableDisableItems(1);
}

// The automatic rule's digital output, where the module's port is there to take it.
void SetTerminationOutput()
{
    if (modMain::gTestSetup.DemoMode || !frmPeripherals::instance().MSComm(1).PortOpen())
        return;
    try {
        bool state = true;
        int16_t unused = 0;
        modIO::SetTempModDigitalOutput(state, unused);
    } catch (const std::exception &e) {
        // The test ends all the same.
        vb::SetErrFrom(e);
        modUtils::ShowError(0, QStringLiteral("modTest.MainLoop"), QString());
    }
}

} // namespace modTest
