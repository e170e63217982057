#pragma once

#include <cstdint>

// The counters of a running test, stored in the [Cycle Info] section of its setup file.
// Dates and times are date-time values (days since 1899-12-30); StartDate equal to StartTime
// (both zero) means that no start was recorded.
struct tCycleInfo
{
    double StartDate = 0.0; // date part only
    double StartTime = 0.0; // time part only
    double LastTestingDate = 0.0; // date part only
    double LastTestingTime = 0.0; // time part only
    float IdleHourCount = 0.0f; // hours a started test was not running
    float ElapsedHours = 0.0f;
    int32_t ElapsedDataCycles = 0;
    float ElapsedTempCycles = 0.0f; // counted in halves
    float ElapsedMechCycles = 0.0f;

    bool operator==(const tCycleInfo &) const = default;
};
