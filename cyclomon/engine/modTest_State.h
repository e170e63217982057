#pragma once

// The state of the poll scheduler and the cycle counters, and the per-channel arrays of the
// data cycle in progress. Private to the engine: other subsystems reach it only through the
// engine's routines.

#include "VbArray.h"

#include <QString>

#include <cstdint>

namespace modTest {

// --- Per-channel arrays of a test, re-dimensioned by channel 1..N at every start -------------
extern VbArray<int32_t> mlngCycleEvents; // events in the data cycle in progress
extern VbArray<int32_t> mlngPrevCycleEvents; // events in the last completed cycle
extern VbArray<int16_t, 2> miEventPolls; // channel by 1..18: poll index of events 1..16
extern VbArray<int16_t, 2> miPrevEventPolls; // the same for the last completed cycle
extern VbArray<int32_t> mlngTotals; // running event total
extern VbArray<int32_t> mlngPrevTotals; // totals before the last completed cycle
extern VbArray<int32_t> mlngFirstFailCycle; // first event's cycle, read back on a restart
extern VbArray<float> msngCycleAccum; // events since the last cycle file
extern VbArray<int32_t, 2> mlngOffsets; // rows 1..2 by channel, from the offset list
extern VbArray<int16_t> miWireMap; // channel reassignment; 0 = none
extern VbArray<int16_t, 2> miChanState; // rows 0..2 by channels 0..N: contact states
extern VbArray<int32_t> mlngReplyWords; // 0..reply bytes: the detector's reply as words

// --- Offset list -----------------------------------------------------------------------------
extern VbArray<QString, 2> msTestBlocks; // row 1 name, row 2 offset text, by block
extern VbArray<int32_t> mlngBlockOffsets; // the tally log's block offsets
extern int32_t mlngMaxOffset; // largest data-cycle offset the list names
extern int32_t mlngMaxOffset2;

// --- Per-test tables of fixed size -----------------------------------------------------------
extern VbArray<float> msngTempHistory; // 0..600: [0] sample interval, [1] newest
extern VbArray<QString> msTempTexts; // 1..50: "T =" texts of the cycle in progress
extern VbArray<QString> msMechTexts; // 1..50: "M =" texts
extern int16_t miTempTextCount; // texts requested; counts on past the table
extern int16_t miMechTextCount;
extern VbArray<QString> msOccurrencePrefix; // 0..16: occurrence-line prefixes

// --- Scheduler -------------------------------------------------------------------------------
// Seconds since midnight at which the latest poll fell due. Kept in double precision: in single
// precision its steps grow to 7.8 ms late in the day, and the polls with them.
extern double msngLastPollTime;
extern double mdblPollStartedAt; // seconds since midnight when the latest poll began, fresh
extern float msngEffectivePeriod; // poll period after drift correction
extern int16_t miPollIndex; // next poll within the data cycle, 1..PollsPerCycle
extern int16_t miStartState; // 1 new test, -1 restart, 0 running
extern bool mbCycleComplete; // a cycle's records are due
extern bool mbTerminationSet;
extern int32_t mlngTerminationCycle;
extern int16_t miRefreshPending; // 1: the event grid must be redrawn
extern int16_t miCopyRequest; // 2: a copy of the data files is pending
extern QString msCopyDestination;
extern bool mbDebugOutput; // trace lines go to the debug window
extern int16_t miHotThreshold; // degrees Celsius
extern int16_t miColdThreshold;
extern bool mbThresholdsValid;
extern float msngCurrentTemp;
extern float msngCounterValue;
extern int16_t miTempTrend; // 1 rising, -1 falling, 0 not yet known
extern int16_t miMateCycles; // mate/unmate cycles per data cycle; 0 = none
extern float msngMateInterval; // seconds between actuations
extern int16_t miReplyBytes; // bytes of one detector reply: N / 8
extern bool mbWireMapActive;
extern bool mbTickInProgress; // a tick is under way; a tick that comes meanwhile starts nothing
extern bool mbRecordsInProgress; // a data cycle's records are being written
// The cycle information could not be written to the setup file at the latest try; the count
// lives on in memory and is written again at the next records and at the end of the test.
extern bool mbCycleInfoUnsaved;
extern int16_t miCycleInfoFailures; // failed writes of the cycle information in a row

// --- First-event temperatures of the histogram, element 0 unused -------------------------------
extern VbArray<float> msngEventTempPlus;
extern VbArray<float> msngEventTempMinus;

// --- Cycle counters --------------------------------------------------------------------------
extern float msngCounterResetTime; // seconds since midnight of the last counter reset
extern float msngMechCycleBase; // mechanical count before that reset
extern int16_t miTempSamplePolls; // polls since the last temperature-history sample
// These last for the whole run of the program; a new test or a restart keeps them.
extern float msngPrevDrift;
extern int16_t miTempTracker;
extern int16_t miTrendTracker;
extern int16_t miDirection;
extern int16_t miPrevDirection;

} // namespace modTest
