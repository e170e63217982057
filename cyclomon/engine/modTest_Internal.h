#pragma once

// What the parts of modTest share among themselves; not for other modules.

#include <QString>

#include <cstdint>

namespace modTest {

// Appends a trace line to the debug window while debug output is on.
void DebugLine(const QString &text);
// Stops a test whose poll or records failed, without the end-of-test steps.
void StopAfterFailure();
// Sets the module's digital output for the automatic rule's end of a test, where the module's
// port is open; in demo mode, or without the port, the test ends without it.
void SetTerminationOutput();
// Puts every file that a kill or power cut left ahead of the setup file's count back as it was
// after that cycle, and cuts the appended files' blocks cut short; False when the start must end.
bool RepairKilledRecords();
// Tells the write observer, when one is set, that this step has been written.
void Written(const QString &sWritten);

// Everything GetElapsedHours reads and the value it sets: while they stay the same, it would give
// the same text and set the same value.
struct ElapsedHoursInputs
{
    int16_t startState = 0;
    double startDate = 0.0;
    double startTime = 0.0;
    double lastTestingDate = 0.0;
    double lastTestingTime = 0.0;
    float idleHours = 0.0f;
    int32_t completedCycles = 0;
    int32_t cyclePeriod = 0;
    float elapsedHours = 0.0f;
    bool operator==(const ElapsedHoursInputs &) const = default;
};
ElapsedHoursInputs CurrentElapsedHoursInputs();

} // namespace modTest
