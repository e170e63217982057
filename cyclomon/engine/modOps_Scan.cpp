#include "modOps_Scan.h"

#include "modIO_Serial.h"
#include "modIO_TempMod.h"
#include "modMain.h"
#include "modOps_Detector.h"
#include "modUI_Engine.h"

#include "clock/Clock.h"
#include "modUtils.h"
#include "vb.h"

#include <random>

namespace modOps {

bool mbActuatorOutput = false;

namespace {

constexpr int16_t kPlainPoll = 0xF9;
constexpr int16_t kActuationPoll = 0xC0;

std::mt19937 &generator()
{
    static std::mt19937 engine(5489u);
    return engine;
}

std::function<double()> &installedSource()
{
    static std::function<double()> source;
    return source;
}

// Makes up a demo reply of n words: about two words in three carry one channel in event, always
// one of the word's first 14 channels.
void demoWords(int16_t n, VbArray<int32_t> &words)
{
    for (int i = 1; i <= n; ++i) {
        const double r = vb::RoundHalfEven((Rnd() - 0.25) * 20.0) - 2.0;
        const int32_t v = r >= 0 ? (1 << static_cast<int>(r)) : 0;
        words(i) = static_cast<int16_t>(static_cast<uint16_t>(~v & 0xFFFF));
    }
}

// Reads the detectors with the command: the one detector, or each linked one in turn into its
// block of 16 words. False when one did not answer (it has told the operator).
bool readDetectors(int16_t command, int16_t n, VbArray<int32_t> &words)
{
    using namespace modMain;
    int16_t failed = 0;
    if (!gbUSBLinkMode) {
        RecvBasic(command, gTestSetup.EventDetComPort, n, words, failed);
        return failed == 0;
    }
    VbArray<int32_t> block(0, 16);
    for (int k = 0; k < 4 && giLinkedEDPorts[static_cast<std::size_t>(k)] != 0; ++k) {
        const auto at = static_cast<std::size_t>(k);
        RecvBasic(command, giLinkedEDPorts[at], static_cast<int16_t>(giLinkedEDChannels[at] / 8),
            block, failed);
        if (failed != 0)
            return false;
        for (int w = 1; w <= 16; ++w)
            words(16 * k + w) = block(w);
    }
    return true;
}

// The bytes to decode: the linked detectors' total in USB link mode, else the reply's length.
int16_t bytesToDecode(int16_t n)
{
    if (modMain::gbUSBLinkMode)
        return vb::CInt(modMain::giLinkedTotalChannels / 8.0);
    return n;
}

// Turns the reply's bits into row 1 of the channel states (1 in event), least significant bit
// first, each word's low byte before its high byte, through the wiremap when one is given.
void decode(int16_t bytes, const VbArray<int32_t> &words, const VbArray<int16_t> *wireMap,
    VbArray<int16_t, 2> &chanState)
{
    const int wordCount = bytes / 2;
    for (int w = 1; w <= wordCount; ++w) {
        const uint32_t word = static_cast<uint32_t>(words(w)) & 0xFFFF;
        for (int bit = 0; bit < 16; ++bit) {
            const int p = 16 * (w - 1) + bit + 1;
            const int target = wireMap ? (*wireMap)(p) : p;
            chanState(1, target) = static_cast<int16_t>(1 - ((word >> bit) & 1));
        }
    }
}

} // namespace

double Rnd()
{
    if (installedSource())
        return installedSource()();
    // Single precision, as the original's random numbers were; never 1.
    const float x = std::generate_canonical<float, 24>(generator());
    return x < 1.0f ? x : 0.0;
}

void Randomize(uint32_t seed) { generator().seed(seed); }

void SetRandomSource(std::function<double()> source) { installedSource() = std::move(source); }

// One poll of every channel of the test.
void ScanChan(bool bUseWireMap, int16_t iMateCycles, int16_t iPollIndex, int16_t iReplyBytes,
    VbArray<int32_t> &lngWords, const VbArray<int16_t> &iWireMap, VbArray<int32_t> &lngCycleEvents,
    VbArray<int16_t, 2> &iEventPolls, VbArray<int16_t, 2> &iChanState, bool bDigitalFilter,
    int16_t iNumChannels, bool &bAutoTerminate, int16_t &iFailed)
{
    using namespace modMain;
    iFailed = 0;
    try {
        if (iPollIndex <= 1)
            mbActuatorOutput = false;

        if (gTestSetup.DemoMode) {
            demoWords(iReplyBytes, lngWords);
        } else {
            int16_t command = kPlainPoll;
            if (iMateCycles <= 0) {
                const double polls = gTestSetup.PollsPerCycle;
                if (iPollIndex == polls / 2.0 || iPollIndex == polls)
                    command = kActuationPoll;
            }
            if (command == kActuationPoll && gTestSetup.UseTempMod == 3) {
                if (!bAutoTerminate) {
                    int16_t unused = 0;
                    modIO::SetTempModDigitalOutput(mbActuatorOutput, unused);
                }
                mbActuatorOutput = !mbActuatorOutput;
            }
            if (!readDetectors(command, iReplyBytes, lngWords)) {
                iFailed = 1;
                return;
            }
        }

        decode(bytesToDecode(iReplyBytes), lngWords, bUseWireMap ? &iWireMap : nullptr, iChanState);
        if (bDigitalFilter)
            FilterEvents(iChanState, iNumChannels);

        const tCycleInfo &info = gCycleInfo;
        const int16_t mode = gTestSetup.UseTempMod;
        int32_t count = 0;
        if (mode == 1)
            count = vb::CLng(info.ElapsedTempCycles + 0.5);
        else if (mode == 2)
            count = vb::CLng(info.ElapsedMechCycles);
        for (int ch = 1; ch <= iNumChannels; ++ch) {
            if (iChanState(1, ch) != 1)
                continue;
            glngChanSummary(1, ch) += 1;
            glngChanSummary(3, ch) = info.ElapsedDataCycles + 1;
            if (glngChanSummary(2, ch) == 0)
                glngChanSummary(2, ch) = glngChanSummary(3, ch);
            if (mode == 1 || mode == 2) {
                if (count > glngChanSummary(5, ch))
                    glngChanSummary(5, ch) = count;
                if (glngChanSummary(4, ch) == 0)
                    glngChanSummary(4, ch) = glngChanSummary(5, ch);
            }
            if (lngCycleEvents(ch) < 17) {
                const int32_t events = ++lngCycleEvents(ch);
                if (events < 17)
                    iEventPolls(ch, events) = iPollIndex;
            }
        }
    } catch (const std::exception &e) {
        vb::SetErrFrom(e);
        modUtils::ShowError(0, QStringLiteral("modOps.ScanChan"), QString());
        // A scan that an error ended has not read the channels: the poll must not count.
        iFailed = 1;
    }
}

// One plain poll of the panels' channels into their own arrays.
void ScanPanel(int16_t iReplyBytes, int16_t iNumChannels, VbArray<int32_t> &lngWords,
    VbArray<int32_t> &lngCycleEvents, VbArray<int16_t, 2> &iChanState, int16_t &iFailed)
{
    iFailed = 0;
    try {
        if (modMain::gTestSetup.DemoMode)
            demoWords(iReplyBytes, lngWords);
        else if (!readDetectors(kPlainPoll, iReplyBytes, lngWords)) {
            iFailed = 1;
            return;
        }
        const int16_t bytes = bytesToDecode(iReplyBytes);
        // Channels past the reply's bits stay closed.
        for (int ch = 1; ch <= iNumChannels; ++ch)
            iChanState(1, ch) = 0;
        decode(std::min<int16_t>(bytes, static_cast<int16_t>(iNumChannels / 8)), lngWords, nullptr,
            iChanState);
        for (int ch = 1; ch <= iNumChannels; ++ch)
            if (iChanState(1, ch) == 1)
                lngCycleEvents(ch) += 1;
    } catch (const std::exception &e) {
        vb::SetErrFrom(e);
        modUtils::ShowError(0, QStringLiteral("modOps.ScanChan"), QString());
        iFailed = 1;
    }
}

// The burst filter over this poll's and the previous poll's states.
void FilterEvents(VbArray<int16_t, 2> &iChanState, int16_t iNumChannels)
{
    int count = 0;
    for (int ch = 1; ch <= iNumChannels; ++ch) {
        if (iChanState(1, ch) > iChanState(2, ch))
            ++count;
        if (count >= 5)
            break;
    }
    const bool burst = count >= 5;
    for (int ch = 1; ch <= iNumChannels; ++ch) {
        if (burst && iChanState(1, ch) > iChanState(2, ch)) {
            iChanState(2, ch) = 1;
            iChanState(1, ch) = 0;
        } else {
            iChanState(2, ch) = iChanState(1, ch);
        }
    }
}

// One pass of mate/unmate actuations after a data cycle.
void DoMatingCycles(int16_t iReplyBytes, VbArray<int32_t> &lngWords, int16_t iCycles,
    float sngInterval, int16_t &iResult)
{
    (void)lngWords;
    using namespace modMain;
    iResult = 0;
    try {
        mbActuatorOutput = false;
        IOperatorUi &ui = modUI::OperatorUi();
        ui.showMateCycle(true);
        for (int i = 1; i <= 2 * iCycles; ++i) {
            if (!gTestSetup.DemoMode) {
                int16_t failed = 0;
                Actuate(1, gTestSetup.EventDetComPort, iReplyBytes, failed);
                if (failed != 0) {
                    iResult = 1;
                    return;
                }
                if (gTestSetup.UseTempMod == 3) {
                    int16_t unused = 0;
                    modIO::SetTempModDigitalOutput(mbActuatorOutput, unused);
                    mbActuatorOutput = !mbActuatorOutput;
                }
            }
            ui.mateCycleMessage((QStringLiteral("    ") + vb::Format(i / 2.0, u"0.0")).right(5)
                + QStringLiteral(" Mating Cycles Elapsed."));
            // The actuator needs its time: the wait does not yield, so no poll comes between.
            platform::Clock &clock = platform::clock();
            const double end = clock.secondsSinceMidnight() + sngInterval;
            for (;;) {
                double left = end - clock.secondsSinceMidnight();
                if (left > 70000.0)
                    left -= 86400.0;
                if (left <= 0)
                    break;
                clock.sleep(left);
            }
        }
        ui.showMateCycle(false);
        if (!gTestSetup.DemoMode) {
            int16_t failed = 0;
            Actuate(0, gTestSetup.EventDetComPort, iReplyBytes, failed);
            if (failed != 0)
                iResult = 1;
        }
    } catch (const std::exception &e) {
        vb::SetErrFrom(e);
        modUtils::ShowError(0, QStringLiteral("modOps.DoMatingCycles"), QString());
    }
}

} // namespace modOps
