#pragma once

#include "VbArray.h"

#include <cstdint>
#include <functional>

namespace modOps {

// The state that the next switch of the actuator module's output sends; the channel scan and
// the mate/unmate actuations share it.
extern bool mbActuatorOutput;

// One poll of every channel: chooses the command byte (0xC0 at the middle and last polls of a
// data cycle, 0xF9 otherwise and always with mate/unmate actuations), reads the detector (or
// makes a reply up in demo mode), decodes the bits through the wiremap into row 1 of iChanState
// (1 in event), applies the digital filter and counts every channel in event into the cycle's
// arrays and glngChanSummary. iFailed is 1 when the detector did not answer or an unexpected
// error ended the scan; the arrays then keep what they held.
void ScanChan(bool bUseWireMap, int16_t iMateCycles, int16_t iPollIndex, int16_t iReplyBytes,
    VbArray<int32_t> &lngWords, const VbArray<int16_t> &iWireMap, VbArray<int32_t> &lngCycleEvents,
    VbArray<int16_t, 2> &iEventPolls, VbArray<int16_t, 2> &iChanState, bool bDigitalFilter,
    int16_t iNumChannels, bool &bAutoTerminate, int16_t &iFailed);

// The scan of the threshold-setting panel and the virtual front panel: one plain poll (0xF9)
// of iReplyBytes bytes (of every linked detector in USB link mode) decoded into row 1 of
// iChanState (1 in event) for channels 1..iNumChannels, each channel in event adding 1 to
// lngCycleEvents. No wiremap, no filter, never the actuator output, never the test's
// summaries; demo mode makes the reply up as a test's scan does. The arrays are the caller's:
// lngWords from 0 to at least iReplyBytes, lngCycleEvents to iNumChannels, iChanState rows 0..2
// by channels 0..iNumChannels. iFailed as for ScanChan.
void ScanPanel(int16_t iReplyBytes, int16_t iNumChannels, VbArray<int32_t> &lngWords,
    VbArray<int32_t> &lngCycleEvents, VbArray<int16_t, 2> &iChanState, int16_t &iFailed);

// The digital filter: when five or more channels go into event in one poll, none of those new
// events counts (they count as already open at the next poll).
void FilterEvents(VbArray<int16_t, 2> &iChanState, int16_t iNumChannels);

// One pass of mate/unmate cycles: 2 x iCycles actuations sngInterval seconds apart, shown in
// the mate/unmate window. iResult 1 when a detector command failed.
void DoMatingCycles(int16_t iReplyBytes, VbArray<int32_t> &lngWords, int16_t iCycles,
    float sngInterval, int16_t &iResult);

// The random source of demo mode: a number from 0 up to but not including 1. Seeded by
// Randomize; tests install their own sequence with SetRandomSource (nullptr restores the
// seeded generator).
double Rnd();
void Randomize(uint32_t seed);
void SetRandomSource(std::function<double()> source);

} // namespace modOps
