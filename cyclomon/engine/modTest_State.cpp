#include "modTest_State.h"

namespace modTest {

VbArray<int32_t> mlngCycleEvents;
VbArray<int32_t> mlngPrevCycleEvents;
VbArray<int16_t, 2> miEventPolls;
VbArray<int16_t, 2> miPrevEventPolls;
VbArray<int32_t> mlngTotals;
VbArray<int32_t> mlngPrevTotals;
VbArray<int32_t> mlngFirstFailCycle;
VbArray<float> msngCycleAccum;
VbArray<int32_t, 2> mlngOffsets;
VbArray<int16_t> miWireMap;
VbArray<int16_t, 2> miChanState;
VbArray<int32_t> mlngReplyWords;

VbArray<QString, 2> msTestBlocks;
VbArray<int32_t> mlngBlockOffsets;
int32_t mlngMaxOffset = 0;
int32_t mlngMaxOffset2 = 0;

VbArray<float> msngTempHistory(0, 600);
VbArray<QString> msTempTexts(1, 50);
VbArray<QString> msMechTexts(1, 50);
int16_t miTempTextCount = 0;
int16_t miMechTextCount = 0;
VbArray<QString> msOccurrencePrefix(0, 16);

double msngLastPollTime = 0.0;
double mdblPollStartedAt = 0.0;
float msngEffectivePeriod = 0.0f;
int16_t miPollIndex = 0;
int16_t miStartState = 0;
bool mbCycleComplete = false;
bool mbTerminationSet = false;
int32_t mlngTerminationCycle = 0;
int16_t miRefreshPending = 0;
int16_t miCopyRequest = 0;
QString msCopyDestination;
bool mbDebugOutput = false;
int16_t miHotThreshold = 0;
int16_t miColdThreshold = 0;
bool mbThresholdsValid = false;
float msngCurrentTemp = 0.0f;
float msngCounterValue = 0.0f;
int16_t miTempTrend = 0;
int16_t miMateCycles = 0;
float msngMateInterval = 0.0f;
int16_t miReplyBytes = 0;
bool mbWireMapActive = false;
bool mbTickInProgress = false;
bool mbRecordsInProgress = false;
bool mbCycleInfoUnsaved = false;
int16_t miCycleInfoFailures = 0;

VbArray<float> msngEventTempPlus;
VbArray<float> msngEventTempMinus;

float msngCounterResetTime = 0.0f;
float msngMechCycleBase = 0.0f;
int16_t miTempSamplePolls = 0;
float msngPrevDrift = 0.0f;
int16_t miTempTracker = 0;
int16_t miTrendTracker = 0;
int16_t miDirection = 0;
int16_t miPrevDirection = 0;

} // namespace modTest
